// The game's own rules over the engine: bombs from long streaks, the clock and its warnings, the
// scenes a play shows (tutorials, progress, help, the ready prompt), the tip after a loss, and the
// end of a level with its analytics and the goal it keeps or drops.
#include "HFMatch3GameTestSupport.hpp"
#include "core/audio/Sound.hpp"
#include "core/cutscene/Cutscene.hpp"
#include "core/display/Floater.hpp"
#include "core/gui/Button.hpp"
#include "core/gui/ButtonEvent.hpp"
#include "core/gui/MeterBar.hpp"
#include "games/HFMatch3Square.hpp"
#include "games/HFMatch3Token.hpp"
#include "modules/match3/Match3SpecialMovesBar.hpp"
#include "modules/match3/Match3TestSupport.hpp"

#include <numeric>

namespace games::testing {
namespace {

using modules::match3::Match3Token;
using modules::match3::testing::lastPlayed;
using modules::match3::testing::registerScene;

// A scene that ends on its first frame, counted as finished.
constexpr const char* SHORT_SCENE = R"({"script": []})";
// A scene that waits for good.
constexpr const char* WAITING_SCENE = R"({"script": [["pause"]]})";

// Gives an empty string both without an overlay and for an overlay that is not a cutscene, since
// dynamic_cast turns each of these into null.
std::string overlayName(const HFMatch3Game& game) {
    const auto* scene = dynamic_cast<const core::cutscene::Cutscene*>(game.overlay().get());
    return scene != nullptr ? scene->sceneName() : std::string();
}

TEST(HFMatch3GameBombs, ALongStreakFormsItsBombOnItsMiddleToken) {
    struct Case {
        std::size_t length;
        double draw;
        std::size_t index;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {4, 0.2, 1}, {4, 0.7, 2},
        {5, 0.2, 2}, {5, 0.7, 2},
        {6, 0.2, 2}, {6, 0.7, 3},
        {7, 0.2, 3}, {7, 0.7, 3},
        {8, 0.2, 3}, {8, 0.7, 4},
    };
    // clang-format on
    for (const Case& streak : cases) {
        SCOPED_TRACE(std::to_string(streak.length) + " " + std::to_string(streak.draw));
        // An even streak has two middle tokens and the draw chooses between them: for 4, a draw of
        // 0.2 gives index 1 and 0.7 gives index 2. An odd streak has a single middle, so 5 gives
        // index 2 for either draw.
        EXPECT_EQ(HFMatch3Game::bombIndex(streak.length, streak.draw), streak.index);
    }
    EXPECT_EQ(HFMatch3Game::bombEffect(4, true), "bomb-h");
    EXPECT_EQ(HFMatch3Game::bombEffect(4, false), "bomb-v");
    // From five tokens on, the direction of the streak no longer matters.
    for (const std::size_t length : {5, 6, 7, 8}) {
        EXPECT_EQ(HFMatch3Game::bombEffect(length, true), "bomb-c");
        EXPECT_EQ(HFMatch3Game::bombEffect(length, false), "bomb-c");
    }
}

TEST_F(HFMatch3GameTest, AStreakOfFourInAColumnLeavesARowBombOfItsKindBehind) {
    makeGame(levelText("matching"));
    stageGame();
    // The tokens are picked by their cells, so the board has to be still first; during a fill a
    // cell could be empty or about to change its piece.
    ASSERT_TRUE(runUntil([&] { return atRest(); }));
    const auto& board = *game->gameBoard();
    std::vector<modules::match3::Match3TokenPtr> column;
    for (int row = 0; row < 4; ++row) {
        column.push_back(std::dynamic_pointer_cast<Match3Token>(board.getGridCell(row, 2)->piece()));
    }
    // The four tokens are handed over as a streak although they are whatever the fill put there,
    // so their types can differ. That is why the bomb is compared with the token it replaces and
    // not with the whole column.
    game->onMatchLong(column);
    int bombs = 0;
    for (std::size_t i = 0; i < column.size(); ++i) {
        // A token that leaves no bomb behind has a null replacement.
        const auto& bomb = column[i]->replaceToken();
        if (!bomb) {
            continue;
        }
        ++bombs;
        // The draw is not fixed here, so either middle index will do, and the count after the loop
        // holds the number of bombs to one.
        EXPECT_TRUE(i == 1 || i == 2) << i;
        EXPECT_EQ(bomb->matchEffect(), "bomb-h");
        EXPECT_EQ(dynamic_cast<const HFMatch3Token&>(*bomb).type(),
                  dynamic_cast<const HFMatch3Token&>(*column[i]).type());
    }
    EXPECT_EQ(bombs, 1);
    // Index 0 is not a middle of four, so this token leaves no bomb and has to be on its way
    // already.
    EXPECT_TRUE(column[0]->isMoving());
    // lastPlayed gives -1 for a sound that has not been played.
    EXPECT_NE(lastPlayed("match3/token/bomb-formed"), -1);
}

TEST_F(HFMatch3GameTest, FloatersOfACascadeAreDarkAndTheWarmUpLeavesTheBoardAsItWas) {
    // The level is written out in full to get a lock level on the corner at row 0, column 0, the
    // cell that the warm-up must leave unchanged.
    makeGame(R"({"mode": "matching", "board": {"numRows": 8, "numCols": 8, "tileLockLevels": [[2]]}})");
    const auto token = HFMatch3Token::acquire("meat");
    const std::string style = "embeddedFont;font:Qarmic sans;dropShadow;align:left;autoSize:left;kerning";
    for (const bool cascade : {true, false}) {
        token->cascade = cascade;
        const std::string colour = cascade ? ";textColor:0x2e5549" : ";textColor:0xd9ef80";
        EXPECT_EQ(game->getScoreFloaterTextStyle(*token, 30), style + colour);
        // The same token stands in all four places, so the whole streak shares its cascade flag.
        const std::vector<modules::match3::Match3TokenPtr> streak(4, token);
        EXPECT_EQ(game->getSpecialFloaterTextStyle(streak), style + colour);
    }
    // The token came from acquire and was not put on a board, so the test gives it back itself.
    token->release();

    const auto corner = std::dynamic_pointer_cast<HFMatch3Square>(game->gameBoard()->getGridCell(0, 0));
    ASSERT_NE(corner, nullptr);
    // Lock level and image are read before staging, so that a change made while loading would show
    // up against them.
    const int lockLevel = corner->lockLevel();
    const std::string tile = corner->imageName();
    stageGame();
    // The wait ends as soon as loading is over, before play could change the corner in a regular
    // way.
    ASSERT_TRUE(runUntil([&] { return game->currentState() != HFMatch3Game::STATE_LOADING; }, 10));
    EXPECT_EQ(corner->lockLevel(), lockLevel);
    EXPECT_EQ(corner->imageName(), tile);
    EXPECT_FALSE(core::display::Floater::floatersInProgress());
}

TEST(HFMatch3GameWarnings, TheClockWarnsAtHalfAQuarterATenthAndTheLastSixSeconds) {
    struct Case {
        double seconds;
        double left;
        int level;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {120, 61, 0}, {120, 60, 1}, {120, 31, 1}, {120, 30, 2}, {120, 12.5, 2}, {120, 12, 3},
        {120, 7, 3}, {120, 6, 4}, {120, 0, 4},
        // With 50 s the last six seconds come before the last tenth.
        {50, 7, 2}, {50, 6, 3}, {50, 5.5, 3}, {50, 5, 4},
    };
    // clang-format on
    for (const Case& clock : cases) {
        SCOPED_TRACE(std::to_string(clock.seconds) + " " + std::to_string(clock.left));
        // The level equals the number of limits reached, in whatever order they come. For 120 s
        // they are 60, 30, 12 and 6. For 50 s they are 25, 12.5, 6 and 5, so 6 s left has reached
        // three and 5 s left all four.
        EXPECT_EQ(HFMatch3Game::warningLevelForClock(clock.left, clock.seconds), clock.level);
    }
    // Moves have two limits, 10 and 3, and both count as reached at the number itself. Level 1 is
    // skipped: 11 gives 0 and 10 gives 2.
    for (const auto& [moves, level] : {std::pair{40, 0}, {11, 0}, {10, 2}, {4, 2}, {3, 3}, {0, 3}}) {
        EXPECT_EQ(HFMatch3Game::warningLevelForMoves(moves), level) << moves;
    }
}

TEST_F(HFMatch3GameTest, ATimedPlayColoursItsClockAndSoundsEachWarningOnceUntilTheTimeRunsOut) {
    // 150 tokens in 100 s is a rate of 1.5 a second. That is enough to keep the goal above the
    // mode's minimum, so the play gets the level's 120 s and a clock, and the limits below can be
    // given in seconds.
    storePlay("matching", "win", "token", 150, 100);
    makeGame(levelText("matching"));
    ASSERT_NE(game->timer(), nullptr);
    ASSERT_NE(game->statusBar(), nullptr);
    ASSERT_EQ(game->goalMeterAmount(), 120);
    stageGame();
    ASSERT_TRUE(runUntilState(HFMatch3Game::STATE_GAME));
    const auto* bar = dynamic_cast<const core::gui::MeterBar*>(game->timer().get());
    ASSERT_NE(bar, nullptr);
    struct Step {
        int level;
        double left;
        std::uint32_t colour;
        std::int64_t at;
    };
    std::vector<Step> steps;
    ASSERT_TRUE(runUntil(
        [&] {
            // steps.size() is the highest level recorded so far, so each new level adds one entry.
            // Were a level jumped over within one frame, the entry would carry the wrong number
            // and the check of level i + 1 below would fail.
            if (game->highestWarningLevel() > static_cast<int>(steps.size())) {
                // The reading, the colour and the time are taken in the same pass in which the
                // level is first seen, so they can be compared with the limit and with the moment
                // of the sound.
                steps.push_back({game->highestWarningLevel(), game->timer()->getSmoothedReading(),
                                 bar->completeBar()->color(),
                                 static_cast<std::int64_t>(clock->millisecondsSinceStart())});
            }
            return game->gameOver().has_value();
        },
        60 * 130));
    // Nothing is matched during the run, so the time runs out short of the goal.
    EXPECT_EQ(*game->gameOver(), "lose");
    ASSERT_EQ(steps.size(), 4U);
    const std::vector<double> at = {60, 30, 12, 6};
    // There are three warning colours for four levels; the last two share the third, and the
    // change from level 3 to 4 can be told by its sound only.
    const std::vector<std::uint32_t> colours = {
        HFMatch3Game::STATUS_BAR_COLOR_WARNING_1, HFMatch3Game::STATUS_BAR_COLOR_WARNING_2,
        HFMatch3Game::STATUS_BAR_COLOR_WARNING_3, HFMatch3Game::STATUS_BAR_COLOR_WARNING_3};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].level, static_cast<int>(i) + 1);
        EXPECT_LE(steps[i].left, at[i]);
        // The level is seen on the first frame at or under the limit, so the reading may lie
        // slightly below it, but by less than a tenth of a second.
        EXPECT_GT(steps[i].left, at[i] - 0.1);
        EXPECT_EQ(steps[i].colour, colours[i]);
        // Played once, when the level was reached.
        EXPECT_EQ(lastPlayed("match3/timer/warning-" + std::to_string(i + 1)), steps[i].at);
    }
}

