/*
 * Walks a display tree depth first and draws an object's own bitmap before its children, so later
 * siblings land on top. Matrix and colour are combined on the way down and passed as arguments,
 * while the back end, the smoothing flag and the clip stack are members that composite sets up
 * before the walk. A clip goes onto both the stack and the back end and leaves both once its
 * subtree is drawn. drawInto runs the same walk with a software back end over a bitmap.
 */
#include "runtime/render/Compositor.hpp"

#include "runtime/display/Bitmap.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/render/SoftwareBackend.hpp"

#include <cmath>

namespace runtime::render {

namespace {

// Clips snap to whole pixels: sharp edges, and the back ends' fast paths.
display::Rectangle wholePixels(const display::Rectangle& r) {
    // The edges are rounded, not the size, so rectangles that share an edge still meet. With x 0.4
    // and width 1.2 the edges 0.4 and 1.6 become 0 and 2, giving width 2, where rounding the width
    // alone would give 1.
    const double left = std::round(r.x);
    const double top = std::round(r.y);
    return {left, top, std::round(r.right()) - left, std::round(r.bottom()) - top};
}

} // namespace

Compositor::Compositor() {
    _clips.reserve(16);
}

void Compositor::composite(RenderBackend& backend, display::DisplayObject& root,
                           const display::Rectangle& bounds, const display::Matrix& matrix,
                           const display::ColorTransform& colour, bool smoothAll) {
    _backend = &backend;
    _smoothAll = smoothAll;
    _clips.clear();
    const display::Rectangle area = wholePixels(bounds);
    if (area.isEmpty()) {
        return;
    }
    // This bottom entry is what the walk reads through _clips.back(), so the stack must not be
    // empty while objects are drawn.
    _clips.push_back(area);
    backend.pushClip(area);
    drawOwnContent(root, matrix, colour);
    drawChildren(root, matrix, colour);
    backend.popClip();
    _clips.clear();
    _backend = nullptr;
}

void Compositor::drawChildren(display::DisplayObject& object, const display::Matrix& matrix,
                              const display::ColorTransform& colour) {
    if (!object.isContainer()) {
        return;
    }
    const auto& container = static_cast<display::DisplayObjectContainer&>(object);
    // By index, holding each child: a lazy bitmap's hook may change the list.
    for (std::size_t i = 0; i < container.children().size(); ++i) {
        const display::DisplayObjectPtr child = container.children()[i];
        drawObject(*child, matrix, colour);
    }
}

void Compositor::drawObject(display::DisplayObject& object, const display::Matrix& parentMatrix,
                            const display::ColorTransform& parentColour) {
    if (!object.visible()) {
        return;
    }
    const display::ColorTransform colour = object.colorTransform() * parentColour;
    // Written as a negation so that a NaN alpha is skipped too. The return leaves out the whole
    // subtree.
    if (!(colour.alphaMultiplier > 0)) {
        return;
    }
    const display::Matrix matrix = parentMatrix * object.transformMatrix();
    bool clipped = false;
    if (const auto& clip = object.clipRect()) {
        // The clip is mapped with the parent's matrix, so the object's own position and scale do
        // not move it.
        const display::Rectangle pixels =
            wholePixels(parentMatrix.transformRect(*clip)).intersection(_clips.back());
        if (pixels.isEmpty()) {
            return;
        }
        _clips.push_back(pixels);
        _backend->pushClip(pixels);
        clipped = true;
    }
    drawOwnContent(object, matrix, colour);
    drawChildren(object, matrix, colour);
    if (clipped) {
        _clips.pop_back();
        _backend->popClip();
    }
}

void Compositor::drawOwnContent(display::DisplayObject& object, const display::Matrix& matrix,
                                const display::ColorTransform& colour) {
    auto* bitmap = dynamic_cast<display::Bitmap*>(&object);
    if (bitmap == nullptr) {
        return;
    }
    // Must run before bitmapData() is read, so that data the hook puts in place is drawn in this
    // same pass.
    bitmap->prepareToDraw();
    const display::BitmapDataPtr& data = bitmap->bitmapData();
    if (!data || data->empty()) {
        return;
    }
    const display::Rectangle extent =
        matrix.transformRect({0, 0, static_cast<double>(data->width()), static_cast<double>(data->height())});
    // A bitmap wholly outside the current clip never reaches the back end.
    if (!extent.intersects(_clips.back())) {
        return;
    }
    _backend->drawBitmap(data, matrix, colour, _smoothAll || bitmap->smoothing());
}

void Compositor::drawInto(display::BitmapData& target, display::DisplayObject& source,
                          const display::Matrix& matrix, bool smoothing,
                          const std::optional<display::Rectangle>& clip) {
    if (target.empty()) {
        return;
    }
    display::Rectangle bounds{0, 0, static_cast<double>(target.width()),
                              static_cast<double>(target.height())};
    // The clip can only narrow the target's area, never extend it.
    if (clip) {
        bounds = bounds.intersection(*clip);
    }
    SoftwareBackend backend(target, SoftwareBackend::Quality::High);
    Compositor compositor;
    compositor.composite(backend, source, bounds, matrix, {}, smoothing);
    backend.finish();
}

} // namespace runtime::render
