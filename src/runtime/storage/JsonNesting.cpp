#include "runtime/storage/JsonNesting.hpp"

#include <algorithm>

namespace runtime::storage {

namespace {

bool endsOrEscapesString(char c) {
    return c == '"' || c == '\\';
}

} // namespace

bool JsonNesting::deeperThan(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end) {
        switch (*at++) {
        case '"':
            // Past the string: an escape takes the character after it along, so an escaped quote
            // does not end the string.
            for (;;) {
                at = std::find_if(at, end, endsOrEscapesString);
                if (at == end) {
                    return false;
                }
                if (*at++ == '"') {
                    break;
                }
                if (at != end) {
                    ++at;
                }
            }
            break;
        case '[':
        case '{':
            if (++depth > limit) {
                return true;
            }
            break;
        case ']':
        case '}':
            if (depth > 0) {
                --depth;
            }
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace runtime::storage
