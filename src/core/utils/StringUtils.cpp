/*
 * Capitalises a text byte by byte with explicit ASCII ranges, so the result does not depend on the
 * locale and keeps its byte length: "hELLO wORLD" becomes "Hello world".
 */
#include "core/utils/StringUtils.hpp"

namespace core::utils {
namespace {

char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string StringUtils::ucFirst(std::string_view text) {
    std::string result(text);
    for (std::size_t index = 0; index < result.size(); ++index) {
        result[index] = index == 0 ? asciiUpper(result[index]) : asciiLower(result[index]);
    }
    return result;
}

} // namespace core::utils
