// The adaptive goal from stored plays: the first play of every mode, goals after several plays with
// their steps up the difficulties and clamps, the modes' ways of finding records, the goal kept for a
// retry and computed again after a win or a gap, the limits the meters can show, and the limits
// within which plays are recorded.
#include "games/HFMatch3AdaptiveGoal.hpp"

#include "core/storage/SaveGame.hpp"
#include "gameoptions/HFMatch3LevelDef.hpp"
#include "modules/match3/Match3TestSupport.hpp"
#include "support/TestSupport.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace games {
namespace {

using core::storage::SaveGame;
using modules::autotune::Autotune;
using Json = HFMatch3AdaptiveGoal::Json;

constexpr double MINUTE_MS = 60'000;

// A stored play of a mode at a difficulty: its amounts over its time, with more labels where given.
Json play(const std::string& mode, const std::string& difficulty, Json amounts, double seconds = 100,
          Json labels = Json::object()) {
    const bool pressure = mode == "fight" || mode == "escape" || mode == "catch";
    Json qualifiers = {
        {"level",
         {{"id", "arcade/" + mode}, {"mode", mode}, {"board", {{"tokens", 7}}}, {"pressure", pressure}}},
        {"difficulty", difficulty},
        {"gameOver", "lose"}};
    qualifiers.update(labels);
    amounts["played"] = 1;
    return Json{{"timestamp", 1}, {"qualifiers", qualifiers}, {"time", seconds}, {"amounts", amounts}};
}

class HFMatch3AdaptiveGoalTest : public ::testing::Test {
protected:
    void SetUp() override { SaveGame::initialize("KTFreeAND", "1.0.0"); }
    void TearDown() override { SaveGame::shutdown(); }

    // Stored as if played before, oldest first.
    static void store(const std::vector<Json>& records) {
        Json list = SaveGame::getData("Autotune/Match3Game", "records", Json::array());
        for (const Json& record : records) {
            list.push_back(record);
        }
        SaveGame::setData("Autotune/Match3Game", "records", list, true);
    }

    // A game of the level as the game builds one: its tracker labelled with the level and limited by
    // the mode's rules, its goal fixed.
    struct Game {
        gameoptions::HFMatch3LevelDefPtr level;
        std::unique_ptr<Autotune> tracker;
        std::unique_ptr<HFMatch3AdaptiveGoal> goal;
    };
    static Game gameOf(const std::string& levelId, const Json& labels = Json::object()) {
        Game game;
        game.level = runtime::memory::create<gameoptions::HFMatch3LevelDef>(levelId);
        game.tracker = std::make_unique<Autotune>("Match3Game");
        game.tracker->qualifiers().add("level", game.level->autotuneQualifiers());
        for (const auto& [name, value] : labels.items()) {
            game.tracker->qualifiers().add(name, value);
        }
        game.goal = std::make_unique<HFMatch3AdaptiveGoal>(HFMatch3GoalRules::forLevel(*game.level));
        game.goal->rules().applyTrackingLimits(*game.tracker);
        game.tracker->startTracking();
        game.goal->setDifficulty(*game.tracker, levelId);
        return game;
    }
    static Game newLevel(const std::string& document, const Json& labels = Json::object()) {
        return gameOf(modules::match3::testing::registerLevel(document), labels);
    }
    static std::string withMode(const std::string& mode, const std::string& more = "") {
        return R"({"mode": ")" + mode + "\"" + more + "}";
    }
    static Json label(const Game& game, const char* name) {
        return game.tracker->qualifiers().object().value(name, Json());
    }

