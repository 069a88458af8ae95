#pragma once

#include "runtime/display/BitmapData.hpp"
#include "runtime/display/DisplayObject.hpp"

namespace runtime::display {

// Shows a shared BitmapData at its own pixel size (scale it with width/height or scaleX/scaleY).
// A bitmap is not a pointer target by default: hits on it count for its nearest enabled ancestor.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(BitmapDataPtr bitmapData = nullptr, bool smoothing = false);

    const BitmapDataPtr& bitmapData() const { return _bitmapData; }
    void setBitmapData(BitmapDataPtr bitmapData) { _bitmapData = std::move(bitmapData); }

    // Whether scaled drawing filters the pixels (otherwise the nearest pixel is taken).
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool smoothing) { _smoothing = smoothing; }

    Rectangle contentBounds() const override;

    // Runs right before the bitmap is drawn (on screen or into another bitmap), so that a subclass can
    // render its content lazily, only when it is shown.
    virtual void prepareToDraw() {}

private:
    BitmapDataPtr _bitmapData;
    bool _smoothing;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

} // namespace runtime::display
