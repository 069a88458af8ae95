// Texts drawn on an offscreen stage: filters, alignment and overflow, checked by where their
// colours land. Set SNOUTWICK_SCREENSHOT_DIR to keep the frame as a PNG.
#include "core/display/Text.hpp"
#include "core/display/TextUncacheable.hpp"
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/render/OffscreenRenderer.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace core::display {
namespace {

using runtime::display::BitmapData;

// Mid grey is missed by all four colour tests below: not bright, not dark, and with equal channels
// neither reddish nor bluish.
constexpr std::uint32_t BACKDROP = 0xFF808080;
// Ends in a semicolon so that each test can append its own style entries directly.
const std::string FONT = "embeddedFont;font:Cookies;size:26;autoSize:left;";

struct Rgb {
    int r;
    int g;
    int b;
};

// The smallest box (inclusive edges) of pixels in a region that match.
struct InkBox {
    // Starts inside out, with left above right, so the first match sets all four edges and a box
    // without any match reports itself empty.
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::min();

    bool empty() const { return right < left; }
    // The edges are inclusive, so one is added for the width of the last pixel: a box from 10 to
    // 19 has its centre at 15.
    double centreX() const { return (left + right + 1) / 2.0; }
};

InkBox inkBox(const BitmapData& frame, int x, int y, int width, int height,
              const std::function<bool(const Rgb&)>& matches) {
    InkBox box;
    // The region is clipped to the frame, so callers may pass one that reaches past an edge. Its
    // far sides are exclusive: x 381 with width 19 covers columns 381 to 399.
    for (int row = std::max(0, y); row < std::min(frame.height(), y + height); ++row) {
        for (int column = std::max(0, x); column < std::min(frame.width(), x + width); ++column) {
            const std::uint32_t pixel = BitmapData::unpremultiply(frame.pixel(column, row));
            const Rgb rgb{static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
                          static_cast<int>(pixel & 0xff)};
            if (matches(rgb)) {
                box.left = std::min(box.left, column);
                box.right = std::max(box.right, column);
                box.top = std::min(box.top, row);
                box.bottom = std::max(box.bottom, row);
            }
        }
    }
    return box;
}

bool white(const Rgb& c) {
    // Leaves some slack below 255 but rejects the blended pixels on the letters' edges, so a white
    // box comes out slightly smaller than the drawn letters.
    return c.r > 235 && c.g > 235 && c.b > 235;
}
bool dark(const Rgb& c) {
    return std::max({c.r, c.g, c.b}) < 60;
}
bool reddish(const Rgb& c) {
    // Pure red at cover a over the backdrop puts red ahead of the other channels by 255a, so the
    // halo counts from a cover of about 0.12 upward.
    return c.r > c.g + 30 && c.r > c.b + 30;
}
// The shadow's blue-grey 0x425260, wholly or in part over the grey backdrop.
bool shadowed(const Rgb& c) {
    // At full cover blue leads red by 0x60 - 0x42 = 30, so a lead of 10 asks for about a third of
    // the shadow. The upper limit on blue rejects soft letter edges over the shadow: half white
    // and half shadow gives about 160 red and 175 blue, a lead of 15 but far too bright.
    return c.b - c.r >= 10 && c.b < 0x7a;
}

class TextScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backdrop = std::make_shared<runtime::display::Bitmap>(
            std::make_shared<BitmapData>(stage->stageWidth(), stage->stageHeight(), BACKDROP));
        // Added before any text, so it lies beneath everything the tests place.
        stage->addChild(backdrop);
    }

    template <class View>
    std::shared_ptr<View> place(std::shared_ptr<View> view, const std::string& style,
                                const std::string& words, double x, double y, double width, double height) {
        // Style and words are set before the view joins the stage, and the box is given last. The
        // returned view lets a test inspect the picture afterwards.
        view->registerTextStyleDefinition(TextBase::STYLE_DEFAULT, style);
        view->setText(words);
        stage->addChild(view);
        view->reposition(x, y);
        view->resize(width, height);
        return view;
    }
    std::shared_ptr<Text> placeText(const std::string& style, const std::string& words, double x, double y,
                                    double width, double height) {
        return place(runtime::memory::create<Text>(true), style, words, x, y, width, height);
    }

    const BitmapData& render() {
        // Draws the stage as it is now, so every view must be placed before this call.
        renderer.render(*stage);
        // The variable only adds a file named after the running test. The result of the write is
        // discarded, so a folder that cannot be written does not fail the test.
        if (const char* folder = std::getenv("SNOUTWICK_SCREENSHOT_DIR")) {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            (void)renderer.writePng(std::string(folder) + "/" + test->name() + ".png");
        }
        return renderer.frame();
    }

    std::shared_ptr<runtime::display::Stage> stage = std::make_shared<runtime::display::Stage>(400, 220);
    runtime::render::OffscreenRenderer renderer;
};

