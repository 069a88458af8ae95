// The results panel: the figures of each status and the score's count-up, the rewards shown one at a
// time and awarded as they show (once, in the reward-only use), the unveil of the next chapter, the
// rating prompt's rule and the store page, the keys, sounds, the layout at two screen sizes, and
// shutting it down from its own events and with a step pending.
#include "views/LevelResults.hpp"

#include "StoryScreenTestSupport.hpp"
#include "core/utils/VersionUtils.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/memory/Object.hpp"
#include "state/HFUnlockables.hpp"
#include "story/BundleItemDef.hpp"
#include "story/ChapterDef.hpp"
#include "story/StoryDef.hpp"
#include "views/WebPages.hpp"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace views::testing {
namespace {

using runtime::display::Rectangle;
using runtime::events::Keyboard;
using runtime::settings::Settings;
using state::HFTreatsState;
using state::HFUnlockables;

// The id under which SetUp() registers the document and from which it then builds the StoryDef, so
// both must use this constant.
constexpr const char* STORY = "screens-results-story";
// Chapters are numbered from 0, so the last is 29. The rating cases go up to chapter 25 and press
// continue there, which a win offers only when another chapter follows, so the count must stay
// above 26.
constexpr int CHAPTERS = 30;

// Chapter 0 holds an unlock, treats with a limit and no details, and an id nothing defines; chapter 2
// treats without a limit and a second unlock; chapter 1 and the others nothing.
std::string storyDocument() {
    std::string chapters;
    for (int number = 0; number < CHAPTERS; ++number) {
        std::string rewards = "[]";
        if (number == 0) {
            rewards = R"(["screens-unlock", "screens-treats", "screens-missing"])";
        } else if (number == 2) {
            rewards = R"(["screens-bonus", "screens-unlock-2"])";
        }
        // The comma goes before each entry but the first, which keeps the array valid JSON. Number
        // 1 gives ,{"id": "c1", "title": "Chapter 1", "levelId": "level-1", "rewards": []}. The
        // tests compare the titles word for word, and a win of chapter 1 must name "Chapter 2".
        chapters += (number ? "," : "") + std::string(R"({"id": "c)") + std::to_string(number) +
                    R"(", "title": "Chapter )" + std::to_string(number) + R"(", "levelId": "level-)" +
                    std::to_string(number) + R"(", "rewards": )" + rewards + "}";
    }
    return R"({"chapters": [)" + chapters + "]}";
}

// The differences between the entries matter to the tests: screens-treats has a limit of one award
// and empty details, screens-bonus has no limit, and screens-unlock-2 has neither an icon nor
// details. screens-missing must stay out, because chapter 0 lists it as the id to be passed over.
constexpr const char* REWARDS = R"({"bundleItems": {
    "screens-unlock": {"type": "unlock", "unlockId": "tricks/screens-hint", "displayText": "You unlocked Hint!",
                       "icon": "match3/trickbar/sniff-up", "displayDetails": "Press it for a clue."},
    "screens-treats": {"type": "treats", "amount": 10, "treatSource": "awarded", "displayDetails": "",
                       "awardCountLimit": 1},
    "screens-bonus": {"type": "treats", "amount": 5, "treatSource": "awarded", "displayDetails": "More!"},
    "screens-unlock-2": {"type": "unlock", "unlockId": "tricks/screens-jump", "displayText": "You unlocked Jump!"}
}})";

// The values are positional, so their order must follow the fields of LevelFigures. The first
// picks the actor's pictures, as in actors/mac/win and actors/mac/lose; the texts are the title of
// a win, the label of a loss and the tip of a loss. Only the score differs between tests.
LevelFigures figures(int score) {
    return LevelFigures{
        "mac", true, "YOU DID IT!", "OUT OF MOVES...", "Don't give up...\nEvery dog has its day!", score};
}

// Holds one panel at a time over a story shared by the whole test. open() replaces the panel,
// run() moves it through time, and the recorded events and started sounds show what it did.
class LevelResultsTest : public StoryScreenTest {
protected:
    // The story is registered before the StoryDef is built, since the StoryDef is given nothing
    // but the id to find its chapters by.
    void SetUp() override {
        StoryScreenTest::SetUp();
        registerStory(STORY, storyDocument());
        registerRewards("screens-results-rewards", REWARDS);
        drain();
        storyDef = std::make_shared<story::StoryDef>(STORY);
    }
    // The panel goes before the story definition its chapter came from. A test may have reset the
    // pointer, hence the check, or may have shut the panel down already, so
    // LevelResults::shutdown() has to bear a second call.
    void TearDown() override {
        if (panel) {
            panel->shutdown();
        }
        storyDef->shutdown();
        StoryScreenTest::TearDown();
    }

    // Passing no game makes the reward-only panel. The old panel is shut down first so that its
    // steps and events can't mix with the new one's. The counts of started sounds are not cleared
    // here: they run on across panels, so a test that opens several must count from a figure it
    // took itself.
    LevelResultsPtr open(int chapter, std::optional<LevelFigures> game, std::string_view status,
                         int width = 1280, int height = 720) {
        if (panel) {
            panel->shutdown();
        }
        // Cleared after the old panel is gone and before the new one exists, so that the list
        // holds the new panel's events alone.
        sent.clear();
        resizeStage(width, height);
        panel = runtime::memory::create<LevelResults>(storyDef->getChapterByNumber(chapter), std::move(game),
                                                      std::string(status));
        // Listening starts before init(), because a reward-only panel with nothing owed sends
        // "continue" from inside init() and the event would otherwise be lost. The rate button is
        // not recorded; its effect is read from the opened pages and the saved data.
        record(*panel, {LevelResults::HOME, LevelResults::REPLAY, LevelResults::CONTINUE});
        stage->addChild(panel);
        panel->resize(width, height);
        panel->init();
        return panel;
    }

