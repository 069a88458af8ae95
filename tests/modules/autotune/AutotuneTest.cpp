// The difficulty tuner: the play clock and its limits, the stored records, the history queries and
// their label matching, the statistics, withdrawn amounts and the bound on the stored records.
#include "modules/autotune/Autotune.hpp"

#include "core/storage/SaveGame.hpp"
#include "support/TestSupport.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace modules::autotune {
namespace {

using core::storage::SaveGame;
using Json = Autotune::Json;

constexpr double NaN = Autotune::NaN;

class AutotuneTest : public ::testing::Test {
protected:
    void SetUp() override { SaveGame::initialize("KTFreeAND", "1.0.0"); }
    void TearDown() override { SaveGame::shutdown(); }

    void advance(double seconds) { clock->advance(seconds * 1000); }

    // One play of that many seconds whose amounts are all tracked at its end, stored.
    void storePlay(Autotune& tuner, const Json& qualifiers,
                   const std::vector<std::pair<std::string, double>>& amounts, double seconds = 60) {
        tuner.resetTracking();
        tuner.qualifiers().deserialize(qualifiers);
        tuner.startTracking();
        advance(seconds);
        for (const auto& [kind, amount] : amounts) {
            tuner.track(kind, amount);
        }
        tuner.storeTracking();
        advance(1);
    }
    static Json stored(const std::string& context = "Match3Game") {
        return SaveGame::getData("Autotune/" + context, "records", Json::array());
    }
    static Json labels(const char* mode, int difficulty) {
        return Json{{"level", {{"id", std::string("quarry-stone-paw/") + mode}, {"mode", mode}}},
                    {"difficulty", difficulty}};
    }

