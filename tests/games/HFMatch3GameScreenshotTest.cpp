// The matching level's head-up display as level_play draws it, at a wide and a tall stage size: the
// score, the progress bar with its runner, the clock bar that a play after a win has, the trick bar and
// the board, drawn with the game's own pictures. docs/screenshots/ holds the frames these runs draw.
#include "runtime/render/PngReader.hpp"
#include "support/ProgramRun.hpp"
#include "support/TestSupport.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The frame shot: the ready prompt is gone, the board is filled and the first move is made.
constexpr int SHOT_FRAME = 360;

test_support::ProgramRun levelPlay(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), test_support::builtProgram("tools/level_play/level_play").string());
    return test_support::runProgram(arguments);
}

bool near(std::uint32_t argb, std::uint32_t rgb, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((argb >> shift) & 0xff);
        const int b = static_cast<int>((rgb >> shift) & 0xff);
        if (std::abs(a - b) > tolerance) {
            return false;
        }
    }
    return true;
}

struct Region {
    int top;
    int bottom;
};

int count(const runtime::display::BitmapData& frame, Region rows, std::uint32_t rgb, int tolerance) {
    int found = 0;
    for (int y = rows.top; y < rows.bottom; ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            found += near(frame.pixel(x, y), rgb, tolerance) ? 1 : 0;
        }
    }
    return found;
}

std::size_t colours(const runtime::display::BitmapData& frame, Region rows) {
    std::set<std::uint32_t> seen;
    for (int y = rows.top; y < rows.bottom; y += 2) {
        for (int x = 0; x < frame.width(); x += 2) {
            seen.insert(frame.pixel(x, y) & 0xF0F0F0);
        }
    }
    return seen.size();
}

TEST(HFMatch3GameScreenshot, TheMatchingHudShowsEveryPartAtAWideAndATallSize) {
    const test_support::ScratchDirectory scratch("hf-match3-hud");
    scratch.create();
    const std::string saves = (scratch / "saves").string();
    // A won play first, so that the next one has a clock.
    const auto won = levelPlay({"--level", "arcade/matching", "--save-dir", saves, "--json"});
    ASSERT_EQ(won.status, 0) << won.errors;
    ASSERT_NE(won.output.find(R"("result":"win")"), std::string::npos) << won.output;

    struct Size {
        int width;
        int height;
    };
    for (const Size size : {Size{1280, 720}, Size{480, 800}}) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        const std::string prefix = (scratch / name).string();
        const auto run = levelPlay({"--level", "arcade/matching", "--save-dir", saves, "--size", name,
                                    "--screenshot-every", std::to_string(SHOT_FRAME), "--max-frames",
                                    std::to_string(SHOT_FRAME), "--out", prefix});
        ASSERT_EQ(run.status, 0) << run.errors;
        const fs::path shot = prefix + "-" + std::to_string(SHOT_FRAME) + ".png";
        const std::string bytes = test_support::readFile(shot);
        const auto frame = runtime::render::PngReader::read(
            std::span(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
        ASSERT_NE(frame, nullptr) << shot;
        ASSERT_EQ(frame->width(), size.width);
        ASSERT_EQ(frame->height(), size.height);
        if (const char* folder = std::getenv("SNOUTWICK_SCREENSHOT_DIR")) {
            fs::copy_file(shot, fs::path(folder) / ("matching-hud-" + name + ".png"),
                          fs::copy_options::overwrite_existing);
        }

        // The HUD above the board, the board below it.
        const Region hud{0, size.height * 2 / 5};
        const Region board{size.height * 11 / 20, size.height};
        // The clock's filled part, in the colour of no warning yet.
        EXPECT_GT(count(*frame, hud, 0x99F32A, 12), size.height / 2);
        // The score in its yellow-green.
        EXPECT_GT(count(*frame, hud, 0xD9EF80, 16), 100);
        // The trick bar's wood and the runner's bar are many colours; so are the board's tokens.
        EXPECT_GT(colours(*frame, hud), 60U);
        EXPECT_GT(colours(*frame, board), 120U);
    }
}

} // namespace