    bool shown(std::string_view name) const { return panel->button(name)->visible(); }
    // The names come out in the fixed order home, replay, rate, continue, whatever order the
    // buttons appeared in, so expected lists must be written in that order.
    std::vector<std::string> shownButtons() const {
        std::vector<std::string> names;
        for (const std::string_view name :
             {LevelResults::HOME, LevelResults::REPLAY, LevelResults::RATE, LevelResults::CONTINUE}) {
            if (shown(name)) {
                names.emplace_back(name);
            }
        }
        return names;
    }
    // Frames of 100 ms until the time has passed.
    void run(double milliseconds) {
        // The time is rounded up to whole frames: run(250) makes three frames, 300 ms in all. A
        // test that looks just before a step must therefore ask for a multiple of 100.
        for (double spent = 0; spent < milliseconds; spent += 100) {
            frame(*panel, 100);
        }
    }
    // A win of the chapter with its count-up and the unveil run to the end.
    void winAndUnveil(int chapter, int score = 1000) {
        // The chapter must have no reward left to show, or the panel starts in the reward state
        // and the check below fails. In a helper a failed ASSERT leaves only the helper, and the
        // calling test carries on.
        open(chapter, figures(score), LevelResults::STATUS_SUCCESS);
        ASSERT_EQ(panel->state(), LevelResults::STATE_ADVANCE);
        // The count-up takes score / 5 milliseconds at 5000 points a second, and the three unveil
        // steps follow. For 1000 points that is 200 + 500 + 500 + 750 + 100 = 2050 ms, which run()
        // makes 21 frames, or 2100 ms.
        run(score / 5 + 500 + 500 + 750 + 100);
    }

    std::shared_ptr<story::StoryDef> storyDef;
    LevelResultsPtr panel;
};

// Follows a win without rewards along one time line: the count-up ends at 1000 ms, the label comes
// at 1500, the title at 2000 and the buttons at 2750. Each step is checked just before and just
// after where that is possible, so a changed delay shows up at the step it belongs to.
TEST_F(LevelResultsTest, AWinCountsTheScoreUpInItsTimeThenUnveilsTheNextChapterStepByStep) {
    open(1, figures(5000), LevelResults::STATUS_SUCCESS);
    EXPECT_EQ(music(), LevelResults::SUCCESS_MUSIC);
    EXPECT_EQ(panel->state(), LevelResults::STATE_ADVANCE);
    EXPECT_EQ(panel->title()->text(), "YOU DID IT!");
    EXPECT_TRUE(panel->actor()->visible());
    EXPECT_EQ(panel->actor()->imageName(), "actors/mac/win");
    EXPECT_TRUE(panel->scoreLabel()->visible());
    EXPECT_EQ(panel->scoreLabel()->text(), "Your Score:");
    EXPECT_TRUE(panel->scoreMeter()->visible());
    EXPECT_DOUBLE_EQ(panel->scoreMeter()->colorTransform().alphaMultiplier, 1);
    // The title has its text from the start and is merely hidden; the unveil changes only whether
    // it is visible.
    EXPECT_EQ(panel->next()->text(), "Chapter 2");
    EXPECT_FALSE(panel->next()->visible());
    EXPECT_FALSE(panel->nextLabel()->visible());
    EXPECT_FALSE(panel->highlightLabel()->visible());
    EXPECT_TRUE(shownButtons().empty());

    // 5000 points at 5000 a second: half way after half a second, with the tally looping.
    run(500);
    EXPECT_EQ(panel->scoreMeter()->displayReading(), 2500);
    ASSERT_NE(panel->scoreTally(), nullptr);
    EXPECT_TRUE(panel->scoreTally()->isPlaying());
    EXPECT_DOUBLE_EQ(panel->scoreTally()->volume(), LevelResults::SCORE_TALLY_VOLUME);
    EXPECT_EQ(started(LevelResults::SCORE_TALLY_END), 0);
    run(500);
    EXPECT_EQ(panel->scoreMeter()->displayReading(), 5000);
    // The looping tally is let go when the count ends, and the end sound takes over in the same
    // frame.
    EXPECT_EQ(panel->scoreTally(), nullptr);
    EXPECT_EQ(started(LevelResults::SCORE_TALLY_END), 1);

    // The unveil: the label after 500 ms, the title 500 ms later, the buttons 750 ms after that.
    run(400);
    EXPECT_FALSE(panel->nextLabel()->visible());
    run(100);
    EXPECT_TRUE(panel->nextLabel()->visible());
    EXPECT_EQ(panel->nextLabel()->text(), "Next level:");
    EXPECT_EQ(started(LevelResults::UNVEIL), 1);
    run(500);
    EXPECT_TRUE(panel->next()->visible());
    EXPECT_EQ(started(LevelResults::UNVEIL), 2);
    EXPECT_TRUE(shownButtons().empty());
    // Seven frames are 700 ms, short of the 750 the buttons wait for; the eighth frame crosses it.
    run(700);
    EXPECT_TRUE(shownButtons().empty());
    run(100);
    EXPECT_EQ(shownButtons(), (std::vector<std::string>{"home", "replay", "continue"}));
    EXPECT_EQ(started(LevelResults::UNVEIL), 3);
    // Running through the unveil sends nothing by itself: the panel waits for the player.
    EXPECT_TRUE(sent.empty());
}