TEST_F(HFMatch3GameTest, AGoalHeldAtTheModesMinimumGetsNoClock) {
    // 10 tokens in 100 s gives 12 in 120 s, held at the minimum of 60.
    storePlay("matching", "win", "token", 10, 100);
    makeGame(levelText("matching"));
    // At 0.1 tokens a second, 60 tokens would take 600 s instead of 120. Such a goal is played
    // without a clock, so there is no status bar either.
    EXPECT_EQ(game->goalAmount(), 60);
    EXPECT_EQ(game->timer(), nullptr);
    EXPECT_EQ(game->statusBar(), nullptr);
}

TEST_F(HFMatch3GameTest, MovesRunningOutWarnAtTenAndThreeAndPromoteTheJump) {
    // The jump has to be held before the game is made, or there would be no move to promote later.
    unlock({"fetch"});
    makeGame(levelText("hunt"));
    ASSERT_EQ(game->goalMeterAmount(), 65);
    stageGame();
    ASSERT_TRUE(runUntilState(HFMatch3Game::STATE_GAME));
    // The start time is captured here, so a sound played earlier does not count. A sound that was
    // not played at all gives -1, which is below the start as well.
    const auto playedNow = [start = clock->millisecondsSinceStart()](const char* sound) {
        return lastPlayed(sound) >= start;
    };
    // 65 - 54 leaves 11 moves, one above the first limit.
    game->addSwaps(-54);
    frame();
    EXPECT_EQ(game->highestWarningLevel(), 0);
    EXPECT_FALSE(game->specialMovesBar()->promotedMove());
    // 10 moves left reach the first limit. The level goes from 0 straight to 2, so the sound of
    // warning 1 is left out and that of warning 2 plays.
    game->addSwaps(-1);
    frame();
    EXPECT_EQ(game->highestWarningLevel(), 2);
    EXPECT_EQ(game->specialMovesBar()->promotedMove(), "fetch");
    EXPECT_FALSE(playedNow("match3/timer/warning-1"));
    EXPECT_TRUE(playedNow("match3/timer/warning-2"));
    // 10 - 7 leaves 3, the second limit.
    game->addSwaps(-7);
    frame();
    EXPECT_EQ(game->highestWarningLevel(), 3);
    EXPECT_TRUE(playedNow("match3/timer/warning-3"));
}

