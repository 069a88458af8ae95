#pragma once

#include <string>
#include <string_view>

namespace gamegui {

// How one kind of digit counter looks: its text style entries, whose font size is a share of the
// counter's height, and where its run of digits sits in the box.
struct DigitCounterStyle {
    // The font size is the whole part of this factor times the counter's height.
    double sizeFactor = 0.7;
    // Text style entries, each preceded by ";".
    std::string_view entries;
    // "left", "center" or "right".
    std::string_view alignment = "center";

    // The style string of a digit at that counter height: the size entry first, then the entries.
    std::string textStyleAt(double height) const;
};

} // namespace gamegui