TEST_F(LevelResultsTest, ATapOnThePanelEndsTheCountUpAtOnceAndALaterTapChangesNothing) {
    open(1, figures(5000), LevelResults::STATUS_SUCCESS);
    run(200);
    // 200 ms at 5000 points a second has counted about 1000 of the 5000 points, so the tap really
    // cuts something short.
    ASSERT_LT(panel->scoreMeter()->getSmoothedReading(), 5000);
    click(*panel->background());
    // No frame has run since the tap, so the reading is taken from getSmoothedReading().
    // displayReading() is looked at in these tests only after a frame.
    EXPECT_DOUBLE_EQ(panel->scoreMeter()->getSmoothedReading(), 5000);
    EXPECT_EQ(panel->scoreTally(), nullptr);
    EXPECT_EQ(started(LevelResults::SCORE_TALLY_END), 1);
    click(*panel->background());
    EXPECT_EQ(started(LevelResults::SCORE_TALLY_END), 1);
    // The tap starts the unveil at once, so 500 + 500 + 750 = 1750 ms are enough for it. Three
    // unveil sounds in all show that the second tap did not start another run of the steps.
    run(1800);
    EXPECT_EQ(shownButtons(), (std::vector<std::string>{"home", "replay", "continue"}));
    EXPECT_EQ(started(LevelResults::UNVEIL), 3);

    // A tap before the first frame of the count-up ends it as well, without the tally ever starting.
    open(1, figures(5000), LevelResults::STATUS_SUCCESS);
    click(*panel->background());
    run(100);
    EXPECT_DOUBLE_EQ(panel->scoreMeter()->getSmoothedReading(), 5000);
    EXPECT_EQ(panel->scoreTally(), nullptr);
}

// With nothing to count, the end sound comes while the panel is being opened and the first unveil
// delay starts there, with no frame in between.
TEST_F(LevelResultsTest, AScoreOfNothingSkipsTheCountUpAndTheLastChapterUnveilsOnlyTheWayHome) {
    open(1, figures(0), LevelResults::STATUS_SUCCESS);
    EXPECT_EQ(started(LevelResults::SCORE_TALLY_END), 1);
    run(100);
    EXPECT_EQ(panel->scoreTally(), nullptr);
    run(400);
    EXPECT_TRUE(panel->nextLabel()->visible());

    // The last chapter: no label and no title; the unveil sound and the way home after 500 ms, and no
    // continue, so no rating prompt either.
    open(CHAPTERS - 1, figures(0), LevelResults::STATUS_SUCCESS);
    // Taken after the second panel is open, because the first panel's label has already added one
    // unveil sound to the running count.
    const int unveils = started(LevelResults::UNVEIL);
    run(400);
    EXPECT_TRUE(shownButtons().empty());
    run(100);
    EXPECT_EQ(shownButtons(), (std::vector<std::string>{"home", "replay"}));
    EXPECT_EQ(started(LevelResults::UNVEIL), unveils + 1);
    EXPECT_FALSE(panel->nextLabel()->visible());
    EXPECT_FALSE(panel->next()->visible());
    // No chapter follows the last, so the title is left empty as well as hidden.
    EXPECT_EQ(panel->next()->text(), "");
}

// Walks chapter 0 through its three rewards. Continue is the only button here, and pressing it
// moves to the next reward; once none is left to show, the panel goes on to the score without
// sending an event.
TEST_F(LevelResultsTest, RewardsShowOneAtATimeAndAreAwardedAsTheyShow) {
    open(0, figures(100), LevelResults::STATUS_SUCCESS);
    EXPECT_EQ(panel->state(), LevelResults::STATE_REWARD);
    // During the rewards: no title and no actor, the reward's icon over the sun.
    EXPECT_EQ(panel->title()->text(), "");
    // The actor exists but is hidden until the rewards are over. A panel without a game has none
    // at all, so code that reaches for the actor has to allow for null.
    EXPECT_FALSE(panel->actor()->visible());
    EXPECT_TRUE(panel->actorBackground()->visible());
    EXPECT_EQ(panel->actorBackground()->imageName(), LevelResults::SUN_IMAGE);
    ASSERT_NE(panel->rewardIcon(), nullptr);
    EXPECT_EQ(panel->rewardIcon()->imageName(), "match3/trickbar/sniff-up");
    EXPECT_EQ(panel->rewardDisplayText()->text(), "You unlocked Hint!");
    EXPECT_TRUE(panel->rewardDisplayText()->visible());
    EXPECT_EQ(panel->rewardDisplayDetails()->text(), "Press it for a clue.");
    EXPECT_TRUE(panel->rewardDisplayDetails()->visible());
    EXPECT_EQ(shownButtons(), (std::vector<std::string>{"continue"}));
    EXPECT_FALSE(panel->scoreMeter()->visible());
    EXPECT_EQ(started(LevelResults::REWARD_HIT), 1);
    // Awarded as it shows; the next one not yet.
    EXPECT_TRUE(HFUnlockables::isUnlocked("tricks/screens-hint"));
    // The treats are second in the list, and their 10 are added only when their own turn comes.
    EXPECT_EQ(HFTreatsState::instance()->total(), 0);

    clock->advance(1000);
    click(*panel->button(LevelResults::CONTINUE));
    EXPECT_EQ(panel->state(), LevelResults::STATE_REWARD);
    EXPECT_EQ(panel->rewardIcon()->imageName(), "match3/icons/treat");
    // The total goes from 0 to 10 on the press that brings the treats into view, without waiting
    // for the press that leaves them.
    EXPECT_EQ(HFTreatsState::instance()->total(), 10);
    // Empty details show nothing.
    EXPECT_FALSE(panel->rewardDisplayDetails()->visible());
    EXPECT_EQ(started(LevelResults::REWARD_HIT), 2);

    // The id nothing defines is passed over without a trace.
    click(*panel->button(LevelResults::CONTINUE));
    EXPECT_EQ(panel->state(), LevelResults::STATE_ADVANCE);
    EXPECT_EQ(panel->rewardIcon(), nullptr);
    EXPECT_FALSE(panel->rewardDisplayText()->visible());
    // Still two: a reward that is passed over makes no sound, just as it takes no press of its
    // own.
    EXPECT_EQ(started(LevelResults::REWARD_HIT), 2);
    EXPECT_TRUE(panel->actor()->visible());
    // Two presses of continue and no event: during the rewards the button is used up inside the
    // panel, and the owner hears of it only when the player really leaves.
    EXPECT_TRUE(sent.empty());

    // Won again, the chapter has nothing left to give: straight to the score.
    open(0, figures(100), LevelResults::STATUS_SUCCESS);
    EXPECT_EQ(panel->state(), LevelResults::STATE_ADVANCE);
    // The unlock is already held, the treats have reached their limit of one and the third id has
    // no definition, so the reward state is skipped and the total stays at 10.
    EXPECT_EQ(HFTreatsState::instance()->total(), 10);
}

