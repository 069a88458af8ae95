#pragma once

#include "runtime/display/BitmapData.hpp"
#include "runtime/display/DisplayObject.hpp"
#include "runtime/render/RenderBackend.hpp"

#include <optional>
#include <vector>

namespace runtime::render {

// Walks a display list and draws its visible bitmaps, back to front, through a back end: the one
// drawing path of the window, the offscreen target and drawing display objects into bitmaps.
class Compositor {
public:
    Compositor();

    // Draws `root` and its descendants. The root's own position, scale, visibility, colour and clip are
    // not applied (the matrix and colour given take their place); everything below it uses its own.
    // Drawing is limited to `bounds` (target pixels). Bitmaps are smoothed when they ask for it or
    // when `smoothAll` is set.
    void composite(RenderBackend& backend, display::DisplayObject& root, const display::Rectangle& bounds,
                   const display::Matrix& matrix = {}, const display::ColorTransform& colour = {},
                   bool smoothAll = false);

    // Draws `source` into `target` through `matrix`, smoothed, limited to `clip` (target pixels) when
    // given, at high quality. Blends over what the target holds.
    static void drawInto(display::BitmapData& target, display::DisplayObject& source,
                         const display::Matrix& matrix = {}, bool smoothing = true,
                         const std::optional<display::Rectangle>& clip = std::nullopt);

private:
    void drawChildren(display::DisplayObject& object, const display::Matrix& matrix,
                      const display::ColorTransform& colour);
    void drawObject(display::DisplayObject& object, const display::Matrix& parentMatrix,
                    const display::ColorTransform& parentColour);
    void drawOwnContent(display::DisplayObject& object, const display::Matrix& matrix,
                        const display::ColorTransform& colour);

    RenderBackend* _backend = nullptr;
    bool _smoothAll = false;
    std::vector<display::Rectangle> _clips;
};

} // namespace runtime::render
