#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace core::cutscene {

// A solid colour of a scene or element document: a number 0xRRGGBB (written in decimal in JSON), or a
// list [r, g, b] or [r, g, b, opacity] of channels 0 to 255 and an opacity 0 to 1.
struct CutsceneColor {
    std::uint32_t rgb = 0x000000;
    double opacity = 1;

    // None when the value is neither a number nor a list. Entries of a list that are missing or not
    // numbers count as 0 (the opacity as 1), and channels are held to 0 to 255 so that one can't spill
    // into its neighbour; entries after the fourth are ignored.
    static std::optional<CutsceneColor> read(const nlohmann::ordered_json& value);

    bool operator==(const CutsceneColor&) const = default;
};

} // namespace core::cutscene
