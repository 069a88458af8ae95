/*
 * Paints bitmaps into a target BitmapData through one cairo context. drawBitmap asks sourceFor for
 * a cached cairo pattern of the bitmap, tinted in advance when a colour multiplier calls for it,
 * and then paints it with the given matrix and alpha. Cairo and this code write to the same pixel
 * memory, so direct writes sit between a surface flush and a mark-dirty call. finish closes a
 * frame and advances the frame counter, which sourceFor stamps on sources and prune uses to drop
 * old ones.
 */
#include "runtime/render/SoftwareBackend.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace runtime::render {

namespace {

// With these two values a source last used in frame 60 survives the prune of frame 180, as 120 is
// not more than the limit, and goes in frame 240.
constexpr std::uint64_t FRAMES_KEPT_UNUSED = 120;
constexpr std::uint64_t PRUNE_EVERY = 60;

// Rounds to a byte, so 0.5 becomes 128 and 0.999 becomes 255, which counts as no tint. Multipliers
// above 1 are clamped: a tint can darken a channel but not brighten it.
std::uint8_t channelScale(double multiplier) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(multiplier, 0.0, 1.0) * 255));
}

// The surface borrows the pixels and copies nothing, so they must stay in place for as long as
// cairo uses it.
cairo_surface_t* wrap(const display::BitmapData& bitmap) {
    // Cairo only reads through this surface; the cast drops a const that cairo's API lacks.
    auto* bytes = const_cast<unsigned char*>(bitmap.bytes());
    return cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, bitmap.width(), bitmap.height(),
                                               bitmap.stride());
}

} // namespace

// One source bitmap as cairo reads it: the bitmap itself, or a tinted copy of it.
struct SoftwareBackend::Source {
    // Weak, so that the cache does not keep a bitmap alive and prune can tell when it is gone.
    std::weak_ptr<display::BitmapData> bitmap;
    // Kept for comparison: a bitmap whose pixels have moved needs a new surface.
    const void* pixels = nullptr;
    std::uint64_t generation = 0;
    std::uint64_t lastUsed = 0;
    std::unique_ptr<display::BitmapData> tinted; // only for tinted sources
    cairo_surface_t* surface = nullptr;
    cairo_pattern_t* pattern = nullptr;

    // Runs before the members are destroyed, so the surface is let go while the tinted pixels it
    // wraps still exist.
    ~Source() { release(); }
    void release() {
        if (pattern != nullptr) {
            cairo_pattern_destroy(pattern);
        }
        if (surface != nullptr) {
            cairo_surface_destroy(surface);
        }
        // Cleared because release may run again, from sourceFor or the destructor.
        pattern = nullptr;
        surface = nullptr;
    }
};

SoftwareBackend::SoftwareBackend(display::BitmapData& target, Quality quality)
    : _target(target)
    , _quality(quality) {
    _surface = wrap(_target);
    _cairo = cairo_create(_surface);
}

SoftwareBackend::~SoftwareBackend() {
    _sources.clear();
    cairo_destroy(_cairo);
    cairo_surface_destroy(_surface);
}

// Writes the pixels directly, so neither the current clip nor the matrix limits the fill.
void SoftwareBackend::clear(std::uint32_t premultipliedArgb) {
    cairo_surface_flush(_surface);
    std::fill(_target.pixels(),
              _target.pixels() + static_cast<std::size_t>(_target.width()) * _target.height(),
              premultipliedArgb);
    cairo_surface_mark_dirty(_surface);
}

void SoftwareBackend::finish() {
    // Drawing that cairo still holds back must reach the pixels before they are announced as
    // changed.
    cairo_surface_flush(_surface);
    _target.markDirty();
    if (++_frame % PRUNE_EVERY == 0) {
        prune();
    }
}

void SoftwareBackend::prune() {
    for (auto it = _sources.begin(); it != _sources.end();) {
        const Source& source = *it->second;
        // lastUsed is copied from _frame, which only grows, so the unsigned difference cannot
        // wrap.
        const bool gone = source.bitmap.expired() || _frame - source.lastUsed > FRAMES_KEPT_UNUSED;
        it = gone ? _sources.erase(it) : std::next(it);
    }
}

