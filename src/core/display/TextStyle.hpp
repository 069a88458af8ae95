#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::display {

// One text style read from the style language: entries separated by ";", each a key with an optional
// ":" and values separated by ",", such as "embeddedFont;font:Cookies;textColor:0x472c14;align:center".
// Only the text between an entry's first and second ":" counts; keys match exactly (case and blanks
// count); empty entries and unknown keys are ignored; entries apply in order, a later one overwriting
// what an earlier one set. A key that takes values reads its first one and is ignored without any.
// Keys without values ignore whatever values they are given ("bold:false" is still bold).
struct TextStyle {
    static TextStyle parse(std::string_view style);

    // Colours and sizes: a "0x" prefix reads hexadecimal, otherwise decimal; reading stops at the
    // first character that is no digit (so a fraction is cut off), and text that starts with no
    // number gives 0. Values beyond 64 bits saturate.
    static std::int64_t readInteger(std::string_view value);
    // A whole decimal number, blanks around it allowed ("4", "-20", " 2.5 "); none for anything else,
    // empty text and infinities included.
    static std::optional<double> readNumber(std::string_view value);

    // Word wrap is on when the style names it with any value but "false".
    bool wordWrapOn() const { return wordWrap.has_value() && *wordWrap != "false"; }
    // The font size: the view's default size, "size" over it, and a "wordWrap" count N over both
    // (default size / N). A count that is not above 0 divides nothing: it would make the size
    // infinite or negative.
    double fontSize(int defaultSize) const;
    // The first tracking value in thousandths of an em at that font size; 0 without tracking or when
    // the value is no number.
    double letterSpacing(double fontSize) const;

    bool operator==(const TextStyle&) const = default;

    // Paragraph alignment and placement in the box; passed on as written.
    std::optional<std::string> align;
    // The field's automatic sizing; passed on as written.
    std::optional<std::string> autoSize;
    bool background = false;
    std::optional<std::uint32_t> backgroundColor;
    bool bevel = false;
    bool bold = false;
    bool border = false;
    std::optional<std::uint32_t> borderColor;
    bool dropShadow = false;
    bool embeddedFont = false;
    std::optional<std::string> font;
    bool glow = false;
    bool italic = false;
    bool kerning = false;
    // "outline" sets it to black, "outlineColor" to its value: whichever comes later wins.
    std::optional<std::uint32_t> outlineColor;
    std::optional<int> size;
    std::optional<std::uint32_t> textColor;
    // Every value given; only the first counts.
    std::optional<std::vector<std::string>> tracking;
    // Accepted; changes nothing.
    bool underline = false;
    // "false", a count N, or other text.
    std::optional<std::string> wordWrap;
};

} // namespace core::display
