#pragma once

#include "core/display/LoadingView.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace views {

// The game's loading screen: 30 frames a second, at least a quarter of a second on screen, dark text in
// the game's font, and the game's loading logo unless it is given another. The hooks answer constants,
// since the base reads them while it is being constructed.
//
// Make it with runtime::memory::create<HFLoadingView>(), or with the image name of another logo.
class HFLoadingView : public core::display::LoadingView {
public:
    static constexpr std::string_view DEFAULT_IMAGE = "gui/loading/snoutwick";

    int stageLoadingFrameRate() const override { return 30; }
    int minDisplayTimeMs() const override { return 250; }

protected:
    friend class runtime::memory::Construction;

    explicit HFLoadingView(std::optional<std::string> imageName = std::nullopt)
        : LoadingView(std::move(imageName).value_or(std::string(DEFAULT_IMAGE))) {}

    std::string createTextStyle() const override {
        return ";autoSize:left;embeddedFont;font:Cookies;textColor:0x1f2133";
    }
};

using HFLoadingViewPtr = std::shared_ptr<HFLoadingView>;

} // namespace views
