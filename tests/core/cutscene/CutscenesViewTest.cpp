// The development browser: its list of scenes, playing the chosen one and coming back from each end
// once, leaving with "complete", and never counting a scene it plays as seen.
#include "core/cutscene/views/CutscenesView.hpp"

#include "core/cutscene/CutsceneClass.hpp"
#include "core/cutscene/DialogueTestSupport.hpp"
#include "core/cutscene/views/HFCutscene.hpp"
#include "core/gui/MenuArcade.hpp"
#include "core/gui/MenuEvent.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/memory/ReleaseQueue.hpp"
#include "runtime/time/Timeouts.hpp"
#include "runtime/tween/TweenSystem.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::cutscene {
namespace {

using runtime::events::Keyboard;
using views::CutscenesView;
using views::HFCutscene;

// The browser's view is either the menu or a playing scene, so menu() and playing() each return
// null while the other is up. Tests that open several browsers shut down and reset each one before
// the next open().
class CutscenesViewTest : public testing::DialogueTest {
protected:
    // The browser goes first, while the stage, the save store and the registry are still up; the
    // base TearDown then takes those away. A test that has already reset the browser skips this
    // step.
    void TearDown() override {
        if (browser) {
            browser->shutdown();
            browser.reset();
        }
        DialogueTest::TearDown();
    }

    // A browser on the stage over the whole stage, whose players are counted as they are made.
    void open(CutsceneClass players = cutsceneClassOf<Cutscene>()) {
        // The wrapper copies `players`, because the parameter is gone once open() returns while
        // the browser may call the factory later. `made` belongs to the fixture and carries on
        // across browsers until a test sets it to 0.
        browser = runtime::memory::create<CutscenesView>([this, players](const std::string& name) {
            ++made;
            return players(name);
        });
        stage->addChild(browser);
        browser->resize(WIDTH, HEIGHT);
        browser->reposition(0, 0);
        browser->addEventListener(runtime::events::Event::COMPLETE, [this](runtime::events::Event&) {
            ++completes;
            // Counted before the callback runs, and nothing is touched after it, because the
            // callback may shut down and release the browser.
            if (onComplete) {
                onComplete();
            }
        });
    }

    // The same order as frame(), but it runs the browser's handler instead of a player's. The
    // drain at the end lets go of what the frame queued for release, so that weak pointers can be
    // checked straight after.
    void browserFrame(double ms = 1000.0 / 60) {
        clock->advance(ms);
        runtime::time::Timeouts::tick();
        runtime::tween::TweenSystem::tick();
        browser->enterFrameHandler();
        runtime::memory::ReleaseQueue::drain();
    }

    std::shared_ptr<gui::MenuArcade> menu() const {
        return std::dynamic_pointer_cast<gui::MenuArcade>(browser->view());
    }
    std::shared_ptr<Cutscene> playing() const { return std::dynamic_pointer_cast<Cutscene>(browser->view()); }

    // The menu reports the option as chosen, as a tap on it would.
    void choose(const std::string& option) {
        gui::MenuEvent chosen(gui::MenuEvent::OPTION_SELECT);
        chosen.setOption(option);
        // Works in the menu state alone, since menu() is null in the others. The event carries the
        // name itself, so the option need not be one the menu lists.
        menu()->dispatchEvent(chosen);
    }