    test_support::ScopedManualClock clock{100'000};
    test_support::ScratchDataDirectory scratch{"autotune-test"};
};

TEST_F(AutotuneTest, APlayIsStoredAsOneRecordOfItsLabelsTimeAndAmounts) {
    Autotune tuner("Match3Game");
    tuner.qualifiers().add("level", {{"id", "arcade/hunt"}, {"mode", "hunt"}, {"board", {{"tokens", 7}}}});
    tuner.startTracking();
    advance(2);
    tuner.track("score", 5);
    tuner.track("score", 5);
    advance(3);
    tuner.track("score", 20);
    tuner.track("swap");
    tuner.track("played", -1);
    // Ignored amounts: nothing is recorded for them, and they do not move the play's end.
    advance(10);
    for (const double ignored : {0.0, NaN, Autotune::Infinity, -Autotune::Infinity}) {
        tuner.track("token", ignored);
    }
    tuner.storeTracking();
    tuner.qualifiers().add("difficulty", "2");

    const Json records = stored();
    ASSERT_EQ(records.size(), 1u);
    const Json& record = records[0];
    EXPECT_EQ(record["timestamp"], 105'000);
    EXPECT_EQ(record["time"], 5);
    EXPECT_EQ(record["qualifiers"],
              Json({{"level", {{"id", "arcade/hunt"}, {"mode", "hunt"}, {"board", {{"tokens", 7}}}}}}));
    // Only amounts above 0 are kept ("played" summed to -1); the same millisecond's amounts were summed.
    EXPECT_EQ(record["amounts"], Json({{"score", 30}, {"swap", 1}}));
    EXPECT_EQ(
        std::vector<std::string>({"timestamp", "qualifiers", "time", "amounts"}),
        (std::vector<std::string>{record.begin().key(), std::next(record.begin()).key(),
                                  std::next(record.begin(), 2).key(), std::next(record.begin(), 3).key()}));

    // Written through: a reopened store holds it.
    SaveGame::shutdown();
    SaveGame::initialize("KTFreeAND", "1.0.0");
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(AutotuneTest, PausedTimeIsLeftOutAndTheClockEndsAtTheLastAmount) {
    Autotune tuner("Match3Game");
    tuner.startTracking();
    tuner.track("token");
    advance(5);
    tuner.pauseTracking();
    EXPECT_TRUE(tuner.isTrackingPaused());
    advance(20);
    tuner.unpauseTracking();
    advance(5);
    tuner.track("token");
    advance(40);
    EXPECT_FALSE(tuner.isTrackingPaused());
    EXPECT_EQ(tuner.trackedTime(), 10);
    // Every pause taken before storing shortens the time, also one after the last amount; while it
    // lasts there is no time to read.
    tuner.pauseTracking();
    advance(5);
    EXPECT_EQ(tuner.trackedTime(), 0);
    tuner.stopTracking();
    EXPECT_EQ(tuner.trackedTime(), 5);
    tuner.storeTracking();
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0]["time"], 5);

    tuner.resetTracking();
    EXPECT_TRUE(tuner.isTrackingPaused());
    EXPECT_EQ(tuner.trackedTime(), 0);
}

TEST_F(AutotuneTest, PlaysOutsideTheLimitsOrWithTooLongAGapAreNotStored) {
    struct Case {
        const char* name;
        double minTime;
        double maxTime;
        double maxStep;
        bool pausesCount;
        double pause;
        double unpausedGap;
        bool stored;
    };
    // Each play: amounts at its start and after a pause of `pause` seconds and `unpausedGap` seconds
    // of play.
    // clang-format off
    const std::vector<Case> cases = {
        {"within every limit",                5,  600, 60,                 true,  20, 30, true},
        {"gap of 70 s over 60",               0,  600, 60,                 true,  70, 30, false},
        {"gap of 70 s, no step",              0,  600, Autotune::Infinity, true,  70, 30, true},
        {"paused 70 s, pauses left out",      0,  600, 60,                 false, 70, 30, true},
        {"played 61 s, pauses left out",      0,  600, 60,                 false, 70, 61, false},
        {"shorter than the minimum",          31, 600, 60,                 true,  0,  30, false},
        {"longer than the maximum",           0,  29,  60,                 true,  0,  30, false},
    };
    // clang-format on
    for (const Case& play : cases) {
        SCOPED_TRACE(play.name);
        SaveGame::unsetData("", "Autotune");
        Autotune tuner("Match3Game");
        tuner.minTrackingTime = play.minTime;
        tuner.maxTrackingTime = play.maxTime;
        tuner.maxTrackingTimeStep = play.maxStep;
        tuner.pausesCountInTrackingTimeStep = play.pausesCount;
        tuner.startTracking();
        tuner.track("token");
        tuner.pauseTracking();
        advance(play.pause);
        tuner.unpauseTracking();
        advance(play.unpausedGap);
        tuner.track("token");
        tuner.storeTracking();
        EXPECT_EQ(stored().size(), play.stored ? 1u : 0u);
    }

    // With pauses left out, an amount tracked during a pause lies where the pause began.
    SaveGame::unsetData("", "Autotune");
    Autotune paused("Match3Game");
    paused.maxTrackingTimeStep = 60;
    paused.pausesCountInTrackingTimeStep = false;
    paused.startTracking();
    advance(10);
    paused.track("token");
    paused.pauseTracking();
    advance(100);
    paused.track("token");
    paused.unpauseTracking();
    advance(5);
    paused.track("token");
    paused.storeTracking();
    EXPECT_EQ(stored().size(), 1u);

    // A play with nothing tracked has no time.
    Autotune idle("Match3Game");
    SaveGame::unsetData("", "Autotune");
    idle.startTracking();
    advance(60);
    idle.storeTracking();
    EXPECT_TRUE(stored().empty());
}

TEST_F(AutotuneTest, KindKeysReadTheAmountsOfTheirNameAsRatesOrMedians) {
    Autotune tuner("Rates");
    tuner.startTracking();
    tuner.track("swap");
    tuner.track("score", 10);
    advance(1);
    tuner.track("swap", 2);
    advance(1);
    tuner.track("score", 30);
    tuner.track("token", 4);
    advance(1);
    tuner.track("token", 1);
    advance(1);
    tuner.track("token", 9);
    // Keys that say how their name's amounts are read, stored under the name.
    tuner.track("score,rate,swap");
    tuner.track("token,instance,time,med");
    tuner.track("depth,instance,time,max");
    tuner.storeTracking();
    const Json amounts = stored("Rates")[0]["amounts"];
    // Score per swap, each step dividing by the swaps since the step before: 10 / 1 + 30 / 2.
    EXPECT_EQ(amounts.value("score", 0.0), 25);
    EXPECT_EQ(amounts.value("token", 0.0), 4);
    EXPECT_EQ(amounts.value("swap", 0.0), 3);
    EXPECT_FALSE(amounts.contains("depth"));
}

class AutotuneHistoryTest : public AutotuneTest {
protected:
    void SetUp() override {
        AutotuneTest::SetUp();
        // Oldest first: hunt at difficulty 1 and 2 in turn, with extract plays between.
        for (int play = 0; play < 12; ++play) {
            storePlay(tuner, labels(play % 3 == 2 ? "extract" : "hunt", 1 + play % 2),
                      {{"hunt", 1 + play}, {"swap", 10}});
        }
    }
    std::vector<int> loadedHunts() const {
        std::vector<int> amounts;
        for (const Json& record : tuner.history()) {
            amounts.push_back(record["amounts"]["hunt"].get<int>());
        }
        return amounts;
    }

