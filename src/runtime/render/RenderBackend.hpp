#pragma once

#include "runtime/display/BitmapData.hpp"
#include "runtime/display/ColorTransform.hpp"
#include "runtime/display/Matrix.hpp"
#include "runtime/display/Rectangle.hpp"

namespace runtime::render {

// Where the compositor's drawing goes: a BitmapData (software) or a window (SDL). Coordinates are the
// target's pixels.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Draws the bitmap's pixels through `transform` (bitmap pixels to target pixels), each channel
    // multiplied by `colour` (its alpha multiplier is the opacity).
    virtual void drawBitmap(const display::BitmapDataPtr& bitmap, const display::Matrix& transform,
                            const display::ColorTransform& colour, bool smoothing) = 0;

    // Limits drawing to a whole-pixel rectangle until the matching popClip. The compositor passes the
    // intersection with the current clip, so a back end only has to replace its clip.
    virtual void pushClip(const display::Rectangle& pixels) = 0;
    virtual void popClip() = 0;
};

} // namespace runtime::render
