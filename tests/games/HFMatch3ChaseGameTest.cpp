// The chase modes in play: follow, escape and catch on a stage under a hand-driven clock. Their HUD (the
// two runners on the mode's bar, no clock), where the runners start, when the rival runs and when he
// stands, each mode's win and loss, the freeze, the follow treats, and levels that lack their options or
// their time.
#include "core/display/Delivery.hpp"
#include "core/storage/SaveGame.hpp"
#include "gamegui/CatchProgressBar.hpp"
#include "gamegui/ChaseProgressBar.hpp"
#include "gamegui/TrickBar.hpp"
#include "games/HFMatch3CatchGame.hpp"
#include "games/HFMatch3EscapeGame.hpp"
#include "games/HFMatch3FollowGame.hpp"
#include "games/HFMatch3GameFactory.hpp"
#include "games/HFMatch3Token.hpp"
#include "modules/autotune/Autotune.hpp"
#include "modules/match3/Match3TestSupport.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/memory/ReleaseQueue.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/time/Timeouts.hpp"
#include "runtime/tween/TweenSystem.hpp"
#include "state/HFTreatsState.hpp"
#include "state/HFUnlockables.hpp"
#include "support/TestSupport.hpp"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace games {
namespace {

using gamegui::MarksProgressBar;
using modules::match3::Match3Game;
using Json = nlohmann::ordered_json;

// A mode's game with the engine's swap, which a test plays as the player would.
template <class Game>
class Playable : public Game {
public:
    using Game::selectComplete;

protected:
    // Lets runtime::memory::create, which make() calls, build the object. Inherited constructors
    // keep the access they have in Game, whatever section the using line stands in.
    friend class runtime::memory::Construction;
    using Game::Game;
};

// Runs one game at a time on a 480 by 800 stage. A test builds it with make(), moves time on with
// frame(), run() or runUntil(), and reads the outcome from the game or from results. Saves,
// treats, timeouts and tweens are shared by the whole process, so they are reset around each test.
class HFMatch3ChaseGameTest : public ::testing::Test {
protected:
    // Sixty frames a second, about 16.67 ms each.
    static constexpr double FRAME_MS = 1000.0 / 60;

    void SetUp() override {
        // The save store has to be up before the resets below, which work on stored data. The live
        // treats object is dropped as well, so that the next instance() starts from the reset
        // data.
        core::storage::SaveGame::initialize("KTFreeAND", "1.0.0");
        modules::autotune::Autotune::resetSaveData();
        state::HFTreatsState::discardInstance();
        state::HFTreatsState::resetSaveData();
    }
    void TearDown() override {
        // The game goes first, while the systems it uses still stand; pending deliveries, timeouts
        // and tweens follow, so that no callback from this test fires in the next. The save store
        // closes last, because the steps before it may still need it.
        shutdownGame();
        core::display::Delivery::cancelDeliveries();
        runtime::memory::ReleaseQueue::drain();
        runtime::time::Timeouts::clearAll();
        runtime::tween::TweenSystem::stopAll();
        state::HFTreatsState::discardInstance();
        core::storage::SaveGame::shutdown();
    }

    static std::string levelText(const std::string& mode, const std::string& extra) {
        // The extra text is raw JSON members without braces. When it is empty the comma before it
        // is left out too, as a trailing comma would make the document invalid.
        return R"({"mode": ")" + mode + R"(", "protagonist": "zevuv", "antagonist": "slim", )" +
               R"("board": {"numRows": 8, "numCols": 8})" + (extra.empty() ? "" : ", " + extra) + "}";
    }
    // A stored play of the mode as the game records one.
    static void storePlay(const std::string& mode, const std::string& result, double tokens, double seconds) {
        // Reads the stored list, appends to it and writes it back, so repeated calls within a test
        // add up. The first play gets timestamp 1, the second 2.
        Json records = core::storage::SaveGame::getData("Autotune/Match3Game", "records", Json::array());
        // Told apart by their times, as plays are.
        records.push_back(
            {{"timestamp", records.size() + 1},
             {"qualifiers",
              {{"level", {{"id", "arcade/" + mode}, {"mode", mode}, {"board", {{"tokens", 7}}}}},
               {"difficulty", "1"},
               {"gameOver", result}}},
             {"time", seconds},
             {"amounts",
              {{"played", 1}, {"token", tokens}, {"tokenDirect", tokens}, {"score", tokens * 30}}}});
        core::storage::SaveGame::setData("Autotune/Match3Game", "records", records, true);
    }

