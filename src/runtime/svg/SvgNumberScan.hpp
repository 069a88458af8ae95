#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime::svg {

// A quick look through a picture's text for numbers far beyond any drawing's: cairo's fixed-point
// geometry (about eight million units either way) can crash on such values instead of failing, so
// a picture holding one is refused before librsvg draws it. Embedded data: addresses are skipped,
// and digits after '#' (colours, character references) are not numbers.
class SvgNumberScan {
public:
    static constexpr double LIMIT = 1e7;

    // The first number whose magnitude exceeds LIMIT, as written; none when all are within it.
    static std::optional<std::string> findOversized(std::string_view text);
};

} // namespace runtime::svg
