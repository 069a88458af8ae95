// Each of the hunt and extract modes in play at 1280 x 720, as level_play's bot plays its arcade level:
// the game's column of score, buttons, progress bar, trick bar and board over the sky.
#include "runtime/display/BitmapData.hpp"
#include "runtime/render/PngReader.hpp"
#include "support/ProgramRun.hpp"
#include "support/TestSupport.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const std::string LEVEL_PLAY = std::string(SNOUTWICK_BINARY_DIR) + "/tools/level_play/level_play";

test_support::ProgramRun play(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), LEVEL_PLAY);
    return test_support::runProgram(arguments);
}

// The share of the box's pixels that differ clearly from the colour.
double shareUnlike(const runtime::display::BitmapData& shot, int left, int top, int right, int bottom,
                   std::uint32_t color) {
    int unlike = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const std::uint32_t pixel = shot.pixel(x, y);
            int apart = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                apart = std::max(apart, std::abs(static_cast<int>((pixel >> shift) & 0xff) -
                                                 static_cast<int>((color >> shift) & 0xff)));
            }
            unlike += apart > 40 ? 1 : 0;
        }
    }
    return static_cast<double>(unlike) / ((right - left) * (bottom - top));
}

TEST(HFMatch3HuntExtractScreenshotTest, EachModeShowsItsDisplayInPlayAt1280By720) {
    const test_support::ScratchDirectory shots("hunt-extract-shots");
    shots.create();
    for (const std::string mode : {"hunt", "extract"}) {
        SCOPED_TRACE(mode);
        const auto run =
            play({"--level", "arcade/" + mode, "--seed", "1", "--size", "1280x720", "--max-frames", "720",
                  "--screenshot-every", "720", "--out", (shots / mode).string()});
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::string bytes = test_support::readFile(shots / (mode + "-720.png"));
        const auto shot =
            runtime::render::PngReader::read(std::as_bytes(std::span(bytes.data(), bytes.size())));
        ASSERT_NE(shot, nullptr);
        ASSERT_EQ(shot->width(), 1280);
        ASSERT_EQ(shot->height(), 720);
        // The game's column stands in the middle over the sky: the score, the buttons, the progress
        // bar with the protagonist, the trick bar with the moves, then the board.
        const std::uint32_t sky = shot->pixel(20, 360);
        EXPECT_GT(shareUnlike(*shot, 430, 125, 850, 180, sky), 0.6) << "the progress bar";
        EXPECT_GT(shareUnlike(*shot, 430, 195, 850, 260, sky), 0.8) << "the trick bar";
        EXPECT_GT(shareUnlike(*shot, 430, 290, 850, 710, sky), 0.9) << "the board";
        EXPECT_LT(shareUnlike(*shot, 0, 300, 380, 700, sky), 0.5) << "the sky beside the game";
    }
}

} // namespace
