/*
 * Checks how text views turn a string, a named style and a box into something on screen. A style
 * and the box height give a text format, the format and the box give a text field, and the view
 * then shows either a bitmap of that field (Text) or the field itself as its child
 * (TextUncacheable). Cacheable Text views share their pixels through the registry behind
 * BitmapDataResource, which all tests in the process use, while the others own theirs. A view
 * shows nothing until resize has given it a box, so most tests set style and text, resize, and
 * then look at the field, the bitmap or the children.
 */
#include "core/display/BitmapDataResource.hpp"
#include "core/display/LiveTextField.hpp"
#include "core/display/Text.hpp"
#include "core/display/TextUncacheable.hpp"
#include "runtime/memory/Object.hpp"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace core::display {
namespace {

// Has no size, so the font size follows the box height. With autoSize the field is as wide as its
// text and not as wide as the box.
const char* const PLAIN = "embeddedFont;font:Cookies;textColor:0x472c14;autoSize:left";

// The style goes in under the name a new view already uses, so no setTextStyle call is needed. The
// view comes back without a box and draws nothing until the caller resizes it.
TextPtr makeText(bool cacheable = true, const std::string& style = PLAIN) {
    auto text = runtime::memory::create<Text>(cacheable);
    text->registerTextStyleDefinition(Text::STYLE_DEFAULT, style);
    return text;
}

TextUncacheablePtr makeLiveText(const std::string& style = PLAIN) {
    auto text = runtime::memory::create<TextUncacheable>();
    text->registerTextStyleDefinition(Text::STYLE_DEFAULT, style);
    return text;
}

TEST(TextViewTest, FontSizeFollowsTheBoxHeightUnlessTheStyleFixesIt) {
    struct Case {
        const char* style;
        int height;
        double fontSize;
    };
    // The default size is seven tenths of the height in whole numbers: 40 gives 28, and 41 gives
    // 287 / 10, also 28. A wrap count divides that default, so "size:12;wordWrap:4" gives 28 / 4 =
    // 7 and the 12 is not used.
    for (const Case& c : {Case{PLAIN, 40, 28}, Case{"wordWrap:4", 40, 7}, Case{"size:12", 40, 12},
                          Case{"size:12;wordWrap:4", 40, 7}, Case{PLAIN, 90, 63}, Case{PLAIN, 41, 28}}) {
        auto text = makeText(false, c.style);
        text->resize(200, c.height);
        EXPECT_EQ(text->defaultFontSize(), c.height * 7 / 10) << c.style;
        EXPECT_DOUBLE_EQ(text->textFormat().size, c.fontSize) << c.style << " at " << c.height;
    }
    // Without a box the height is unknown, yet the default size is 1 and not 0.
    EXPECT_EQ(makeText()->defaultFontSize(), 1);
}

TEST(TextViewTest, TrackingSetsTheLetterSpacingOfTheFormatBuiltLast) {
    auto text = makeText(false, "size:40;tracking:-20,30");
    text->resize(200, 50);
    EXPECT_DOUBLE_EQ(text->textFormat().letterSpacing, -0.8);
    EXPECT_DOUBLE_EQ(text->textLetterSpacing(), -0.8);
    // -20 x 40 / 1000 = -0.8; the second tracking value, 30, does not change the result.
    EXPECT_DOUBLE_EQ(TextBase::letterSpacingFromTracking(-20, 30, 40), -0.8);

    text->setTextStyle("size:10");
    (void)text->textFormat();
    // The spacing is a value the view keeps from building a format. The style "size:10" has no
    // tracking, so building its format must put 0 in place of the old -0.8.
    EXPECT_DOUBLE_EQ(text->textLetterSpacing(), 0);
}

TEST(TextViewTest, UnregisteredNamesAreStyleTextsAndDescribeThemselves) {
    // Created directly because makeText would register a style under "default", and this test
    // needs that name to be unknown.
    auto text = runtime::memory::create<Text>(false);
    EXPECT_EQ(text->textStyle(), "default");
    // The name itself is parsed as a style. "default" is no key, so the result is a plain style; a
    // misspelt name likewise gives plain text and no error.
    EXPECT_EQ(text->textStyleDef(), TextStyle{});
    EXPECT_EQ(text->textStyleDesc(), "default");

    text->setTextStyle("font:Cookies;size:20");
    EXPECT_EQ(text->textStyleDef().size, 20);
    EXPECT_EQ(text->textStyleDesc(), "font:Cookies;size:20");

    text->registerTextStyleDefinition("title", "bold;size:30");
    text->setTextStyle("title");
    EXPECT_TRUE(text->textStyleDef().bold);
    // The description is the registered style text, not the name "title".
    EXPECT_EQ(text->textStyleDesc(), "bold;size:30");
    // Registered without a style, the name is its own style text.
    text->registerTextStyleDefinition("italic;size:9");
    text->setTextStyle("italic;size:9");
    EXPECT_TRUE(text->textStyleDef().italic);
    EXPECT_EQ(text->textStyleDesc(), "italic;size:9");
}

TEST(TextViewTest, MarginsComeFromTheCurrentStyleAndDoNotAddUpOverRebuilds) {
    struct Case {
        const char* style;
        double extraWidth;
        double extraHeight;
    };
    // Size 20: italic adds 1.125 x 20 in width.
    for (const Case& c :
         {Case{"size:20", 0, 0}, Case{"size:20;dropShadow", 4, 4}, Case{"size:20;glow", 6, 6},
          Case{"size:20;outline", 2, 2}, Case{"size:20;dropShadow;outlineColor:0x333333", 6, 6},
          Case{"size:20;italic", 22.5, 0}, Case{"size:20;bevel", 0, 0},
          Case{"size:20;italic;dropShadow;glow;outline", 34.5, 12}}) {
        // The margins add up per effect: 4 for the shadow, 6 for the glow, 2 for the outline, and
        // none for the bevel. The last case gives 22.5 + 4 + 6 + 2 = 34.5 across and 12 down,
        // since italic widens the text but does not make it taller.
        auto text = makeText(false, std::string(c.style) + ";autoSize:left");
        text->setText("Margins");
        // Each width differs from the one before, so each pass builds the field again. A margin
        // added to the old value instead of set would show from the second pass on.
        for (const int width : {200, 150, 300, 120}) {
            text->resize(width, 40);
            EXPECT_DOUBLE_EQ(text->extraRenderWidth(), c.extraWidth) << c.style;
            EXPECT_DOUBLE_EQ(text->extraRenderHeight(), c.extraHeight) << c.style;
            const auto field = text->textField();
            ASSERT_NE(text->currentBitmap(), nullptr);
            // A bitmap has whole pixels, so the sum of field and margin is rounded up; rounding
            // down would cut off the last part of an effect.
            EXPECT_EQ(text->renderWidth(), std::ceil(field->width() + c.extraWidth)) << c.style;
            EXPECT_EQ(text->currentBitmap()->bitmapData()->height(),
                      std::ceil(field->height() + c.extraHeight));
        }
    }
}

// Where the picture of a text sits in its box.
TEST(TextViewTest, PlacementFollowsTheAlignmentAcrossAndCentresDown) {
    struct Case {
        const char* align;
        double share; // of the free width left of the picture
    };
    // "middle" is no known alignment and, like a missing one, places the picture at the left.
    for (const Case& c : {Case{"center", 0.5}, Case{"justify", 0.5}, Case{"left", 0}, Case{"start", 0},
                          Case{"right", 1}, Case{"end", 1}, Case{"middle", 0}, Case{nullptr, 0}}) {
        const std::string style =
            std::string("size:20;autoSize:left") + (c.align ? ";align:" : "") + (c.align ? c.align : "");
        // The second text makes the free width negative and the same formula still holds. A
        // picture 200 wide in the box of 120 would sit at -40 when centred and at -80 when aligned
        // right.
        for (const char* words : {"Wag", "A text far wider than its narrow box"}) {
            auto text = makeText(false, style);
            text->setText(words);
            text->resize(120, 60);
            const auto bitmap = text->currentBitmap();
            ASSERT_NE(bitmap, nullptr);
            const double pictureWidth = bitmap->bitmapData()->width();
            const double pictureHeight = bitmap->bitmapData()->height();
            EXPECT_DOUBLE_EQ(bitmap->x(), (120 - pictureWidth) * c.share) << style << " / " << words;
            EXPECT_DOUBLE_EQ(bitmap->y(), (60 - pictureHeight) / 2) << style;
        }
    }
}

TEST(TextViewTest, ARightAlignedTextWiderThanItsBoxSitsAtANegativeX) {
    auto text = makeText(false, "size:20;autoSize:left;align:right");
    text->setText("Much too long for the box");
    text->resize(60, 30);
    ASSERT_NE(text->currentBitmap(), nullptr);
    EXPECT_LT(text->currentBitmap()->x(), 0);
    // The right edges of picture and box meet, so the surplus sticks out on the left, where the
    // text begins.
    EXPECT_DOUBLE_EQ(text->currentBitmap()->x() + text->renderWidth(), 60);
    EXPECT_TRUE(text->overflowed());

    auto fits = makeText(false, "size:10;autoSize:left;align:right");
    fits->setText("Fits");
    fits->resize(200, 30);
    EXPECT_FALSE(fits->overflowed());
    // Taller than the box overflows too.
    auto tall = makeText(false, "size:40;autoSize:left");
    tall->setText("Tall");
    tall->resize(400, 20);
    EXPECT_TRUE(tall->overflowed());
}

TEST(TextViewTest, NothingIsDrawnBeforeTheFirstLayoutOrForAnEmptyText) {
    auto text = makeText();
    text->setText("Early");
    // The text is stored but not drawn, because there is no box to take a font size from. The
    // resize below draws it without a second setText.
    EXPECT_EQ(text->staticWidth(), 0);
    EXPECT_EQ(text->staticHeight(), 0);
    EXPECT_EQ(text->numChildren(), 0);

    text->resize(200, 40);
    EXPECT_EQ(text->numChildren(), 1);
    EXPECT_GT(text->renderWidth(), 0);

    text->setText("");
    // An empty text removes the bitmap from the children instead of leaving a blank one there.
    EXPECT_EQ(text->numChildren(), 0);
    EXPECT_EQ(text->currentBitmap(), nullptr);
    EXPECT_EQ(text->renderWidth(), 0);

    // A zero side stores the size and shows nothing.
    auto flat = makeText();
    flat->setText("Flat");
    flat->resize(0, 40);
    EXPECT_EQ(flat->numChildren(), 0);
}

TEST(TextViewTest, CacheableTextsShareOnePictureAndOthersOwnTheirs) {
    // The registry outlives a single test, so the line number keeps this text apart from the texts
    // of other tests, whose pictures could otherwise be found under the same key.
    const std::string words = "Shared picture " + std::to_string(__LINE__);
    auto first = makeText(true);
    auto second = makeText(true);
    auto own = makeText(false);
    for (const auto& text : {first, second, own}) {
        text->setText(words);
        text->resize(300, 40);
        ASSERT_NE(text->currentBitmap(), nullptr);
    }
    EXPECT_EQ(first->currentBitmap()->bitmapData(), second->currentBitmap()->bitmapData());
    EXPECT_NE(own->currentBitmap()->bitmapData(), first->currentBitmap()->bitmapData());
    const auto field = first->textField();
    // The key is made from the words, the style text and the field. Whatever can change the pixels
    // has to enter it, or two views that look different would get the same picture.
    const std::string key = BitmapDataResource::textKey(words, PLAIN, *field, 0, 0);
    EXPECT_EQ(BitmapDataResource::getBitmapData(key), first->currentBitmap()->bitmapData());

    // The same text again still drops the picture and takes it anew.
    const auto shownBefore = own->currentBitmap();
    const auto pixelsBefore = own->currentBitmap()->bitmapData();
    own->setText(words);
    ASSERT_NE(own->currentBitmap(), nullptr);
    EXPECT_NE(own->currentBitmap(), shownBefore);
    EXPECT_NE(own->currentBitmap()->bitmapData(), pixelsBefore);
    EXPECT_EQ(own->numChildren(), 1);
}

TEST(TextViewTest, CacheableTextsOfOtherBoxesDoNotShareAPicture) {
    // Without automatic sizing the field is as wide as the box, so the box decides the pixels.
    const std::string style = "embeddedFont;font:Cookies;textColor:0x472c14;align:center";
    const std::string words = "Caption " + std::to_string(__LINE__);
    auto wide = makeText(true, style);
    auto narrow = makeText(true, style);
    for (const auto& text : {wide, narrow}) {
        text->setText(words);
    }
    // Both boxes are 40 high, so both texts have font size 28 and the same words and style. Only
    // the width of the field tells their keys apart.
    wide->resize(600, 40);
    narrow->resize(40, 40);
    ASSERT_NE(wide->currentBitmap(), nullptr);
    ASSERT_NE(narrow->currentBitmap(), nullptr);
    EXPECT_EQ(wide->currentBitmap()->bitmapData()->width(), 600);
    EXPECT_EQ(narrow->currentBitmap()->bitmapData()->width(), 40);

    // A box of another height gives another font size: another picture too.
    auto tall = makeText(true, style);
    tall->setText(words);
    // A height of 60 gives font size 42 where the wide text has 28.
    tall->resize(600, 60);
    ASSERT_NE(tall->currentBitmap(), nullptr);
    EXPECT_NE(tall->currentBitmap()->bitmapData(), wide->currentBitmap()->bitmapData());

    // The same box still shares.
    auto again = makeText(true, style);
    again->setText(words);
    again->resize(600, 40);
    ASSERT_NE(again->currentBitmap(), nullptr);
    // Shows that the pictures above differ because of their boxes and not because each view draws
    // its own.
    EXPECT_EQ(again->currentBitmap()->bitmapData(), wide->currentBitmap()->bitmapData());
}

TEST(TextViewTest, WrappedTextsWrapAtTheBoxWidthAndGrowDown) {
    for (const bool live : {false, true}) {
        const std::string style =
            "embeddedFont;font:SF Cartoonist Hand;align:left;autoSize:left;wordWrap:4;tracking:-10";
        // The base class pointer lets the same checks run on both kinds of view.
        std::shared_ptr<TextBase> text;
        if (live) {
            text = makeLiveText(style);
        } else {
            text = makeText(false, style);
        }
        text->setText("Some speech bubble text that wraps over several lines");
        text->resize(200, 120);
        const auto field = text->textField();
        // 120 x 7 / 10 = 84, and the wrap count of 4 makes it 21.
        EXPECT_DOUBLE_EQ(field->defaultTextFormat().size, 21) << live;
        EXPECT_DOUBLE_EQ(field->width(), 200) << live;
        EXPECT_GT(field->numLines(), 1) << live;
        // A field is 4 larger than its text in each direction, so lines have 200 - 4 = 196 to fill
        // before they wrap.
        EXPECT_LE(field->textWidth(), 196) << live;
        EXPECT_DOUBLE_EQ(field->height(), field->textHeight() + 4) << live;
    }
}

TEST(TextViewTest, HeightChangesRebuildFormatsWidthChangesOnlyFields) {
    auto text = makeText(false);
    text->setText("Resize");
    text->resize(200, 40);
    const auto firstField = text->textField();
    EXPECT_DOUBLE_EQ(text->textFormat().size, 28);

    text->resize(300, 40);
    // The new width gives a new field, but the font size depends on the height alone and stays 28.
    EXPECT_NE(text->textField(), firstField);
    EXPECT_DOUBLE_EQ(text->textFormat().size, 28);
    // With autoSize the field follows its text and not the box, which is 300 wide here.
    EXPECT_DOUBLE_EQ(text->textField()->width(), text->textField()->textWidth() + 4);

    const auto secondField = text->textField();
    text->resize(300, 40);
    // A resize to the size the view already has must do nothing; callers may repeat it without
    // paying for a new layout.
    EXPECT_EQ(text->textField(), secondField);

    text->resize(300, 20);
    // 20 x 7 / 10 = 14.
    EXPECT_DOUBLE_EQ(text->textFormat().size, 14);
    EXPECT_NE(text->textField(), secondField);
    // The picture of each replaced field has left the view; otherwise old and new would be shown
    // on top of each other.
    EXPECT_EQ(text->numChildren(), 1);
}

TEST(TextViewTest, RegisteringAStyleTouchesOnlyThatView) {
    auto first = makeText(false);
    auto second = makeText(false);
    first->registerTextStyleDefinition("label", "size:10");
    second->registerTextStyleDefinition("label", "size:30");
    first->setTextStyle("label");
    second->setTextStyle("label");
    EXPECT_DOUBLE_EQ(first->textFormat().size, 10);
    EXPECT_DOUBLE_EQ(second->textFormat().size, 30);

    // Redefining the style in use reaches the next format without another setTextStyle call, and
    // the other view's "label" stays as it was.
    first->registerTextStyleDefinition("label", "size:12");
    EXPECT_DOUBLE_EQ(first->textFormat().size, 12);
    EXPECT_DOUBLE_EQ(second->textFormat().size, 30);
}

TEST(TextViewTest, TextKeepsItsPictureWhenItsStyleIsRedefinedUntilItIsLaidOutAgain) {
    auto text = makeText(false, "size:10;autoSize:left");
    text->setText("Keep");
    text->resize(200, 40);
    const auto shown = text->currentBitmap();
    ASSERT_NE(shown, nullptr);

    text->registerTextStyleDefinition(Text::STYLE_DEFAULT, "size:30;autoSize:left");
    EXPECT_EQ(text->currentBitmap(), shown);
    // The size is unchanged, so this call does nothing and the old picture stays. The redefined
    // style shows only after the change to 220 below.
    text->resize(200, 40);
    EXPECT_EQ(text->currentBitmap(), shown);
    text->resize(220, 40);
    ASSERT_NE(text->currentBitmap(), nullptr);
    EXPECT_GT(text->renderWidth(), shown->bitmapData()->width());
}

TEST(TextViewTest, SwitchingStylesDropsThePictureOfTheStyleLeft) {
    auto text = makeText(false);
    text->registerTextStyleDefinition("big", "size:30;autoSize:left");
    text->setText("Switch");
    text->resize(300, 40);
    const auto plain = text->currentBitmap();

    // Unlike a redefinition, switching to another style draws at once, without a resize.
    text->setTextStyle("big");
    ASSERT_NE(text->currentBitmap(), nullptr);
    EXPECT_NE(text->currentBitmap(), plain);
    EXPECT_EQ(plain->parent(), nullptr);
    EXPECT_EQ(text->numChildren(), 1);
    text->setTextStyle(Text::STYLE_DEFAULT);
    // Text keeps no pictures of styles it has left, so switching back draws a new bitmap.
    EXPECT_NE(text->currentBitmap(), plain);
    EXPECT_EQ(text->numChildren(), 1);
}

TEST(TextViewTest, ShutdownDropsEverythingAndLeavesTheParent) {
    // Serves only as a container for the view under test; it needs no style or box of its own.
    auto parent = runtime::memory::create<Text>(false);
    auto text = makeText(false);
    parent->addChild(text);
    text->setText("Bye");
    text->resize(200, 40);
    // Shutdown works in both directions: the view drops its own picture and also takes itself out
    // of the parent.
    text->shutdown();
    EXPECT_EQ(text->parent(), nullptr);
    EXPECT_EQ(text->numChildren(), 0);
    EXPECT_EQ(text->currentBitmap(), nullptr);
}

TEST(TextViewTest, LiveTextShowsTheCurrentFieldAndKeepsTheOthers) {
    auto text = makeLiveText("size:20;autoSize:left;align:center;textColor:0xFF0000");
    text->registerTextStyleDefinition("highlit", "size:20;autoSize:left;align:center;textColor:0xFFFF00");
    text->setText("Option");
    // A live text also waits for its first box before it shows a field.
    EXPECT_EQ(text->numChildren(), 0);
    text->resize(200, 40);
    ASSERT_EQ(text->numChildren(), 1);
    const auto plain = text->textField();
    EXPECT_EQ(text->getChildAt(0), plain);
    EXPECT_NE(std::dynamic_pointer_cast<LiveTextField>(plain), nullptr);

    // Fields are kept per style. A switch takes the old field off the view and puts the new one
    // on, so there is one child at a time.
    text->setTextStyle("highlit");
    ASSERT_EQ(text->numChildren(), 1);
    const auto highlit = text->textField();
    EXPECT_NE(highlit, plain);
    EXPECT_EQ(highlit->textColor(), 0xFFFF00u);
    EXPECT_EQ(plain->parent(), nullptr);

    text->setTextStyle(Text::STYLE_DEFAULT);
    // The very same field returns, so nothing is built again when a view goes back and forth
    // between styles.
    EXPECT_EQ(text->textField(), plain);
    EXPECT_EQ(text->getChildAt(0), plain);

    // A new string reaches every field held.
    text->setText("Other");
    // The field of the style not shown is updated too; otherwise switching to it later would bring
    // back "Option".
    EXPECT_EQ(plain->text(), "Other");
    EXPECT_EQ(highlit->text(), "Other");
    EXPECT_EQ(text->numChildren(), 1);
}

TEST(TextViewTest, LiveTextRendersItsTextWidthAndMarginAndIsPlacedWithIt) {
    auto text = makeLiveText("size:20;autoSize:left;align:center;dropShadow;outlineColor:0x000000;italic");
    text->setText("Live");
    text->resize(300, 40);
    const auto field = std::dynamic_pointer_cast<LiveTextField>(text->textField());
    ASSERT_NE(field, nullptr);
    // Italic gives 1.125 x 20 = 22.5, and the shadow (4) and the outline (2) give the 6.
    EXPECT_DOUBLE_EQ(text->extraRenderWidth(), 22.5 + 6);
    // The render width counts the bare text width plus margin, while the bounds below start from
    // the field width. Placement uses the bounds, so the two must not be swapped.
    EXPECT_DOUBLE_EQ(text->renderWidth(), field->textWidth() + 28.5);
    const auto picture = field->contentBounds();
    EXPECT_DOUBLE_EQ(picture.width, field->width() + 28.5);
    EXPECT_DOUBLE_EQ(field->x(), (300 - picture.width) / 2);
    EXPECT_DOUBLE_EQ(field->y(), (40 - picture.height) / 2);
    // The pixels are made in this call, so it has to come before bitmapData is read.
    field->prepareToDraw();
    ASSERT_NE(field->bitmapData(), nullptr);
    EXPECT_EQ(field->bitmapData()->width(), static_cast<int>(std::ceil(picture.width)));
}

TEST(TextViewTest, LiveFieldsDrawAgainOnlyAfterAChange) {
    LiveTextField field;
    field.setAutoSize(runtime::text::TextFieldAutoSize::Left);
    field.setText("Once");
    field.prepareToDraw();
    const auto first = field.bitmapData();
    ASSERT_NE(first, nullptr);
    // Nothing has changed since the last call, so the pixels stay the same object and a frame
    // without changes costs no drawing.
    field.prepareToDraw();
    EXPECT_EQ(field.bitmapData(), first);

    field.setFilters(TextFilters(TextStyle::parse("glow"), 12));
    field.prepareToDraw();
    ASSERT_NE(field.bitmapData(), first);
    // New filters count as a change, and the glow makes the picture 6 wider than the field.
    EXPECT_EQ(field.bitmapData()->width(), static_cast<int>(std::ceil(field.width() + 6)));
    const auto glowing = field.bitmapData();
    field.setText("Twice");
    field.prepareToDraw();
    EXPECT_NE(field.bitmapData(), glowing);
    field.setText("");
    field.prepareToDraw();
    // An empty field still has its box and margins: a picture with nothing drawn in it.
    ASSERT_NE(field.bitmapData(), nullptr);
    // The field without text is still 4 wide, and the glow set above adds 6.
    EXPECT_EQ(field.bitmapData()->width(), 4 + 6);
}

TEST(TextViewTest, LiveTextShowsARedefinedCurrentStyleAtOnce) {
    auto text = makeLiveText("size:10;autoSize:left");
    text->setText("Redefined");
    text->resize(300, 40);
    const auto before = text->textField();
    text->registerTextStyleDefinition(Text::STYLE_DEFAULT, "size:20;autoSize:left");
    ASSERT_EQ(text->numChildren(), 1);
    // Text keeps its old picture in this case, but a live view replaces its field within the
    // registering call, so the old field must not be reused for the new definition.
    EXPECT_NE(text->getChildAt(0), before);
    EXPECT_EQ(text->getChildAt(0), text->textField());
    EXPECT_DOUBLE_EQ(text->textField()->defaultTextFormat().size, 20);
}

} // namespace
} // namespace core::display
