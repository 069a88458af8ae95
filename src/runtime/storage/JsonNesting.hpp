#pragma once

#include <cstddef>
#include <string_view>

namespace runtime::storage {

// How deeply a JSON text nests its objects and lists, read from the bytes alone so that stores and
// documents can be bounded before they are parsed. The parser's per-value callback could say the same,
// but with a callback the parser searches each finished value's siblings again, which makes a long list
// of records quadratic to load.
class JsonNesting {
public:
    JsonNesting() = delete;

    // True when objects and lists open more than `limit` inside one another ("[]" is 1 deep). Brackets
    // inside strings do not count. Exact for JSON; for text that is not JSON the answer may go either
    // way, but the parser refuses such text and never nests deeper than the count.
    static bool deeperThan(std::string_view text, std::size_t limit);
};

} // namespace runtime::storage
