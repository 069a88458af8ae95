// The level view over the engine's game: a win recorded on the chapter, a loss and a replay, the pause
// panel with continue, home and replay, the keys through the view, deactivation during play and on the
// way to a win, a chapter without a level, going home after a win, and layouts without height.
#include "views/LevelView.hpp"

#include "StoryScreenTestSupport.hpp"
#include "core/analytics/NullAnalytics.hpp"
#include "core/cutscene/Cutscene.hpp"
#include "games/HFMatch3Game.hpp"
#include "modules/match3/Match3Game.hpp"
#include "modules/match3/Match3LevelResource.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/tween/TweenSystem.hpp"
#include "story/ChapterDef.hpp"
#include "story/StoryDef.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace views::testing {
namespace {

using modules::match3::Match3Game;
using runtime::events::Keyboard;

// The level is registered under this id plus "/board". Chapter "played" names its level just
// "board", and the tests expect the view to ask for "screens-level-story/board", so both places
// build the full id from this constant.
constexpr const char* STORY = "screens-level-story";

// Chapter 0 is played; chapter 1 has no level and a reward; chapter 2 has no level and nothing owed,
// and is the last.
constexpr const char* STORY_DOCUMENT = R"({"chapters": [
    {"id": "played", "title": "Played", "levelId": "board", "locked": false},
    {"id": "free", "title": "Free", "rewards": ["screens-level-treats"]},
    {"id": "last", "title": "Last"}
]})";

// The item id has to match the one in the rewards of chapter "free"; that reward is what gives the
// chapter a results panel to show, where "last" completes straight away.
constexpr const char* REWARDS = R"({"bundleItems": {
    "screens-level-treats": {"type": "treats", "amount": 10, "treatSource": "awarded", "awardCountLimit": 1}
}})";

// No test plays this board move by move. The outcome is forced by a key, P for a win and L for a
// loss, or set directly on the game.
constexpr const char* LEVEL = R"({"mode": "matching", "objective": "endless",
    "board": {"numRows": 6, "numCols": 6, "fillTokens": ["meat", "fire-hydrant", "dog-collar", "tennis-ball"]}})";

struct Aggregate {
    std::string levelId;
    std::string name;
    double value;
    bool operator==(const Aggregate&) const = default;
};

class RecordingAnalytics : public core::analytics::NullAnalytics {
public:
    // The final flag is dropped. Reports are kept in order of arrival, so back() is the latest
    // one.
    void levelAggregate(const std::string& levelId, const std::string& name, double value, bool) override {
        aggregates.push_back({levelId, name, value});
    }
    std::vector<Aggregate> aggregates;
};

// The view with the games it made kept in view, so that a test can see the one it replaced.
class TracedLevelView : public LevelView {
public:
    std::vector<std::pair<std::string, int>> made;
    // Held weakly so that the record does not keep a replaced game alive and a test can ask
    // whether it has expired.
    std::vector<std::weak_ptr<games::HFMatch3Game>> games;

protected:
    friend class runtime::memory::Construction;
    using LevelView::LevelView;

    // Notes the request before passing it on, so an empty list means the view never asked for a
    // game. A virtual call made inside the base constructor would not reach this override and
    // would go unrecorded.
    GamePtr newGame(const std::string& levelId, int tryCount) override {
        made.emplace_back(levelId, tryCount);
        GamePtr game = LevelView::newGame(levelId, tryCount);
        games.push_back(game);
        return game;
    }
};