    test_support::ScopedManualClock clock{100'000};
    test_support::ScratchDataDirectory scratch{"adaptive-goal-test"};
};

TEST_F(HFMatch3AdaptiveGoalTest, AFirstPlayOfEachModeGetsItsBaseCase) {
    struct Case {
        const char* mode;
        int amount;
        double meter;
        double rateRaw;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"matching", 107,  300, 107.0 / 300},
        {"hunt",     9,    65,  9.0 / 65},
        {"extract",  4,    65,  4.0 / 65},
        {"search",   10,   300, 10.0 / 300},
        {"collect",  20,   45,  20.0 / 45},
        {"reveal",   280,  55,  280.0 / 50},
        {"dig",      40,   300, 40.0 / 300},
        {"fight",    39,   300, 79.0 / 300},
        {"follow",   47,   300, 53.0 / 300},
        {"escape",   101,  300, 107.0 / 300},
        {"catch",    1785, 300, 1879.0 / 300},
        {"",         107,  300, 107.0 / 300},
    };
    // clang-format on
    for (const Case& mode : cases) {
        SCOPED_TRACE(mode.mode);
        // A level's own limit does not reach a play without records.
        const Game game = newLevel(withMode(mode.mode, R"(, "time": 90, "swapLimit": 30)"));
        const HFMatch3AdaptiveGoal& goal = *game.goal;
        EXPECT_FALSE(goal.fromCache());
        EXPECT_EQ(goal.goalDifficulty(), "1");
        EXPECT_EQ(goal.goalAmount(), mode.amount);
        EXPECT_EQ(goal.goalMeterAmount(), mode.meter);
        EXPECT_DOUBLE_EQ(goal.goalRateRaw(), mode.rateRaw);
        EXPECT_EQ(goal.numFillTokens(), 5);
        EXPECT_EQ(label(game, "difficulty"), "1");
        EXPECT_TRUE(label(game, "goalAmountMinimum").is_null());
    }
    const Game dig = newLevel(withMode("dig"));
    EXPECT_EQ(dig.goal->settings(), Json({{"numFillTokens", 5}, {"diggerHoldRow", 3}, {"diggerColDiff", 0}}));
}

// The examples the goal is specified by, from records of the mode.
TEST_F(HFMatch3AdaptiveGoalTest, RecordsGiveTheRateThatSetsTheGoal) {
    struct Case {
        const char* name;
        std::string document;
        std::vector<Json> records;
        const char* difficulty;
        int amount;
        double meter;
        double rateRaw;
        const char* clampLabel;
    };
    auto hunt = [](const char* difficulty, double found) {
        return play("hunt", difficulty, {{"hunt", found}, {"swap", 100}});
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"hunt: three rates, no level limit", withMode("hunt"),
         {hunt("1", 12), hunt("1", 20), hunt("1", 30)}, "1", 9, 40, 0.23, nullptr},
        {"hunt: fast at 1, no records at 2", withMode("hunt"),
         {hunt("1", 30), hunt("1", 30)}, "2", 10, 40, 0.3 * 0.91, nullptr},
        {"hunt: still fast at the last difficulty", withMode("hunt"),
         {hunt("1", 40), hunt("2", 40), hunt("3", 40), hunt("4", 40), hunt("5", 40)}, "5", 12, 30, 0.4, "goalAmountMaximum"},
        {"extract: one slow record", withMode("extract"),
         {play("extract", "1", {{"extract", 8}, {"swap", 100}})}, "1", 5, 65, 0.08, "goalAmountMinimum"},
        {"fight: two records, whatever the level's time", withMode("fight", R"(, "time": 60)"),
         {play("fight", "1", {{"token", 96}}, 120), play("fight", "1", {{"token", 120}}, 120)}, "1", 56, 120, 0.94, nullptr},
        {"matching: a level's time", withMode("matching", R"(, "time": 90)"),
         {play("matching", "1", {{"token", 75}})}, "1", 67, 90, 0.75, nullptr},
        // A single record gives its own rate, whatever the failure rate.
        {"catch: one record", withMode("catch"),
         {play("catch", "1", {{"score", 1000}})}, "1", 1140, 120, 10, nullptr},
    };
    // clang-format on
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        SaveGame::unsetData("", "Autotune");
        store(example.records);
        const Game game = newLevel(example.document);
        EXPECT_EQ(game.goal->goalDifficulty(), example.difficulty);
        EXPECT_EQ(game.goal->goalAmount(), example.amount);
        EXPECT_DOUBLE_EQ(game.goal->goalMeterAmount(), example.meter);
        EXPECT_DOUBLE_EQ(game.goal->goalRateRaw(), example.rateRaw);
        EXPECT_EQ(label(game, "difficulty"), example.difficulty);
        for (const char* clamp : {"goalAmountMinimum", "goalAmountMaximum"}) {
            const bool clamped = example.clampLabel != nullptr && std::string(clamp) == example.clampLabel;
            EXPECT_EQ(label(game, clamp), clamped ? Json(1) : Json()) << clamp;
        }
    }
}