    // Replaces the running game with a new one of the given class and puts it on the stage at full
    // size. The returned pointer is the same object as game, but typed, so a test can call what
    // one mode alone offers, such as farmTreatRows().
    template <class Game>
    std::shared_ptr<Game> make(const std::string& text) {
        // The former game must be off before the next is built, so that two games do not share the
        // stage, the clock and the save data.
        shutdownGame();
        auto level = runtime::memory::create<gameoptions::HFMatch3LevelDef>(
            modules::match3::testing::registerLevel(text));
        auto made = runtime::memory::create<Playable<Game>>(level);
        // selectComplete is public in Playable but out of reach through the base pointer, so the
        // typed object is captured here. The capture also keeps that game in memory until the next
        // make() replaces it; do not call swap after shutdownGame().
        swap = [made](const Match3Game::TokenPtr& a, const Match3Game::TokenPtr& b) {
            made->selectComplete(a, b);
        };
        game = made;
        // Forgets how the former game ended, so that results speaks for this game alone. An abort
        // is not listened for and leaves results empty.
        results.clear();
        for (const std::string_view type : {Match3Game::GAME_OVER_WIN, Match3Game::GAME_OVER_LOSE}) {
            game->addEventListener(
                type, [this](runtime::events::Event& event) { results.emplace_back(event.type()); });
        }
        stage->addChild(game);
        game->resize(480, 800);
        game->reposition(0, 0);
        return made;
    }
    void shutdownGame() {
        // May be called with no game running, as TearDown and make() both do. The queue is drained
        // in either case, to free what a shutdown has put there.
        if (game) {
            game->shutdown();
            game.reset();
        }
        runtime::memory::ReleaseQueue::drain();
    }
    void frame() {
        // Time moves first, so that tweens, timeouts and the game's own handler work with the new
        // time. The release queue is drained last, once the handler can no longer be using the
        // objects in it.
        clock->advance(FRAME_MS);
        runtime::tween::TweenSystem::tick();
        runtime::time::Timeouts::tick();
        // A second reference keeps the game alive until its handler returns, even if game is reset
        // meanwhile.
        if (const auto held = game) {
            held->enterFrameHandler();
        }
        runtime::memory::ReleaseQueue::drain();
    }
    void run(double seconds) {
        // Rounds up to whole frames, and adding up fractions may cost one frame more, so tests
        // leave a margin around times that matter.
        for (double t = 0; t < seconds * 1000; t += FRAME_MS) {
            frame();
        }
    }
    bool runUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        // The condition is tried before the first frame, so one that already holds costs no time.
        // The default of 3000 frames is 50 s of game time; running out of them returns false,
        // which the callers assert on.
        for (int i = 0; i < maxFrames && !condition(); ++i) {
            frame();
        }
        return condition();
    }
    bool runUntilState(std::string_view state) {
        // The state is looked at between frames, so one entered and left within a single frame
        // would be missed.
        return runUntil([&] { return game->currentState() == state; });
    }
    bool atRest() const {
        // A swap can be played once the game is in play, input is open, no swap is under way,
        // pieces and cells stand still and no match waits to be cleared.
        const auto& board = game->gameBoard();
        return game->currentState() == Match3Game::STATE_GAME && game->playerInputAllowed() &&
               !game->swapInFlight() && !board->piecesMoving() && !board->cellsMoving() &&
               !game->tokensMatched();
    }
    bool playHintedSwap() {
        if (!atRest()) {
            return false;
        }
        // Looks for moves afresh, since each swap and the refill after it change the board and
        // would leave an earlier pair out of date.
        game->checkForValidMoves();
        const auto pair = game->hintTokens();
        // Without a full pair there is nothing to swap; false tells the caller that the board was
        // left as it is.
        if (pair.size() < 2 || !pair[0] || !pair[1]) {
            return false;
        }
        swap(pair[0], pair[1]);
        return true;
    }
    // Puts the rival's reading and shown mark at that percent of the bar.
    void placeRival(double percent) {
        const auto& rival = game->chaseTimer();
        // The percentage is of the whole meter from its minimum, which need not be 0.
        rival->setReading(rival->minReading() + (rival->maxReading() - rival->minReading()) * percent / 100);
        // standing() goes by the shown mark: a new follow game has its rival's reading at 10 %
        // while he still stands at 0. Without the snap the checks would see the old place.
        rival->snapSmoothedReadingToReading();
    }
    void placePlayer(double percent) {
        const auto& player = game->progressMeter();
        // In escape the meter begins below zero. With a maximum of 100 and a minimum of -25, 20 %
        // is -25 + 125 * 0.2 = 0.
        player->setReading(player->minReading() +
                           (player->maxReading() - player->minReading()) * percent / 100);
        player->snapSmoothedReadingToReading();
    }

