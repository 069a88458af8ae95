/*
 * Walks a picture's text with one index that only moves forward and returns the first number above
 * LIMIT. Each turn of the loop skips an embedded data address, skips the digits after a '#', steps
 * over a character that starts no number, or takes in a whole number and converts it.
 */
#include "runtime/svg/SvgNumberScan.hpp"

#include <charconv>
#include <cmath>

namespace runtime::svg {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

std::optional<std::string> SvgNumberScan::findOversized(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 5, "data:") == 0) {
            // The closing character is left for the next turn. Encoded data is full of digits and
            // letters that would otherwise read as huge numbers.
            while (i < text.size() && text[i] != '"' && text[i] != '\'' && text[i] != ')' && text[i] != '<') {
                ++i;
            }
            continue;
        }
        const char c = text[i];
        // Without this the colour #9e9999 would be read as 9e9999, which is out of range.
        if (c == '#') {
            ++i;
            while (i < text.size() && isHexDigit(text[i])) {
                ++i;
            }
            continue;
        }
        // A sign is not taken in: only the magnitude matters, and from_chars would reject a
        // leading '+'.
        const bool startsNumber = isDigit(c) || (c == '.' && i + 1 < text.size() && isDigit(text[i + 1]));
        if (!startsNumber) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        if (i < text.size() && text[i] == '.') {
            ++i;
            while (i < text.size() && isDigit(text[i])) {
                ++i;
            }
        }
        if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
            std::size_t exponent = i + 1;
            if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
                ++exponent;
            }
            // The 'e' belongs to the number only when a digit follows, so "2em" is read as 2 and
            // the walk goes on from the 'e'.
            if (exponent < text.size() && isDigit(text[exponent])) {
                i = exponent;
                while (i < text.size() && isDigit(text[i])) {
                    ++i;
                }
            }
        }
        const std::string_view number = text.substr(start, i - start);
        double value = 0;
        // When the number is out of range, from_chars leaves value at 0, so the error code has to
        // be checked as well as the value.
        const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
        // Out of range with a negative exponent is a number too small to matter.
        const bool underflow =
            result.ec == std::errc::result_out_of_range &&
            (number.find("e-") != std::string_view::npos || number.find("E-") != std::string_view::npos);
        // Exactly 1e7 passes; 10000001 does not.
        const bool tooLarge = !underflow && (result.ec == std::errc::result_out_of_range ||
                                             !std::isfinite(value) || std::abs(value) > LIMIT);
        if (tooLarge) {
            constexpr std::size_t SHOWN = 24;
            return number.size() > SHOWN ? std::string(number.substr(0, SHOWN)) + "..." : std::string(number);
        }
    }
    return std::nullopt;
}

} // namespace runtime::svg