TEST_F(TextScreenshotTest, OutlineRimsTheLettersInItsColour) {
    // Draws the same words through both classes, side by side in one frame, so that both have to
    // meet the same limits.
    for (const bool live : {false, true}) {
        const std::string style = FONT + "textColor:0xFFFFFF;outlineColor:0x000000";
        if (live) {
            place(runtime::memory::create<TextUncacheable>(), style, "Outline", 210, 20, 180, 40);
        } else {
            placeText(style, "Outline", 10, 20, 180, 40);
        }
    }
    const BitmapData& frame = render();
    for (const int x : {10, 210}) {
        // With x at 10 and 210 the regions are columns 0 to 199 and 200 to 399, one half of the
        // stage for each text.
        const InkBox letters = inkBox(frame, x - 10, 0, 200, 80, white);
        const InkBox rim = inkBox(frame, x - 10, 0, 200, 80, dark);
        // An empty box holds the extreme int values, so the edge arithmetic below must not be
        // reached with one.
        ASSERT_FALSE(letters.empty());
        ASSERT_FALSE(rim.empty());
        // Two pixels all round, a third where the letters' soft edges are not counted as white.
        EXPECT_LE(rim.left, letters.left - 1) << x;
        // The upper limit of three pixels matters as much as the lower one: it catches a rim that
        // is too wide or a stray dark pixel elsewhere in the region.
        EXPECT_GE(rim.left, letters.left - 3) << x;
        EXPECT_GE(rim.right, letters.right + 1) << x;
        EXPECT_LE(rim.right, letters.right + 3) << x;
        EXPECT_LE(rim.top, letters.top - 1) << x;
        EXPECT_GE(rim.top, letters.top - 3) << x;
        EXPECT_GE(rim.bottom, letters.bottom + 1) << x;
        EXPECT_LE(rim.bottom, letters.bottom + 3) << x;
    }
}

TEST_F(TextScreenshotTest, GlowSpreadsARedHaloAroundTheLetters) {
    placeText(FONT + "textColor:0xFFFFFF;glow", "Glow", 10, 20, 180, 40);
    const BitmapData& frame = render();
    const InkBox letters = inkBox(frame, 0, 0, 200, 80, white);
    const InkBox halo = inkBox(frame, 0, 0, 200, 80, reddish);
    ASSERT_FALSE(letters.empty());
    ASSERT_FALSE(halo.empty());
    // Asks for two pixels on each side, although the filter reaches further, because the outermost
    // part is too faint to count as reddish.
    EXPECT_LE(halo.left, letters.left - 2);
    EXPECT_GE(halo.right, letters.right + 2);
    EXPECT_LE(halo.top, letters.top - 2);
    EXPECT_GE(halo.bottom, letters.bottom + 2);
    // Nothing red beyond the picture's margin of 3 on each side of the field.
    EXPECT_GE(halo.left, 10 - 3);
}

