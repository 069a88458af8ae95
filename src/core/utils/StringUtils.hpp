#pragma once

#include <string>
#include <string_view>

namespace core::utils {

// Operations on texts.
class StringUtils {
public:
    StringUtils() = delete;

    // The first character in upper case and all the others in lower case. Only ASCII letters change
    // case; other bytes (such as the parts of a UTF-8 character) are kept as they are.
    static std::string ucFirst(std::string_view text);
};

} // namespace core::utils
