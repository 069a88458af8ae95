#pragma once

#include "runtime/render/RenderBackend.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace runtime::render {

// Draws into a BitmapData with cairo. Source bitmaps are wrapped once and re-read only when their
// generation changes; colour-tinted bitmaps are drawn from tinted copies kept while they are used, so
// steady frames neither allocate nor convert pixels.
class SoftwareBackend final : public RenderBackend {
public:
    enum class Quality {
        Screen, // bilinear filtering: the per-frame compositing
        High,   // cairo's best resampling: drawing into bitmaps that are kept
    };

    // Draws into `target`, which must outlive the back end and keep its size.
    explicit SoftwareBackend(display::BitmapData& target, Quality quality = Quality::Screen);
    ~SoftwareBackend() override;
    SoftwareBackend(const SoftwareBackend&) = delete;
    SoftwareBackend& operator=(const SoftwareBackend&) = delete;

    display::BitmapData& target() { return _target; }
    // Fills the whole target with one premultiplied colour.
    void clear(std::uint32_t premultipliedArgb);
    // Ends a frame: the target's pixels are complete and marked changed; copies unused for a while go.
    void finish();

    void drawBitmap(const display::BitmapDataPtr& bitmap, const display::Matrix& transform,
                    const display::ColorTransform& colour, bool smoothing) override;
    void pushClip(const display::Rectangle& pixels) override;
    void popClip() override;

    std::size_t cachedSources() const { return _sources.size(); }

private:
    struct Source;
    // A bitmap and the tint its copy carries (0xFFFFFF for the bitmap itself).
    struct SourceKey {
        const display::BitmapData* bitmap;
        std::uint32_t tint;
        bool operator==(const SourceKey&) const = default;
    };
    struct SourceKeyHash {
        std::size_t operator()(const SourceKey& key) const {
            return std::hash<const void*>{}(key.bitmap) ^
                   (std::hash<std::uint32_t>{}(key.tint) * 0x9E3779B97F4A7C15ull);
        }
    };
    Source& sourceFor(const display::BitmapDataPtr& bitmap, const display::ColorTransform& colour);
    void prune();

    display::BitmapData& _target;
    Quality _quality;
    cairo_surface_t* _surface = nullptr;
    cairo_t* _cairo = nullptr;
    std::unordered_map<SourceKey, std::unique_ptr<Source>, SourceKeyHash> _sources;
    std::uint64_t _frame = 0;
};

} // namespace runtime::render