TEST_F(HFMatch3AdaptiveGoalTest, AfterSeveralPlaysTheNewestFiveSetTheGoalAndFastPlayersClimb) {
    const std::string level = modules::match3::testing::registerLevel(withMode("matching"));
    // Six plays at 120 s: the oldest, much the fastest, is one too many to count.
    std::vector<Json> records{play("matching", "1", {{"token", 150}}, 100)};
    for (const double tokens : {90, 50, 80, 60, 70}) {
        records.push_back(play("matching", "1", {{"token", tokens}}, 100));
    }
    store(records);
    const Game several = gameOf(level);
    EXPECT_EQ(several.goal->goalDifficulty(), "1");
    EXPECT_DOUBLE_EQ(several.goal->goalRateRaw(), 0.7);
    EXPECT_EQ(several.goal->goalAmount(), 84);
    EXPECT_EQ(several.goal->goalMeterAmount(), 120);
    EXPECT_EQ(several.goal->numFillTokens(), 5);

    // Faster than 1.7 tokens a second: the next difficulty, at 0.85 of the rate while it has no
    // records, and from its own records once it has them; the last difficulty takes any rate.
    SaveGame::unsetData("", "Autotune");
    store({play("matching", "1", {{"token", 200}})});
    const Game stepped = newLevel(withMode("matching"));
    EXPECT_EQ(stepped.goal->goalDifficulty(), "2");
    EXPECT_EQ(stepped.goal->numFillTokens(), 6);
    EXPECT_DOUBLE_EQ(stepped.goal->goalRateRaw(), 1.7);
    EXPECT_EQ(stepped.goal->goalAmount(), 204);
    store({play("matching", "2", {{"token", 300}}), play("matching", "3", {{"token", 250}})});
    const Game top = newLevel(withMode("matching"));
    EXPECT_EQ(top.goal->goalDifficulty(), "3");
    EXPECT_EQ(top.goal->numFillTokens(), 7);
    EXPECT_EQ(top.goal->goalAmount(), 300);
}

TEST_F(HFMatch3AdaptiveGoalTest, EachModeFindsItsRecordsItsOwnWay) {
    // Records only at another difficulty: the default modes start afresh...
    store({play("matching", "2", {{"token", 100}}), play("follow", "2", {{"tokenDirect", 50}})});
    EXPECT_EQ(newLevel(withMode("matching")).goal->goalAmount(), 107);
    // ...while the follow mode reads its own at any difficulty: 144 s at 0.5, less a tenth.
    const Game follow = newLevel(withMode("follow"));
    EXPECT_EQ(follow.goal->goalDifficulty(), "1");
    EXPECT_EQ(follow.goal->goalAmount(), 64);
    EXPECT_EQ(follow.goal->goalMeterAmount(), 144);

    // The follow mode prefers plays with as many treat rows as this one, then fewer.
    store({play("follow", "1", {{"tokenDirect", 30}}, 100, {{"farmTreatRows", 1}}),
           play("follow", "1", {{"tokenDirect", 60}}, 100, {{"farmTreatRows", 0}})});
    EXPECT_EQ(newLevel(withMode("follow"), {{"farmTreatRows", 2}}).goal->goalAmount(), 38);
    EXPECT_EQ(newLevel(withMode("follow"), {{"farmTreatRows", 0}}).goal->goalAmount(), 77);

    // Plays under pressure stand in for each other, and any mode's when there are none.
    SaveGame::unsetData("", "Autotune");
    store({play("matching", "1", {{"token", 40}}), play("catch", "1", {{"token", 50}, {"score", 5000}})});
    const Game escape = newLevel(withMode("escape"));
    EXPECT_DOUBLE_EQ(escape.goal->goalRateRaw(), 0.5);
    EXPECT_EQ(escape.goal->goalAmount(), 57);
    SaveGame::unsetData("", "Autotune");
    store({play("matching", "1", {{"token", 40}})});
    EXPECT_DOUBLE_EQ(newLevel(withMode("fight")).goal->goalRateRaw(), 0.4);
    // A mode whose records lack its goal type starts afresh.
    EXPECT_EQ(newLevel(withMode("hunt")).goal->goalAmount(), 9);
}

