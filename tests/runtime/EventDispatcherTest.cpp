/*
 * Pins down how listeners are registered, called and removed, first on bare dispatchers, then on
 * display trees where events bubble, and last through the static frame broadcast and the key name
 * table. Most cases append to a string log from inside the listeners and compare the whole log, so
 * both the order of calls and a missing call show up. The listeners capture locals by reference,
 * so each log and id must outlive the dispatches that use it. The frame broadcast is reached
 * without an object, and its case ends by expecting no listening object at all, so it depends on
 * nothing else in the process still listening for frames.
 */
#include "runtime/events/EventDispatcher.hpp"

#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/EnterFrameBroadcast.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/events/MouseEvent.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::events {
namespace {

TEST(EventDispatcher, ListenersRemovedOrAddedDuringDispatch) {
    auto dispatcher = std::make_shared<EventDispatcher>();
    std::vector<std::string> log;
    // Both ids exist before the first listener is registered because its lambda captures them by
    // reference. It reads them only when the event is dispatched, and by then they have their
    // values.
    ListenerId second = 0;
    ListenerId self = 0;
    self = dispatcher->addEventListener("ping", [&](Event&) {
        log.push_back("first");
        dispatcher->removeEventListener("ping", self);   // itself
        dispatcher->removeEventListener("ping", second); // a later one: not called any more
        dispatcher->addEventListener("ping", [&](Event&) { log.push_back("late"); });
    });
    second = dispatcher->addEventListener("ping", [&](Event&) { log.push_back("second"); });
    dispatcher->addEventListener("ping", [&](Event&) { log.push_back("third"); });

    Event ping("ping");
    dispatcher->dispatchEvent(ping);
    // A listener added during a dispatch waits for the next one, so "late" is missing here.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    log.clear();
    dispatcher->dispatchEvent(ping);
    // The first listener removed itself, so no further "late" was added and the new one runs once,
    // after the older "third".
    EXPECT_EQ(log, (std::vector<std::string>{"third", "late"}));
}

TEST(EventDispatcher, DispatchKeepsTheDispatcherAliveWhenAListenerDropsIt) {
    auto dispatcher = std::make_shared<EventDispatcher>();
    std::weak_ptr<EventDispatcher> watch = dispatcher;
    bool laterRan = false;
    dispatcher->addEventListener("go", [&](Event&) { dispatcher.reset(); });
    dispatcher->addEventListener("go", [&](Event& event) { laterRan = event.currentTarget() != nullptr; });
    Event go("go");
    // The call goes through a temporary shared_ptr that lasts to the end of this statement, so
    // expiry can be checked only after it.
    watch.lock()->dispatchEvent(go);
    EXPECT_TRUE(laterRan);
    EXPECT_TRUE(watch.expired());
}

// Two handlers with different parameter types let one object be registered under two members, and
// let the test see which kinds of event reach which handler.
struct Counter : memory::Object {
    int calls = 0;
    int mouseCalls = 0;
    void onEvent(Event&) { ++calls; }
    void onMouse(MouseEvent&) { ++mouseCalls; }
};

TEST(EventDispatcher, MemberListenersAreIdentifiedByObjectAndMember) {
    EventDispatcher dispatcher;
    auto counter = std::make_shared<Counter>();
    auto other = std::make_shared<Counter>();
    dispatcher.addEventListener("e", counter.get(), &Counter::onEvent);
    dispatcher.addEventListener("e", counter.get(), &Counter::onEvent); // same pair: no second entry
    dispatcher.addEventListener("e", other.get(), &Counter::onEvent);
    // The same object with another member is a separate entry. Its parameter type also filters: a
    // plain Event passes it by.
    dispatcher.addEventListener("e", counter.get(), &Counter::onMouse);
    Event plain("e");
    dispatcher.dispatchEvent(plain);
    EXPECT_EQ(counter->calls, 1);
    EXPECT_EQ(other->calls, 1);
    EXPECT_EQ(counter->mouseCalls, 0); // not a MouseEvent
    MouseEvent mouse("e");
    dispatcher.dispatchEvent(mouse);
    EXPECT_EQ(counter->mouseCalls, 1);

    EXPECT_TRUE(dispatcher.removeEventListener("e", counter.get(), &Counter::onEvent));
    EXPECT_FALSE(dispatcher.removeEventListener("e", counter.get(), &Counter::onEvent));
    dispatcher.dispatchEvent(plain);
    EXPECT_EQ(counter->calls, 2); // the MouseEvent reached onEvent too, the last dispatch did not
    // This one stayed registered through all three dispatches: plain, mouse, plain.
    EXPECT_EQ(other->calls, 3);

    // A listener whose object has gone is skipped rather than called.
    other.reset();
    dispatcher.dispatchEvent(plain);
    // The onMouse entry of counter is still registered for "e", so the type has a listener
    // whatever became of the other entry.
    EXPECT_TRUE(dispatcher.hasEventListener("e"));
}

// Tells when a type gains its first listener and loses its last, as the frame broadcast relies on.
class WatchedDispatcher : public EventDispatcher {
public:
    // One entry for each notification, in the order they came.
    std::vector<std::string> changes;

protected:
    // The type is copied into a string, so the record does not depend on how long the view stays
    // valid.
    void listenersChanged(std::string_view type, bool hasListeners) override {
        changes.push_back(std::string(type) + (hasListeners ? " on" : " off"));
    }
};

TEST(EventDispatcher, StoppingImmediatePropagationSkipsTheRestAndTheLastListenerLeavingIsToldOnce) {
    WatchedDispatcher dispatcher;
    std::vector<std::string> log;
    ListenerId first = 0;
    first = dispatcher.addEventListener("tap", [&](Event& event) {
        log.push_back("first");
        dispatcher.removeEventListener("tap", first);
        // The stop counts for this dispatch only: the same event object is dispatched again below
        // and does reach the second listener.
        event.stopImmediatePropagation();
    });
    const ListenerId second = dispatcher.addEventListener("tap", [&](Event&) { log.push_back("second"); });
    const ListenerId other = dispatcher.addEventListener("other", [](Event&) {});
    // Ids name one registration of the dispatcher: the wrong type removes nothing.
    EXPECT_FALSE(dispatcher.removeEventListener("tap", other));
    EXPECT_FALSE(dispatcher.removeEventListener("other", second));

    Event tap("tap");
    dispatcher.dispatchEvent(tap);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    dispatcher.dispatchEvent(tap);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));

    EXPECT_TRUE(dispatcher.removeEventListener("tap", second));
    EXPECT_FALSE(dispatcher.hasEventListener("tap"));
    dispatcher.removeAllEventListeners();
    // The first listener removing itself reports nothing, as "tap" still had another. "tap off"
    // comes when that one goes, and clearing everything then reports just "other off", because
    // "tap" was already empty.
    EXPECT_EQ(dispatcher.changes, (std::vector<std::string>{"tap on", "other on", "tap off", "other off"}));
}

