#pragma once

#include "core/display/ImageCacheable.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace core::display {

// The image view that screens use; make it with runtime::memory::create<Image>(name, mode, cache).
class Image : public ImageCacheable {
public:
    bool trackGarbage() const override { return true; }

protected:
    friend class runtime::memory::Construction;

    explicit Image(std::string imageName = {}, std::string_view scaleMode = SCALE_MODE_DEFAULT,
                   bool wantCache = true)
        : ImageCacheable(std::move(imageName), scaleMode, wantCache) {}
};

using ImagePtr = std::shared_ptr<Image>;

} // namespace core::display