TEST_F(HFMatch3GameTest, TheTutorialsShowAtTheirStreaksOnlyUntilTheyWereViewed) {
    // The two tutorials finish by themselves and so count as viewed, while the help scene stays up
    // until it is removed. Scenes are registered before the game that shows them is made.
    registerScene("adjacency-for-dummies", SHORT_SCENE);
    registerScene("matching-for-dummies", SHORT_SCENE);
    registerScene("matching-help", WAITING_SCENE);
    makeGame(levelText("matching"));
    stageGame();
    ASSERT_TRUE(runUntilState(HFMatch3Game::STATE_GAME));
    // The streak is raised one at a time, as failed attempts in play would raise it; by the third
    // the tutorial is up.
    for (int streak = 1; streak <= 3; ++streak) {
        game->setNonAdjacentSwapAttemptStreak(streak);
    }
    EXPECT_EQ(overlayName(*game), "adjacency-for-dummies");
    // The scene has to end before the next streak: the overlay must be gone, and only a finished
    // scene counts as viewed.
    ASSERT_TRUE(runUntil([&] { return game->overlay() == nullptr; }, 10));
    // Back to 0 as after a good swap, so the second run passes the same values as the first and
    // differs only in the scene having been viewed.
    game->setNonAdjacentSwapAttemptStreak(0);
    for (int streak = 1; streak <= 3; ++streak) {
        game->setNonAdjacentSwapAttemptStreak(streak);
    }
    EXPECT_EQ(game->overlay(), nullptr) << "viewed once";
    // This streak is counted apart from the other and has a tutorial of its own, which the viewed
    // adjacency scene does not hold back.
    for (int streak = 1; streak <= 3; ++streak) {
        game->setNonMatchingSwapAttemptStreak(streak);
    }
    EXPECT_EQ(overlayName(*game), "matching-for-dummies");
    ASSERT_TRUE(runUntil([&] { return game->overlay() == nullptr; }, 10));
    // A streak that goes on to six brings up the mode's help, even though the tutorial at three
    // has already been viewed.
    for (int streak = 4; streak <= 6; ++streak) {
        game->setNonAdjacentSwapAttemptStreak(streak);
    }
    EXPECT_EQ(overlayName(*game), "matching-help");
}