class LevelViewTest : public StoryScreenTest {
protected:
    // The story, the rewards and the level are all registered and drained before the StoryDef is
    // built on them. The stage size set here, 480 by 800, is the one show() uses and the layout
    // numbers in the tests refer to.
    void SetUp() override {
        StoryScreenTest::SetUp();
        registerStory(STORY, STORY_DOCUMENT);
        registerRewards("screens-level-rewards", REWARDS);
        modules::match3::Match3LevelResource::register_(
            std::string(STORY) + "/board", resource_test::textClass(LEVEL),
            std::string(core::resource::Resource::NO_OVERRIDE_URL));
        drain();
        // The registry gets the recorder as the interface, while the fixture keeps its own typed
        // pointer to read the aggregates from.
        runtime::registry::Registry::set(std::string("analytics"),
                                         std::shared_ptr<core::analytics::IAnalytics>(recorder));
        storyDef = std::make_shared<story::StoryDef>(STORY);
        resizeStage(480, 800);
        // Muting is global state. Each test begins unmuted, so the isMuted() checks measure only
        // what the view did.
        core::audio::Sound::unmute();
    }
    // The view goes first because it works on a chapter of the story, and analytics stays
    // registered until both are shut down. A test that shuts its view down itself also resets the
    // pointer, so the view is not shut down twice.
    void TearDown() override {
        if (view) {
            view->shutdown();
            view.reset();
        }
        storyDef->shutdown();
        runtime::registry::Registry::remove("analytics");
        runtime::tween::TweenSystem::stopAll();
        StoryScreenTest::TearDown();
    }

    std::shared_ptr<story::ChapterDef> chapter(const std::string& id) const {
        return storyDef->getChapterById(id);
    }

    // The view on the stage over the whole screen, its reports recorded.
    void show(const std::string& chapterId) {
        view = runtime::memory::create<TracedLevelView>(chapter(chapterId));
        // Recording starts before the view joins the stage, because a chapter with nothing owed
        // sends its "complete" during addChild; recording later would miss it.
        record(*view, {runtime::events::Event::CANCEL, runtime::events::Event::COMPLETE});
        view->resize(stage->stageWidth(), stage->stageHeight());
        stage->addChild(view);
    }

    // One frame of a thirtieth of a second, about 33.3 ms. The clock moves first so that timeouts,
    // tweens and then the view all see the new time. The view must exist, as its handler is called
    // directly.
    void step() {
        clock->advance(1000.0 / 30);
        runtime::time::Timeouts::tick();
        runtime::tween::TweenSystem::tick();
        view->enterFrameHandler();
    }
    // Frames until the game takes input, or false after a minute of them.
    bool untilPlaying() {
        // 1800 frames of 1000/30 ms make 60,000 ms. The state is checked before each step, so a
        // game already in play returns true without time moving on.
        for (int frames = 0; frames < 1800; ++frames) {
            if (view->gameObject() && view->gameObject()->currentState() == Match3Game::STATE_GAME) {
                return true;
            }
            step();
        }
        return false;
    }
    // The same limit as untilPlaying(), but results that appear on the very last step still count,
    // since the panel is looked up again after the loop.
    bool untilResults() {
        for (int frames = 0; frames < 1800 && !view->gameResults(); ++frames) {
            step();
        }
        return view->gameResults() != nullptr;
    }
    // Escape acts when it is released and the back key when it is pressed, so a tap sends both
    // halves and shows that a single tap changes the view only once.
    void tapKey(std::uint32_t key) {
        keyDown(*view, key);
        keyUp(*view, key);
    }
    void deactivate() {
        runtime::events::Event event(runtime::events::Event::DEACTIVATE);
        stage->dispatchEvent(event);
    }
    // Sends the event a panel button would send, so the tests drive the view's reaction without
    // depending on where the buttons lie.
    static void report(core::display::Sprite& panel, std::string_view type) {
        runtime::events::Event event(type);
        panel.dispatchEvent(event);
    }

    std::shared_ptr<RecordingAnalytics> recorder = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<story::StoryDef> storyDef;
    std::shared_ptr<TracedLevelView> view;
};

