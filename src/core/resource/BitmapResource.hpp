#pragma once

#include "core/resource/IImageResource.hpp"
#include "core/resource/LoaderResource.hpp"
#include "core/resource/ResourceRegistry.hpp"
#include "runtime/display/Bitmap.hpp"

namespace core::resource {

// A raster picture. Built-in images are vector movies, which this kind refuses; it holds a picture
// only when a development build finds a png override file for the image.
class BitmapResource : public LoaderResource, public IImageResource {
public:
    static std::shared_ptr<BitmapResource> register_(const std::string& name, ResourceClass defaultClass = {},
                                                     std::optional<std::string> overrideUrl = std::nullopt,
                                                     bool overrideRequired = false);
    static std::shared_ptr<BitmapResource> getBitmapResource(const std::string& name);
    static runtime::display::BitmapDataPtr getBitmap(const std::string& name);
    static const std::vector<std::string>& getRegisteredBitmaps();

    std::string kindName() const override { return "BitmapResource"; }

    const runtime::display::BitmapDataPtr& bitmap() const { return _bitmap; }

    // Anything but a bitmap (or nothing) is refused: the source reads "invalid" and nothing is kept.
    void setObject(ResourceObject object) override;
    void dispose() override;

    runtime::display::DisplayObjectPtr displayObject() const override { return _display; }
    // Both are the bitmap's own rectangle.
    runtime::display::Rectangle contentBounds() const override;
    runtime::display::Rectangle viewBounds() const override { return contentBounds(); }

protected:
    friend class runtime::memory::Construction;
    using LoaderResource::LoaderResource;

    std::string defaultOverrideUrlFolder() const override { return "images/"; }
    std::string defaultOverrideUrlExtension() const override { return "png"; }
    bool holdsContent() const override { return _bitmap != nullptr; }
    // Content known to be no bitmap (a built-in movie above all).
    bool refusesContent(ResourceClass::Content content) const override {
        return content != ResourceClass::Content::Unknown && content != ResourceClass::Content::Bitmap;
    }

private:
    static ResourceRegistry<BitmapResource>& registry();

    runtime::display::BitmapDataPtr _bitmap;
    runtime::display::BitmapPtr _display;
};

} // namespace core::resource
