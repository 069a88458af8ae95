#pragma once

#include "runtime/text/TextAlign.hpp"

#include <cstdint>
#include <string>

namespace runtime::text {

// How a whole text looks. Sizes and spacings are in pixels of the text's own coordinates.
struct TextFormat {
    // A family name of the game's styles; FontLibrary maps it to a real font.
    std::string font = "Qarmic Sans";
    double size = 12;
    // 0xRRGGBB; text is drawn opaque.
    std::uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    // Pair kerning from the font; off, every glyph keeps its own advance.
    bool kerning = false;
    TextAlign align = TextAlign::Left;
    // Added between letters (tracking); negative values tighten.
    double letterSpacing = 0;
    // Added between lines.
    double leading = 0;

    bool operator==(const TextFormat&) const = default;
};

} // namespace runtime::text