TEST_F(LevelViewTest, AWinClearsTheChapterKeepsTheHigherScoreUnlocksTheNextAndContinueCompletes) {
    // Starts below zero so that even a win with 0 points beats the old record and the score
    // comparison further down holds.
    chapter("played")->setHighScore(-1);
    // The count is shared by all views, so the test compares the difference and not a fixed
    // number.
    const int viewsBefore = LevelView::levelViewCount();
    show("played");
    EXPECT_EQ(LevelView::levelViewCount(), viewsBefore + 1);
    ASSERT_NE(view->gameObject(), nullptr);
    EXPECT_EQ(view->made, (std::vector<std::pair<std::string, int>>{{std::string(STORY) + "/board", 1}}));
    EXPECT_EQ(chapter("played")->levelAttempt(), 1);
    // The game lies before the end marker, right after the view.
    EXPECT_EQ(stage->getChildIndex(view->gameObject().get()), stage->getChildIndex(view.get()) + 1);

    ASSERT_TRUE(untilPlaying());
    keyUp(*view, Keyboard::letter('P'));
    ASSERT_TRUE(untilResults());
    EXPECT_EQ(view->gameResults()->status(), LevelResults::STATUS_SUCCESS);
    EXPECT_TRUE(chapter("played")->cleared());
    EXPECT_EQ(chapter("played")->levelAttempt(), 0);
    EXPECT_EQ(chapter("played")->highScore(), view->gameObject()->score());
    EXPECT_FALSE(chapter("free")->locked());
    // The panel lies on a dim backdrop over the game, with the bar at the foot.
    const auto dim = std::dynamic_pointer_cast<core::display::Quad>(view->backdrop());
    ASSERT_NE(dim, nullptr);
    EXPECT_DOUBLE_EQ(dim->alpha(), LevelView::DIM_ALPHA);
    ASSERT_NE(view->bottomBar(), nullptr);
    const int game = stage->getChildIndex(view->gameObject().get());
    EXPECT_LT(game, stage->getChildIndex(dim.get()));
    EXPECT_LT(stage->getChildIndex(dim.get()), stage->getChildIndex(view->gameResults().get()));
    // On the 480 by 800 stage the bar's centre belongs at x = 240 and its lower edge at y = 800,
    // with one unit allowed for rounding.
    const auto& bar = view->bottomBar()->staticBounds();
    EXPECT_NEAR(bar.x + bar.width / 2, 240, 1);
    EXPECT_NEAR(bar.y + bar.height, 800, 1);
    EXPECT_LE(bar.height, 800 * LevelView::BOTTOM_BAR_HEIGHT + 1);

    report(*view->gameResults(), LevelResults::CONTINUE);
    EXPECT_EQ(sent, std::vector<std::string>{"complete"});
    EXPECT_EQ(recorder->aggregates.back().name, "levelTryCountToWin");
}

TEST_F(LevelViewTest, ALossShowsTheFailureAndReplayStartsTheNextTryOnANewGame) {
    show("played");
    ASSERT_TRUE(untilPlaying());
    // Holding the first game keeps its address from being reused, so the later comparison really
    // tells two games apart.
    const auto first = view->gameObject();
    keyUp(*view, Keyboard::letter('L'));
    ASSERT_TRUE(untilResults());
    EXPECT_EQ(view->gameResults()->status(), LevelResults::STATUS_FAILURE);
    EXPECT_FALSE(chapter("played")->cleared());
    EXPECT_TRUE(chapter("free")->locked());

    report(*view->gameResults(), LevelResults::REPLAY);
    EXPECT_EQ(view->gameResults(), nullptr);
    EXPECT_EQ(view->backdrop(), nullptr);
    EXPECT_EQ(view->bottomBar(), nullptr);
    ASSERT_NE(view->gameObject(), nullptr);
    EXPECT_NE(view->gameObject(), first);
    EXPECT_EQ(view->tryCount(), 2);
    EXPECT_EQ(view->made.back().second, 2);
    EXPECT_EQ(chapter("played")->levelAttempt(), 2);
    // The local pointer still holds the first game, so its weak entry has not expired and the
    // check rests on gameOver() having a value.
    EXPECT_TRUE(view->games.front().expired() || first->gameOver());

    // The second try wins; replaying after a win starts again from one attempt.
    ASSERT_TRUE(untilPlaying());
    keyUp(*view, Keyboard::letter('P'));
    ASSERT_TRUE(untilResults());
    EXPECT_TRUE(chapter("played")->cleared());
    report(*view->gameResults(), LevelResults::REPLAY);
    // The two counters part here. The view's tryCount runs 1, 2, 3 over its games, while the
    // chapter's attempts run 1, 2, drop to 0 at the win and become 1 with this replay.
    EXPECT_EQ(view->tryCount(), 3);
    EXPECT_EQ(chapter("played")->levelAttempt(), 1);
    EXPECT_TRUE(sent.empty());
}