// Enter differs from the continue button here: the button steps to the next reward, while the key
// sends "continue" straight away with the treats still to come.
TEST_F(LevelResultsTest, LeavingDuringTheRewardsLeavesTheRestUnawarded) {
    open(0, figures(100), LevelResults::STATUS_SUCCESS);
    keyUp(*panel, Keyboard::ENTER);
    EXPECT_EQ(sent, (std::vector<std::string>{"continue"}));
    panel->shutdown();
    // The pointer is dropped so that the checks below can rest only on stored state, and
    // TearDown() finds no panel to shut down.
    panel.reset();
    EXPECT_TRUE(HFUnlockables::isUnlocked("tricks/screens-hint"));
    EXPECT_EQ(HFTreatsState::instance()->total(), 0);
    // A definition made anew from the id still finds the award owed, so the treats are not lost
    // and can be paid later.
    EXPECT_TRUE(story::BundleItemDef("screens-treats").owed());
}

// A chapter is queued by the story view's catch-up once for every reward it still owes, so a panel
// without a game may come twice for one chapter. Each reward shows once: the second panel finds
// nothing owed and goes on at once, and treats without a limit, which a win grants every time, are no
// debt the catch-up pays.
TEST_F(LevelResultsTest, TheRewardOnlyPanelShowsEachOwedRewardOnceAndThenGoesOn) {
    open(2, std::nullopt, LevelResults::STATUS_SUCCESS);
    EXPECT_EQ(music(), LevelResults::SUCCESS_MUSIC);
    EXPECT_EQ(panel->state(), LevelResults::STATE_REWARD);
    // screens-bonus stands first in the chapter's list, yet the unlock is what shows: without a
    // win, treats with no limit are passed over.
    EXPECT_EQ(panel->rewardDisplayText()->text(), "You unlocked Jump!");
    EXPECT_EQ(panel->actor(), nullptr);
    click(*panel->button(LevelResults::CONTINUE));
    // One press is enough. With no game there is no score to go on to, so the event follows the
    // last owed reward directly.
    EXPECT_EQ(sent, (std::vector<std::string>{"continue"}));
    EXPECT_EQ(started(LevelResults::REWARD_HIT), 1);
    EXPECT_EQ(HFTreatsState::instance()->total(), 0);
    EXPECT_TRUE(HFUnlockables::isUnlocked("tricks/screens-jump"));

    open(2, std::nullopt, LevelResults::STATUS_SUCCESS);
    // No button was pressed: the event came from inside init(), during open().
    EXPECT_EQ(sent, (std::vector<std::string>{"continue"}));
    EXPECT_EQ(started(LevelResults::REWARD_HIT), 1);
    EXPECT_EQ(HFTreatsState::instance()->total(), 0);
    EXPECT_FALSE(panel->scoreMeter()->visible());

    // After a win the treats without a limit are granted again.
    open(2, figures(10), LevelResults::STATUS_SUCCESS);
    EXPECT_EQ(panel->state(), LevelResults::STATE_REWARD);
    EXPECT_EQ(panel->rewardDisplayDetails()->text(), "More!");
    // Only the bonus of 5 is new. The unlock was given by the first panel and is not shown again.
    EXPECT_EQ(HFTreatsState::instance()->total(), 5);
}

TEST_F(LevelResultsTest, ALossShowsTheFailureMessageAndATipAndThenItsMusic) {
    // The hit gets a known length of 200 ms, so that the 300 ms mixed below are sure to run past
    // its end.
    registerSound(std::string(LevelResults::FAILURE_HIT), 200);
    open(1, figures(700), LevelResults::STATUS_FAILURE);
    EXPECT_EQ(panel->state(), LevelResults::STATE_FAILURE);
    EXPECT_EQ(panel->title()->text(), "Try Again?");
    EXPECT_EQ(panel->actor()->imageName(), "actors/mac/lose");
    EXPECT_EQ(panel->actorBackground()->imageName(), LevelResults::RAIN_IMAGE);
    EXPECT_TRUE(panel->highlightLabel()->visible());
    EXPECT_EQ(panel->highlightLabel()->text(), "OUT OF MOVES...");
    EXPECT_TRUE(panel->rewardDisplayDetails()->visible());
    EXPECT_EQ(panel->rewardDisplayDetails()->text(), "Don't give up...\nEvery dog has its day!");
    EXPECT_FALSE(panel->scoreMeter()->visible());
    EXPECT_FALSE(panel->scoreLabel()->visible());
    EXPECT_EQ(shownButtons(), (std::vector<std::string>{"home", "replay"}));
    ASSERT_NE(panel->musicalHit(), nullptr);
    EXPECT_TRUE(panel->musicalHit()->isPlaying());
    // The failure loop must not start under the hit, so no music plays yet.
    EXPECT_EQ(music(), "");

    // The loop follows the hit's end.
    std::vector<float> buffer(static_cast<std::size_t>(runtime::audio::SoundData::millisecondsToFrames(300)) *
                              runtime::audio::SoundData::CHANNELS);
    // The sound moves on by mixing and not by frames of the panel. The buffer holds interleaved
    // samples, so its size is divided by the channels to give frames; pollEvents() then delivers
    // the end of the hit, which starts the loop.
    device->mixInto(buffer.data(), static_cast<int>(buffer.size() / runtime::audio::SoundData::CHANNELS));
    device->pollEvents();
    EXPECT_EQ(music(), LevelResults::FAILURE_MUSIC);
    // Longer than a whole unveil, to show that a loss never brings up a continue button later.
    run(3000);
    EXPECT_TRUE(shownButtons() == (std::vector<std::string>{"home", "replay"}));

    // A hit that can't play, because sound is muted, never ends: no loop follows.
    core::audio::Sound::stopMusic();
    core::audio::Sound::mute("test");
    open(1, figures(700), LevelResults::STATUS_FAILURE);
    device->mixInto(buffer.data(), static_cast<int>(buffer.size() / runtime::audio::SoundData::CHANNELS));
    device->pollEvents();
    // The mute goes through a static call and not through the panel, so it is lifted again under
    // the same name before the test ends.
    core::audio::Sound::unmute("test");
    EXPECT_EQ(music(), "");
}