    Autotune tuner{"Match3Game"};
};

TEST_F(AutotuneHistoryTest, HistoryRunsNewestFirstWithinEachSetAndNeverRepeatsARecord) {
    const Json wanted = labels("hunt", 1);
    tuner.loadHistoryForType("hunt", {{"level/mode", "difficulty"}}, 5, &wanted);
    // Hunt plays at difficulty 1 were plays 0, 4, 6, 10 (play 8 was extract).
    EXPECT_EQ(loadedHunts(), (std::vector<int>{11, 7, 5, 1}));

    // A broader set appends what it did not have, newest first, up to its own limit.
    tuner.addToHistory("hunt", {{"level/mode"}}, 3, &wanted);
    EXPECT_EQ(loadedHunts(), (std::vector<int>{11, 7, 5, 1, 10, 8, 4}));
    // Several sets are tried in turn; the first finds nothing new, the second the extract plays at 1.
    tuner.addToHistory("hunt", {{"level/mode", "difficulty"}, {"difficulty"}}, NaN, &wanted);
    EXPECT_EQ(loadedHunts(), (std::vector<int>{11, 7, 5, 1, 10, 8, 4, 9, 3}));
    EXPECT_EQ(tuner.historyLength(), 9u);

    tuner.loadHistoryForType("hunt", {}, 2);
    EXPECT_EQ(loadedHunts(), (std::vector<int>{12, 11}));
    tuner.resetHistory();
    EXPECT_EQ(tuner.historyLength(), 0u);
}

TEST_F(AutotuneHistoryTest, WithoutValuesTheTrackersOwnLabelsAreMatched) {
    tuner.qualifiers().deserialize(labels("extract", 1));
    tuner.loadHistoryForType("hunt", {{"level/mode", "difficulty"}});
    EXPECT_EQ(loadedHunts(), (std::vector<int>{9, 3}));
    // A required kind that no record holds leaves nothing.
    tuner.loadHistoryForType("hunt", {}, NaN, nullptr, {"extract"});
    EXPECT_EQ(tuner.historyLength(), 0u);
    tuner.loadHistoryForType("hunt", {}, NaN, nullptr, {"swap"});
    EXPECT_EQ(tuner.historyLength(), 12u);
}

TEST_F(AutotuneHistoryTest, WithdrawnAmountsNoLongerLoadWhileTheOtherAmountsStill) {
    const Json extract = labels("extract", 1);
    tuner.invalidateHistoryForType("hunt", {"level/mode"}, &extract);
    tuner.loadHistoryForType("hunt");
    EXPECT_EQ(tuner.historyLength(), 8u);
    tuner.loadHistoryForType("swap", {{"level/mode"}}, NaN, &extract);
    EXPECT_EQ(tuner.historyLength(), 4u);
    EXPECT_EQ(tuner.history()[0]["amounts"]["~hunt"], 12);
    EXPECT_FALSE(tuner.history()[0]["amounts"].contains("hunt"));
}

TEST_F(AutotuneHistoryTest, ResetSaveDataDeletesEveryContextsRecords) {
    Autotune other("Other");
    storePlay(other, labels("hunt", 1), {{"hunt", 1}});
    Autotune::resetSaveData();
    EXPECT_FALSE(SaveGame::data().contains("Autotune"));
    // Reading what is left makes nothing anew.
    tuner.loadHistoryForType("hunt");
    EXPECT_EQ(tuner.historyLength(), 0u);
    EXPECT_FALSE(SaveGame::data().contains("Autotune"));
}

TEST(AutotuneQualifiersTest, PathsMatchLooselyAndMissingValuesOnlyMatchEachOther) {
    using Paths = AutotuneQualifiers::Paths;
    const Json stored = {{"level", {{"mode", "hunt"}, {"pressure", true}, {"board", {{"tokens", 7}}}}},
                         {"difficulty", 1},
                         {"goal", 2.5}};
    struct Case {
        Paths paths;
        Json wanted;
        bool matches;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {{"difficulty"},                {{"difficulty", "1"}},                              true},
        {{"difficulty"},                {{"difficulty", " 1 "}},                            true},
        {{"difficulty"},                {{"difficulty", 1.0}},                              true},
        {{"difficulty"},                {{"difficulty", "1x"}},                             false},
        {{"difficulty"},                {{"difficulty", true}},                             true},
        {{"goal"},                      {{"goal", "2.5"}},                                  true},
        {{"level/mode", "difficulty"},  {{"level", {{"mode", "hunt"}}}, {"difficulty", 1}}, true},
        {{"level/mode", "difficulty"},  {{"level", {{"mode", "hunt"}}}, {"difficulty", 2}}, false},
        {{"level//./mode"},             {{"level", {{"mode", "hunt"}}}},                    true},
        {{"level/pressure"},            {{"level", {{"pressure", 1}}}},                     true},
        // Missing values match only missing values (or null), never a number.
        {{"farmTreatRows"},             Json::object(),                                     true},
        {{"farmTreatRows"},             {{"farmTreatRows", nullptr}},                       true},
        {{"farmTreatRows"},             {{"farmTreatRows", 0}},                             false},
        {{"level/mode/deeper"},         Json::object(),                                     true},
        // Objects are equal only to themselves.
        {{"level/board"},               {{"level", {{"board", {{"tokens", 7}}}}}},          false},
        {{},                            {{"anything", 1}},                                  true},
    };
    // clang-format on
    for (const Case& query : cases) {
        EXPECT_EQ(AutotuneQualifiers::objectsMatchQualifiers(query.paths, stored, query.wanted),
                  query.matches)
            << query.wanted.dump();
    }
}

class AutotuneStatisticsTest : public AutotuneTest {
protected:
    // A history of plays with these amounts of "token" and times (and "swap" when given).
    void loadPlays(const std::vector<std::vector<double>>& plays) {
        for (const auto& play : plays) {
            std::vector<std::pair<std::string, double>> amounts{{"token", play[0]}};
            if (play.size() > 2) {
                amounts.emplace_back("swap", play[2]);
            }
            storePlay(tuner, Json::object(), amounts, play[1]);
        }
        tuner.loadHistoryForType("token");
    }