TEST_F(HFMatch3GameTest, TheProgressSceneShowsOncePerSuffixAndNeverOnceViewed) {
    registerScene("matching-progress", SHORT_SCENE);
    registerScene("matching-progress-bottom", WAITING_SCENE);
    makeGame(levelText("matching"));
    stageGame();
    ASSERT_TRUE(runUntilState(HFMatch3Game::STATE_GAME));
    game->increaseProgress(1);
    EXPECT_EQ(overlayName(*game), "matching-progress");
    ASSERT_TRUE(runUntil([&] { return game->overlay() == nullptr; }, 10));
    // The scene was due on the first progress, and more progress in the same game does not bring
    // it back.
    game->increaseProgress(1);
    EXPECT_EQ(game->overlay(), nullptr);
    // The suffix is appended to the scene's name, and each name is tracked separately, so the
    // viewed plain scene does not stand in the way of this one.
    game->triggerProgressCutscene(std::string("bottom"));
    EXPECT_EQ(overlayName(*game), "matching-progress-bottom");
    // This scene waits for good and is taken down unfinished. It still does not come back in this
    // game, so having been shown is enough here, whether or not it was viewed to its end.
    game->setOverlay(nullptr);
    game->triggerProgressCutscene(std::string("bottom"));
    EXPECT_EQ(game->overlay(), nullptr);

    // A new game of a level whose hint share is not yet passed, after the scene was viewed.
    makeGame(levelText("matching", R"("progressHintPercent": 50)"));
    stageGame();
    ASSERT_TRUE(runUntilState(HFMatch3Game::STATE_GAME));
    // 40 percent of the goal stays under the share of 50, where a hint would otherwise still be
    // possible.
    game->increaseProgress(game->goalAmount() * 0.4);
    EXPECT_EQ(game->overlay(), nullptr);
}