// The pause panel is complete as soon as it opens: no count-up, no unveil, and all three buttons
// at once. The menu music set going beforehand shows that opening the panel neither stops nor
// replaces what is playing.
TEST_F(LevelResultsTest, ThePausePanelShowsTheScoreAsItStandsAndPlaysNothing) {
    core::audio::Sound::playMusic("gui/music/menu");
    open(3, figures(1234), LevelResults::STATUS_SETTINGS);
    EXPECT_EQ(panel->state(), LevelResults::STATE_SETTINGS);
    EXPECT_EQ(panel->title()->text(), "PAWSED");
    EXPECT_EQ(panel->actor()->imageName(), "actors/mac/win");
    EXPECT_TRUE(panel->actor()->visible());
    EXPECT_EQ(panel->actorBackground()->imageName(), LevelResults::SUN_IMAGE);
    EXPECT_TRUE(panel->scoreMeter()->visible());
    // The meter stands at its final value before any frame has run, where a win would start
    // counting from nothing.
    EXPECT_DOUBLE_EQ(panel->scoreMeter()->getSmoothedReading(), 1234);
    EXPECT_DOUBLE_EQ(panel->scoreMeter()->colorTransform().alphaMultiplier, LevelResults::SCORE_ALPHA_OTHER);
    EXPECT_DOUBLE_EQ(panel->scoreLabel()->colorTransform().alphaMultiplier, LevelResults::SCORE_ALPHA_OTHER);
    EXPECT_EQ(panel->nextLabel()->text(), "You're Playing:");
    EXPECT_TRUE(panel->nextLabel()->visible());
    // The same label and title serve two uses. Here they name the chapter being played, number 3,
    // while a win names the one after it.
    EXPECT_EQ(panel->next()->text(), "Chapter 3");
    EXPECT_TRUE(panel->next()->visible());
    EXPECT_EQ(shownButtons(), (std::vector<std::string>{"home", "replay", "continue"}));
    frame(*panel);
    EXPECT_EQ(panel->scoreMeter()->displayReading(), 1234);
    EXPECT_EQ(panel->scoreTally(), nullptr);
    EXPECT_EQ(music(), "gui/music/menu");
    for (const char* sound : SOUNDS) {
        EXPECT_EQ(started(sound), 0) << sound;
    }

    // The panel stays open after sending an event, so three presses give three events. Closing it
    // is left to the owner.
    for (const std::string_view name : {LevelResults::HOME, LevelResults::REPLAY, LevelResults::CONTINUE}) {
        click(*panel->button(name));
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"home", "replay", "continue"}));
}

// On the pause panel every key goes back to the game: the game opens the panel on the keys that leave
// a screen, so the second press of one of them must not leave the level too.
TEST_F(LevelResultsTest, KeysSendTheirEventsByStatusAndThePausePanelsKeysResumeTheGame) {
    // One key event on a fresh panel and the event expected from it; a null in sends means that
    // nothing may be sent.
    struct Case {
        std::string_view status;
        std::uint32_t key;
        bool down;
        const char* sends;
    };
    // clang-format off
    const Case cases[] = {
        {LevelResults::STATUS_SETTINGS, Keyboard::BACK,          true,  "continue"},
        {LevelResults::STATUS_SUCCESS,  Keyboard::BACK,          true,  "home"},
        {LevelResults::STATUS_FAILURE,  Keyboard::BACK,          true,  "home"},
        {LevelResults::STATUS_SUCCESS,  Keyboard::MENU,          true,  "home"},
        {LevelResults::STATUS_FAILURE,  Keyboard::SEARCH,        true,  "home"},
        {LevelResults::STATUS_SETTINGS, Keyboard::MENU,          true,  "continue"},
        {LevelResults::STATUS_SETTINGS, Keyboard::SEARCH,        true,  "continue"},
        {LevelResults::STATUS_SUCCESS,  Keyboard::ESCAPE,        false, "home"},
        {LevelResults::STATUS_FAILURE,  Keyboard::BACKSPACE,     false, "home"},
        {LevelResults::STATUS_SUCCESS,  Keyboard::SKIP_BACKWARD, false, "home"},
        {LevelResults::STATUS_SETTINGS, Keyboard::ESCAPE,        false, "continue"},
        {LevelResults::STATUS_SETTINGS, Keyboard::BACKSPACE,     false, "continue"},
        {LevelResults::STATUS_SETTINGS, Keyboard::SKIP_BACKWARD, false, "continue"},
        {LevelResults::STATUS_FAILURE,  Keyboard::SPACE,         false, "replay"},
        {LevelResults::STATUS_FAILURE,  Keyboard::ENTER,         false, "replay"},
        {LevelResults::STATUS_SETTINGS, Keyboard::ENTER,         false, "continue"},
        {LevelResults::STATUS_SUCCESS,  Keyboard::SPACE,         false, "continue"},
        {LevelResults::STATUS_SUCCESS,  Keyboard::ESCAPE,        true,  nullptr},
        {LevelResults::STATUS_SUCCESS,  Keyboard::ENTER,         true,  nullptr},
        {LevelResults::STATUS_SUCCESS,  Keyboard::BACK,          false, nullptr},
        {LevelResults::STATUS_FAILURE,  Keyboard::letter('A'),   false, nullptr},
    };
    // clang-format on
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.status) + " key " + std::to_string(each.key) +
                     (each.down ? " down" : " up"));
        // No frame is run before the key, so on a win the keys already work while the buttons are
        // still hidden.
        open(1, figures(10), each.status);
        if (each.down) {
            const bool allowed = keyDown(*panel, each.key);
            // BACK, MENU and SEARCH act on the press, and the panel refuses their usual effect.
            // The other keys tried act on release, and their press passes through untouched. As
            // each key answers to one half of the stroke, a full stroke sends one event.
            EXPECT_EQ(allowed, each.key != Keyboard::BACK && each.key != Keyboard::MENU &&
                                   each.key != Keyboard::SEARCH);
        } else {
            keyUp(*panel, each.key);
        }
        EXPECT_EQ(sent, each.sends ? std::vector<std::string>{each.sends} : std::vector<std::string>{});
    }
}

