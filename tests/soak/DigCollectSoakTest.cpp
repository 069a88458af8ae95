// The short soak of the dig and collect modes: level_play's greedy bot at the default pace wins their
// arcade levels and a story level of each, and a seed played again gives the same line. The long form,
// every level of the modes over ten seeds, is scripts/soak-levels.
#include "support/ProgramRun.hpp"
#include "support/TestSupport.hpp"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::json;

const std::filesystem::path& levelPlay() {
    static const std::filesystem::path tool = test_support::builtProgram("tools/level_play/level_play");
    return tool;
}

test_support::ProgramRun play(const std::string& level, int seed) {
    return test_support::runProgram(
        {levelPlay().string(), "--level", level, "--seed", std::to_string(seed), "--bot", "greedy", "--json"});
}

void expectWon(const std::string& level, const std::string& mode, int seed) {
    SCOPED_TRACE(level + " seed " + std::to_string(seed));
    const auto run = play(level, seed);
    ASSERT_EQ(run.status, 0) << run.errors;
    const Json line = Json::parse(run.output, nullptr, false);
    ASSERT_TRUE(line.is_object()) << run.output;
    EXPECT_EQ(line["mode"], mode);
    EXPECT_EQ(line["result"], "win") << run.output;
}

TEST(DigCollectSoakTest, TheBotDigsToTheGoal) {
    expectWon("arcade/dig", "dig", 1);
}

TEST(DigCollectSoakTest, TheBotCollectsTheGoal) {
    for (const int seed : {1, 2}) {
        expectWon("arcade/collect", "collect", seed);
    }
    expectWon("quarry-stone-paw/saving-supper", "collect", 3);
}

TEST(DigCollectSoakTest, ASeedPlayedAgainGivesTheSameLine) {
    const auto first = play("quarry-stone-paw/gem-of-an-idea", 4);
    const auto again = play("quarry-stone-paw/gem-of-an-idea", 4);
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(first.output, again.output);
}

} // namespace
