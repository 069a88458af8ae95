// Small fixture scenes drawn offscreen, checked by where their colours land. Set SNOUTWICK_SCREENSHOT_DIR
// to keep each frame as a PNG.
#include "core/cutscene/Cutscene.hpp"
#include "core/cutscene/CutsceneTestSupport.hpp"
#include "core/display/Quad.hpp"
#include "runtime/display/HitTest.hpp"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace core::cutscene {
namespace {

using display::testing::BLUE;
using display::testing::expectPixels;
using display::testing::GREEN;
using display::testing::RED;
using display::testing::YELLOW;
using runtime::display::BitmapData;

// Plays registered scenes on a stage and judges the rendered frame by sample pixels, colour masks
// and, once, by which object a tap would reach. The fixture registers the striped image, then the
// elements, then the scenes, and each test starts a player, steps it with frame and calls shoot.
// What shoot returns goes to expectPixels for exact points or to inkIn for text, whose exact
// pixels are not known. The stage and the renderer are shared through the fixture, so a shot shows
// whatever the last step left there.
constexpr std::uint32_t WHITE = 0xffffffff;

// Reads in binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string rather than an error here.
std::string fixture(const std::string& file) {
    std::ifstream in(std::string(SNOUTWICK_TEST_DIR) + "/core/cutscene/fixtures/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The limits start inverted so that the first match sets both. The centre is the midpoint of the
// outermost columns, not a mean: matches at 10, 11 and 20 give 15. With no match the limits sum to
// -1 and the centre reads -0.5, so it means something only when count is above zero.
struct Ink {
    int count = 0;
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    double centreX() const { return (left + right) / 2.0; }
};

Ink inkIn(const BitmapData& frame, int x, int y, int width, int height,
          const std::function<bool(std::uint32_t)>& matches) {
    Ink ink;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            // Undoing the premultiplied alpha gives back the straight colour, and the mask drops
            // the alpha byte, so the predicate sees 0xRRGGBB: 0xffc82828 arrives as 0xc82828.
            if (matches(BitmapData::unpremultiply(frame.pixel(column, row)) & 0xffffff)) {
                ++ink.count;
                ink.left = std::min(ink.left, column);
                ink.right = std::max(ink.right, column);
            }
        }
    }
    return ink;
}

class CutsceneScreenshotTest : public testing::CutsceneTest {
protected:
    void SetUp() override {
        CutsceneTest::SetUp();
        display::ImageResource::register_(
            "test/fixtures/stripes",
            resource_test::contentClass("stripes.svg", display::testing::STRIPES_SVG));
        // "ready-prompt" names both an element here and a scene below. The file extension and the
        // resource class that registers it keep the two apart.
        for (const char* element : {"info-dialog", "ready-prompt", "character"}) {
            CutsceneElementResource::register_(
                std::string("test/fixtures/") + element,
                resource_test::textClass(fixture(std::string(element) + ".cutsceneelement")));
        }
        for (const char* scene : {"board-help", "ready-prompt", "mirrored-character"}) {
            CutsceneResource::register_(std::string("test/fixtures/") + scene,
                                        resource_test::textClass(fixture(std::string(scene) + ".cutscene")));
        }
        drain();
    }

