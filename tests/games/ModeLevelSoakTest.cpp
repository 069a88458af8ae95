// The short soak of the reveal, fight and search levels: level_play's greedy bot at the default pace
// wins a few of them on a few seeds, and a seed plays the same game twice. The long form is
// scripts/soak-levels over every level and ten seeds.
#include "support/ProgramRun.hpp"
#include "support/TestSupport.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class ModeLevelSoakTest : public ::testing::Test {
protected:
    static test_support::ProgramRun play(const std::vector<std::string>& level, int seed) {
        std::vector<std::string> arguments = {tool.string()};
        arguments.insert(arguments.end(), level.begin(), level.end());
        arguments.insert(arguments.end(), {"--seed", std::to_string(seed), "--bot", "greedy", "--json"});
        return test_support::runProgram(arguments);
    }
    static Json resultOf(const test_support::ProgramRun& run) {
        EXPECT_EQ(run.status, 0) << run.errors;
        const Json line = Json::parse(run.output, nullptr, false);
        return line.is_object() ? line : Json::object();
    }

    inline static const fs::path tool = test_support::builtProgram("tools/level_play/level_play");
};

TEST_F(ModeLevelSoakTest, TheGreedyBotWinsRevealFightAndSearchLevels) {
    const std::string searchFixture =
        (fs::path(SNOUTWICK_TEST_DIR) / "games/fixtures/levels/match3/search-plain-board.match3level").string();
    const std::vector<std::vector<std::string>> levels = {
        {"--level", "arcade/reveal"},
        {"--level", "quarry-stone-paw/the-big-picture"},
        {"--level", "arcade/fight"},
        {"--level", "quarry-stone-paw/showdown"},
        {"--level-file", searchFixture},
    };
    for (const auto& level : levels) {
        for (const int seed : {1, 2}) {
            SCOPED_TRACE(level[1] + " seed " + std::to_string(seed));
            const Json line = resultOf(play(level, seed));
            EXPECT_EQ(line.value("result", ""), "win");
            EXPECT_GT(line.value("moves", 0), 0);
        }
    }
}

TEST_F(ModeLevelSoakTest, ASeedPlaysTheSameFightTwice) {
    const auto first = play({"--level", "quarry-stone-paw/a-dirty-job"}, 4);
    const auto again = play({"--level", "quarry-stone-paw/a-dirty-job"}, 4);
    EXPECT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(first.output, again.output);
}

} // namespace
