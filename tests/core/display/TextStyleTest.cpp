/*
 * Pins down how a style string becomes a TextStyle and what sizes follow from it. Semicolons part
 * the entries, and inside an entry the text between the first and second colon is the value, split
 * at commas. Most cases go through TextStyle::parse, whose colours and size agree with the lenient
 * reading of readInteger, while readNumber refuses a text that is not a number as a whole. The
 * last two tests then hand a default size or a font size to the parsed style and check the font
 * size and letter spacing it works out.
 */
#include "core/display/TextStyle.hpp"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::display {
namespace {

TEST(TextStyleTest, OnlyTheTextBetweenTheFirstAndSecondColonCounts) {
    // One entry: the key textColor with the values "0x000000" and "align"; the rest lies past the
    // second colon.
    const TextStyle style = TextStyle::parse("textColor:0x000000,align:center,autoSize:left");
    EXPECT_EQ(style.textColor, 0x000000u);
    EXPECT_FALSE(style.align.has_value());
    EXPECT_FALSE(style.autoSize.has_value());

    // "Bold" lies past the second colon, so it is neither part of the font name nor an entry that
    // turns bold on.
    EXPECT_EQ(TextStyle::parse("font:Cookies:Bold").font, "Cookies");
    // The cut at the second colon comes before the split at commas: "-20,30" is left and gives two
    // strings, and "40,50" is lost. The list keeps its values as text; they are read as numbers
    // only when a spacing is asked for.
    EXPECT_EQ(TextStyle::parse("tracking:-20,30:40,50").tracking, (std::vector<std::string>{"-20", "30"}));
}

TEST(TextStyleTest, TheWrittenExampleReadsEveryEntry) {
    const TextStyle style =
        TextStyle::parse("embeddedFont;font:Cookies;textColor:0x472c14;align:center;autoSize:left");
    EXPECT_TRUE(style.embeddedFont);
    EXPECT_EQ(style.font, "Cookies");
    EXPECT_EQ(style.textColor, 0x472c14u);
    EXPECT_EQ(style.align, "center");
    EXPECT_EQ(style.autoSize, "left");
    EXPECT_FALSE(style.bold);
    EXPECT_FALSE(style.wordWrapOn());
}

TEST(TextStyleTest, ALaterEntryOverwritesAnEarlierOne) {
    EXPECT_EQ(TextStyle::parse("textColor:0x111111;textColor:0x222222").textColor, 0x222222u);
    EXPECT_EQ(TextStyle::parse("align:left;align:right").align, "right");
    EXPECT_EQ(TextStyle::parse("size:10;size:30").size, 30);
    // wordWrap keeps the text it was given, so "false" replaces the count 4 as a whole and turns
    // wrapping off.
    EXPECT_EQ(TextStyle::parse("wordWrap:4;wordWrap:false").wordWrap, "false");
    // The outline is one setting, whichever key writes it.
    EXPECT_EQ(TextStyle::parse("outline;outlineColor:0x333333").outlineColor, 0x333333u);
    // The bare key writes black, so order decides: here it comes last and 0x333333 is lost.
    EXPECT_EQ(TextStyle::parse("outlineColor:0x333333;outline").outlineColor, 0x000000u);
}

TEST(TextStyleTest, EntriesOutsideTheLanguageChangeNothing) {
    // Each ignored style is compared with this one as a whole, so an entry that changed some
    // unrelated field would fail as well.
    const TextStyle plain;
    const std::vector<std::string> ignored = {
        "",
        ";;;",
        "default",
        " // 0xe6ee4a",
        "Bold",  // keys match case
        " bold", // and blanks
        "textcolor:0xff",
        "textColor", // a key that takes values, given none
        "font",
        "size",
        "tracking",
        "wordWrap",
        "align",
        "outlineColor",
    };
    for (const auto& style : ignored) {
        EXPECT_EQ(TextStyle::parse(style), plain) << '"' << style << '"';
    }
    // A comment after the last entry leaves the entries before it alone.
    EXPECT_EQ(TextStyle::parse("textColor:0xe6ee4a; // 0xe6ee4a").textColor, 0xe6ee4au);
}

TEST(TextStyleTest, KeysWithoutValuesIgnoreTheValuesGiven) {
    // The key alone turns the setting on. There is no way to write "off" with these keys:
    // "bold:false" still gives bold text.
    const TextStyle style = TextStyle::parse("bold:false;italic:no;underline:0;kerning:off");
    EXPECT_TRUE(style.bold);
    EXPECT_TRUE(style.italic);
    EXPECT_TRUE(style.underline);
    EXPECT_TRUE(style.kerning);
    // A colour given to outline is dropped and black is used; another colour needs outlineColor.
    EXPECT_EQ(TextStyle::parse("outline:0xffffff").outlineColor, 0x000000u);
    const TextStyle flags = TextStyle::parse("background;bevel;border;dropShadow;embeddedFont;glow");
    EXPECT_TRUE(flags.background && flags.bevel && flags.border && flags.dropShadow && flags.embeddedFont &&
                flags.glow);
}

TEST(TextStyleTest, IntegersReadLikeColoursAndSizes) {
    struct Case {
        std::string text;
        std::int64_t expected;
    };
    // The sign is taken first and the hex prefix after it, so "-0x10" is 16 negated. Exponents are
    // unknown here: "1e3" stops at the "e" and gives 1, not 1000. Numbers too long for 64 bits
    // stop at the nearest limit.
    const std::vector<Case> cases = {
        {"0x472c14", 0x472c14},
        {"0X1f", 31},
        {"28", 28},
        {"12.9", 12}, // a fraction is cut off
        {"-12.9", -12},
        {"-0x10", -16},
        {" 7", 7},
        {"12abc", 12}, // reading stops at the first character that is no digit
        {"0xZZ", 0},
        {"0x", 0},
        {"abc", 0}, // no number at all
        {"", 0},
        {"-", 0},
        {"1e3", 1},
        {"99999999999999999999999", std::numeric_limits<std::int64_t>::max()},
        {"-99999999999999999999999", std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextStyle::readInteger(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(TextStyleTest, BadNumbersInValuesGiveZeroOrFallBack) {
    // Colour names are not looked up: the word has no leading digits and reads as 0.
    EXPECT_EQ(TextStyle::parse("textColor:black").textColor, 0u);
    EXPECT_EQ(TextStyle::parse("size:big").size, 0);
    // An empty value after the colon still counts as a value and reads as 0, whereas "size"
    // without a colon leaves the size unset.
    EXPECT_EQ(TextStyle::parse("size:").size, 0);
    EXPECT_EQ(TextStyle::parse("size:24.75").size, 24);
    // Sizes beyond an int saturate rather than wrap into a negative size.
    EXPECT_EQ(TextStyle::parse("size:99999999999").size, std::numeric_limits<int>::max());
    // Colours keep their low 32 bits, as an unsigned colour does.
    EXPECT_EQ(TextStyle::parse("textColor:0x1FF472c14").textColor, 0xFF472c14u);
    // As a 64-bit integer -1 has all bits set, so its low 32 bits are 0xFFFFFFFF.
    EXPECT_EQ(TextStyle::parse("backgroundColor:-1").backgroundColor, 0xFFFFFFFFu);
    EXPECT_EQ(TextStyle::parse("borderColor:0x00ff00").borderColor, 0x00ff00u);

    // Blanks around the number and a leading sign are accepted.
    EXPECT_EQ(TextStyle::readNumber(" 2.5 "), 2.5);
    EXPECT_EQ(TextStyle::readNumber("-20"), -20);
    EXPECT_EQ(TextStyle::readNumber("+4"), 4);
    // "4px" is refused here although readInteger would take the 4. Infinity, NaN and the
    // overflowing "1e999" are refused too, so a caller who gets a value can calculate with it.
    for (const char* bad : {"", " ", "four", "4px", "inf", "nan", "1e999", "0x10"}) {
        EXPECT_FALSE(TextStyle::readNumber(bad).has_value()) << '"' << bad << '"';
    }
}

TEST(TextStyleTest, WordWrapCountDividesTheDefaultSizeAfterAndOverSize) {
    struct Case {
        std::string style;
        bool wraps;
        double fontSize; // at a default size of 28
    };
    // With a count of 4 the size is 28 / 4 = 7, and a size of 50 plays no part, whichever entry
    // comes first. The division keeps fractions: 28 / 8 = 3.5. Only the exact text "false" turns
    // wrapping off; "FALSE" and an empty value turn it on but give no count, so the size falls
    // back to the style's own or the default.
    const std::vector<Case> cases = {
        {"", false, 28},
        {"size:50", false, 50},
        {"wordWrap:4", true, 7},
        {"size:50;wordWrap:4", true, 7},
        {"wordWrap:4;size:50", true, 7},
        {"wordWrap:8", true, 3.5},
        {"wordWrap:false", false, 28},
        {"size:50;wordWrap:false", false, 50},
        {"wordWrap:true", true, 28},
        {"wordWrap:FALSE", true, 28},
        {"wordWrap:", true, 28},
        // A count that is not above 0 would make the size infinite or negative: it divides nothing.
        {"wordWrap:0", true, 28},
        {"size:50;wordWrap:0", true, 50},
        {"wordWrap:-2", true, 28},
    };
    for (const auto& c : cases) {
        const TextStyle style = TextStyle::parse(c.style);
        EXPECT_EQ(style.wordWrapOn(), c.wraps) << c.style;
        EXPECT_DOUBLE_EQ(style.fontSize(28), c.fontSize) << c.style;
    }
}

TEST(TextStyleTest, TrackingTakesTheFirstValueInThousandthsOfAnEm) {
    const TextStyle style = TextStyle::parse("tracking:-20,30");
    // -20 thousandths of a 40 unit font size: -20 x 40 / 1000 = -0.8. The 30 has no effect.
    EXPECT_DOUBLE_EQ(style.letterSpacing(40), -0.8);
    EXPECT_DOUBLE_EQ(TextStyle::parse("tracking:-20").letterSpacing(40), -0.8);
    EXPECT_DOUBLE_EQ(TextStyle::parse("tracking:100").letterSpacing(7), 0.7);
    EXPECT_DOUBLE_EQ(TextStyle::parse("").letterSpacing(40), 0);
    // A value that is no number gives no spacing instead of an error.
    EXPECT_DOUBLE_EQ(TextStyle::parse("tracking:wide").letterSpacing(40), 0);
    EXPECT_DOUBLE_EQ(TextStyle::parse("tracking:").letterSpacing(40), 0);
    // The later entry replaces the whole list, so the unreadable "x" gives 0 and the earlier 50 is
    // not used in its place.
    EXPECT_DOUBLE_EQ(TextStyle::parse("tracking:50;tracking:x").letterSpacing(40), 0);
}

} // namespace
} // namespace core::display
