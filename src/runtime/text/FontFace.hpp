#pragma once

#include <string>

namespace runtime::text {

// The real font family that one of the game's family names stands for, and whether that face is
// bold by nature (a display face committed only in its bold cut).
struct FontFace {
    std::string family;
    bool alwaysBold = false;

    bool operator==(const FontFace&) const = default;
};

} // namespace runtime::text
