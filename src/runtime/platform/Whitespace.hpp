#pragma once

#include <string>
#include <string_view>

namespace runtime::platform {

// Trimming of white space: space, tab, line feed, carriage return, form feed and vertical tab.
class Whitespace {
public:
    Whitespace() = delete;

    static bool isWhitespace(char c);
    static std::string trim(std::string_view text);
    static std::string_view trimView(std::string_view text);
};

} // namespace runtime::platform