// Each round presses continue after a full unveil. On a prompting chapter that press brings up the
// prompt in place of the event, and a second press is needed to leave.
TEST_F(LevelResultsTest, TheRatingPromptComesAfterChapterFiveAndEveryTenthAfterItAtMostOnceInTwoDays) {
    struct Case {
        int chapter;
        bool prompts;
    };
    // The prompting chapters are 5, 15 and 25, that is 5 plus a multiple of ten. Chapters 4, 6 and
    // 14 stand right beside them to catch a rule that is off by one.
    const Case cases[] = {{1, false}, {4, false}, {5, true}, {6, false}, {14, false}, {15, true}, {25, true}};
    for (const Case& each : cases) {
        SCOPED_TRACE("chapter " + std::to_string(each.chapter));
        // Without the reset, the prompt at chapter 5 would hold back those at 15 and 25, as hardly
        // any time passes between the rounds.
        LevelResults::resetSaveData();
        winAndUnveil(each.chapter);
        ASSERT_TRUE(shown(LevelResults::CONTINUE));
        click(*panel->button(LevelResults::CONTINUE));
        if (!each.prompts) {
            EXPECT_EQ(sent, (std::vector<std::string>{"continue"}));
            continue;
        }
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(panel->state(), LevelResults::STATE_RATE_PROMPT);
        EXPECT_EQ(panel->title()->text(), "Having Fun?");
        EXPECT_EQ(panel->rewardDisplayDetails()->text(),
                  "Help us improve this game by rating it 5 stars!\n\nThank you!!!");
        EXPECT_EQ(shownButtons(), (std::vector<std::string>{"rate", "continue"}));
        EXPECT_FALSE(panel->scoreMeter()->visible());
        // The time is saved when the prompt appears and not when it is answered, so a player who
        // just leaves is not asked again at once.
        EXPECT_LT(LevelResults::secondsSinceLastRatingPromptTime(), 1);
        click(*panel->button(LevelResults::CONTINUE));
        EXPECT_EQ(sent, (std::vector<std::string>{"continue"}));
    }

    // Declined at chapter 15: not again within two days, again after them.
    winAndUnveil(25);
    // The last round of the loop left its prompt time saved and no reset follows, so chapter 25,
    // which would otherwise prompt, goes straight on.
    click(*panel->button(LevelResults::CONTINUE));
    EXPECT_EQ(sent, (std::vector<std::string>{"continue"}));
    // The interval is in seconds and the clock takes milliseconds. The frames run since the last
    // prompt come on top, so the wait is fully over by the next win.
    clock->advance(LevelResults::RATE_REMINDER_TIME_INTERVAL_S * 1000);
    winAndUnveil(25);
    click(*panel->button(LevelResults::CONTINUE));
    EXPECT_EQ(panel->state(), LevelResults::STATE_RATE_PROMPT);
}

// The rating is recorded only when the store's page really opened: when the browser can't start, the
// prompt stays, and the player is asked again another time.
TEST_F(LevelResultsTest, RatingOpensTheStorePageAndIsRecordedOnlyWhenItOpened) {
    winAndUnveil(5);
    click(*panel->button(LevelResults::CONTINUE));
    ASSERT_EQ(panel->state(), LevelResults::STATE_RATE_PROMPT);

    // The attempt is still noted in opened, but starting the browser reports failure.
    browserStarts = false;
    click(*panel->button(LevelResults::RATE));
    EXPECT_EQ(opened, (std::vector<std::string>{WebPages::storeAddress()}));
    EXPECT_FALSE(LevelResults::hasRatedThisVersion());
    EXPECT_EQ(panel->state(), LevelResults::STATE_RATE_PROMPT);
    EXPECT_EQ(shownButtons(), (std::vector<std::string>{"rate", "continue"}));

    browserStarts = true;
    click(*panel->button(LevelResults::RATE));
    // Both attempts are in the list, the failed one and the one that worked, which shows that the
    // rate button stays usable after a failure.
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(LevelResults::hasRatedThisVersion());
    EXPECT_EQ(core::storage::SaveGame::getData("LevelResults", "lastRatingVersion"),
              core::utils::VersionUtils::versionNumber());
    // A page that opened moves the prompt on to its thanks, where the rate button is gone and
    // continue is the only way out.
    EXPECT_EQ(panel->state(), LevelResults::STATE_RATE);
    EXPECT_EQ(panel->rewardDisplayDetails()->text(), "Thank you!!!");
    EXPECT_EQ(shownButtons(), (std::vector<std::string>{"continue"}));
    EXPECT_TRUE(sent.empty());
    click(*panel->button(LevelResults::CONTINUE));
    EXPECT_EQ(sent, (std::vector<std::string>{"continue"}));

    // Never again once rated, however long it has been.
    clock->advance(10 * LevelResults::RATE_REMINDER_TIME_INTERVAL_S * 1000);
    // Chapter 15 is a prompting chapter and ten intervals have passed, so the saved rating alone
    // can be what keeps the prompt away.
    winAndUnveil(15);
    click(*panel->button(LevelResults::CONTINUE));
    EXPECT_EQ(sent, (std::vector<std::string>{"continue"}));
}

