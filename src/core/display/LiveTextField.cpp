/*
 * Redraws a text field's bitmap only when needed. prepareToDraw compares a snapshot of what the
 * field shows with the one kept from the last call, and a filter change resets that snapshot to
 * force a new drawing.
 */
#include "core/display/LiveTextField.hpp"

#include <cmath>

namespace core::display {

runtime::display::Rectangle LiveTextField::contentBounds() const {
    return {0, 0, width() + extraWidth(), height() + extraHeight()};
}

LiveTextField::Drawn LiveTextField::current() const {
    return {text(),     shownLength(), defaultTextFormat(), width(),  height(),     wordWrap(),
            autoSize(), background(),  backgroundColor(),   border(), borderColor()};
}

void LiveTextField::prepareToDraw() {
    Drawn now = current();
    if (_drawn == now) {
        return;
    }
    _drawn = std::move(now);
    const runtime::display::Rectangle picture = contentBounds();
    // A hair over a whole pixel is arithmetic noise, not another row of pixels.
    const double pixelWidth = std::ceil(picture.width - 1e-6);
    const double pixelHeight = std::ceil(picture.height - 1e-6);
    // Written as negations so that a NaN size ends here too. The snapshot is already stored, so a
    // field that cannot be drawn is not tried again until it changes.
    if (!(pixelWidth >= 1) || !(pixelHeight >= 1) || !pictureFits(pixelWidth, pixelHeight)) {
        setBitmapData(nullptr);
        return;
    }
    auto pixels = std::make_shared<runtime::display::BitmapData>(static_cast<int>(pixelWidth),
                                                                 static_cast<int>(pixelHeight));
    // Shifted by the margins, which leaves room inside the bitmap to the left of the box and above
    // it.
    drawFilteredInto(*pixels, runtime::display::Matrix::translation(boxX(), boxY()));
    setBitmapData(std::move(pixels));
}

} // namespace core::display
