#pragma once

#include "core/display/Sprite.hpp"
#include "core/resource/IImageResource.hpp"
#include "runtime/display/Bitmap.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace core::display {

// A view showing a registered image by name, scaled into its box ("fit", "fill" or "stretch"),
// optionally mirrored, as one bitmap drawn by the bitmap cache. It redraws only when the name, the
// size, the mode or the mirroring differ from what its bitmap was drawn for.
class ImageCacheable : public Sprite {
public:
    static constexpr std::string_view SCALE_MODE_FIT = "fit";
    static constexpr std::string_view SCALE_MODE_FILL = "fill";
    static constexpr std::string_view SCALE_MODE_STRETCH = "stretch";
    static constexpr std::string_view SCALE_MODE_DEFAULT = SCALE_MODE_FIT;

    bool trackGarbage() const override { return true; }

    void shutdown() override;

    // Whether the drawn bitmap is shared through the cache.
    virtual void setWantCache(bool wantCache);
    bool wantCache() const { return _wantCache; }
    // A new mode lays the view out again at its current size, on the stage or not.
    virtual void setScaleMode(std::string_view scaleMode);
    const std::string& scaleMode() const { return _scaleMode; }
    // The name asked for, before aliases; empty for none. A new name takes its picture resource now
    // (which sizes the view from then on) and, on the stage, lays the view out again.
    virtual const std::string& imageName() const { return _imageName; }
    virtual void setImageName(const std::string& imageName);
    // Mirroring left to right; on the stage, a new value lays the view out again.
    virtual void setReflectX(bool reflectX);
    bool reflectX() const { return _reflectX; }

    void resizeChildren() override;
    // The bitmap is a real child and moves with the view.
    void offsetPositionChildren(double dx, double dy) override;
    const Point& getPreferredSizeBounded(double maxWidth = Infinity, double maxHeight = Infinity,
                                         double aspect = NaN) override;

    // The drawn picture; null while nothing is shown.
    const runtime::display::BitmapPtr& bitmap() const { return _bitmap; }
    // View width / view height of the picture resource (1 before a name is set).
    double aspectRatio() const { return _aspectRatio; }

protected:
    friend class runtime::memory::Construction;

    explicit ImageCacheable(std::string imageName = {}, std::string_view scaleMode = SCALE_MODE_DEFAULT,
                            bool wantCache = true);

    // The Sprite construction, then the name is set.
    void initialize() override;

    // Replaces the bitmap child (null removes it).
    virtual void setBitmap(runtime::display::BitmapPtr bitmap);

private:
    // What the current bitmap was drawn for.
    struct CreationRecord {
        std::string imageName;
        int width = 0;
        int height = 0;
        std::string scaleMode;
        bool reflectX = false;
        bool operator==(const CreationRecord&) const = default;
    };

    void drawBitmap(int width, int height);
    void layoutAgain() { resize(staticWidth(), staticHeight()); }

    std::string _initialImageName;
    std::string _imageName;
    runtime::display::DisplayObjectPtr _imageSource;
    std::shared_ptr<resource::IImageResource> _imageResource;
    double _aspectRatio = 1;
    bool _reflectX = false;
    bool _wantCache;
    std::string _scaleMode;
    runtime::display::BitmapPtr _bitmap;
    CreationRecord _creation;
};

} // namespace core::display