TEST_F(LevelResultsTest, TheSavedRatingDataReadsAndResets) {
    EXPECT_FALSE(LevelResults::hasRatedThisVersion());
    // With nothing saved, the time since the last prompt counts as longer than the interval, so a
    // new player's first prompt is not held back.
    EXPECT_GT(LevelResults::secondsSinceLastRatingPromptTime(), LevelResults::RATE_REMINDER_TIME_INTERVAL_S);
    const std::int64_t now = runtime::time::Clock::current().millisecondsSinceEpoch();
    LevelResults::recordLastRatingPromptTimeMs(now - 90'000);
    // 90,000 ms are 90 seconds. The exact comparison holds only if the clock stands still between
    // reading now and this call.
    EXPECT_DOUBLE_EQ(LevelResults::secondsSinceLastRatingPromptTime(), 90);
    LevelResults::recordLastRatingVersion("0.9.1");
    EXPECT_TRUE(LevelResults::hasRatedThisVersion());
    EXPECT_EQ(core::storage::SaveGame::getData("LevelResults", "lastRatingVersion"), "0.9.1");
    LevelResults::resetSaveData();
    EXPECT_FALSE(LevelResults::hasRatedThisVersion());
    // A reset leaves no value at all: the entries read as null and not as an empty text.
    EXPECT_TRUE(core::storage::SaveGame::getData("LevelResults", "lastRatingVersion").is_null());
    EXPECT_TRUE(core::storage::SaveGame::getData("LevelResults", "lastRatingTime").is_null());
}

TEST_F(LevelResultsTest, HomeAndReplayAfterAWinSendTheirEventsAndShuttingDownMidUnveilStopsIt) {
    winAndUnveil(1);
    click(*panel->button(LevelResults::HOME));
    click(*panel->button(LevelResults::REPLAY));
    EXPECT_EQ(sent, (std::vector<std::string>{"home", "replay"}));

    open(1, figures(500), LevelResults::STATUS_SUCCESS);
    // 500 points take 100 ms to count, so after 200 ms the panel is waiting out the 500 ms before
    // the label, and a timeout is pending.
    run(200);
    ASSERT_GT(runtime::time::Timeouts::pending(), 0u);
    const int unveils = started(LevelResults::UNVEIL);
    panel->shutdown();
    // shutdown() has to withdraw the pending step itself. One left behind would later call into a
    // panel its owner may have freed.
    EXPECT_EQ(runtime::time::Timeouts::pending(), 0u);
    // These frames go to the panel already shut down, which has to take them without starting
    // anything.
    run(3000);
    EXPECT_EQ(started(LevelResults::UNVEIL), unveils);
    EXPECT_EQ(stage->numChildren(), 1); // the backdrop alone
}

// The owner frees the panel from inside its events: a reward-only panel with nothing owed reports
// "continue" while it is being started.
TEST_F(LevelResultsTest, AnOwnerMayFreeThePanelFromInsideItsOwnEvents) {
    // Chapter 1 owes nothing and reports during init(). Chapter 0 still owes two rewards and
    // reports from a button press, so both ways out are covered.
    for (const int chapter : {1, 0}) {
        SCOPED_TRACE(chapter);
        panel = runtime::memory::create<LevelResults>(storyDef->getChapterByNumber(chapter), std::nullopt,
                                                      std::string(LevelResults::STATUS_SUCCESS));
        std::weak_ptr<LevelResults> watched = panel;
        int continues = 0;
        // The listener shuts the panel down and drops the fixture's pointer while the panel is
        // still sending the event, so the panel must not count on its owner's pointer once the
        // event is out.
        panel->addEventListener(LevelResults::CONTINUE, [&](runtime::events::Event&) {
            ++continues;
            panel->shutdown();
            panel.reset();
        });
        stage->addChild(panel);
        panel->resize(1280, 720);
        // A second owner keeps the object alive past the reset in the listener, so that init() has
        // a panel to return through and the state can be read afterwards.
        const auto keep = panel;
        keep->init();
        if (chapter == 0) {
            EXPECT_EQ(continues, 0);
            click(*keep->button(LevelResults::CONTINUE));
            // The first press goes from the unlock to the treats. The second finds only the
            // undefined id, passes it over and sends "continue". The key after it reaches a panel
            // already shut down and must add nothing to the count.
            click(*keep->button(LevelResults::CONTINUE));
            keyUp(*keep, Keyboard::SPACE);
        }
        EXPECT_EQ(continues, 1);
        // A panel that has been shut down has an empty state.
        EXPECT_EQ(keep->state(), "");
    }
}

struct ScreenSize {
    int width;
    int height;
};

// Positions are checked as shares of the panel's own box, so the same rules serve both screens.
// The slack of one unit on most checks leaves room for rounding.
TEST_F(LevelResultsTest, TheLayoutStandsOnThePanelAtLandscapeAndPortraitSizes) {
    for (const ScreenSize size : {ScreenSize{1280, 720}, ScreenSize{480, 800}}) {
        for (const std::string_view status :
             {LevelResults::STATUS_SUCCESS, LevelResults::STATUS_FAILURE, LevelResults::STATUS_SETTINGS}) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                         std::string(status));
            open(1, figures(4321), status, size.width, size.height);
            // 4321 points take about 864 ms and the unveil 1750, so after 3000 ms a win shows its
            // label, title and buttons too.
            run(3000);
            const Rectangle screen{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
            const Rectangle& box = panel->background()->staticBounds();
            const double W = box.width;
            const double H = box.height;
            // At 1280x720 the panel may be at most 1152 by 216, and at 480x800 at most 432 by 240.
            EXPECT_LE(W, std::ceil(0.9 * size.width));
            EXPECT_LE(H, std::ceil(0.3 * size.height));
            EXPECT_NEAR(box.x + W / 2, size.width / 2.0, 1);
            EXPECT_NEAR(box.y + H / 2, size.height / 2.0, 1);

            const Rectangle& backdrop = panel->actorBackground()->staticBounds();
            EXPECT_NEAR(backdrop.x + backdrop.width / 2, box.x + W / 2, 1);
            // Three quarters of the backdrop rise above the panel's top edge, and the last quarter
            // lies behind it.
            EXPECT_NEAR(backdrop.y, box.y - 0.75 * backdrop.height, 1);
            const Rectangle& actor = panel->actor()->staticBounds();
            EXPECT_LE(actor.height, 1.75 * H * 0.75 + 1);
            EXPECT_NEAR(actor.y, backdrop.y + backdrop.height / 8, 1);
            EXPECT_TRUE(inside(actor, screen));

            const Rectangle& title = panel->title()->staticBounds();
            EXPECT_NEAR(title.y + title.height / 2, box.y, 1);
            // The share of the free width that goes to the left of the title. With 200 units free,
            // a centred title starts 100 in, while the title of a loss starts 50 in.
            const double titleShare = status == LevelResults::STATUS_FAILURE ? 0.25 : 0.5;
            EXPECT_NEAR(title.x, box.x + titleShare * (W - panel->title()->renderWidth()), 1);
            EXPECT_LE(title.x + panel->title()->renderWidth(), box.x + W + 1);

            // Every text shown stands on the panel, and the buttons on its bottom edge, apart.
            for (const auto& text : {panel->scoreLabel(), panel->highlightLabel(), panel->nextLabel(),
                                     panel->next(), panel->rewardDisplayDetails()}) {
                if (text->visible()) {
                    EXPECT_TRUE(inside(text->staticBounds(), box)) << text->text();
                }
            }
            if (panel->scoreMeter()->visible()) {
                const Rectangle& digits = panel->scoreMeter()->staticBounds();
                // The digits are held by their right edge, at seven eighths of the width, so a
                // longer score grows to the left towards its label. The overlap check below guards
                // that side.
                EXPECT_NEAR(digits.x + digits.width, box.x + 0.875 * W, 1);
                EXPECT_FALSE(overlap(digits, panel->scoreLabel()->staticBounds()));
            }
            std::vector<Rectangle> buttons;
            for (const std::string& name : shownButtons()) {
                const Rectangle& button = panel->button(name)->staticBounds();
                EXPECT_LE(button.width, 0.2 * W + 1) << name;
                // The buttons are centred on the bottom edge, so half of each hangs below the
                // panel. That is why they are checked against the screen and not against the box.
                EXPECT_NEAR(button.y + button.height / 2, box.y + H, 1) << name;
                EXPECT_TRUE(inside(button, screen)) << name;
                for (const Rectangle& other : buttons) {
                    EXPECT_FALSE(overlap(button, other)) << name;
                }
                buttons.push_back(button);
            }
            // With no button shown, the loop above would pass without having checked anything.
            EXPECT_FALSE(buttons.empty());
        }
    }
}

