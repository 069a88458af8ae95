#pragma once

#include "core/display/Image.hpp"
#include "core/memory/IPoolable.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace games {

// A picture drawn over a token ("matched", "selected", "hint"): "match3/tokens/overlays/" followed by
// its name, fitted and cached. Overlays are pooled by name, so that marking tokens during play builds
// no view.
class HFMatch3TokenOverlay : public core::display::Image, public core::memory::IPoolable {
public:
    static constexpr std::string_view OVERLAYS_FOLDER = "match3/tokens/overlays/";

    // The overlay of that name released last, or a new one.
    static std::shared_ptr<HFMatch3TokenOverlay> acquire(std::string_view name);

    const std::string& overlayName() const { return _overlayName; }

    std::optional<std::string_view> poolKey() const override { return _overlayName; }
    std::string description() const override { return _overlayName; }
    // One reset for both bases: off the stage, the picture kept.
    void reset() override { Image::reset(); }
    void shutdown() override { Image::shutdown(); }
    // Back to its pool.
    void release() override;

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3TokenOverlay(std::string_view name)
        : Image(std::string(OVERLAYS_FOLDER) + std::string(name), SCALE_MODE_FIT, true)
        , _overlayName(name) {}

private:
    std::string _overlayName;
};

using HFMatch3TokenOverlayPtr = std::shared_ptr<HFMatch3TokenOverlay>;

} // namespace games
