/*
 * Cleans text in layers: escaping works on the output of the plain-text pass, so it meets only
 * valid UTF-8. Shortening checks nothing and relies on text that is valid already. It also knows
 * nothing of entities and could cut "&amp;" in two, so text has to be shortened before it is
 * escaped.
 */
#include "runtime/services/notifications/NotificationMarkup.hpp"

#include <cstdint>

namespace runtime::services::notifications {

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";
constexpr std::string_view ELLIPSIS = "\xE2\x80\xA6";

// The length of the well-formed UTF-8 sequence at the start of text, or 0 when it is not one (overlong
// forms, surrogates and values above U+10FFFF are not).
std::size_t sequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // The text must not be empty; the loop in plainText calls this only while bytes are left.
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // Only the second byte can have a narrower range. After E0 it starts at A0, since E0 80 80
    // would be an overlong form; after ED it ends at 9F, since ED A0 80 would be the surrogate
    // U+D800; after F4 it ends at 8F, which stops at U+10FFFF.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t lowest = i == 1 ? low : 0x80;
        const std::uint8_t highest = i == 1 ? high : 0xBF;
        if (byte(i) < lowest || byte(i) > highest) {
            return 0;
        }
    }
    return length;
}

} // namespace

std::string NotificationMarkup::plainText(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = sequenceLength(text.substr(i));
        if (length == 0) {
            result += REPLACEMENT;
            // Only one byte is passed, so a good character after a broken start survives: E2 41
            // gives U+FFFD and "A", and a lone E2 80 gives two replacements.
            ++i;
            continue;
        }
        const char c = text[i];
        const bool control = length == 1 && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F);
        if (!control || c == '\t' || c == '\n') {
            result.append(text.substr(i, length));
        }
        i += length;
    }
    return result;
}

std::string NotificationMarkup::escaped(std::string_view text) {
    const std::string plain = plainText(text);
    std::string result;
    result.reserve(plain.size());
    // Going byte by byte is enough, as the bytes of longer UTF-8 sequences are all 0x80 or above
    // and never equal one of these five characters.
    for (const char c : plain) {
        switch (c) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        case '\'':
            result += "&apos;";
            break;
        default:
            result += c;
        }
    }
    return result;
}

std::string NotificationMarkup::shortened(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    if (maxBytes < ELLIPSIS.size()) {
        return {};
    }
    // The byte at the cut is the first one left out. With maxBytes 10 the cut starts at 7; in
    // "abcdeféghij" that is the second byte of "é", so it moves back to 6 and the result takes 9
    // bytes.
    std::size_t cut = maxBytes - ELLIPSIS.size();
    // Back to the first byte of a character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    std::string result(text.substr(0, cut));
    result += ELLIPSIS;
    return result;
}

} // namespace runtime::services::notifications