TEST_F(HFMatch3GameTest, ProgressAfterTheResultShowsNoProgressScene) {
    registerScene("matching-progress", WAITING_SCENE);
    makeGame(levelText("matching"));
    stageGame();
    ASSERT_TRUE(runUntilState(HFMatch3Game::STATE_GAME));
    // The result has to be set before the progress is added, since the same increase during play
    // would bring up the scene.
    game->setGameOver("win");
    // The win's bombs score and add progress on the way to the results.
    game->increaseProgress(1);
    // The registered scene would still be up if it had started, so a null overlay means that none
    // did.
    EXPECT_EQ(game->overlay(), nullptr);
}

TEST_F(HFMatch3GameTest, TheReadyPromptCaptionsTheModeAndTheButtonsAnswerOnlyWhileThePlayRuns) {
    // Both scenes wait for good, so the prompt holds the game in its state and the overlay's name
    // tells which of the two is up.
    registerScene("match3/prompts/ready", WAITING_SCENE);
    registerScene("matching-help", WAITING_SCENE);
    makeGame(levelText("matching"));
    stageGame();
    ASSERT_TRUE(runUntilState(HFMatch3Game::STATE_READY_PROMPT));
    const auto* prompt = dynamic_cast<const core::cutscene::Cutscene*>(game->overlay().get());
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getVar("prompt"), "Match!");
    // The event goes straight to the button's listeners, without a pointer or a hit test, so a
    // missing reaction comes from the game and not from the button being covered by the overlay.
    const auto click = [](const core::display::SpritePtr& button) {
        core::gui::ButtonEvent event(core::gui::ButtonEvent::BUTTON_CLICK);
        button->dispatchEvent(event);
    };
    // Paused under the prompt: no reaction.
    click(game->settingsButton());
    click(game->helpButton());
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(overlayName(*game), "match3/prompts/ready");
    // The waiting prompt does not end by itself; removing it lets the game go on into play.
    game->setOverlay(nullptr);
    ASSERT_TRUE(runUntilState(HFMatch3Game::STATE_GAME));
    click(game->settingsButton());
    // The settings button only reports a request. The play goes on, as the help button answering
    // right after it shows.
    EXPECT_EQ(results, std::vector<std::string>{"requestBack"});
    click(game->helpButton());
    EXPECT_EQ(overlayName(*game), "matching-help");
}

