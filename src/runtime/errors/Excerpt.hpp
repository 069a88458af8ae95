#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace runtime::errors {

// Outside text made safe to put in a message on a terminal: at most a few dozen bytes of it, with
// control bytes, quotes, backslashes and every byte outside printable ASCII written as escapes, so a
// line of a script or an exception's text can neither flood the output nor drive the terminal.
class Excerpt {
public:
    static constexpr std::size_t DEFAULT_MAX_BYTES = 48;

    Excerpt() = delete;

    // The escaped text, cut with "..." once it would pass maxBytes.
    static std::string escaped(std::string_view text, std::size_t maxBytes = DEFAULT_MAX_BYTES);
    // The same between double quotes.
    static std::string quoted(std::string_view text, std::size_t maxBytes = DEFAULT_MAX_BYTES);
};

} // namespace runtime::errors
