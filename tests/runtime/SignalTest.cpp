/*
 * Exercises a signal that passes its dispatched arguments to listeners in the order they were
 * added. Listeners are functions or pairs of object and member, and each has an id by which it can
 * be removed. Most of the tests change things in the middle of a dispatch: listeners remove
 * themselves or others, add new ones, dispatch again, or destroy the signal or their own object.
 * The rule they pin down is that a removed listener is not called any more, while one added during
 * a dispatch waits for the next.
 */
#include "runtime/signals/Signal.hpp"

#include "runtime/memory/Object.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::signals {
namespace {

struct Record {
    int value = 0;
};

// Its methods differ in signature on purpose: the signal has to turn the dispatched arguments into
// each one's parameters, while onAny takes the argument list as it is.
struct Recorder {
    std::vector<std::string> calls;
    void onRecord(Record* record) { calls.push_back("record " + std::to_string(record->value)); }
    void onConstRecord(const Record* record) { calls.push_back("const " + std::to_string(record->value)); }
    void onChange(int amount, const std::string& source) { calls.push_back(source + std::to_string(amount)); }
    void onAny(const SignalArgs& arguments) { calls.push_back("args " + std::to_string(arguments.size())); }
};

TEST(SignalTest, ListenersRunInOrderWithTheDispatchedArguments) {
    Signal signal("CURRENCY_CHANGE");
    Recorder recorder;
    std::vector<std::string> order;
    signal.add(
        [&](const SignalArgs& arguments) { order.push_back("first " + arguments.get<std::string>(1)); });
    signal.add(&recorder, &Recorder::onChange);
    signal.add(&recorder, &Recorder::onAny);
    signal.add([&](const SignalArgs&) { order.push_back("last"); });

    // Wrapped in std::string because the listeners ask for that type; a bare literal would be
    // passed as a const char pointer.
    signal.dispatch(5, std::string("tapjoy"));
    EXPECT_EQ(signal.name(), "CURRENCY_CHANGE");
    EXPECT_EQ(order, (std::vector<std::string>{"first tapjoy", "last"}));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"tapjoy5", "args 2"}));
    EXPECT_EQ(signal.numListeners(), 4u);
}

TEST(SignalTest, PooledRecordsTravelByPointerAndReachConstListeners) {
    Signal signal;
    Recorder recorder;
    signal.add(&recorder, &Recorder::onRecord);
    signal.add(&recorder, &Recorder::onConstRecord);
    Record record{7};
    // The argument is a pointer to a non-const Record, yet the listener that takes a pointer to
    // const must receive it too.
    signal.dispatch(&record);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"record 7", "const 7"}));
}

TEST(SignalTest, AMemberPairIsOneListener) {
    Signal signal;
    Recorder recorder;
    const ListenerId first = signal.add(&recorder, &Recorder::onAny);
    // Adding the same pair again returns the first id and makes no second entry, so one remove is
    // enough to take it out.
    EXPECT_EQ(signal.add(&recorder, &Recorder::onAny), first);
    EXPECT_EQ(signal.numListeners(), 1u);
    EXPECT_TRUE(signal.has(&recorder, &Recorder::onAny));
    // The same object with another member is a different pair, so nothing is removed.
    EXPECT_FALSE(signal.remove(&recorder, &Recorder::onRecord));
    EXPECT_TRUE(signal.remove(&recorder, &Recorder::onAny));
    EXPECT_FALSE(signal.has(first));
    signal.dispatch();
    EXPECT_TRUE(recorder.calls.empty());
    // An id of 0 means that no listener was added, which makes it a fit starting value for an id
    // not yet assigned.
    EXPECT_EQ(signal.add(Signal::Listener{}), 0u) << "an empty function is not a listener";
}

TEST(SignalTest, ListenersChangedDuringDispatch) {
    Signal signal;
    std::vector<std::string> calls;
    // Both ids are captured by reference, because they get their values only after the first
    // lambda has been created. They are set by the time dispatch runs it.
    ListenerId second = 0;
    ListenerId self = 0;
    self = signal.add([&](const SignalArgs&) {
        calls.push_back("removes itself and the second, adds a late one");
        signal.remove(self);
        signal.remove(second);
        signal.add([&](const SignalArgs&) { calls.push_back("late"); });
    });
    second = signal.add([&](const SignalArgs&) { calls.push_back("second"); });
    signal.add([&](const SignalArgs&) { calls.push_back("third"); });

    signal.dispatch();
    // The second listener is removed before its turn and is skipped. The late one joins only in
    // the next dispatch; by then the first is gone, so it isn't added again.
    EXPECT_EQ(calls, (std::vector<std::string>{"removes itself and the second, adds a late one", "third"}));
    calls.clear();
    signal.dispatch();
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "late"}));
    EXPECT_EQ(signal.numListeners(), 2u);
}