TEST_F(HFMatch3GameTest, TheStartSceneShowsUntilViewedTheMusicPlaysInPlayAndABoardWithoutMovesSaysSo) {
    registerScene("no-valid-moves", WAITING_SCENE);
    // The level is registered once and its id is used for both plays, because the start scene is
    // named after the id and its being viewed is remembered under that name.
    const std::string id = modules::match3::testing::registerLevel(levelText("matching"));
    registerScene(id + "-start", SHORT_SCENE);
    // Builds the game from the shared id instead of through makeGame, which takes a level's text.
    // The previous game is shut down before the new one replaces it.
    const auto play = [&] {
        shutdownGame();
        game = runtime::memory::create<TestGame>(runtime::memory::create<gameoptions::HFMatch3LevelDef>(id));
        stageGame();
    };
    play();
    ASSERT_TRUE(runUntilState(HFMatch3Game::STATE_START_CUTSCENE, 10));
    EXPECT_EQ(overlayName(*game), id + "-start");
    // The short start scene ends by itself, which both lets the game reach play and marks the
    // scene as viewed for the second play.
    ASSERT_TRUE(runUntilState(HFMatch3Game::STATE_GAME));
    const auto music = core::audio::Sound::music();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->soundName(), "match3/music/casual");

    game->noValidMoves();
    EXPECT_EQ(game->currentState(), HFMatch3Game::STATE_NO_VALID_MOVES);
    EXPECT_EQ(overlayName(*game), "no-valid-moves");
    // The waiting scene cannot end by itself, so the change of state has to take the overlay down.
    game->changeStateForTest(std::string(HFMatch3Game::STATE_FILL_BOARD));
    EXPECT_EQ(game->overlay(), nullptr);

    // The music is bound to the running play and stops with the result, whichever way the game
    // ends.
    game->setGameOver("lose");
    EXPECT_EQ(core::audio::Sound::music(), nullptr);

    // Viewed once, the start scene is not shown again.
    play();
    // The state is still passed through on the second play; only its overlay is missing.
    ASSERT_TRUE(runUntilState(HFMatch3Game::STATE_START_CUTSCENE, 10));
    EXPECT_EQ(game->overlay(), nullptr);
}

TEST_F(HFMatch3GameTest, TheTipTableFollowsTheMeterTheModeAndTheTricksHeld) {
    struct Case {
        const char* name;
        const char* mode;
        std::vector<std::string_view> tricks;
        std::size_t tips;
        int weights;
    };
    const std::vector<Case> cases = {
        {"an extract level with only the hint", "extract", {"sniff"}, 9, 42},
        {"a dig level without tricks", "dig", {}, 8, 54},
        {"a dig level with the freeze", "dig", {"playdead"}, 13, 89},
        {"a matching level without tricks", "matching", {}, 8, 44},
        {"a hunt level with the jump", "hunt", {"fetch"}, 16, 65},
    };
    for (const Case& play : cases) {
        SCOPED_TRACE(play.name);
        // Tricks are kept outside the game, so without the reset the freeze of the third case
        // would still be held in the matching case that expects none.
        state::HFUnlockables::resetSaveData();
        for (const std::string_view trick : play.tricks) {
            state::HFUnlockables::unlock("tricks/" + std::string(trick));
        }
        makeGame(levelText(play.mode));
        const auto tips = game->gameTips();
        // The number and the sum of the weights are checked together, since a changed weight would
        // leave the number alone. For the dig level the freeze adds 5 tips and a weight of 35: 8
        // to 13 and 54 to 89.
        EXPECT_EQ(tips.size(), play.tips);
        EXPECT_EQ(std::accumulate(tips.begin(), tips.end(), 0,
                                  [](int sum, const auto& tip) { return sum + tip.second; }),
                  play.weights);
    }
}

TEST_F(HFMatch3GameTest, AFreezeTipNamesTheRivalOrElseTheClock) {
    unlock({"playdead"});
    // Gives the first tip that starts with the trick's name, or an empty string that matches no
    // expected text. EXPECT is used inside because a failing ASSERT cannot return from a function
    // with a result.
    const auto freezeTip = [&] {
        for (const auto& [text, weight] : game->gameTips()) {
            if (text.starts_with("The Freeze trick")) {
                EXPECT_EQ(weight, 10);
                return text;
            }
        }
        return std::string();
    };
    // The level gives the rival's name in capitals, while the tip shows it as Barkley.
    makeGame(levelText("escape", R"("antagonist": "BARKLEY")"));
    EXPECT_EQ(freezeTip(), "The Freeze trick will stop Barkley in his tracks!  Good dog!");
    // The trick stays unlocked for this second game, so only the missing rival changes the
    // wording.
    makeGame(levelText("matching"));
    EXPECT_EQ(freezeTip(), "The Freeze trick will stop the clock in its tracks!  Good dog!");
    makeGame(levelText("follow"));
    bool packTip = false;
    // The tips are searched by their full text, so their order and the other tips of the mode do
    // not matter.
    for (const auto& [text, weight] : game->gameTips()) {
        packTip = packTip || text == "Dogs travel in packs.\nStay close to the pack!";
    }
    EXPECT_TRUE(packTip);
}

