/*
 * Strips white space from both ends of a text: trimView narrows the view it is given and trim
 * copies the result into a string.
 */
#include "runtime/platform/Whitespace.hpp"

namespace runtime::platform {

bool Whitespace::isWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The result points into the caller's characters and must not outlive them.
std::string_view Whitespace::trimView(std::string_view text) {
    while (!text.empty() && isWhitespace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isWhitespace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Whitespace::trim(std::string_view text) {
    return std::string(trimView(text));
}

} // namespace runtime::platform