TEST(EventDispatcher, PreventDefaultOnlyCancelsCancelableEvents) {
    EventDispatcher dispatcher;
    dispatcher.addEventListener("k", [](Event& event) { event.preventDefault(); });
    Event cancelable("k", false, true);
    // dispatchEvent() returns false when a listener prevented the default. The plain event below
    // meets the same listener, ignores the request and returns true.
    EXPECT_FALSE(dispatcher.dispatchEvent(cancelable));
    EXPECT_TRUE(cancelable.isDefaultPrevented());
    Event plain("k");
    EXPECT_TRUE(dispatcher.dispatchEvent(plain));
    EXPECT_FALSE(plain.isDefaultPrevented());
    // Reusing the event starts a fresh dispatch.
    dispatcher.removeAllEventListeners();
    // The event still carried its prevented state from the dispatch above. With no listener left
    // to prevent it again, a true result shows that the state was reset.
    EXPECT_TRUE(dispatcher.dispatchEvent(cancelable));
    EXPECT_FALSE(dispatcher.hasEventListener("k"));
}

TEST(EventDispatcher, PointerEventsBubbleAlongThePathFixedAtDispatch) {
    using display::DisplayObject;
    using display::DisplayObjectContainer;
    auto stage = std::make_shared<display::Stage>(10, 10);
    auto outer = std::make_shared<DisplayObjectContainer>();
    auto inner = std::make_shared<DisplayObjectContainer>();
    auto leaf = std::make_shared<DisplayObject>();
    stage->addChild(outer);
    outer->addChild(inner);
    inner->addChild(leaf);
    std::vector<std::string> log;
    // Builds a listener that logs the name with "@" in the target phase and "^" in any other. The
    // name is captured as a pointer, which suits the string literals passed here.
    auto record = [&log](const char* name) {
        return [&log, name](Event& event) {
            log.push_back(std::string(name) + (event.eventPhase() == EventPhase::AtTarget ? "@" : "^"));
        };
    };
    leaf->addEventListener(MouseEvent::CLICK, record("leaf"));
    // Logs first, then detaches inner, and leaf with it, in the middle of the bubbling. Outer and
    // stage must still be called. The test's own shared_ptr keeps inner alive after the removal.
    inner->addEventListener(MouseEvent::CLICK, [&](Event& event) {
        record("inner")(event);
        outer->removeChild(inner.get()); // the path stays as it was
    });
    outer->addEventListener(MouseEvent::CLICK, record("outer"));
    stage->addEventListener(MouseEvent::CLICK, [&](Event& event) {
        record("stage")(event);
        // While an event bubbles, target() stays the object it was dispatched on and
        // currentTarget() moves to the one being called.
        EXPECT_EQ(event.target(), leaf.get());
        EXPECT_EQ(event.currentTarget(), stage.get());
    });
    MouseEvent click(MouseEvent::CLICK);
    leaf->dispatchEvent(click);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf@", "inner^", "outer^", "stage^"}));

    log.clear();
    // Outer is still a child of the stage, since only inner was removed above. The stage's silence
    // therefore comes from stopPropagation() and not from a broken path.
    outer->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& event) {
        record("outer")(event);
        event.stopPropagation();
    });
    stage->addEventListener(MouseEvent::MOUSE_DOWN, record("stage"));
    MouseEvent down(MouseEvent::MOUSE_DOWN);
    outer->dispatchEvent(down);
    EXPECT_EQ(log, (std::vector<std::string>{"outer@"}));

    Event quiet("quiet"); // does not bubble
    int stageHeard = 0;
    stage->addEventListener("quiet", [&](Event&) { ++stageHeard; });
    outer->dispatchEvent(quiet);
    EXPECT_EQ(stageHeard, 0);
}