TEST(HFMatch3GameTips, ATipIsPickedWithTheOddsOfItsWeight) {
    // The weights add up to 4, so "a" owns the first quarter of the draws and "b" the other three.
    const std::vector<HFMatch3Game::WeightedTip> tips = {{"a", 1}, {"b", 3}};
    EXPECT_EQ(HFMatch3Game::pickTip(tips, 0), "a");
    EXPECT_EQ(HFMatch3Game::pickTip(tips, 0.24), "a");
    // 0.25 * 4 is exactly 1, the weight of "a", and the limit still belongs to "a"; 0.26 * 4 =
    // 1.04 is past it.
    EXPECT_EQ(HFMatch3Game::pickTip(tips, 0.25), "a");
    EXPECT_EQ(HFMatch3Game::pickTip(tips, 0.26), "b");
    EXPECT_EQ(HFMatch3Game::pickTip(tips, 0.999), "b");
    // An empty table has no weight to draw from and gives a fixed text instead.
    EXPECT_EQ(HFMatch3Game::pickTip({}, 0.5), ":(");
}

TEST_F(HFMatch3GameTest, AnAbortIsReportedAndKeepsTheGoalWhileAWinDropsIt) {
    // The kept goal belongs to the level, so every play below has to use this one id; a newly
    // registered level would have no goal to find.
    const std::string id = modules::match3::testing::registerLevel(levelText("matching"));
    const auto play = [&] {
        shutdownGame();
        game = runtime::memory::create<TestGame>(runtime::memory::create<gameoptions::HFMatch3LevelDef>(id));
        return game;
    };
    play();
    EXPECT_FALSE(game->adaptiveGoal().fromCache());
    // The game has only been made, not staged, so the begin event is sent while the game is being
    // set up.
    const auto* begin = events->find("levelBegin");
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->properties["goalAmount"], 107);
    EXPECT_EQ(begin->properties["treats"], 0);
    game->setGameOver("abort");
    EXPECT_EQ(game->autotune()->qualifiers().object()["gameOver"], "abort");
    const auto* end = events->find("levelEnd");
    ASSERT_NE(end, nullptr);
    // The whole object is compared, so an additional property would fail the check as well as a
    // wrong value.
    EXPECT_EQ(end->properties, (Json{{"status", "abort"}, {"treats", 0}, {"treatsSpent", 0}}));
    const auto* mode = events->find("modeEndMatchingD1Prel");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->properties, (Json{{"status", "abort"}, {"treatsSpent", 0}}));
    const std::string levelName = game->analyticsLevelName();
    EXPECT_EQ(game->analyticsModeName(), "modeMatchingV2D1");
    // The level and the mode are each told of the abort and then shut down. The loop looks for
    // each call by itself, so their order is not checked.
    const std::vector<std::string> calls = {levelName + ": gameOverAbort", "shutdown " + levelName,
                                            "modeMatchingV2D1: gameOverAbort", "shutdown modeMatchingV2D1"};
    for (const std::string& call : calls) {
        EXPECT_NE(std::find(levels->calls.begin(), levels->calls.end(), call), levels->calls.end()) << call;
    }

    play();
    // The aborted play left its goal behind, and the next play of the level takes it up again.
    EXPECT_TRUE(game->adaptiveGoal().fromCache());
    // The win uses the goal up, so the play after it has to work out a new one.
    game->setGameOver("win");
    play();
    EXPECT_FALSE(game->adaptiveGoal().fromCache());
}

} // namespace
} // namespace games::testing