TEST_F(HFMatch3AdaptiveGoalTest, ARetryKeepsTheGoalUntilAWinOrTwelveMinutes) {
    const std::string level = modules::match3::testing::registerLevel(withMode("matching"));
    const Game first = gameOf(level);
    EXPECT_EQ(first.goal->goalAmount(), 107);
    // The lost play is recorded; the retry within 12 minutes still faces the same goal.
    store({play("matching", "1", {{"token", 100}})});
    first.goal->gameOver("lose");
    clock->advance(12 * MINUTE_MS - 1);
    const Game retry = gameOf(level);
    EXPECT_TRUE(retry.goal->fromCache());
    EXPECT_EQ(retry.goal->goal().amount, 107);
    EXPECT_EQ(retry.goal->goalMeterAmount(), 300);
    EXPECT_EQ(retry.goal->goalDifficulty(), "1");
    EXPECT_EQ(retry.goal->numFillTokens(), 5);
    EXPECT_EQ(label(retry, "difficulty"), "1");
    retry.goal->gameOver("abort");

    // After the gap the records set it, the last play included.
    clock->advance(1);
    const Game later = gameOf(level);
    EXPECT_FALSE(later.goal->fromCache());
    EXPECT_EQ(later.goal->goalAmount(), 120);
    EXPECT_EQ(later.goal->goalMeterAmount(), 120);

    // A win drops the goal at once; other levels keep theirs.
    const std::string other = modules::match3::testing::registerLevel(withMode("matching"));
    gameOf(other);
    store({play("matching", "1", {{"token", 150}})});
    later.goal->gameOver("win");
    EXPECT_EQ(gameOf(level).goal->goalAmount(), 150);
    EXPECT_TRUE(gameOf(other).goal->fromCache());
}

TEST_F(HFMatch3AdaptiveGoalTest, ARevealLevelKeepsItsGoalForTheWholeRunUntilWon) {
    const std::string level = modules::match3::testing::registerLevel(withMode("reveal"));
    const Game first = gameOf(level);
    store({play("reveal", "1", {{"reveal", 280}, {"swap", 45}})});
    clock->advance(24 * 60 * MINUTE_MS);
    const Game next = gameOf(level);
    EXPECT_TRUE(next.goal->fromCache());
    EXPECT_EQ(next.goal->goalMeterAmount(), 55);
    next.goal->gameOver("win");
    const Game afterWin = gameOf(level);
    EXPECT_FALSE(afterWin.goal->fromCache());
    // The whole board at 280 / 45 a swap would take 45 swaps; held at its maximum amount, the meter
    // rounds down, so the tenth added comes off again.
    EXPECT_EQ(afterWin.goal->goalAmount(), 280);
    EXPECT_EQ(afterWin.goal->goalMeterAmount(), 45);
}

// Moves show on a three-place counter, and a time limit beyond the longest recorded play would keep
// a slow player's plays out of the records.
TEST_F(HFMatch3AdaptiveGoalTest, LimitsStayWithinWhatTheMetersShow) {
    struct Case {
        const char* name;
        std::string document;
        Json record;
        int amount;
        double meter;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"a level's move limit", withMode("extract", R"(, "swapLimit": 5000)"),
         play("extract", "1", {{"extract", 8}, {"swap", 100}}), 79, 995},
        {"the moves a slow rate needs", withMode("extract"),
         play("extract", "1", {{"extract", 1}, {"swap", 900}}), 5, 995},
        {"a level's time", withMode("matching", R"(, "time": 5000)"),
         play("matching", "1", {{"token", 50}}), 300, 600},
        {"the time a slow rate needs", withMode("matching"),
         play("matching", "1", {{"token", 5}}, 590), 60, 600},
        {"a chase within its shorter plays", withMode("follow"),
         play("follow", "1", {{"tokenDirect", 1}}, 290), 27, 300},
    };
    // clang-format on
    for (const Case& limit : cases) {
        SCOPED_TRACE(limit.name);
        SaveGame::unsetData("", "Autotune");
        store({limit.record});
        const Game game = newLevel(limit.document);
        EXPECT_EQ(game.goal->goalAmount(), limit.amount);
        EXPECT_EQ(game.goal->goalMeterAmount(), limit.meter);
    }
}

