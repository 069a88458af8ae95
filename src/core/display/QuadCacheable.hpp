#pragma once

#include "core/display/Sprite.hpp"
#include "runtime/display/Bitmap.hpp"

#include <cstdint>

namespace core::display {

// A view filled with one colour at one opacity over its whole box: a 16 x 16 bitmap of the colour,
// stretched. Made with runtime::memory::create<QuadCacheable>(cache); with cache set, quads of the
// same colour and opacity share one bitmap.
class QuadCacheable : public Sprite {
public:
    static constexpr int BITMAP_SIZE = 16;

    bool trackGarbage() const override { return true; }

    // Removes the bitmap, then shuts the sprite down (which takes it off its parent).
    void shutdown() override;
    // Stretches the bitmap to the new size, making it at the first layout.
    void resizeChildren() override;

    // Only the low 24 bits count; the alpha comes from the opacity alone.
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t color);
    // A fraction from 0 to 1.
    void setOpacity(double opacity);

    // The one bitmap child; null before the first layout at a non-zero size.
    const runtime::display::BitmapPtr& bitmap() const { return _bitmap; }
    bool cache() const { return _cache; }

protected:
    friend class runtime::memory::Construction;

    explicit QuadCacheable(bool cache = false);

    // Makes the bitmap for the current colour and opacity, replacing the old one.
    virtual void createBitmap();

private:
    void removeBitmap();
    void stretchBitmap();

    bool _cache;
    std::uint32_t _color = 0x000000;
    std::uint32_t _alpha = 255;
    runtime::display::BitmapPtr _bitmap;
};

} // namespace core::display
