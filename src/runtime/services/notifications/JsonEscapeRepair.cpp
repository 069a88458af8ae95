/*
 * Walks the text once, keeping track only of whether it is inside a string, and builds a new text
 * piece by piece when it meets a lone surrogate escape. Whole pairs and other escapes are stepped
 * over, and the rest is copied byte for byte. The JSON is not validated here, so the result still
 * has to go through a parser.
 */
#include "runtime/services/notifications/JsonEscapeRepair.hpp"

#include <charconv>
#include <cstdint>

namespace runtime::services::notifications {

namespace {

constexpr std::string_view REPLACEMENT_ESCAPE = "\\ufffd";
// "\u" and four hexadecimal digits.
constexpr std::size_t ESCAPE_LENGTH = 6;

// The code unit of the \uXXXX escape at `at`, or none when there is no such escape.
std::optional<std::uint32_t> escapedUnit(std::string_view json, std::size_t at) {
    if (at + ESCAPE_LENGTH > json.size() || json[at] != '\\' || json[at + 1] != 'u') {
        return std::nullopt;
    }
    std::uint32_t unit = 0;
    const char* first = json.data() + at + 2;
    const char* last = first + 4;
    const auto [end, error] = std::from_chars(first, last, unit, 16);
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return unit;
}

bool isHighSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::optional<std::string> JsonEscapeRepair::replaceLoneSurrogates(std::string_view json) {
    std::string repaired;
    bool changed = false;
    bool inString = false;
    std::size_t copiedUpTo = 0;
    std::size_t i = 0;
    while (i < json.size()) {
        const char c = json[i];
        if (!inString) {
            inString = c == '"';
            ++i;
            continue;
        }
        if (c == '"') {
            inString = false;
            ++i;
            continue;
        }
        if (c != '\\') {
            ++i;
            continue;
        }
        const std::optional<std::uint32_t> unit = escapedUnit(json, i);
        if (!unit) {
            i += 2; // another escape (or a broken one, left for the parser to refuse)
            continue;
        }
        if (isHighSurrogate(*unit)) {
            const std::optional<std::uint32_t> next = escapedUnit(json, i + ESCAPE_LENGTH);
            if (next && isLowSurrogate(*next)) {
                i += 2 * ESCAPE_LENGTH;
                continue;
            }
        } else if (!isLowSurrogate(*unit)) {
            i += ESCAPE_LENGTH;
            continue;
        }
        repaired.append(json.substr(copiedUpTo, i - copiedUpTo));
        repaired.append(REPLACEMENT_ESCAPE);
        i += ESCAPE_LENGTH;
        copiedUpTo = i;
        changed = true;
    }
    if (!changed) {
        return std::nullopt;
    }
    repaired.append(json.substr(copiedUpTo));
    return repaired;
}

} // namespace runtime::services::notifications