SoftwareBackend::Source& SoftwareBackend::sourceFor(const display::BitmapDataPtr& bitmap,
                                                    const display::ColorTransform& colour) {
    const std::uint8_t red = channelScale(colour.redMultiplier);
    const std::uint8_t green = channelScale(colour.greenMultiplier);
    const std::uint8_t blue = channelScale(colour.blueMultiplier);
    const bool tint = red != 255 || green != 255 || blue != 255;
    // Multipliers of 1, 0.5 and 0 give the tint 0xFF8000. Each tint of a bitmap has its own entry;
    // alpha is left out, so a fade reuses one source.
    const SourceKey key{bitmap.get(), (static_cast<std::uint32_t>(red) << 16) |
                                          (static_cast<std::uint32_t>(green) << 8) | blue};
    auto& slot = _sources[key];
    if (!slot) {
        slot = std::make_unique<Source>();
    }
    Source& source = *slot;
    // The address alone may belong to a new bitmap that took a freed one's place.
    const bool sameBitmap = !source.bitmap.expired() && !source.bitmap.owner_before(bitmap) &&
                            !bitmap.owner_before(source.bitmap) && source.pixels == bitmap->bytes() &&
                            source.surface != nullptr;
    if (!sameBitmap || source.generation != bitmap->generation()) {
        if (!tint) {
            if (!sameBitmap) {
                source.release();
                source.surface = wrap(*bitmap);
                source.pattern = cairo_pattern_create_for_surface(source.surface);
            } else {
                // The surface already reads the bitmap's own memory, so new contents only have to
                // be announced to cairo.
                cairo_surface_mark_dirty(source.surface);
            }
        } else {
            // When only the generation changed, the existing copy is refilled without allocating.
            if (!sameBitmap || !source.tinted) {
                source.release();
                source.tinted = std::make_unique<display::BitmapData>(bitmap->width(), bitmap->height());
                source.surface = wrap(*source.tinted);
                source.pattern = cairo_pattern_create_for_surface(source.surface);
            }
            cairo_surface_flush(source.surface);
            // Premultiplied colour times the multiplier stays within its alpha, so the copy stays valid.
            const std::uint32_t* from = bitmap->pixels();
            std::uint32_t* to = source.tinted->pixels();
            const std::size_t count = static_cast<std::size_t>(bitmap->width()) * bitmap->height();
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint32_t p = from[i];
                // Adding 127 rounds to the nearest value: 200 scaled by 128 is (25600 + 127) / 255
                // = 100.
                const std::uint32_t r = (((p >> 16) & 0xff) * red + 127) / 255;
                const std::uint32_t g = (((p >> 8) & 0xff) * green + 127) / 255;
                const std::uint32_t b = ((p & 0xff) * blue + 127) / 255;
                to[i] = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
            }
            cairo_surface_mark_dirty(source.surface);
        }
        source.bitmap = bitmap;
        source.pixels = bitmap->bytes();
        source.generation = bitmap->generation();
    }
    source.lastUsed = _frame;
    return source;
}

void SoftwareBackend::drawBitmap(const display::BitmapDataPtr& bitmap, const display::Matrix& transform,
                                 const display::ColorTransform& colour, bool smoothing) {
    if (!bitmap || bitmap->empty() || bitmap.get() == &_target) {
        return; // a bitmap can't be drawn into itself
    }
    const double alpha = std::clamp(colour.alphaMultiplier, 0.0, 1.0);
    if (alpha <= 0) {
        return;
    }
    Source& source = sourceFor(bitmap, colour);
    const cairo_matrix_t matrix{transform.a, transform.b,  transform.c,
                                transform.d, transform.tx, transform.ty};
    // Must come before cairo_set_source, which fixes the pattern to the matrix in force at that
    // moment.
    cairo_set_matrix(_cairo, &matrix);
    cairo_filter_t filter = CAIRO_FILTER_NEAREST;
    if (smoothing) {
        filter = _quality == Quality::High ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR;
    }
    // Set on each draw, since the cached pattern may last have been drawn with other smoothing.
    cairo_pattern_set_filter(source.pattern, filter);
    cairo_set_source(_cairo, source.pattern);
    if (alpha >= 1) {
        cairo_paint(_cairo);
    } else {
        cairo_paint_with_alpha(_cairo, alpha);
    }
}

// The new rectangle replaces the outer clip instead of intersecting it. It is in target pixels,
// hence the identity matrix in place of the one the last draw left.
void SoftwareBackend::pushClip(const display::Rectangle& pixels) {
    cairo_save(_cairo);
    cairo_identity_matrix(_cairo);
    cairo_reset_clip(_cairo);
    cairo_rectangle(_cairo, pixels.x, pixels.y, pixels.width, pixels.height);
    cairo_clip(_cairo);
}

// Brings back the clip saved by the matching pushClip; a restore without a save puts the cairo
// context into an error state.
void SoftwareBackend::popClip() {
    cairo_restore(_cairo);
}

} // namespace runtime::render
