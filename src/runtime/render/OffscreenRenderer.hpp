#pragma once

#include "runtime/display/BitmapData.hpp"
#include "runtime/render/Compositor.hpp"
#include "runtime/render/Renderer.hpp"
#include "runtime/render/SoftwareBackend.hpp"

#include <memory>
#include <optional>
#include <string>

namespace runtime::render {

// Composites the stage into a bitmap of the stage's size, in software: the target of headless runs,
// tests and screenshots.
class OffscreenRenderer final : public Renderer {
public:
    OffscreenRenderer();
    ~OffscreenRenderer() override;

    void render(display::Stage& stage) override;

    // The last frame rendered (empty before the first).
    const display::BitmapData& frame() const { return *_frame; }
    // Writes the last frame; none on success, else the reason.
    std::optional<std::string> writePng(const std::string& path) const;

private:
    display::BitmapDataPtr _frame;
    std::unique_ptr<SoftwareBackend> _backend;
    Compositor _compositor;
};

} // namespace runtime::render
