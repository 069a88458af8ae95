// A dialogue drawn offscreen with the story's speech bubble and name tag: two characters on the left and
// one on the right, the speaker lit and a long line wrapped in the bubble. Set SNOUTWICK_SCREENSHOT_DIR to
// keep the frame as a PNG.
#include "core/cutscene/DialogueTestSupport.hpp"
#include "core/cutscene/views/HFCutscene.hpp"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::cutscene {
namespace {

using display::testing::expectPixels;
using display::testing::GREEN;
using runtime::display::BitmapData;

// A character's figure is a bar over the first 40 % of its picture, so that two characters on one side
// show side by side (mirrored on the left, the bar moves to the last 40 %).
std::string figureSvg(const char* colour) {
    return std::string(
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)") +
           R"(<rect x="0" y="0" width="40" height="100" fill=")" + colour + R"("/></svg>)";
}

bool isInk(std::uint32_t rgb) {
    return ((rgb >> 16) & 0xff) < 0x90 && ((rgb >> 8) & 0xff) < 0x70 && (rgb & 0xff) < 0x50;
}

// Runs of rows in the box that hold ink: one run per line of text.
int inkedLineCount(const BitmapData& frame, int x, int y, int width, int height) {
    int lines = 0;
    bool inLine = false;
    for (int row = y; row < y + height; ++row) {
        bool inked = false;
        for (int column = x; column < x + width && !inked; ++column) {
            inked = isInk(BitmapData::unpremultiply(frame.pixel(column, row)) & 0xffffff);
        }
        lines += inked && !inLine ? 1 : 0;
        inLine = inked;
    }
    return lines;
}

int colouredPixels(const BitmapData& frame, int x, int y, int width, int height, std::uint32_t rgb) {
    int count = 0;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            count += (BitmapData::unpremultiply(frame.pixel(column, row)) & 0xffffff) == rgb ? 1 : 0;
        }
    }
    return count;
}

class HFCutsceneScreenshotTest : public testing::DialogueTest {};

TEST_F(HFCutsceneScreenshotTest, TwoOnTheLeftOneOnTheRightTheSpeakerLitAndAWrappedLine) {
    std::vector<std::string> figures;
    for (const char* colour : {"#00ff00", "#ff0000", "#0000ff"}) {
        // The authored frame, not the bar's ink, is the picture's box.
        const std::string picture = uniqueName("figure");
        display::ImageResource::register_(
            picture, resource_test::contentClass(picture + ".svg", figureSvg(colour)), false);
        figures.push_back(registerElement("figure", R"({"layer": "actors", "scaleX": 0.2, "scaleY": 0.4,
            "marks": {"default": [0.675, 0.85, true]}, "nametagName": "Rezozevav",
            "states": {"default": {"imageName": ")" + picture +
                                                        R"(", "imageScaleMode": "stretch"}}})"));
    }
    const auto player = play<views::HFCutscene>(registerScene("screenshot", R"({
        "backdrops": {"office": {"color": [128, 160, 192]}},
        "elements": {"Zud": {"elementName": ")" + figures[0] + R"("},
                     "Misty": {"elementName": ")" + figures[1] + R"("},
                     "Tiny": {"elementName": ")" + figures[2] + R"("}},
        "script": ["backdrop office", "enter Zud left", "enter Misty left", "enter Tiny right", "speaker Zud",
                   "say Shh! Somebody is coming this way, and in broad daylight too. Hide behind the tyres, all of you, keep your tails down and don't make a sound until they have gone past.",
                   "end"]})"));
    frame(*player);
    const BitmapData& shot = renderFrame(*stage);
    if (const char* directory = std::getenv("SNOUTWICK_SCREENSHOT_DIR")) {
        renderer.writePng(std::string(directory) + "/dialogue-two-left-one-right.png");
    }

    // clang-format off
    expectPixels(shot, {
        {20,  100, GREEN},        // Zud, speaking, on enter-left-0
        {60,  100, 0xff990000},   // Misty on enter-left-1, darkened to 0.6
        {362, 100, 0xff000099},   // Tiny on enter-right, darkened
        {200, 100, 0xff80a0c0},   // the backdrop between them
        {200, 40,  0xff80a0c0},
    }, "dialogue");
    // clang-format on
    EXPECT_EQ(colouredPixels(shot, 8, 122, 24, 8, 0x00ff00), 0) << "Zud's name tag in front of Zud";
    EXPECT_GT(colouredPixels(shot, 2, 100, 32, 10, 0x00ff00), 200) << "Zud above the tag";
    EXPECT_GE(inkedLineCount(shot, 40, 138, 320, 48), 2) << "the line wraps in the bubble";
    EXPECT_EQ(inkedLineCount(shot, 40, 40, 320, 20), 0) << "no text outside the bubble";
}

} // namespace
} // namespace core::cutscene