    std::shared_ptr<CutscenesView> browser;
    int made = 0;
    int completes = 0;
    std::function<void()> onComplete;
};

TEST_F(CutscenesViewTest, TheMenuListsEveryRegisteredSceneSortedWithBackLast) {
    // Registered small letter first, so the order of registration cannot pass for the sorted one.
    // Strings compare by character code, which puts "Z" (90) before "a" (97).
    const std::string small = registerScene("a-scene", "{}");
    const std::string capital = registerScene("Z-scene", "{}");
    open();
    ASSERT_TRUE(menu());
    EXPECT_EQ(browser->state(), CutscenesView::STATE_MENU);
    std::vector<std::string> shown;
    for (const auto& option : menu()->options()) {
        shown.push_back(option->value.value_or(""));
    }
    EXPECT_EQ(shown, CutscenesView::menuOptions());
    // Stops the test on an empty list, where back() and end() - 1 below would be undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), CutscenesView::OPTION_BACK);
    // The last entry is left out, because the back option stays at the end whatever its name sorts
    // as.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end() - 1));
    const auto at = [&](const std::string& name) { return std::find(shown.begin(), shown.end(), name); };
    EXPECT_LT(at(capital), at(small)) << "capitals first";
    EXPECT_EQ(menu()->maxColumns(), CutscenesView::MAX_COLUMNS);
    EXPECT_EQ(menu()->closeAsOption(), CutscenesView::OPTION_BACK);
    // The menu is a sibling of the browser on the stage, directly above it, and not its child.
    EXPECT_EQ(stage->getChildIndex(menu().get()), stage->getChildIndex(browser.get()) + 1);
    EXPECT_FALSE(menu()->optionElements().empty()) << "laid out at the browser's size";
}

TEST_F(CutscenesViewTest, EachEndOfTheChosenSceneBringsTheMenuBackOnce) {
    enum class End { Finish, Skip, Abort };
    for (const End end : {End::Finish, End::Skip, End::Abort}) {
        // The script waits for a tap, so the scene stays up until the test picks one of the three
        // ends.
        const std::string name = registerScene("browsed", R"({"script": ["wait tap", "end"]})");
        made = 0;
        open();
        choose(name);
        ASSERT_EQ(browser->state(), CutscenesView::STATE_CUTSCENE);
        EXPECT_EQ(browser->cutsceneName(), name);
        // Held weakly, since a shared pointer here would keep the scene alive and the expiry check
        // below would fail.
        const std::weak_ptr<Cutscene> scene = playing();
        ASSERT_FALSE(scene.expired());
        EXPECT_EQ(scene.lock()->sceneName(), name);
        EXPECT_EQ(stage->getChildIndex(scene.lock().get()), stage->getChildIndex(browser.get()) + 1);

        browserFrame();
        if (end == End::Finish) {
            tap();
        } else if (end == End::Skip) {
            // A tap at (5, 198), in the bottom left corner, skips the scene, while the plain tap()
            // at the centre (200, 100) answers the wait and lets the script reach its end.
            tap(5, HEIGHT - 2);
        } else {
            keyUp(*browser, Keyboard::ESCAPE);
        }
        // The end event comes inside the scene's own frame, which the browser ends by shutting it down.
        browserFrame();
        EXPECT_EQ(browser->state(), CutscenesView::STATE_MENU);
        // Held strongly on purpose: while this menu lives, a rebuilt one cannot get the same
        // address and pass the comparison below.
        const auto returned = menu();
        ASSERT_TRUE(returned);
        EXPECT_TRUE(scene.expired()) << "the scene is let go";
        EXPECT_EQ(stage->getChildIndex(returned.get()), stage->getChildIndex(browser.get()) + 1);
        // Further frames give a second report of the same end the chance to show itself as a new
        // menu.
        for (int i = 0; i < 3; ++i) {
            browserFrame();
        }
        EXPECT_EQ(menu(), returned) << "the menu is built once per end";
        EXPECT_EQ(made, 1);
        browser->shutdown();
        browser.reset();
    }
}

TEST_F(CutscenesViewTest, ASceneWithoutAScriptEndsOnItsFirstFrameAndTheMenuComesBackAtOnce) {
    open();
    // The scene is registered after the menu was built, so it is chosen by name through the event
    // alone.
    choose(registerScene("empty", "{}"));
    browserFrame();
    EXPECT_EQ(browser->state(), CutscenesView::STATE_MENU);
    EXPECT_TRUE(menu());
}

TEST_F(CutscenesViewTest, BackShutsTheMenuDownThenCompletesAndTheOwnerMayShutTheBrowserDownThere) {
    open();
    const std::weak_ptr<gui::MenuArcade> list = menu();
    // The callback resets `browser`, so the test needs its own weak handle to reach the browser
    // and to see it go.
    std::weak_ptr<CutscenesView> gone = browser;
    bool menuWasShutDown = false;
    onComplete = [&] {
        // Either outcome counts as shut down: the menu is already gone, or something still holds
        // it but its options are cleared.
        menuWasShutDown = list.expired() || list.lock()->options().empty();
        EXPECT_FALSE(browser->view()) << "nothing shown in Quit";
        EXPECT_EQ(browser->state(), CutscenesView::STATE_QUIT);
        // The owner lets the browser go inside its own report, inside the menu's key handling.
        browser->shutdown();
        browser.reset();
    };
    // The temporary from lock() lives to the end of this statement, so the browser outlasts its
    // own key handler even though the callback drops the fixture's pointer in the middle of it.
    keyUp(*gone.lock(), Keyboard::ESCAPE);
    runtime::memory::ReleaseQueue::drain();
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(menuWasShutDown);
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(list.expired());
}

TEST_F(CutscenesViewTest, ChoosingBackCompletesOnceAndKeysDoNothingInQuit) {
    open();
    choose(std::string(CutscenesView::OPTION_BACK));
    EXPECT_EQ(completes, 1);
    // No callback is set here, so the browser is still held after completing and can be sent
    // another key.
    keyUp(*browser, Keyboard::ESCAPE);
    browserFrame();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(browser->state(), CutscenesView::STATE_QUIT);
}

TEST_F(CutscenesViewTest, PutOnTheStageAgainItStartsAgainInTheMenu) {
    open();
    choose(registerScene("long", R"({"script": ["pause"]})"));
    browserFrame();
    ASSERT_EQ(browser->state(), CutscenesView::STATE_CUTSCENE);
    const std::weak_ptr<Cutscene> scene = playing();
    // The fixture's pointer keeps the browser alive off the stage. Adding it back is what drops
    // the running scene and builds a new menu.
    browser->removeFromParent();
    stage->addChild(browser);
    EXPECT_EQ(browser->state(), CutscenesView::STATE_MENU);
    EXPECT_TRUE(menu());
    // No browserFrame() runs after the return to the menu, so the queue is drained by hand before
    // the expiry check.
    runtime::memory::ReleaseQueue::drain();
    EXPECT_TRUE(scene.expired());
}

TEST_F(CutscenesViewTest, TheBrowserPlaysDialogueWithoutCountingItAsSeen) {
    // The dialogue layer itself counts every start and end; the browser's players count nothing.
    struct Case {
        CutsceneClass players;
        int starts;
        int views;
    };
    // The first row shows that this very scene does get counted, one start and one view, when
    // played by the plain class. Without it, the zeros of the second row would also pass if
    // nothing were ever counted.
    const std::vector<Case> cases = {{cutsceneClassOf<HFCutscene>(), 1, 1},
                                     {HFCutscene::browsingClass(), 0, 0}};
    for (const Case& c : cases) {
        // A fresh name for each case, so the counts of the first do not carry into the second.
        const std::string name = dialogueScene({"enter Zud left", "speaker Zud", "say Hello.", "end"});
        open(c.players);
        choose(name);
        ASSERT_TRUE(std::dynamic_pointer_cast<HFCutscene>(browser->view()));
        browserFrame();
        EXPECT_TRUE(std::dynamic_pointer_cast<HFCutscene>(browser->view())->speechBubble()->visible())
            << "played as the player sees it";
        // The first frame has shown the line; this tap and one more frame take the script past it
        // to "end" and back to the menu.
        tap();
        browserFrame();
        EXPECT_EQ(browser->state(), CutscenesView::STATE_MENU);
        EXPECT_EQ(HFCutscene::getStartCount(name), c.starts);
        EXPECT_EQ(HFCutscene::getViewCount(name), c.views);
        browser->shutdown();
        browser.reset();
    }
}

} // namespace
} // namespace core::cutscene