    // Declared before the stage and the game, so the manual clock and the scratch directory are in
    // place first and are taken away last.
    test_support::ScopedManualClock clock{10'000};
    test_support::ScratchDataDirectory saves{"hf-match3-chase-game"};
    std::shared_ptr<runtime::display::Stage> stage = std::make_shared<runtime::display::Stage>(480, 800);
    std::shared_ptr<HFMatch3ChaseGame> game;
    std::function<void(const Match3Game::TokenPtr&, const Match3Game::TokenPtr&)> swap;
    std::vector<std::string> results;
};

// Members for levelText(), without braces of their own. The rival starts 10 % ahead and may lead
// by up to 35 %.
const char* const FOLLOW_OPTIONS =
    R"("time": 120, "chaseOptions": {"chaserStartPercent": 0, "chaseeStartPercent": 10, "maxLagPercent": 35})";
// Serves escape and catch alike: the one being chased starts 25 ahead, which is the player in
// escape and the rival in catch.
const char* const ESCAPE_OPTIONS =
    R"("time": 90, "chaseOptions": {"chaserStartPercent": 0, "chaseeStartPercent": 25})";

TEST_F(HFMatch3ChaseGameTest, TheFactoryBuildsEachChaseModesGame) {
    // The factory returns the base type, so each mode comes with a cast that succeeds for its own
    // class.
    for (const auto& [mode, isMode] : std::vector<std::pair<std::string, std::function<bool(HFMatch3Game*)>>>{
             {"follow", [](HFMatch3Game* g) { return dynamic_cast<HFMatch3FollowGame*>(g) != nullptr; }},
             {"escape", [](HFMatch3Game* g) { return dynamic_cast<HFMatch3EscapeGame*>(g) != nullptr; }},
             {"catch", [](HFMatch3Game* g) { return dynamic_cast<HFMatch3CatchGame*>(g) != nullptr; }}}) {
        // The options are the same for the three modes, so the class can follow from the mode
        // alone.
        const auto level = runtime::memory::create<gameoptions::HFMatch3LevelDef>(
            modules::match3::testing::registerLevel(levelText(mode, ESCAPE_OPTIONS)));
        const auto made = HFMatch3GameFactory::newGame(level);
        EXPECT_TRUE(isMode(made.get())) << mode;
        // This game is not held by the fixture, so TearDown would not shut it down.
        made->shutdown();
    }
}

TEST_F(HFMatch3ChaseGameTest, EachModeShowsBothRunnersOnItsBarAndNoClock) {
    const test_support::ScopedRegistry registry;
    // Set before the games are built, and unlike the 0.6 used when no tint is set, so a mark at
    // 0.5 proves that this value was read.
    runtime::registry::Registry::set("nonProtagonistTint", 0.5);
    struct Case {
        std::string mode;
        std::string music;
        std::string success;
        std::string failure;
        bool catchBar;
        // The mark added first lies below the other.
        std::string_view lower;
    };
    // The chaser's mark lies on top: the player in follow and catch, the rival in escape.
    const std::vector<Case> cases = {
        {"follow", "casual", "MADE IT!", "FELL BEHIND...", false, MarksProgressBar::ANTAGONIST},
        {"escape", "chase", "ESCAPED!", "CAUGHT...", false, MarksProgressBar::PROTAGONIST},
        {"catch", "chase", "CAUGHT 'EM!", "THEY GOT AWAY...", true, MarksProgressBar::ANTAGONIST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // make() takes the class as a template argument, which has to be known at compile time,
        // hence a branch for each mode.
        if (c.mode == "follow") {
            make<HFMatch3FollowGame>(levelText(c.mode, FOLLOW_OPTIONS));
        } else if (c.mode == "escape") {
            make<HFMatch3EscapeGame>(levelText(c.mode, ESCAPE_OPTIONS));
        } else {
            make<HFMatch3CatchGame>(levelText(c.mode, ESCAPE_OPTIONS));
        }
        EXPECT_EQ(game->musicCategory(), c.music);
        EXPECT_EQ(game->successMessage(), c.success);
        EXPECT_EQ(game->failureMessage(), c.failure);
        EXPECT_EQ(game->playdeadDuration(), 10);
        EXPECT_EQ(game->timer(), nullptr);
        EXPECT_EQ(game->statusBar(), nullptr);
        ASSERT_NE(game->trickBar(), nullptr);
        EXPECT_TRUE(game->trickBar()->freezable());

        const auto bar = std::dynamic_pointer_cast<gamegui::ChaseProgressBar>(game->progressBar());
        ASSERT_NE(bar, nullptr);
        // The cast above accepts the catch bar too, as it derives from the chase bar. Comparing
        // the two truth values checks both that catch has it and that the others do not.
        EXPECT_EQ(std::dynamic_pointer_cast<gamegui::CatchProgressBar>(bar) != nullptr, c.catchBar);
        ASSERT_EQ(bar->markCount(), 2u);
        const auto* player = bar->mark(MarksProgressBar::PROTAGONIST);
        const auto* rival = bar->mark(MarksProgressBar::ANTAGONIST);
        ASSERT_TRUE(player != nullptr && rival != nullptr);
        EXPECT_EQ(modules::match3::testing::layerName(player->image), "match3/progressbar/actors/run/zevuv");
        EXPECT_EQ(modules::match3::testing::layerName(rival->image), "match3/progressbar/actors/run/slim");
        // The marks hold the game's own meters, not copies, so moving a meter moves its runner.
        EXPECT_EQ(player->meter, game->progressMeter());
        EXPECT_EQ(rival->meter, game->chaseTimer());
        EXPECT_EQ(rival->image->colorTransform().redMultiplier, 0.5);
        EXPECT_EQ(player->image->colorTransform().redMultiplier, 1);
        const auto& lower = c.lower == MarksProgressBar::PROTAGONIST ? player->image : rival->image;
        const auto& upper = c.lower == MarksProgressBar::PROTAGONIST ? rival->image : player->image;
        // A child with a lower index is drawn earlier and so lies beneath.
        EXPECT_LT(stage->getChildIndex(lower.get()), stage->getChildIndex(upper.get()));
    }
}

TEST_F(HFMatch3ChaseGameTest, TheRunnersStartWhereTheHeadStartsPutThem) {
    make<HFMatch3EscapeGame>(levelText("escape", ESCAPE_OPTIONS));
    // 25 of 125: the player's mark at 20 %, the rival's at 0 %.
    EXPECT_DOUBLE_EQ(game->progressMin(), -0.25 * game->progressMax());
    EXPECT_DOUBLE_EQ(game->standing().player, 20);
    EXPECT_EQ(game->standing().rival, 0);
    // The rival has the whole bar to cover in the level's 90 s, the stretch below zero included:
    // with a maximum of 100 that is 125 / 90, about 1.39 a second.
    EXPECT_DOUBLE_EQ(game->chaseTimer()->autoIncRate(), 1.25 * game->progressMax() / 90);

    make<HFMatch3FollowGame>(levelText("follow", FOLLOW_OPTIONS));
    // Follow needs no stretch below zero, because here the head start belongs to the rival and
    // goes into his reading.
    EXPECT_EQ(game->progressMin(), 0);
    // The rival is 10 % ahead already, his mark still at the start.
    EXPECT_DOUBLE_EQ(game->chaseTimer()->readingAsPercent(), 10);
    EXPECT_EQ(game->standing().rival, 0);
    // He has 90 % left to run in 120 s: with a maximum of 100, 0.75 a second.
    EXPECT_DOUBLE_EQ(game->chaseTimer()->autoIncRate(), 0.9 * game->progressMax() / 120);
}

TEST_F(HFMatch3ChaseGameTest, TheRivalRunsOnlyInPlayFollowAndCatchFromTheDropOn) {
    for (const std::string mode : {"escape", "follow", "catch"}) {
        SCOPED_TRACE(mode);
        if (mode == "escape") {
            make<HFMatch3EscapeGame>(levelText(mode, ESCAPE_OPTIONS));
        } else if (mode == "follow") {
            make<HFMatch3FollowGame>(levelText(mode, FOLLOW_OPTIONS));
        } else {
            make<HFMatch3CatchGame>(levelText(mode, ESCAPE_OPTIONS));
        }
        const auto rival = game->chaseTimer();
        ASSERT_TRUE(rival->isPauseCause(Match3Game::NOT_IN_GAME));
        ASSERT_TRUE(runUntilState(Match3Game::STATE_DROP_TOKENS_ON));
        // Follow and catch let him go as the tokens begin to drop; escape holds him until play
        // itself begins.
        EXPECT_EQ(rival->isPauseCause(Match3Game::NOT_IN_GAME), mode == "escape");
        ASSERT_TRUE(runUntilState(Match3Game::STATE_GAME));
        // isPaused() asks about every cause, so this also rules out a pause other than the one
        // checked above.
        EXPECT_FALSE(rival->isPaused());
        const double before = rival->reading();
        run(1);
        EXPECT_GT(rival->reading(), before);

        // The game's pause holds him, and no time is lost to it.
        game->addPause("test");
        const double held = rival->reading();
        run(5);
        EXPECT_EQ(rival->reading(), held);
        game->removePause("test");
        run(0.5);
        // Half a second of play must gain less than one second's run. Had the 5 s of pause been
        // made up, the gain would be over five times the rate.
        EXPECT_LT(rival->reading() - held, rival->autoIncRate());

        // An abort is neither a win nor a loss, yet it stops the rival too, under a pause cause of
        // its own.
        game->setGameOver(std::string(Match3Game::GAME_OVER_ABORT));
        EXPECT_TRUE(rival->isPauseCause(HFMatch3ChaseGame::GAME_OVER_PAUSE));
        const double stopped = rival->reading();
        run(1);
        EXPECT_EQ(rival->reading(), stopped);
    }
}

TEST_F(HFMatch3ChaseGameTest, FollowIsLostByFallingTooFarBehindAndWonAtTheEnd) {
    make<HFMatch3FollowGame>(levelText("follow", FOLLOW_OPTIONS));
    ASSERT_TRUE(runUntilState(Match3Game::STATE_GAME));
    placePlayer(20);
    // 55 - 20 is exactly the allowed lag of 35, which is not yet a loss but already gives warning
    // level 3.
    placeRival(55);
    EXPECT_FALSE(game->checkLoseConditions());
    EXPECT_EQ(game->statusWarningLevel(), 3);
    // A lead of 35.5 is over the limit. The check just reports this; the frame that follows ends
    // the game.
    placeRival(55.5);
    EXPECT_TRUE(game->checkLoseConditions());
    frame();
    EXPECT_EQ(game->gameOver(), std::optional<std::string>("lose"));

    // Reaching the end wins, whatever the rival does.
    make<HFMatch3FollowGame>(levelText("follow", FOLLOW_OPTIONS));
    ASSERT_TRUE(runUntilState(Match3Game::STATE_GAME));
    // With both at the end the gap is 0, so the rival's arrival does not cost the player the game
    // as it does in catch.
    placeRival(100);
    placePlayer(100);
    frame();
    EXPECT_EQ(game->gameOver(), std::optional<std::string>("win"));
}

TEST_F(HFMatch3ChaseGameTest, EscapeIsLostOnlyOnceTheRivalHasPassed) {
    make<HFMatch3EscapeGame>(levelText("escape", ESCAPE_OPTIONS));
    ASSERT_TRUE(runUntilState(Match3Game::STATE_GAME));
    // A pause of the test's own keeps the rival where he is put. Running on, he would pass the
    // player during the frame and turn the tie into a loss.
    game->chaseTimer()->addPause("held");
    placePlayer(40);
    // Level with the player is not yet caught, though the warning stands at 3; a whole frame at
    // the tie must end nothing.
    placeRival(40);
    EXPECT_FALSE(game->checkLoseConditions());
    EXPECT_EQ(game->statusWarningLevel(), 3);
    frame();
    EXPECT_TRUE(results.empty());
    // Half a percent ahead is enough.
    placeRival(40.5);
    frame();
    EXPECT_EQ(game->gameOver(), std::optional<std::string>("lose"));
}

TEST_F(HFMatch3ChaseGameTest, CatchIsWonByOvertakingAndLostWhenTheRivalArrives) {
    make<HFMatch3CatchGame>(levelText("catch", ESCAPE_OPTIONS));
    ASSERT_TRUE(runUntilState(Match3Game::STATE_GAME));
    // Holds the rival still, so that the tie and the half percent lead are exactly as placed.
    game->chaseTimer()->addPause("held");
    placeRival(50);
    // Drawing level does not win; the player has to be ahead.
    placePlayer(50);
    EXPECT_FALSE(game->checkWinConditions());
    placePlayer(50.5);
    EXPECT_TRUE(game->checkWinConditions());
    frame();
    EXPECT_EQ(game->gameOver(), std::optional<std::string>("win"));

    make<HFMatch3CatchGame>(levelText("catch", ESCAPE_OPTIONS));
    ASSERT_TRUE(runUntilState(Match3Game::STATE_GAME));
    placePlayer(40);
    placeRival(100);
    // The rival's arrival already shows level 4, before the frame turns it into a loss.
    EXPECT_EQ(game->statusWarningLevel(), 4);
    frame();
    EXPECT_EQ(game->gameOver(), std::optional<std::string>("lose"));
}

TEST_F(HFMatch3ChaseGameTest, TheFreezeStopsTheRivalAndPutsHimToSleep) {
    state::HFUnlockables::unlock("tricks/playdead");
    // Five treats are just what the trick costs, as the count of 0 after the press shows.
    state::HFTreatsState::instance()->addTreats(5, state::HFTreatsState::EARNED, true);
    make<HFMatch3EscapeGame>(levelText("escape", ESCAPE_OPTIONS));
    // Waits for a board at rest and not merely for the play state, which can begin with pieces
    // still moving.
    ASSERT_TRUE(runUntil([&] { return atRest(); }));
    const auto bar = std::dynamic_pointer_cast<MarksProgressBar>(game->progressBar());
    const auto button = game->trickBar()->buttonFor(gamegui::TrickBar::TRICK_PLAYDEAD);
    ASSERT_NE(button, nullptr);
    clock->advance(300);
    button->setSelectedByUser(true);
    EXPECT_EQ(game->treats(), 0);
    // The decoration is what shows the rival asleep on his mark; it has to be gone once he runs
    // again.
    EXPECT_NE(bar->mark(MarksProgressBar::ANTAGONIST)->decoration, nullptr);
    const double frozen = game->chaseTimer()->reading();
    // A pause in between does not count towards the 10 s.
    run(4);
    game->addPause("test");
    run(20);
    game->removePause("test");
    // 4 s before the pause and 5 s after it make 9 of the 10, so he is still frozen. The 2 s that
    // follow bring the total to 11, and he runs.
    run(5);
    EXPECT_EQ(game->chaseTimer()->reading(), frozen);
    run(2);
    EXPECT_GT(game->chaseTimer()->reading(), frozen);
    EXPECT_EQ(bar->mark(MarksProgressBar::ANTAGONIST)->decoration, nullptr);
}

TEST_F(HFMatch3ChaseGameTest, LevelsWithoutOptionsOrTimeStillRaceAndNoneEndsAtOnce) {
    const test_support::ScopedRegistry registry;
    // No "chaseOptions", no time, no rival named, and options of the wrong form.
    for (const std::string& extra : {std::string(), std::string(R"("chaseOptions": null, "time": 0)"),
                                     std::string(R"("chaseOptions": [1], "time": -3)")}) {
        for (const std::string mode : {"follow", "escape", "catch"}) {
            SCOPED_TRACE(mode + " " + extra);
            // Written out instead of using levelText(), so that the runners' names and the board
            // size are missing as well.
            const std::string text =
                R"({"mode": ")" + mode + R"(")" + (extra.empty() ? "" : ", " + extra) + "}";
            if (mode == "follow") {
                make<HFMatch3FollowGame>(text);
            } else if (mode == "escape") {
                make<HFMatch3EscapeGame>(text);
            } else {
                make<HFMatch3CatchGame>(text);
            }
            EXPECT_EQ(game->chaseOptions()->maxLagPercent(), 35);
            // The fallback depends on the mode: follow keeps the reader's 10, the other two use
            // 25.
            EXPECT_EQ(game->headStartPercent(), mode == "follow" ? 10 : 25);
            // A time of 0 or -3 counts as no time at all, so the rival gets the mode's own
            // duration. Taken literally, it would leave his speed without a usable value.
            EXPECT_EQ(game->rivalSeconds(), mode == "follow" ? 144 : 120);
            // Nobody set the tint of characters who are not speaking: the rival gets the usual one.
            const auto bar = std::dynamic_pointer_cast<MarksProgressBar>(game->progressBar());
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->mark(MarksProgressBar::ANTAGONIST)->image->colorTransform().redMultiplier, 0.6);
            ASSERT_TRUE(runUntilState(Match3Game::STATE_GAME));
            // Three seconds of play are plenty to expose a game that its fallback values would end
            // in the first frames.
            run(3);
            EXPECT_TRUE(results.empty());
            EXPECT_FALSE(game->gameOver());
            // The rival starts at 0 in escape and at 10 in follow, so a higher reading there means
            // that he has run.
            EXPECT_GT(game->chaseTimer()->readingAsPercent(), mode == "escape" ? 0 : 10);
        }
    }
}

TEST_F(HFMatch3ChaseGameTest, FollowTreatRowsComeWithWonFollowGames) {
    for (int wins = 0; wins < 3; ++wins) {
        storePlay("follow", "win", 60, 100);
    }
    // A win in another mode, which must not add to the follow wins.
    storePlay("escape", "win", 60, 100);
    const auto follow = make<HFMatch3FollowGame>(levelText("follow", FOLLOW_OPTIONS));
    // Three wins give two rows; the next test stores two and gets one.
    EXPECT_EQ(follow->farmTreatRows(), 2);
    ASSERT_TRUE(runUntilState(Match3Game::STATE_GAME));
    const auto& board = game->gameBoard();
    int treats = 0;
    for (int row = 0; row < board->numRows(); ++row) {
        for (int col = 0; col < board->numCols(); ++col) {
            const auto token =
                std::dynamic_pointer_cast<HFMatch3Token>(board->getGridCell(row, col)->piece());
            ASSERT_NE(token, nullptr);
            // The two bottom rows of eight form a checkerboard: columns 0, 2, 4 and 6 in row 6,
            // and 1, 3, 5 and 7 in row 7, which makes the 8 counted below.
            const bool treat = (row == 6 && col % 2 == 0) || (row == 7 && col % 2 == 1);
            EXPECT_EQ(token->payload() == std::optional<std::string>("treat"), treat) << row << "," << col;
            // A treat's token carries one lock, which is why it takes two matches to collect.
            EXPECT_EQ(token->lockCount() == 1, treat) << row << "," << col;
            treats += treat ? 1 : 0;
        }
    }
    EXPECT_EQ(treats, 8);
    // The row count is recorded with the play, because the follow goal prefers earlier plays with
    // as many treat rows.
    EXPECT_EQ(game->autotune()->qualifiers().serialize()["farmTreatRows"], 2);
}

TEST_F(HFMatch3ChaseGameTest, ATreatCountsOnItsSecondMatchAndNotWhenItLeavesUnmatched) {
    for (int wins = 0; wins < 2; ++wins) {
        storePlay("follow", "win", 60, 100);
    }
    const auto follow = make<HFMatch3FollowGame>(levelText("follow", FOLLOW_OPTIONS));
    EXPECT_EQ(follow->farmTreatRows(), 1);
    ASSERT_TRUE(runUntil([&] { return atRest(); }));
    // With a single row the pattern begins in row 7 on the even columns, so columns 2 and 4 hold
    // treats here, whereas with two rows that row has them on the odd ones.
    const auto token =
        std::dynamic_pointer_cast<HFMatch3Token>(game->gameBoard()->getGridCell(7, 2)->piece());
    ASSERT_TRUE(token && token->payload() == std::optional<std::string>("treat"));
    const int before = game->treats();
    // The first match is spent on the lock: the token does not count as matched and keeps its
    // treat.
    token->setMatched(true);
    EXPECT_FALSE(token->matched());
    EXPECT_EQ(token->lockCount(), 0);
    EXPECT_EQ(token->payload(), std::optional<std::string>("treat"));
    // With the lock gone, this match takes and the treat leaves the token at once, but the count
    // has not risen yet.
    token->setMatched(true);
    EXPECT_TRUE(token->matched());
    EXPECT_FALSE(token->payload());
    EXPECT_EQ(game->treats(), before);
    // Credited as the flight lands (a game over lands it at once).
    run(2);
    EXPECT_EQ(game->treats(), before + 1);

    // A treat token taken off the board unmatched loses its treat.
    const auto other =
        std::dynamic_pointer_cast<HFMatch3Token>(game->gameBoard()->getGridCell(7, 4)->piece());
    ASSERT_TRUE(other && other->payload());
    game->gameBoard()->removePiece(other, false);
    EXPECT_FALSE(other->payload());
}

TEST_F(HFMatch3ChaseGameTest, AFirstPlayOfEachModeIsWonByAPlayerWhoTakesTheHintedSwap) {
    for (const std::string mode : {"follow", "escape", "catch"}) {
        SCOPED_TRACE(mode);
        // Each a first play: no record of another mode's play sets the goal.
        shutdownGame();
        // Comes after the shutdown, so that anything the former game may store as it closes is
        // wiped too.
        modules::autotune::Autotune::resetSaveData();
        if (mode == "follow") {
            make<HFMatch3FollowGame>(levelText(mode, FOLLOW_OPTIONS));
        } else if (mode == "escape") {
            make<HFMatch3EscapeGame>(levelText(mode, ESCAPE_OPTIONS));
        } else {
            make<HFMatch3CatchGame>(levelText(mode, ESCAPE_OPTIONS));
        }
        // At most 7200 frames, which is 120 s of play. A swap is tried once in 60 frames, about
        // once a second, and a try that finds the board still moving is skipped, so the player
        // makes no more than 120 swaps.
        for (int i = 0; i < 60 * 120 && !game->gameOver(); ++i) {
            if (i % 60 == 0) {
                playHintedSwap();
            }
            frame();
        }
        // On a failure the message gives both runners' places, the goal and the time played, which
        // tells a narrow loss from a game that ran out of frames.
        EXPECT_EQ(game->gameOver(), std::optional<std::string>("win"))
            << game->standing().player << " / " << game->standing().rival << " goal " << game->progressMax()
            << " after " << game->playActionElapsedTimeMs();
    }
}

} // namespace
} // namespace games