TEST(EnterFrameBroadcast, ReachesListenersOnAndOffStageAndToleratesChangesDuringTheFrame) {
    using display::DisplayObject;
    // None of the three is added to a Stage here; listening for the event is enough to receive it.
    auto onStage = std::make_shared<DisplayObject>();
    auto offStage = std::make_shared<DisplayObject>();
    auto doomed = std::make_shared<DisplayObject>();
    std::vector<std::string> log;
    ListenerId doomedListener =
        doomed->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("doomed"); });
    onStage->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        log.push_back("onStage");
        doomed->removeEventListener(Event::ENTER_FRAME, doomedListener);
        offStage.reset(); // still held for this frame
    });
    offStage->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("offStage"); });
    // doomed registered first, so it runs before onStage takes its listener away.
    display::EnterFrameBroadcast::dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"doomed", "onStage", "offStage"}));
    log.clear();
    display::EnterFrameBroadcast::dispatch();
    // By the second frame doomed has no listener and offStage has been destroyed. The onStage
    // listener repeats its removal and reset, which now change nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"onStage"}));
    onStage.reset();
    doomed.reset();
    EXPECT_EQ(display::EnterFrameBroadcast::size(), 0u);
}

TEST(Keyboard, NamesAndCodes) {
    struct Case {
        const char* name;
        std::optional<std::uint32_t> code;
    };
    // Letters match in either case and give the code of the capital, so "a" is 65. A single digit
    // means the key with that digit, so "8" is 56, while the longer number "13" is taken as the
    // code itself. Unknown and empty names give no code.
    const Case cases[] = {
        {"escape", Keyboard::ESCAPE},
        {"BACK", Keyboard::BACK},
        {"a", 65u},
        {"Z", 90u},
        {"7", 55u},
        {"f3", 114u},
        {"8", 56u},
        {"13", 13u},
        {"F13", std::nullopt},
        {"", std::nullopt},
        {"nope", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Keyboard::fromName(c.name), c.code) << c.name;
    }
}

} // namespace
} // namespace runtime::events
