#pragma once

#include "core/display/LoadingView.hpp"

#include <optional>
#include <string>
#include <string_view>

// The application's loading screen: 30 frames a second, at least a quarter of a second on screen,
// dark text in the game's font, and the game's loading logo unless it is given another.
class BootLoadingView : public core::display::LoadingView {
public:
    static constexpr std::string_view DEFAULT_IMAGE = "gui/loading/snoutwick";

    int stageLoadingFrameRate() const override { return 30; }
    int minDisplayTimeMs() const override { return 250; }

protected:
    friend class runtime::memory::Construction;

    explicit BootLoadingView(std::optional<std::string> imageName = std::string(DEFAULT_IMAGE))
        : LoadingView(std::move(imageName)) {}

    std::string createTextStyle() const override {
        return ";autoSize:left;embeddedFont;font:Cookies;textColor:0x1f2133";
    }
};