TEST_F(LevelViewTest, ThePausePanelMutesAndPausesUntilContinueAndOneKeyNeverBothPausesAndLeaves) {
    show("played");
    ASSERT_TRUE(untilPlaying());
    const auto game = view->gameObject();
    // Escape comes up at the game: the pause panel opens.
    tapKey(Keyboard::ESCAPE);
    ASSERT_NE(view->gameSettings(), nullptr);
    EXPECT_EQ(view->gameSettings()->status(), LevelResults::STATUS_SETTINGS);
    EXPECT_TRUE(game->isPauseCause(LevelView::PAUSE_CAUSE_SETTINGS));
    EXPECT_TRUE(core::audio::Sound::isMuted());
    EXPECT_NE(view->bottomBar(), nullptr);
    // Escape again goes back to the game; it never leaves the level.
    tapKey(Keyboard::ESCAPE);
    EXPECT_EQ(view->gameSettings(), nullptr);
    EXPECT_EQ(view->backdrop(), nullptr);
    EXPECT_FALSE(game->isPauseCause(LevelView::PAUSE_CAUSE_SETTINGS));
    EXPECT_FALSE(core::audio::Sound::isMuted());

    // The device's back key pauses as it goes down; its release and the next press resume.
    tapKey(Keyboard::BACK);
    // The tap has already included the release, so finding the panel here shows that letting go of
    // the key did not close what pressing it opened.
    ASSERT_NE(view->gameSettings(), nullptr);
    tapKey(Keyboard::BACK);
    EXPECT_EQ(view->gameSettings(), nullptr);
    EXPECT_EQ(view->gameObject(), game);
    EXPECT_FALSE(game->gameOver());
    EXPECT_TRUE(sent.empty());
}

TEST_F(LevelViewTest, HomeFromThePauseAbortsTheGameButKeepsItAndThePanelUntilTheOwnerShutsTheViewDown) {
    show("played");
    ASSERT_TRUE(untilPlaying());
    tapKey(Keyboard::ESCAPE);
    const auto game = view->gameObject();
    const auto panel = view->gameSettings();
    ASSERT_NE(panel, nullptr);
    report(*panel, LevelResults::HOME);
    EXPECT_EQ(sent, std::vector<std::string>{"cancel"});
    EXPECT_EQ(game->gameOver(), std::optional<std::string>("abort"));
    // The abort's own report frees nothing under the panel that sent home.
    for (int frames = 0; frames < 120; ++frames) {
        step();
    }
    EXPECT_EQ(view->gameObject(), game);
    EXPECT_EQ(view->gameSettings(), panel);
    EXPECT_TRUE(core::audio::Sound::isMuted());
    EXPECT_FALSE(chapter("played")->cleared());
    EXPECT_EQ(recorder->aggregates.back().name, "levelTryCountToAbort");

    view->shutdown();
    // Going home leaves the sound muted under the panel; it is the shutdown that gives it back.
    EXPECT_FALSE(core::audio::Sound::isMuted());
    view.reset();
}