TEST_F(TextScreenshotTest, DropShadowFallsBelowTheLetters) {
    placeText(FONT + "textColor:0xFFFFFF;dropShadow", "Shadow", 10, 20, 180, 40);
    const BitmapData& frame = render();
    const InkBox letters = inkBox(frame, 0, 0, 200, 80, white);
    const InkBox shadow = inkBox(frame, 0, 0, 200, 80, shadowed);
    ASSERT_FALSE(letters.empty());
    ASSERT_FALSE(shadow.empty());
    EXPECT_GE(shadow.bottom, letters.bottom + 2);
    // The shadow is offset downward, so its highest visible pixel has to be lower than the top of
    // the letters.
    EXPECT_GT(shadow.top, letters.top);
    // Straight down: no further to one side than the blur reaches.
    EXPECT_GE(shadow.left, letters.left - 2);
    // Together with the left edge above this rules out a sideways offset, which would push the
    // shadow past one of the two limits.
    EXPECT_LE(shadow.right, letters.right + 2);
}

TEST_F(TextScreenshotTest, CentredTextSitsInTheMiddleOfItsBox) {
    const auto text = placeText(FONT + "textColor:0x000000;align:center", "Middle", 100, 60, 200, 60);
    const BitmapData& frame = render();
    const InkBox ink = inkBox(frame, 0, 0, 400, 220, dark);
    ASSERT_FALSE(ink.empty());
    // The box runs from 100 to 300, so its middle is 200. The few pixels of tolerance allow for
    // ink that does not fill its picture evenly.
    EXPECT_NEAR(ink.centreX(), 200, 3);
    EXPECT_GE(ink.top, 60);
    EXPECT_LE(ink.bottom, 120);
    // The picture's own rectangle, centred both ways.
    const auto picture = text->currentBitmap();
    ASSERT_NE(picture, nullptr);
    // The picture's position is relative to the text, so the text's own 100 is added. Dividing by
    // 2.0 keeps the half pixel: a picture 81 wide has to sit at 59.5.
    EXPECT_DOUBLE_EQ(100 + picture->x() + picture->bitmapData()->width() / 2.0, 200);
    EXPECT_DOUBLE_EQ(60 + picture->y() + picture->bitmapData()->height() / 2.0, 90);
}

TEST_F(TextScreenshotTest, RightAlignedTextThatOverflowsRunsOutOnTheLeft) {
    const auto text = placeText(FONT + "textColor:0x000000;align:right;outlineColor:0xFFFF00",
                                "A text far too long", 280, 80, 100, 40);
    const BitmapData& frame = render();
    // The words are meant to be wider than the box of 100; if they fitted, the checks on the left
    // side would prove nothing.
    EXPECT_TRUE(text->overflowed());
    const InkBox ink = inkBox(frame, 0, 60, 400, 80, dark);
    ASSERT_FALSE(ink.empty());
    // The right edge stays inside the box, within the field's gutter and the outline's margin.
    EXPECT_LE(ink.right, 380);
    // The box ends at 280 + 100 = 380, so the ink has to stop between 374 and 380.
    EXPECT_GE(ink.right, 380 - 6);
    // More than 20 pixels of ink lie left of the box, so the overflow is drawn and not cut off.
    EXPECT_LT(ink.left, 280 - 20);
    // Scans the full height right of the box for anything other than backdrop. Red and blue are
    // enough, since yellow raises the one and lowers the other, and black lowers both.
    const InkBox beyond =
        inkBox(frame, 381, 0, 19, 220, [](const Rgb& c) { return c.r != 0x80 || c.b != 0x80; });
    EXPECT_TRUE(beyond.empty());
    const auto picture = text->currentBitmap();
    ASSERT_NE(picture, nullptr);
    EXPECT_LT(picture->x(), 0);
    // In the text's own coordinates the picture ends exactly at the box width. One 240 wide would
    // therefore start at -140, which is why x has to be negative.
    EXPECT_DOUBLE_EQ(picture->x() + picture->bitmapData()->width(), 100);
}

} // namespace
} // namespace core::display
