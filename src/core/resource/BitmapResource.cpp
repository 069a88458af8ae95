/*
 * Reduces the content a load delivers to one bitmap and a display object that shows it, and keeps
 * these resources by name in one registry shared by the static functions. Content arrives in
 * setObject(); the loader base then asks holdsContent(), which looks at the bitmap, to decide
 * whether to fall back to the default class.
 */
#include "core/resource/BitmapResource.hpp"

#include "runtime/memory/Object.hpp"

namespace core::resource {

ResourceRegistry<BitmapResource>& BitmapResource::registry() {
    static ResourceRegistry<BitmapResource> resources;
    return resources;
}

std::shared_ptr<BitmapResource> BitmapResource::register_(const std::string& name, ResourceClass defaultClass,
                                                          std::optional<std::string> overrideUrl,
                                                          bool overrideRequired) {
    return registry().create(name, std::move(defaultClass), std::move(overrideUrl), overrideRequired);
}

std::shared_ptr<BitmapResource> BitmapResource::getBitmapResource(const std::string& name) {
    return registry().find(name);
}

runtime::display::BitmapDataPtr BitmapResource::getBitmap(const std::string& name) {
    // An unknown name and a resource that has no bitmap yet both give null.
    auto resource = registry().find(name);
    return resource ? resource->bitmap() : nullptr;
}

const std::vector<std::string>& BitmapResource::getRegisteredBitmaps() {
    return registry().names();
}

void BitmapResource::setObject(ResourceObject object) {
    if (object.isNone()) {
        LoaderResource::setObject(std::move(object));
        return;
    }
    auto bitmap = object.bitmapData();
    if (!bitmap) {
        if (auto shown = std::dynamic_pointer_cast<runtime::display::Bitmap>(object.displayObject())) {
            bitmap = shown->bitmapData();
        }
    }
    if (!bitmap) {
        setSource(SOURCE_INVALID);
        return;
    }
    // The bitmap and its display object are set together here and cleared together in dispose().
    _bitmap = std::move(bitmap);
    _display = runtime::memory::create<runtime::display::Bitmap>(_bitmap, true);
    dropObject();
    dropBytes();
}

void BitmapResource::dispose() {
    _bitmap.reset();
    _display.reset();
    LoaderResource::dispose();
}

runtime::display::Rectangle BitmapResource::contentBounds() const {
    // A 64 by 32 bitmap gives {0, 0, 64, 32}; without one the rectangle is default-made.
    if (!_bitmap) {
        return {};
    }
    return {0, 0, static_cast<double>(_bitmap->width()), static_cast<double>(_bitmap->height())};
}

} // namespace core::resource