TEST_F(HFMatch3AdaptiveGoalTest, PlaysAreRecordedWithinTheModesLimitsAndScenesDoNotVoidThem) {
    struct Case {
        const char* mode;
        double minTime;
        double maxTime;
        double maxStep;
    };
    constexpr double none = HFMatch3GoalRules::Infinity;
    // clang-format off
    const std::vector<Case> cases = {
        {"matching", 5, 600,  60},
        {"search",   5, 600,  60},
        {"fight",    5, 600,  30},
        {"dig",      5, 600,  90},
        {"follow",   5, 300,  30},
        {"escape",   5, 300,  30},
        {"catch",    5, 300,  30},
        {"hunt",     0, none, none},
        {"extract",  0, none, none},
        {"collect",  0, none, none},
        {"reveal",   0, none, none},
    };
    // clang-format on
    for (const Case& mode : cases) {
        SCOPED_TRACE(mode.mode);
        const Game game = newLevel(withMode(mode.mode));
        EXPECT_EQ(game.tracker->minTrackingTime, mode.minTime);
        EXPECT_EQ(game.tracker->maxTrackingTime, mode.maxTime);
        EXPECT_EQ(game.tracker->maxTrackingTimeStep, mode.maxStep);
    }

    // A start scene of 70 s pauses the tracker, and the play that follows is recorded...
    SaveGame::unsetData("", "Autotune");
    const Game scene = newLevel(withMode("matching"));
    scene.tracker->track("played");
    scene.tracker->pauseTracking();
    clock->advance(70'000);
    scene.tracker->unpauseTracking();
    clock->advance(10'000);
    scene.tracker->track("swap");
    scene.tracker->track("token", 3);
    scene.tracker->storeTracking();
    EXPECT_EQ(SaveGame::getData("Autotune/Match3Game", "records", Json::array()).size(), 1u);
    // ...while 70 s of play without a match leaves none.
    const Game idle = newLevel(withMode("matching"));
    idle.tracker->track("played");
    clock->advance(70'000);
    idle.tracker->track("swap");
    idle.tracker->storeTracking();
    EXPECT_EQ(SaveGame::getData("Autotune/Match3Game", "records", Json::array()).size(), 1u);
}

TEST_F(HFMatch3AdaptiveGoalTest, PlaysOfTheModeAreCountedByResultAndDifficulty) {
    store({play("matching", "1", {}, 100, {{"gameOver", "win"}}),
           play("matching", "2", {}, 100, {{"gameOver", "win"}}),
           play("matching", "2", {}, 100, {{"gameOver", "lose"}}),
           play("hunt", "2", {}, 100, {{"gameOver", "win"}})});
    const Game game = newLevel(withMode("matching"));
    game.tracker->loadHistoryForType("played");
    ASSERT_EQ(game.tracker->historyLength(), 4u);
    EXPECT_EQ(HFMatch3AdaptiveGoal::getNumTimesModeGameOver(*game.tracker, "win"), 2);
    EXPECT_EQ(HFMatch3AdaptiveGoal::getNumTimesModeGameOver(*game.tracker, "abort"), 0);
    EXPECT_EQ(HFMatch3AdaptiveGoal::getNumTimesModeDifficulty(*game.tracker, "2"), 2);
    // Counting leaves the game's own history as it was.
    EXPECT_EQ(game.tracker->historyLength(), 4u);
}

} // namespace
} // namespace games
