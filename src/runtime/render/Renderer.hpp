#pragma once

#include "runtime/display/Stage.hpp"

#include <cstdint>

namespace runtime::render {

// Shows the stage: one composited picture per call.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(display::Stage& stage) = 0;

    // The opaque colour (0xRRGGBB) under everything the stage draws.
    std::uint32_t background() const { return _background; }
    void setBackground(std::uint32_t rgb) { _background = rgb & 0xffffffu; }

private:
    std::uint32_t _background = 0x000000;
};

} // namespace runtime::render
