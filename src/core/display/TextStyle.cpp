/*
 * Reads the style language into a TextStyle and derives font metrics from it. A style text is cut
 * at semicolons into entries, each entry at colons into a key and its values, and the values at
 * commas; apply then sets the matching field, and unknown keys change nothing. Entries are taken
 * from left to right, so a later one replaces an earlier one. Unreadable numbers never raise an
 * error: they end as zero, as a clamped value or as no value.
 */
#include "core/display/TextStyle.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace core::display {
namespace {

// Gives at least one piece, even for empty text, which is why parse can call front() unchecked.
// Neighbouring separators give empty pieces. The pieces are views into the text and must not
// outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

int digitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    // A hexadecimal letter in a decimal number has a value of 10 or more, so it counts as no digit
    // and ends the number.
    return value < base ? value : -1;
}

// Colours keep their low 32 bits, as an unsigned colour field would; only the low 24 are drawn.
std::uint32_t colorValue(std::string_view value) {
    // Going through the unsigned 64-bit type makes negatives wrap: "-1" becomes 0xFFFFFFFF. A word
    // such as "red" has no digits and gives 0.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(TextStyle::readInteger(value)));
}

int sizeValue(std::string_view value) {
    const std::int64_t size = TextStyle::readInteger(value);
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    // Clamped rather than cut to its low bits: 3000000000 becomes 2147483647.
    return static_cast<int>(size < lowest ? lowest : (size > highest ? highest : size));
}

// Keys match exactly, with case and without trimming, so " bold" is unknown. The flags come before
// the check for values and ignore them: "bold:false" still turns bold on.
void apply(TextStyle& style, std::string_view key, const std::vector<std::string_view>& values) {
    // Keys without values.
    if (key == "background") {
        style.background = true;
    } else if (key == "bevel") {
        style.bevel = true;
    } else if (key == "bold") {
        style.bold = true;
    } else if (key == "border") {
        style.border = true;
    } else if (key == "dropShadow") {
        style.dropShadow = true;
    } else if (key == "embeddedFont") {
        style.embeddedFont = true;
    } else if (key == "glow") {
        style.glow = true;
    } else if (key == "italic") {
        style.italic = true;
    } else if (key == "kerning") {
        style.kerning = true;
    } else if (key == "outline") {
        // Shares its field with outlineColor, so whichever of the two comes last in the style
        // decides the colour.
        style.outlineColor = 0x000000;
    } else if (key == "underline") {
        style.underline = true;
    } else if (values.empty()) {
        // Every other key needs a value: bare, it is outside the language.
        return;
    } else if (key == "align") {
        style.align = std::string(values.front());
    } else if (key == "autoSize") {
        style.autoSize = std::string(values.front());
    } else if (key == "backgroundColor") {
        style.backgroundColor = colorValue(values.front());
    } else if (key == "borderColor") {
        style.borderColor = colorValue(values.front());
    } else if (key == "font") {
        style.font = std::string(values.front());
    } else if (key == "outlineColor") {
        style.outlineColor = colorValue(values.front());
    } else if (key == "size") {
        style.size = sizeValue(values.front());
    } else if (key == "textColor") {
        style.textColor = colorValue(values.front());
    } else if (key == "tracking") {
        style.tracking = std::vector<std::string>(values.begin(), values.end());
    } else if (key == "wordWrap") {
        style.wordWrap = std::string(values.front());
    }
}

} // namespace

TextStyle TextStyle::parse(std::string_view style) {
    TextStyle parsed;
    for (const std::string_view entry : split(style, ';')) {
        const std::vector<std::string_view> parts = split(entry, ':');
        std::vector<std::string_view> values;
        // A colon with nothing after it still yields one empty value, so "size:" sets size 0 while
        // a bare "size" is ignored. Parts after a second colon are dropped.
        if (parts.size() >= 2) {
            values = split(parts[1], ',');
        }
        apply(parsed, parts.front(), values);
    }
    return parsed;
}

// Reads as far as it can: blanks, a sign, an optional 0x, then digits up to the first other
// character. "12px" gives 12 and empty text gives 0.
std::int64_t TextStyle::readInteger(std::string_view value) {
    std::size_t at = 0;
    while (at < value.size() && blank(value[at])) {
        ++at;
    }
    bool negative = false;
    if (at < value.size() && (value[at] == '-' || value[at] == '+')) {
        negative = value[at] == '-';
        ++at;
    }
    int base = 10;
    if (at + 1 < value.size() && value[at] == '0' && (value[at + 1] == 'x' || value[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    // Accumulated as a negative number so that the lowest value fits too.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t accumulated = 0;
    for (; at < value.size(); ++at) {
        const int digit = digitValue(value[at], base);
        if (digit < 0) {
            break;
        }
        // Tests for overflow before multiplying. With a lowest value of -128 and -12 so far, digit
        // 8 gives a limit of -12 and fits as -128, while digit 9 gives -11 and clamps. Once
        // clamped, further digits leave it there.
        if (accumulated < (lowest + digit) / base) {
            accumulated = lowest;
        } else {
            accumulated = accumulated * base - digit;
        }
    }
    if (negative) {
        return accumulated;
    }
    // The lowest value has no positive counterpart, so negating it would overflow.
    return accumulated == lowest ? std::numeric_limits<std::int64_t>::max() : -accumulated;
}

std::optional<double> TextStyle::readNumber(std::string_view value) {
    std::string_view text = trimmed(value);
    // std::from_chars accepts a minus sign but no plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    double number = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::general);
    // Unlike readInteger, the whole text must be a number, so "12px" gives nothing. The finite
    // test is needed because from_chars also reads "inf" and "nan".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

double TextStyle::fontSize(int defaultSize) const {
    double fontSize = size.has_value() ? *size : defaultSize;
    if (wordWrapOn()) {
        const std::optional<double> count = readNumber(*wordWrap);
        if (count.has_value() && *count > 0) {
            // A positive number in wordWrap overrides even an explicit size: with a default of 63,
            // a count of 3 gives 21. Any other value leaves the size as it was.
            fontSize = defaultSize / *count;
        }
    }
    return fontSize;
}

double TextStyle::letterSpacing(double fontSize) const {
    if (!tracking.has_value() || tracking->empty()) {
        return 0;
    }
    // Only the first tracking value counts. At size 50, -20 gives -1 pixel, drawing the letters
    // closer; an unreadable value gives 0.
    const std::optional<double> thousandths = readNumber(tracking->front());
    const double spacing = thousandths.has_value() ? *thousandths / 1000 * fontSize : 0;
    return std::isfinite(spacing) ? spacing : 0;
}

} // namespace core::display