TEST_F(LevelResultsTest, PartsAreDrawnActorBehindThePanelAndTheButtonsOnTop) {
    open(0, figures(100), LevelResults::STATUS_SUCCESS);
    // The parts are children of the stage beside the panel and not inside it, so their order on
    // the stage decides what covers what: a higher index is drawn later and lies on top.
    const auto index = [&](const runtime::display::DisplayObject* part) {
        return stage->getChildIndex(part);
    };
    EXPECT_LT(index(panel.get()), index(panel->actorBackground().get()));
    EXPECT_LT(index(panel->actorBackground().get()), index(panel->rewardIcon().get()));
    EXPECT_LT(index(panel->rewardIcon().get()), index(panel->actor().get()));
    EXPECT_LT(index(panel->actor().get()), index(panel->background().get()));
    EXPECT_LT(index(panel->background().get()), index(panel->title().get()));
    EXPECT_LT(index(panel->title().get()), index(panel->rewardDisplayText().get()));
    EXPECT_LT(index(panel->rewardDisplayDetails().get()), index(panel->scoreMeter().get()));
    EXPECT_LT(index(panel->next().get()), index(panel->button(LevelResults::HOME).get()));
    EXPECT_LT(index(panel->button(LevelResults::HOME).get()),
              index(panel->button(LevelResults::CONTINUE).get()));

    // The panel picture lies over the actor's lower part: the actor shows above the panel's top edge.
    const auto& shot = screenshot();
    const Rectangle& box = panel->background()->staticBounds();
    const Rectangle& icon = panel->rewardIcon()->staticBounds();
    // The pixels compared next say something only if the icon really rises above the panel's top
    // edge.
    ASSERT_LT(icon.y, box.y);
    EXPECT_NE(shot.pixel(static_cast<int>(box.x + box.width / 2), static_cast<int>(box.y - 2)),
              shot.pixel(static_cast<int>(box.x + 4), static_cast<int>(box.y - 2)));
}

TEST_F(LevelResultsTest, ScreenshotsOfEachStatusAtBothSizes) {
    for (const ScreenSize size : {ScreenSize{1280, 720}, ScreenSize{480, 800}}) {
        for (const std::string_view status :
             {LevelResults::STATUS_SUCCESS, LevelResults::STATUS_FAILURE, LevelResults::STATUS_SETTINGS}) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                         std::string(status));
            resizeStage(size.width, size.height);
            // The stage is dimmed before the panel opens, so the panel's parts are added after the
            // dimming.
            dimStage();
            open(1, figures(4321), status, size.width, size.height);
            run(3000);
            // The status and the size are both in the name, so the six pictures of the two loops
            // don't overwrite one another.
            const auto& shot = screenshotNamed(std::string(status) + "-" + std::to_string(size.width) + "x" +
                                               std::to_string(size.height));
            const Rectangle& box = panel->background()->staticBounds();
            // The panel's brown, not the dim backdrop, in the middle of its lower half.
            const std::uint32_t middle = runtime::display::BitmapData::unpremultiply(shot.pixel(
                static_cast<int>(box.x + box.width * 0.3), static_cast<int>(box.y + box.height * 0.8)));
            EXPECT_NE(middle, 0xFF1F2133u);
            // Red is in bits 16 to 23 and blue in the lowest eight. Brown has more red than blue,
            // while the backdrop has 0x1F (31) red against 0x33 (51) blue and would fail.
            EXPECT_GT((middle >> 16) & 0xff, middle & 0xff);
        }
    }
}

} // namespace
} // namespace views::testing
