/*
 * A bitmap takes its size from its pixel data on each call, so replacing the data resizes it;
 * without data it is empty.
 */
#include "runtime/display/Bitmap.hpp"

namespace runtime::display {

Bitmap::Bitmap(BitmapDataPtr bitmapData, bool smoothing)
    : _bitmapData(std::move(bitmapData))
    , _smoothing(smoothing) {
    setMouseEnabled(false);
}

Rectangle Bitmap::contentBounds() const {
    if (!_bitmapData) {
        return {};
    }
    return {0, 0, static_cast<double>(_bitmapData->width()), static_cast<double>(_bitmapData->height())};
}

} // namespace runtime::display