TEST_F(LevelViewTest, ReplayFromThePauseAbortsTheRunningGameAndStartsTheNextWithoutResults) {
    show("played");
    ASSERT_TRUE(untilPlaying());
    tapKey(Keyboard::ESCAPE);
    // A weak pointer lets the aborted game be freed. If it is gone, lock() yields null and the
    // comparison below still demands that a new game exists.
    const std::weak_ptr<games::HFMatch3Game> first = view->gameObject();
    report(*view->gameSettings(), LevelResults::REPLAY);
    EXPECT_EQ(view->gameSettings(), nullptr);
    EXPECT_EQ(view->gameResults(), nullptr);
    EXPECT_EQ(view->backdrop(), nullptr);
    EXPECT_EQ(view->tryCount(), 2);
    EXPECT_EQ(chapter("played")->levelAttempt(), 2);
    EXPECT_NE(view->gameObject(), first.lock());
    EXPECT_FALSE(core::audio::Sound::isMuted());
    ASSERT_TRUE(untilPlaying());
    EXPECT_TRUE(sent.empty());
}

TEST_F(LevelViewTest, DeactivationPausesAPlayButNotAGameOnItsWayToAWin) {
    show("played");
    ASSERT_TRUE(untilPlaying());
    deactivate();
    ASSERT_NE(view->gameSettings(), nullptr);
    // Deactivating again with the panel shown changes nothing.
    const auto panel = view->gameSettings();
    deactivate();
    EXPECT_EQ(view->gameSettings(), panel);
    report(*panel, LevelResults::CONTINUE);
    ASSERT_EQ(view->gameSettings(), nullptr);

    // The win is decided; the window loses focus while the game over still plays out.
    keyUp(*view, Keyboard::letter('P'));
    // A single frame puts the test in the gap between the decided win and its results; the next
    // assertion makes sure the gap is still open.
    step();
    ASSERT_EQ(view->gameResults(), nullptr);
    deactivate();
    EXPECT_EQ(view->gameSettings(), nullptr);
    ASSERT_TRUE(untilResults());
    EXPECT_EQ(view->gameResults()->status(), LevelResults::STATUS_SUCCESS);
    EXPECT_TRUE(chapter("played")->cleared());

    // Home after a win goes with the wins.
    recorder->aggregates.clear();
    report(*view->gameResults(), LevelResults::HOME);
    EXPECT_EQ(sent, std::vector<std::string>{"cancel"});
    ASSERT_EQ(recorder->aggregates.size(), 2u);
    EXPECT_EQ(recorder->aggregates[0].name, "levelTryCountToWin");
    EXPECT_EQ(recorder->aggregates[0].value, 1);
}

TEST_F(LevelViewTest, AWinDecidedUnderThePausePanelIsKeptWhenThePlayerGoesHome) {
    show("played");
    ASSERT_TRUE(untilPlaying());
    tapKey(Keyboard::ESCAPE);
    ASSERT_NE(view->gameSettings(), nullptr);
    // A result reached under the panel, as a rival's clock or a timer might.
    view->gameObject()->setGameOver(std::string(Match3Game::GAME_OVER_WIN));
    // No results panel has been shown yet, so going home itself has to record the win and unlock
    // the next chapter.
    report(*view->gameSettings(), LevelResults::HOME);
    EXPECT_TRUE(chapter("played")->cleared());
    EXPECT_FALSE(chapter("free")->locked());
    EXPECT_EQ(sent, std::vector<std::string>{"cancel"});
}

TEST_F(LevelViewTest, AChapterWithoutALevelIsWonAtOnceAndShowsItsRewardsOverTheChapterScene) {
    // A win without a game brings no score, so the earlier record of 7 must survive it.
    chapter("free")->setHighScore(7);
    show("free");
    EXPECT_EQ(view->gameObject(), nullptr);
    EXPECT_TRUE(view->made.empty());
    EXPECT_TRUE(chapter("free")->cleared());
    EXPECT_EQ(chapter("free")->highScore(), 7);
    EXPECT_FALSE(chapter("last")->locked());
    ASSERT_NE(view->gameResults(), nullptr);
    EXPECT_EQ(view->gameResults()->status(), LevelResults::STATUS_SUCCESS);
    EXPECT_NE(std::dynamic_pointer_cast<core::cutscene::Cutscene>(view->backdrop()), nullptr);
    EXPECT_TRUE(sent.empty());
    // Continue past the reward.
    tapKey(Keyboard::ENTER);
    EXPECT_EQ(sent, std::vector<std::string>{"complete"});
}

