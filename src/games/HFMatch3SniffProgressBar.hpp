#pragma once

#include "core/display/Sprite.hpp"
#include "core/gui/Meter.hpp"

#include <string>

namespace games {

// The progress bar of the hiding modes: one mark, the protagonist sniffing its way along a bar of
// marks, driven by the game's progress meter. Found items fly to that mark.
class HFMatch3SniffProgressBar {
public:
    HFMatch3SniffProgressBar() = delete;

    struct Made {
        core::display::SpritePtr bar;
        core::display::SpritePtr mark;
    };

    // Nothing without a meter.
    static Made newBar(const core::gui::MeterPtr& progressMeter, const std::string& protagonist);
};

} // namespace games