    Autotune tuner{"Match3Game"};
};

TEST_F(AutotuneStatisticsTest, OneRecordGivesItsRateAndAQuarterOfItAsDeviation) {
    loadPlays({{30, 60}});
    EXPECT_DOUBLE_EQ(tuner.getMeanForType("token", "rate"), 0.5);
    EXPECT_DOUBLE_EQ(tuner.getStdDevForType("token", "rate"), 0.125);
    EXPECT_DOUBLE_EQ(tuner.getMeanForType("token"), 30);
    EXPECT_DOUBLE_EQ(tuner.getStdDevForType("token"), 7.5);
    EXPECT_DOUBLE_EQ(tuner.getOrderedValForType("token", "rate", "time", 0.9), 0.5);
}

TEST_F(AutotuneStatisticsTest, TheRateMeanPoolsAmountsOverTimes) {
    loadPlays({{10, 10}, {20, 40}});
    EXPECT_DOUBLE_EQ(tuner.getMeanForType("token", "rate"), 30.0 / 50);
    EXPECT_DOUBLE_EQ(tuner.getMedianForType("token", "rate"), 0.75);
    EXPECT_DOUBLE_EQ(tuner.getMeanForType("token"), 15);
    // Values 20 and 10 (newest first), mean 15: the deviation divides by n - 1 below the limit and by n
    // at it.
    EXPECT_DOUBLE_EQ(tuner.getStdDevForType("token"), std::sqrt(50.0));
    EXPECT_DOUBLE_EQ(tuner.getStdDevForType("token", "instance", NaN, 2), 5);
    EXPECT_DOUBLE_EQ(tuner.getMeanForType("token", "instance", NaN, 1), 20);
}

TEST_F(AutotuneStatisticsTest, OrderedValuesInterpolateBetweenSortedNeighbours) {
    loadPlays({{3, 1}, {1, 1}, {4, 1}, {2, 1}});
    // clang-format off
    const std::vector<std::pair<double, double>> cases = {
        {0.5, 2.5}, {0.7, 3.1}, {1, 4}, {0, 1}, {0.25, 1.75},
        // Beyond 0 to 1 the ends are extended rather than read past.
        {1.5, 5.5}, {-0.5, -0.5},
    };
    // clang-format on
    for (const auto& [fraction, expected] : cases) {
        EXPECT_NEAR(tuner.getOrderedValForType("token", "instance", "time", fraction), expected, 1e-12)
            << fraction;
    }
    EXPECT_NEAR(tuner.getOrderedValForType("token", "instance", "time", 0.5, 2), 3, 1e-12);
    EXPECT_TRUE(std::isnan(tuner.getOrderedValForType("token", "instance", "time", NaN)));
}

TEST_F(AutotuneStatisticsTest, RatesPerMeterPassOverRecordsWithoutTheMeter) {
    loadPlays({{6, 60, 3}, {9, 60}, {8, 60, 2}, {10, 60, 10}});
    // Newest first: 10 / 10, (9 has no swaps), 8 / 2, 6 / 3; a limit of 2 counts only records read.
    EXPECT_DOUBLE_EQ(tuner.getOrderedValForType("token", "rate", "swap", 0.5), 2);
    EXPECT_DOUBLE_EQ(tuner.getOrderedValForType("token", "rate", "swap", 0.5, 2), 2.5);
}

TEST_F(AutotuneStatisticsTest, NoRecordsOrAnUnknownModeGiveTheDefault) {
    EXPECT_EQ(tuner.getMeanForType("token", "rate", 0.2), 0.2);
    EXPECT_EQ(tuner.getOrderedValForType("token", "rate", "time", 0.5, Autotune::Infinity, 0.3), 0.3);
    EXPECT_EQ(tuner.getAdjustedMeanForType("token", "rate", 1, NaN, {}, nullptr, 7), 7);
    loadPlays({{30, 60}});
    EXPECT_EQ(tuner.getMeanForType("token", "average", -1), -1);
    EXPECT_EQ(tuner.getStdDevForType("token", "average", -1), -1);
    EXPECT_EQ(tuner.getOrderedValForType("token", "average", "time", 0.5, 9, -1), -1);
    EXPECT_EQ(tuner.getMeanForType("hunt", "instance", -1), -1);
}

TEST_F(AutotuneStatisticsTest, TheAdjustedMeanLoadsItsOwnHistory) {
    storePlay(tuner, labels("hunt", 1), {{"token", 30}}, 60);
    storePlay(tuner, labels("hunt", 2), {{"token", 90}}, 60);
    const Json wanted = labels("hunt", 2);
    EXPECT_DOUBLE_EQ(tuner.getAdjustedMeanForType("token", "rate", 2, NaN, {{"difficulty"}}, &wanted),
                     1.5 + 2 * 0.375);
    EXPECT_EQ(tuner.historyLength(), 1u);
}

TEST_F(AutotuneTest, TheStoreKeepsTheNewestRecordsOfEachGroupOfLikeRecords) {
    Autotune tuner("Match3Game");
    const std::size_t kept = AutotuneRecords::RECORDS_KEPT_PER_GROUP;
    // One label set played far more often than any query reads, another a few times, and plays of the
    // first labels that hold other kinds of amount.
    for (std::size_t play = 1; play <= kept + 20; ++play) {
        const auto hunted = static_cast<double>(play);
        storePlay(tuner, labels("hunt", 1), {{"hunt", hunted}, {"swap", 1}});
        if (play % 10 == 0) {
            storePlay(tuner, labels("hunt", 2), {{"hunt", hunted}, {"swap", 1}});
            storePlay(tuner, labels("hunt", 1), {{"hunt", hunted}});
        }
    }
    const Json records = stored();
    ASSERT_EQ(records.size(), kept + 8 + 8);
    std::vector<double> huntOne;
    double lastTimestamp = -1;
    for (const Json& record : records) {
        EXPECT_GT(record["timestamp"].get<double>(), lastTimestamp);
        lastTimestamp = record["timestamp"].get<double>();
        if (record["qualifiers"]["difficulty"] == 1 && record["amounts"].contains("swap")) {
            huntOne.push_back(record["amounts"]["hunt"].get<double>());
        }
    }
    ASSERT_EQ(huntOne.size(), kept);
    EXPECT_EQ(huntOne.front(), 21);
    EXPECT_EQ(huntOne.back(), static_cast<double>(kept + 20));

    // What the game asks for is the same as from the whole list.
    const Json wanted = labels("hunt", 1);
    tuner.loadHistoryForType("hunt", {{"level/mode", "difficulty"}}, 6, &wanted, {"swap"});
    ASSERT_EQ(tuner.historyLength(), 6u);
    EXPECT_EQ(tuner.history()[5]["amounts"]["hunt"], static_cast<double>(kept + 15));
}

TEST(AutotuneRecordsTest, BoundingKeepsOrderAndDropsOnlyTheOldestOfAGroup) {
    Json records = Json::array();
    const auto record = [](int id, const char* mode, Json amounts) {
        return Json{{"timestamp", id},
                    {"qualifiers", {{"mode", mode}}},
                    {"time", 1},
                    {"amounts", std::move(amounts)}};
    };
    records.push_back(record(0, "hunt", {{"hunt", 1}, {"swap", 1}}));
    records.push_back(record(1, "dig", {{"dig", 1}}));
    records.push_back(record(2, "hunt", {{"swap", 1}, {"hunt", 1}}));
    records.push_back(record(3, "hunt", {{"hunt", 1}}));
    records.push_back("not a record");
    records.push_back(record(5, "hunt", {{"hunt", 2}, {"swap", 3}}));
    AutotuneRecords::bound(records, 2);
    std::vector<Json> ids;
    for (const Json& kept : records) {
        ids.push_back(kept.is_object() ? kept["timestamp"] : kept);
    }
    EXPECT_EQ(ids, (std::vector<Json>{1, 2, 3, "not a record", 5}));
    // A list within the bound is left alone.
    Json small = Json::array({record(0, "hunt", {}), record(1, "hunt", {})});
    AutotuneRecords::bound(small, 2);
    EXPECT_EQ(small.size(), 2u);
}

} // namespace
} // namespace modules::autotune