TEST_F(LevelViewTest, AChapterWithNothingOwedCompletesWhileItIsPutOnTheStage) {
    show("last");
    EXPECT_TRUE(chapter("last")->cleared());
    EXPECT_EQ(sent, std::vector<std::string>{"complete"});
}

TEST_F(LevelViewTest, ABoxWithoutHeightLaysNothingOutAndTheNextRealSizeLaysOutEveryPart) {
    show("played");
    ASSERT_TRUE(untilPlaying());
    tapKey(Keyboard::ESCAPE);
    view->resize(480, 0);
    // Runs the frame handler at zero height as well, since a ratio such as 0/0 gives NaN and would
    // spread into later positions.
    step();
    // The casts give the three parts one common pointer type, which the braced list needs.
    for (const auto* part : {static_cast<const core::display::Sprite*>(view->gameObject().get()),
                             static_cast<const core::display::Sprite*>(view->bottomBar().get()),
                             static_cast<const core::display::Sprite*>(view->gameSettings().get())}) {
        const auto& box = part->staticBounds();
        EXPECT_FALSE(std::isnan(box.x) || std::isnan(box.y) || std::isnan(box.width) ||
                     std::isnan(box.height));
    }
    view->resize(800, 480);
    const auto& bar = view->bottomBar()->staticBounds();
    EXPECT_NEAR(bar.y + bar.height, 480, 1);
    EXPECT_EQ(view->gameSettings()->staticWidth(), 800);
    EXPECT_EQ(view->gameObject()->staticHeight(), 480);
}

TEST_F(LevelViewTest, InPortraitAndLandscapeThePanelsButtonsLieOnScreenAndClearOfTheBottomBar) {
    for (const auto& [width, height] : {std::pair{480, 800}, std::pair{800, 480}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        resizeStage(width, height);
        show("played");
        ASSERT_TRUE(untilPlaying());
        const runtime::display::Rectangle screen{0, 0, static_cast<double>(width),
                                                 static_cast<double>(height)};
        const auto check = [&](const LevelResults& panel) {
            const auto& bar = view->bottomBar()->staticBounds();
            EXPECT_TRUE(inside(bar, screen));
            // Missing or hidden buttons are skipped, so the count keeps the check from passing
            // without having looked at any; at least two must be shown.
            int shown = 0;
            for (const std::string_view name :
                 {LevelResults::HOME, LevelResults::REPLAY, LevelResults::CONTINUE}) {
                const auto button = panel.button(name);
                if (!button || !button->visible()) {
                    continue;
                }
                EXPECT_TRUE(inside(button->staticBounds(), screen)) << name;
                EXPECT_FALSE(overlap(button->staticBounds(), bar)) << name;
                ++shown;
            }
            EXPECT_GE(shown, 2);
        };
        tapKey(Keyboard::ESCAPE);
        ASSERT_NE(view->gameSettings(), nullptr);
        check(*view->gameSettings());
        // Closes the pause panel again so that the L key reaches a running game and leads to the
        // failure panel, the second layout to measure.
        tapKey(Keyboard::ESCAPE);
        keyUp(*view, Keyboard::letter('L'));
        ASSERT_TRUE(untilResults());
        for (int frames = 0; frames < 120; ++frames) {
            step();
        }
        check(*view->gameResults());
        // Each size gets its own view. It is shut down here because show() overwrites the pointer
        // and TearDown would only reach the last one.
        view->shutdown();
        view.reset();
    }
}

} // namespace
} // namespace views::testing
