// Whole plays through level_play: the greedy bot at its default pace against the matching level, and
// plays in a row on one save folder, each goal set from the records of the plays before it.
#include "support/ProgramRun.hpp"
#include "support/TestSupport.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::json;
using Arguments = std::vector<std::string>;

const std::filesystem::path& tool() {
    static const std::filesystem::path path = test_support::builtProgram("tools/level_play/level_play");
    return path;
}

Json playLine(Arguments arguments) {
    arguments.insert(arguments.begin(), tool().string());
    arguments.emplace_back("--json");
    const test_support::ProgramRun run = test_support::runProgram(arguments);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "") << "the matching mode has a game of its own";
    return Json::parse(run.output, nullptr, false);
}

TEST(HFMatch3GamePlays, TheGreedyBotAtItsDefaultPaceWinsTheMatchingLevelMostOfTheTime) {
    int wins = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        const Json line = playLine({"--level", "arcade/matching", "--seed", std::to_string(seed)});
        ASSERT_TRUE(line.is_object()) << seed;
        EXPECT_EQ(line["goal"]["difficulty"], "1");
        EXPECT_EQ(line["goal"]["amount"], 107);
        wins += line["result"] == "win" ? 1 : 0;
    }
    EXPECT_GE(wins, 8);
}

// The goal of a matching play from the records stored before it (oldest first): the rate of the
// newest records at a difficulty read at its median, a step up the difficulties while it is above the
// mode's maximum, the rate lowered on entering a difficulty without records, the amount over the
// level's 120 s held at the minimum of 60 tokens, and the meter rounded to whole seconds.
struct Goal {
    std::string difficulty;
    int amount;
    double meterAmount;
};

Goal matchingGoal(const std::vector<Json>& records) {
    const auto next = [](const std::string& difficulty) -> std::optional<std::string> {
        if (difficulty == "1") {
            return "2";
        }
        if (difficulty == "2") {
            return "3";
        }
        return std::nullopt;
    };
    std::string difficulty = "1";
    std::optional<double> rate;
    int direction = 0;
    for (;;) {
        std::vector<double> rates;
        for (auto record = records.rbegin(); record != records.rend() && rates.size() < 5; ++record) {
            const Json& qualifiers = (*record)["qualifiers"];
            if (qualifiers["level"]["mode"] == "matching" && qualifiers["difficulty"] == difficulty &&
                (*record)["amounts"].contains("token")) {
                rates.push_back((*record)["amounts"]["token"].get<double>() /
                                (*record)["time"].get<double>());
            }
        }
        if (rates.empty()) {
            if (!rate) {
                return {"1", 107, 300};
            }
            *rate *= 0.85;
            ++direction;
            break;
        }
        std::sort(rates.begin(), rates.end());
        if (rates.size() == 1) {
            rate = rates[0];
        } else {
            const double m = static_cast<double>(rates.size() - 1);
            const std::size_t lo = std::min(rates.size() - 2, static_cast<std::size_t>(std::floor(m * 0.5)));
            rate = rates[lo] + (0.5 * m - static_cast<double>(lo)) * (rates[lo + 1] - rates[lo]);
        }
        if (*rate > 1.7 && next(difficulty)) {
            difficulty = *next(difficulty);
            continue;
        }
        break;
    }
    double meter = 120;
    double amount = std::floor(meter * *rate);
    if (amount < 60) {
        amount = 60;
        meter = amount / *rate;
        ++direction;
    }
    meter = direction > 0 ? std::ceil(meter) : std::floor(meter + 0.5);
    return {difficulty, static_cast<int>(amount), std::min(meter, 600.0)};
}

TEST(HFMatch3GamePlays, PlaysInARowOnOneSaveFolderSetEachGoalFromTheRecordsBeforeIt) {
    const test_support::ScratchDirectory saves("hf-match3-plays");
    std::vector<Json> records;
    std::vector<Goal> goals;
    for (int play = 1; play <= 5; ++play) {
        SCOPED_TRACE(play);
        const Json line = playLine({"--level", "arcade/matching", "--seed", std::to_string(play),
                                    "--save-dir", saves.path().string()});
        ASSERT_TRUE(line.is_object());
        const Goal expected = matchingGoal(records);
        EXPECT_EQ(line["goal"]["difficulty"], expected.difficulty);
        EXPECT_EQ(line["goal"]["amount"], expected.amount);
        EXPECT_DOUBLE_EQ(line["goal"]["meterAmount"].get<double>(), expected.meterAmount);
        goals.push_back(expected);
        if (line["record"].is_object()) {
            EXPECT_EQ(line["record"]["qualifiers"]["difficulty"], expected.difficulty);
            EXPECT_EQ(line["record"]["qualifiers"]["gameOver"], line["result"]);
            records.push_back(line["record"]);
        }
    }
    EXPECT_EQ(goals.front().amount, 107);
    EXPECT_GE(records.size(), 2U);
    EXPECT_TRUE(std::any_of(goals.begin() + 1, goals.end(), [&](const Goal& goal) {
        return goal.amount != goals.front().amount || goal.difficulty != goals.front().difficulty;
    }));
}

} // namespace