    // Draws the stage as it stands without moving time on. The tests finish measuring one shot
    // before they take the next.
    const BitmapData& shoot(const std::string& name) {
        const BitmapData& frame = renderFrame(*stage);
        if (const char* directory = std::getenv("SNOUTWICK_SCREENSHOT_DIR")) {
            renderer.writePng(std::string(directory) + "/cutscene-" + name + ".png");
        }
        return frame;
    }
};

TEST_F(CutsceneScreenshotTest, ATokenFallsIntoTheBoardUnderTheDialog) {
    const auto player = play("test/fixtures/board-help");
    frame(*player);
    // Here the token's colour is at y 10 while its target at y 40 still shows the blue stripe. The
    // settled shot expects that colour at y 40.
    frame(*player, 150);
    // Half way down its fall from three rows above the board into the top-left cell.
    expectPixels(shoot("board-falling"), {{240, 10, 0xff2828c8}, {240, 40, BLUE}}, "falling");

    frame(*player, 150);
    frame(*player);
    const BitmapData& settled = shoot("board-settled");
    // clang-format off
    expectPixels(settled, {
        {50,  100, RED},          // the stretched backdrop's stripes
        {150, 100, GREEN},
        {250, 100, BLUE},
        {350, 100, YELLOW},
        {320, 80,  0xffc82828},   // meat in the bottom-right cell, top-left corner on boardOrigin
        {240, 40,  0xff2828c8},   // brush in the top-left cell
        {76,  140, WHITE},        // the dialog: [0.3,0.85] of it on [0.3,0.85] of the scene
    }, "settled");
    // clang-format on
    EXPECT_GT(inkIn(settled, 72, 136, 160, 40, [](std::uint32_t rgb) { return rgb < 0x404040; }).count, 30)
        << "the dialog's caption";
    EXPECT_TRUE(player->isPauseCause(Cutscene::PAUSE_SCRIPT));
}

TEST_F(CutsceneScreenshotTest, AClearPromptFliesInOverWhatLiesBeneathAndTakesItsTaps) {
    // Added before the player, so it lies under it. Its red must show through at the corners, and
    // being mouse-enabled it competes for the tap tested at the end.
    const auto beneath = runtime::memory::create<display::Quad>(false);
    beneath->setColor(0xff0000);
    beneath->setMouseEnabled(true);
    stage->addChild(beneath);
    beneath->resize(WIDTH, HEIGHT);

    const auto player = runtime::memory::create<Cutscene>(std::string("test/fixtures/ready-prompt"));
    // Set before the first frame, so the variable is in place when the script starts to run.
    player->setVar("prompt", "Ready?");
    stage->addChild(player);
    player->resize(WIDTH, HEIGHT);
    frame(*player);
    // The thresholds leave room for blended glyph edges, while the red quad beneath fails on its
    // green channel.
    const auto yellow = [](std::uint32_t rgb) {
        return (rgb >> 16) > 0xc0 && ((rgb >> 8) & 0xff) > 0xc0 && (rgb & 0xff) < 0x60;
    };

    frame(*player, 250);
    const BitmapData& flying = shoot("prompt-flying");
    const Ink early = inkIn(flying, 0, 75, WIDTH, 50, yellow);
    // Stops the test here, because the centre of an empty Ink says nothing.
    ASSERT_GT(early.count, 20);
    // The prompt lands centred on 200, so 100 at three quarters of the way means a start at -200:
    // -200 + 0.75 * 400 = 100. A linear move would be at 0, outside the tolerance.
    EXPECT_NEAR(early.centreX(), 100, 20)
        << "three quarters of the way in after half the time (Quad.easeOut)";

    frame(*player, 250);
    const BitmapData& landed = shoot("prompt-landed");
    expectPixels(landed, {{10, 10, RED}, {390, 190, RED}}, "the scene's fill is clear");
    const Ink centred = inkIn(landed, 0, 75, WIDTH, 50, yellow);
    EXPECT_NEAR(centred.centreX(), 200, 6);
    // The same corner that shows the red quad must give the player's fill as the target: what is
    // seen and what is tapped differ on purpose.
    EXPECT_EQ(runtime::display::HitTest::targetAt(*stage, {10, 10}), player->stageFill().get())
        << "the clear fill still takes the taps";
}

TEST_F(CutsceneScreenshotTest, AMirroredCharacterStandsOnItsOwnSpot) {
    const auto player = play("test/fixtures/mirrored-character");
    // The stripes run red, green, blue, yellow when not mirrored, so yellow, blue, green from left
    // to right proves the flip. The samples at x 350 and at y 100 lie outside both characters and
    // bound where they stand.
    frame(*player);
    // clang-format off
    expectPixels(shoot("characters"), {
        {70,  160, YELLOW},       // Zud, mirrored: its stripes run yellow to red
        {120, 160, BLUE},
        {160, 160, GREEN},
        {200, 160, 0xffff00ff},   // Misty in front, in her angry look
        {330, 160, 0xffff00ff},
        {350, 160, 0xff141414},   // the stage fill
        {70,  100, 0xff141414},
    }, "characters");
    // clang-format on
}

} // namespace
} // namespace core::cutscene
