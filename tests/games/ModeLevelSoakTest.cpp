// The short soak of the reveal, fight and search levels: level_play's greedy bot at the default pace
// wins a few of them on a few seeds, and a seed plays the same game twice. The long form is
// scripts/soak-levels over every level and ten seeds. Beside it, a screenshot of each mode's HUD in
// play at 1280 x 720 (kept in SNOUTWICK_SCREENSHOT_DIR when that is set).
#include "runtime/render/PngReader.hpp"
#include "support/ProgramRun.hpp"
#include "support/TestSupport.hpp"

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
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

    static std::string searchFixture() {
        return (fs::path(SNOUTWICK_TEST_DIR) / "games/fixtures/levels/match3/search-plain-board.match3level")
            .string();
    }

    inline static const fs::path tool = test_support::builtProgram("tools/level_play/level_play");
};

TEST_F(ModeLevelSoakTest, TheGreedyBotWinsRevealFightAndSearchLevels) {
    const std::vector<std::vector<std::string>> levels = {
        {"--level", "arcade/reveal"},      {"--level", "quarry-stone-paw/the-big-picture"},
        {"--level", "arcade/fight"},       {"--level", "quarry-stone-paw/showdown"},
        {"--level-file", searchFixture()},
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

TEST_F(ModeLevelSoakTest, EachModesHudInPlayAt1280x720) {
    const test_support::ScratchDirectory shots("mode-hud-shots");
    shots.create();
    const std::vector<std::pair<std::string, std::vector<std::string>>> modes = {
        {"reveal", {"--level", "arcade/reveal"}},
        {"fight", {"--level", "arcade/fight"}},
        {"search", {"--level-file", searchFixture()}},
    };
    for (const auto& [mode, level] : modes) {
        SCOPED_TRACE(mode);
        std::vector<std::string> arguments = {tool.string()};
        arguments.insert(arguments.end(), level.begin(), level.end());
        // Ten seconds in: the ready prompt has gone and a few moves were made.
        arguments.insert(arguments.end(), {"--seed", "1", "--size", "1280x720", "--max-frames", "600",
                                           "--screenshot-every", "600", "--out", (shots / mode).string()});
        const auto run = test_support::runProgram(arguments);
        ASSERT_EQ(run.status, 0) << run.errors;
        const fs::path shot = shots / (mode + "-600.png");
        const std::string bytes = test_support::readFile(shot);
        const auto frame = runtime::render::PngReader::read(
            std::span(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->width(), 1280);
        EXPECT_EQ(frame->height(), 720);
        // The progress bar and the trick bar lie above the board in the middle column: drawn pictures
        // with far more colours than the same band of sky to the left.
        std::set<std::uint32_t> colours;
        for (int y = 110; y < 270; y += 2) {
            for (int x = 420; x < 860; x += 2) {
                colours.insert(frame->pixel(x, y));
            }
        }
        std::set<std::uint32_t> sky;
        for (int y = 110; y < 270; y += 2) {
            for (int x = 0; x < 400; x += 2) {
                sky.insert(frame->pixel(x, y));
            }
        }
        EXPECT_GT(colours.size(), 5 * sky.size()) << "the HUD looks like the sky beside it";
        if (const char* folder = std::getenv("SNOUTWICK_SCREENSHOT_DIR")) {
            std::error_code ignored;
            fs::copy_file(shot, fs::path(folder) / ("ModeHud." + mode + ".png"),
                          fs::copy_options::overwrite_existing, ignored);
        }
    }
}

} // namespace
