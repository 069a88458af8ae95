// Each chase mode's HUD in play at 1280x720, as level_play draws it: the bot plays the mode's arcade
// level for 15 s of play and a frame of it is written. The pictures stay in the build folder
// (chase-screenshots/) to be looked at.
#include "runtime/render/PngReader.hpp"
#include "support/ProgramRun.hpp"
#include "support/TestSupport.hpp"

#include <cstdint>
#include <filesystem>
#include <set>
#include <span>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(HFMatch3ChaseScreenshotTest, EachModesHudIsDrawnInPlay) {
    const fs::path folder = fs::path(SNOUTWICK_BINARY_DIR) / "chase-screenshots";
    fs::create_directories(folder);
    const fs::path tool = test_support::builtProgram("tools/level_play/level_play");
    for (const std::string mode : {"follow", "escape", "catch"}) {
        SCOPED_TRACE(mode);
        const fs::path prefix = folder / mode;
        fs::remove(prefix.string() + "-900.png");
        const auto run = test_support::runProgram({tool.string(), "--level", "arcade/" + mode, "--size",
                                                   "1280x720", "--max-frames", "900", "--screenshot-every",
                                                   "900", "--out", prefix.string()});
        ASSERT_EQ(run.status, 0) << run.errors;
        // Seed 1 of each level plays on past that frame.
        const std::string bytes = test_support::readFile(prefix.string() + "-900.png");
        const auto shot =
            runtime::render::PngReader::read(std::as_bytes(std::span(bytes.data(), bytes.size())));
        ASSERT_NE(shot, nullptr) << run.output;
        EXPECT_EQ(shot->width(), 1280);
        EXPECT_EQ(shot->height(), 720);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < shot->height(); y += 8) {
            for (int x = 0; x < shot->width(); x += 8) {
                colours.insert(shot->pixel(x, y));
            }
        }
        EXPECT_GT(colours.size(), 100u);
    }
}

} // namespace