TEST(SignalTest, RemoveAllDuringDispatchStopsTheRest) {
    Signal signal;
    int calls = 0;
    signal.add([&](const SignalArgs&) {
        ++calls;
        // The second listener is still waiting for its turn here, so the running dispatch must
        // drop it as well, which leaves one call in total.
        signal.removeAll();
    });
    signal.add([&](const SignalArgs&) { ++calls; });
    signal.dispatch();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.numListeners(), 0u);
}

TEST(SignalTest, AddOnceRunsOnceEvenWhenItDispatchesAgain) {
    Signal signal;
    int onceCalls = 0;
    int steadyCalls = 0;
    signal.addOnce([&](const SignalArgs&) {
        ++onceCalls;
        // The one-time entry has to be removed before its function runs; otherwise this nested
        // dispatch would call it again without end.
        signal.dispatch();
    });
    signal.add([&](const SignalArgs&) { ++steadyCalls; });
    signal.dispatch();
    signal.dispatch();
    EXPECT_EQ(onceCalls, 1);
    EXPECT_EQ(steadyCalls, 3) << "nested dispatch, then the rest of the outer one, then the second dispatch";
    EXPECT_EQ(signal.numListeners(), 1u);
}

TEST(SignalTest, ASignalDestroyedByItsListenerEndsTheDispatchSafely) {
    auto signal = std::make_unique<Signal>("moveComplete");
    int later = 0;
    // This destroys the signal while its dispatch is still on the stack, listener list included,
    // so after the call returns dispatch may touch neither.
    signal->add([&](const SignalArgs&) { signal.reset(); });
    signal->add([&](const SignalArgs&) { ++later; });
    signal->dispatch();
    EXPECT_EQ(signal, nullptr);
    EXPECT_EQ(later, 0);
}

// A memory::Object made by memory::create, so the signal can hold it for the length of a call
// although it was registered by raw pointer. The second increment writes to a member after the
// owner has let go, which is valid only because of that hold.
struct View : memory::Object {
    int calls = 0;
    std::shared_ptr<View>* owner = nullptr;
    void onNotice() {
        ++calls;
        if (owner != nullptr) {
            owner->reset(); // the owner lets go of the view from inside its own listener
            ++calls;        // still alive: the dispatch holds it
        }
    }
};

TEST(SignalTest, SharedListenerObjectsAreHeldDuringTheCallAndSkippedWhenGone) {
    Signal signal;
    auto view = runtime::memory::create<View>();
    std::weak_ptr<View> watch = view;
    View* raw = view.get();
    // Points at the test's own shared pointer, the only strong reference, so resetting it leaves
    // the view with no owner but the running dispatch.
    view->owner = &view;
    signal.add(raw, &View::onNotice);
    signal.dispatch();
    EXPECT_TRUE(watch.expired()) << "released once the call returned";

    signal.dispatch(); // the object is gone: its listener is skipped, not called on freed memory
    // The listener of a dead object is no longer called, but its entry still counts until it is
    // removed.
    EXPECT_EQ(signal.numListeners(), 1u);
}

// A removed listener's entry is reused by the next one: the reused entry must call the new object and
// member, and the removed pair must be gone for good.
TEST(SignalTest, AListenerAddedAfterARemovalCallsItsOwnObjectAndMember) {
    Signal signal;
    Recorder first;
    Recorder second;
    for (int round = 0; round < 3; ++round) {
        signal.add(&first, &Recorder::onAny);
        signal.remove(&first, &Recorder::onAny);
        // This member takes an int and a string where the removed one takes the whole argument
        // list, so a reused entry that kept anything of the old pair would call the wrong object
        // or the wrong signature.
        signal.add(&second, &Recorder::onChange);
        signal.dispatch(round, std::string("round "));
        EXPECT_TRUE(signal.remove(&second, &Recorder::onChange));
        EXPECT_FALSE(signal.has(&first, &Recorder::onAny));
    }
    EXPECT_TRUE(first.calls.empty());
    // The listener joins the text and the number, so round 0 gives "round 0"; one entry per round
    // shows that no call was doubled or lost.
    EXPECT_EQ(second.calls, (std::vector<std::string>{"round 0", "round 1", "round 2"}));
}

TEST(SignalTest, AMovedSignalKeepsItsListeners) {
    Signal original("a");
    int calls = 0;
    original.add([&](const SignalArgs&) { ++calls; });
    Signal moved(std::move(original));
    moved.dispatch();
    original.dispatch(); // NOLINT(bugprone-use-after-move): a moved-from signal is empty and usable
    // Only the dispatch on the new signal reaches the listener; had the move left a copy behind,
    // this would be 2.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(original.numListeners(), 0u);
}

} // namespace
} // namespace runtime::signals
