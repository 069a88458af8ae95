/*
 * Turns outside text into printable ASCII of bounded length, one byte at a time: escape yields a
 * piece of one, two or four characters, and escaped joins the pieces until the next would pass the
 * limit.
 */
#include "runtime/errors/Excerpt.hpp"

#include <array>

namespace runtime::errors {

namespace {

constexpr std::string_view CUT = "...";

std::string escape(unsigned char byte) {
    switch (byte) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        break;
    }
    if (byte >= 0x20 && byte < 0x7f) {
        return std::string(1, static_cast<char>(byte));
    }
    constexpr std::array<char, 16> HEX = {'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    // Two hex digits, high half first: byte 0x1b becomes the four characters \x1b.
    return {'\\', 'x', HEX[byte >> 4], HEX[byte & 0xf]};
}

} // namespace

std::string Excerpt::escaped(std::string_view text, std::size_t maxBytes) {
    const std::size_t room = maxBytes > CUT.size() ? maxBytes - CUT.size() : 0;
    std::string result;
    // Where the text is cut if it turns out not to fit whole: after the last piece within `room`.
    std::size_t cutAt = 0;
    for (const char c : text) {
        const std::string piece = escape(static_cast<unsigned char>(c));
        // Cutting at cutAt keeps escapes whole and leaves room for the dots: with maxBytes 10,
        // "abcdefghijkl" stops at k and becomes "abcdefg...".
        if (result.size() + piece.size() > maxBytes) {
            result.resize(cutAt);
            result += CUT;
            return result;
        }
        result += piece;
        if (result.size() <= room) {
            cutAt = result.size();
        }
    }
    return result;
}

std::string Excerpt::quoted(std::string_view text, std::size_t maxBytes) {
    // The two quotes come on top of maxBytes.
    return '"' + escaped(text, maxBytes) + '"';
}

} // namespace runtime::errors
