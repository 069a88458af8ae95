/*
 * Drives a machine of named, optionally nested states and compares the exact order of its
 * callbacks and notices with a log. A change runs the exits, then the entries from the outermost
 * parent inwards, then sends the complete notice; a refused one sends only the denied notice.
 * Callbacks may start another change, which runs to its end inside the first, and may even shut
 * the machine down. The fixture's add builds states that write to the log, and listen adds the
 * notices for tests that need them.
 */
#include "runtime/fsm/StateMachine.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::fsm {
namespace {

using Log = std::vector<std::string>;

class StateMachineTest : public ::testing::Test {
protected:
    // Shared ownership matters: one test drops this pointer from inside a callback, while the
    // machine is still at work.
    std::shared_ptr<StateMachine> fsm = StateMachine::create();
    Log log;

    // A state whose callbacks log "enter X (from->to, current)" and "exit X (from->to)".
    void add(const std::string& name, std::vector<std::string> from = {}, std::string parent = {},
             std::function<void(const StateMachineEvent&)> onEnter = {}) {
        StateMachine::StateOptions options;
        options.from = std::move(from);
        options.parent = std::move(parent);
        // The name and onEnter are captured by copy, since the callback is stored in the machine
        // and runs long after add has returned.
        options.enter = [this, name, onEnter](const StateMachineEvent& event) {
            // Logged before onEnter runs, so that a change started there shows up after this
            // entry. The current state is logged too, to show that it is already the target when
            // entry callbacks run.
            log.push_back("enter " + name + " (" + event.fromState + "->" + event.toState + ", " +
                          fsm->state() + ")");
            if (onEnter) {
                onEnter(event);
            }
        };
        options.exit = [this, name](const StateMachineEvent& event) {
            log.push_back("exit " + name + " (" + event.fromState + "->" + event.toState + ")");
        };
        fsm->addState(name, std::move(options));
    }
    void listen() {
        fsm->transitionComplete().add([this](const signals::SignalArgs& arguments) {
            // The event comes as a pointer for the length of the notice, so its texts are copied
            // into the log at once.
            const auto* event = arguments.get<const StateMachineEvent*>(0);
            log.push_back("complete " + event->fromState + "->" + event->toState);
        });
        fsm->transitionDenied().add([this](const signals::SignalArgs& arguments) {
            const auto* event = arguments.get<const StateMachineEvent*>(0);
            log.push_back("denied " + event->fromState + "->" + event->toState);
        });
    }
};

TEST_F(StateMachineTest, TheInitialStateEntersItsParentsOutermostFirst) {
    add("Outer");
    add("Middle", {}, "Outer");
    add("Inner", {}, "Middle");
    listen();
    // Before the initial state is set the name is empty, which is why the entries below log an
    // empty fromState.
    EXPECT_EQ(fsm->state(), "");
    EXPECT_TRUE(fsm->setInitialState("Inner"));
    // All three entries already report Inner as current: the machine switches to the target before
    // it enters the first parent.
    EXPECT_EQ(log, (Log{"enter Outer (->Inner, Inner)", "enter Middle (->Inner, Inner)",
                        "enter Inner (->Inner, Inner)", "complete ->Inner"}));
    log.clear();
    EXPECT_FALSE(fsm->setInitialState("Outer")) << "only once";
    EXPECT_EQ(log, (Log{"denied Inner->Outer"}));
    EXPECT_EQ(fsm->parentOf("Inner"), "Middle");
}

TEST_F(StateMachineTest, DeniedChangesKeepTheStateAndSendANotice) {
    add("Menu");
    add("RewardCatchup");
    // A from-list admits only the states it names, while the empty lists of the other two admit
    // any state.
    add("Reward", {"RewardCatchup"});
    listen();
    fsm->setInitialState("Menu");
    log.clear();
    // The four ways to be refused: an unknown name, the current state itself, a from-list without
    // the current state, and an empty name. Asking with canChangeTo sends no notice, so eight
    // calls leave only four entries in the log.
    for (const char* target : {"Nowhere", "Menu", "Reward", ""}) {
        EXPECT_FALSE(fsm->canChangeTo(target)) << target;
        EXPECT_FALSE(fsm->changeState(target)) << target;
    }
    EXPECT_EQ(fsm->state(), "Menu");
    EXPECT_EQ(log,
              (Log{"denied Menu->Nowhere", "denied Menu->Menu", "denied Menu->Reward", "denied Menu->"}));
    log.clear();
    EXPECT_TRUE(fsm->changeState("RewardCatchup"));
    EXPECT_TRUE(fsm->canChangeTo("Reward"));
    EXPECT_TRUE(fsm->changeState("Reward"));
    EXPECT_EQ(log, (Log{"exit Menu (Menu->RewardCatchup)",
                        "enter RewardCatchup (Menu->RewardCatchup, RewardCatchup)",
                        "complete Menu->RewardCatchup", "exit RewardCatchup (RewardCatchup->Reward)",
                        "enter Reward (RewardCatchup->Reward, Reward)", "complete RewardCatchup->Reward"}));
}

TEST_F(StateMachineTest, ParentsAreEnteredAndExitedOnlyWhenCrossed) {
    add("Loading");
    add("TOC");
    add("Chapter", {}, {}, [this](const StateMachineEvent& event) {
        // The entry runs both when Chapter is the target and when it is merely passed on the way
        // to a child. Without this test, going from Loading to Intro would be redirected to
        // Interstitial.
        if (event.toState == "Chapter") {
            fsm->changeState("Interstitial");
        }
    });
    // Chapter is in the list because the redirect starts while Chapter itself is current; without
    // it the change would be denied.
    add("Interstitial", {"Chapter", "Loading"}, "Chapter");
    add("Intro", {"Interstitial", "Loading"}, "Chapter");
    add("Level", {"Intro", "Loading"}, "Chapter");
    fsm->setInitialState("TOC");
    log.clear();

    // The parent is the target: its entry sees that and moves on to the first child, judged from itself.
    fsm->changeState("Chapter");
    // Chapter is not exited before Interstitial is entered: it is the parent of the new state, so
    // it stays entered.
    EXPECT_EQ(log, (Log{"exit TOC (TOC->Chapter)", "enter Chapter (TOC->Chapter, Chapter)",
                        "enter Interstitial (Chapter->Interstitial, Interstitial)"}));
    EXPECT_EQ(fsm->state(), "Interstitial");
    log.clear();

    fsm->changeState("Intro"); // between children of one parent: the parent stays entered
    EXPECT_EQ(log,
              (Log{"exit Interstitial (Interstitial->Intro)", "enter Intro (Interstitial->Intro, Intro)"}));
    log.clear();

    fsm->changeState("Loading"); // out of the parent: the child, then the parent
    // Both exits carry the same event, from Intro to Loading: it describes the whole change, not
    // the single state being left.
    EXPECT_EQ(log, (Log{"exit Intro (Intro->Loading)", "exit Chapter (Intro->Loading)",
                        "enter Loading (Intro->Loading, Loading)"}));
    log.clear();

    fsm->changeState("Intro"); // back in: the parent first, told the final target, so it does not redirect
    EXPECT_EQ(log, (Log{"exit Loading (Loading->Intro)", "enter Chapter (Loading->Intro, Intro)",
                        "enter Intro (Loading->Intro, Intro)"}));
    // The list names Chapter, and Chapter is entered as a parent, but the current state is Intro,
    // and only that is looked up.
    EXPECT_FALSE(fsm->changeState("Interstitial")) << "not in its from-list";
}

TEST_F(StateMachineTest, ChangesFromCallbacksRunAtOnceAndTheOuterNoticeComesLast) {
    add("Game");
    add("GameOver", {}, {}, [this](const StateMachineEvent&) { fsm->changeState("GOFireTokenEffects"); });
    add("GOFireTokenEffects", {}, {},
        [this](const StateMachineEvent&) { fsm->changeState("GODropTokensOff"); });
    add("GODropTokensOff");
    listen();
    fsm->setInitialState("Game");
    log.clear();

    fsm->changeState("GameOver");
    EXPECT_EQ(fsm->state(), "GODropTokensOff");
    // Each nested change finishes inside the entry callback that asked for it, so the exits and
    // entries run forward through the chain and the three complete notices come out in reverse,
    // the innermost first.
    EXPECT_EQ(log, (Log{"exit Game (Game->GameOver)", "enter GameOver (Game->GameOver, GameOver)",
                        "exit GameOver (GameOver->GOFireTokenEffects)",
                        "enter GOFireTokenEffects (GameOver->GOFireTokenEffects, GOFireTokenEffects)",
                        "exit GOFireTokenEffects (GOFireTokenEffects->GODropTokensOff)",
                        "enter GODropTokensOff (GOFireTokenEffects->GODropTokensOff, GODropTokensOff)",
                        "complete GOFireTokenEffects->GODropTokensOff",
                        "complete GameOver->GOFireTokenEffects", "complete Game->GameOver"}));
}

TEST_F(StateMachineTest, AParentThatRedirectsSkipsTheChildsEntryAndExit) {
    add("Menu");
    add("Loading");
    // Redirects whenever Chapter is entered, even on the way to a child, unlike a parent that
    // checks the target first.
    add("Chapter", {}, {}, [this](const StateMachineEvent&) { fsm->changeState("Loading"); });
    add("Intro", {}, "Chapter");
    fsm->setInitialState("Menu");
    log.clear();
    fsm->changeState("Intro");
    EXPECT_EQ(fsm->state(), "Loading");
    // Intro was already current when Chapter's entry ran, so the second change starts from Intro
    // although its own entry was still to come. The exits cover just Chapter, the one state that
    // had been entered.
    EXPECT_EQ(log, (Log{"exit Menu (Menu->Intro)", "enter Chapter (Menu->Intro, Intro)",
                        "exit Chapter (Intro->Loading)", "enter Loading (Intro->Loading, Loading)"}))
        << "Intro was never entered, so it is not exited";
}

TEST_F(StateMachineTest, AChangeFromAnExitCallbackTakesOver) {
    add("A");
    add("B");
    add("C");
    listen();
    fsm->setInitialState("A");
    // Redefined while current: the new exit callback is the one that runs.
    StateMachine::StateOptions options;
    options.exit = [this](const StateMachineEvent&) {
        log.push_back("exit A, asks for C");
        // The machine is still in A at this point, so the new change goes from A to C. It must not
        // run A's exit a second time, or this callback would call itself without end. The outer
        // change to B is then given up and sends no notice.
        fsm->changeState("C");
    };
    fsm->addState("A", options);
    log.clear();
    fsm->changeState("B");
    EXPECT_EQ(fsm->state(), "C");
    EXPECT_EQ(log, (Log{"exit A, asks for C", "enter C (A->C, C)", "complete A->C"}))
        << "A is exited once; B is never entered";
}

TEST_F(StateMachineTest, ADeniedNoticeMayChangeState) {
    add("Menu");
    add("Quit");
    fsm->setInitialState("Menu");
    // Quit admits any state, so this change succeeds and does not raise another denied notice from
    // within the handler.
    fsm->transitionDenied().add([this](const signals::SignalArgs&) { fsm->changeState("Quit"); });
    log.clear();
    // The result speaks for the requested change alone: it is false although the handler has moved
    // the machine on to Quit.
    EXPECT_FALSE(fsm->changeState("Menu"));
    EXPECT_EQ(fsm->state(), "Quit");
}

TEST_F(StateMachineTest, ShutdownFromInsideACallbackOfTheLastOwner) {
    add("Story");
    add("Quit", {}, {}, [this](const StateMachineEvent&) {
        // The owner reacts to "complete" by shutting the view and its machine down and letting go.
        fsm->shutdown();
        // This drops the last owner while changeState is still running. The callback itself is
        // stored with the states that the shutdown removes, yet the next line still uses its
        // captured pointer, so the machine has to keep both itself and the callback alive until
        // the call returns.
        fsm.reset();
        log.push_back("owner let go");
    });
    listen();
    fsm->setInitialState("Story");
    // Taken before the change because fsm is empty afterwards; a weak pointer can observe the
    // machine without keeping it alive.
    std::weak_ptr<StateMachine> watch = fsm;
    log.clear();
    fsm->changeState("Quit");
    EXPECT_EQ(log, (Log{"exit Story (Story->Quit)", "enter Quit (Story->Quit, Quit)", "owner let go"}))
        << "no notice after the shutdown";
    EXPECT_TRUE(watch.expired()) << "freed once the change returned";
}

TEST_F(StateMachineTest, AfterShutdownNothingIsLeft) {
    add("Menu");
    listen();
    fsm->setInitialState("Menu");
    fsm->shutdown();
    EXPECT_EQ(fsm->state(), "");
    EXPECT_FALSE(fsm->hasState("Menu"));
    // Shutdown removes the notice listeners along with the states, so the refused change below
    // reaches no one.
    EXPECT_EQ(fsm->transitionComplete().numListeners(), 0u);
    EXPECT_FALSE(fsm->changeState("Menu"));
}

} // namespace
} // namespace runtime::fsm
