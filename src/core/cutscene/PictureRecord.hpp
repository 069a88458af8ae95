#pragma once

#include "core/cutscene/CutsceneColor.hpp"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace core::cutscene {

// What a backdrop, an actor or an element state shows: a registered picture, a solid box, or nothing.
struct PictureRecord {
    enum class Kind { Nothing, Picture, Box };

    static constexpr std::string_view SCALE_MODE_DEFAULT = "fit";

    Kind kind = Kind::Nothing;
    // A picture: its name, "fit", "fill" or "stretch", and whether it is mirrored left to right.
    std::string imageName;
    std::string imageScaleMode{SCALE_MODE_DEFAULT};
    bool reflectX = false;
    // A box: its colour and opacity.
    CutsceneColor color;

    // A record with a text "imageName" is a picture (its "color" is not read); else one with a
    // "color" is a box; else it shows nothing.
    static PictureRecord read(const nlohmann::ordered_json& record);

    bool showsSomething() const { return kind != Kind::Nothing; }
};

} // namespace core::cutscene
