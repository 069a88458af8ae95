/*
 * Turns an image name into one bitmap child sized for the view's box. Setters store the new state
 * and ask for a layout; resizeChildren then decides whether the bitmap still fits, and drawBitmap
 * fetches new pixels when it does not. getPreferredSizeBounded does the scaling arithmetic for
 * both outside callers and drawBitmap, and its answer lives in one shared point that the next call
 * overwrites.
 */
#include "core/display/ImageCacheable.hpp"

#include "core/display/BitmapDataResource.hpp"
#include "core/display/ImageResource.hpp"
#include "core/utils/MathUtils.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace core::display {

namespace {

int whole(double value) {
    return utils::MathUtils::toInt32(value);
}

} // namespace

ImageCacheable::ImageCacheable(std::string imageName, std::string_view scaleMode, bool wantCache)
    : _initialImageName(std::move(imageName))
    , _wantCache(wantCache)
    , _scaleMode(scaleMode) {}

// The name waits until here because setImageName is virtual, and a call from the constructor would
// not reach a derived class's override.
void ImageCacheable::initialize() {
    Sprite::initialize();
    setImageName(std::exchange(_initialImageName, {}));
}

void ImageCacheable::shutdown() {
    _imageName.clear();
    _imageSource.reset();
    _imageResource.reset();
    setBitmap(nullptr);
    Sprite::shutdown();
}

// Takes effect at the next draw: the flag is not part of the creation record, so changing it alone
// redraws nothing.
void ImageCacheable::setWantCache(bool wantCache) {
    _wantCache = wantCache;
}

void ImageCacheable::setScaleMode(std::string_view scaleMode) {
    if (scaleMode == _scaleMode) {
        return;
    }
    _scaleMode = scaleMode;
    layoutAgain();
}

void ImageCacheable::setImageName(const std::string& imageName) {
    if (imageName == _imageName) {
        return;
    }
    // The old name, source and resource go together, so an empty name leaves nothing to draw and
    // the next layout removes the bitmap.
    _imageName.clear();
    _imageSource.reset();
    _imageResource.reset();
    if (!imageName.empty()) {
        _imageResource = ImageResource::getImageResource(imageName);
        _imageSource = _imageResource ? _imageResource->displayObject() : nullptr;
        _imageName = imageName;
        const auto view = _imageResource ? _imageResource->viewBounds() : runtime::display::Rectangle{};
        _aspectRatio = view.width / view.height;
    }
    // Off the stage the old bitmap stays until the next layout, which finds the new name differing
    // from the creation record.
    if (stage() != nullptr) {
        layoutAgain();
    }
}

void ImageCacheable::setReflectX(bool reflectX) {
    if (reflectX == _reflectX) {
        return;
    }
    _reflectX = reflectX;
    if (stage() != nullptr) {
        layoutAgain();
    }
}

// The old child is removed while _bitmap still holds it, since removeChild is given a bare
// pointer.
void ImageCacheable::setBitmap(runtime::display::BitmapPtr bitmap) {
    if (_bitmap) {
        // Unshared pixels go with the last reference to them.
        removeChild(_bitmap.get());
    }
    _bitmap = std::move(bitmap);
    if (_bitmap) {
        addChild(_bitmap);
    }
}

void ImageCacheable::resizeChildren() {
    const int width = whole(staticWidth());
    const int height = whole(staticHeight());
    if (!_imageSource || width <= 0 || height <= 0) {
        setBitmap(nullptr);
        return;
    }
    // Compared field by field so that an unchanged layout copies no name.
    const bool unchanged = _creation.imageName == _imageName && _creation.width == width &&
                           _creation.height == height && _creation.scaleMode == _scaleMode &&
                           _creation.reflectX == _reflectX;
    // A missing bitmap forces a draw even when the record matches, as after the box was empty for
    // a while and then got its former size back.
    if (!_bitmap || !unchanged) {
        drawBitmap(width, height);
        _creation = CreationRecord{_imageName, width, height, _scaleMode, _reflectX};
    }
}

void ImageCacheable::drawBitmap(int width, int height) {
    // The reference points at the shared preferred size, which is overwritten at the end of this
    // method, so its values are copied into integers first. With a 200 x 100 picture in a 100 x
    // 100 box, "fit" draws 100 x 50 and places it 25 down; "fill" draws 200 x 100 into a 100 x 100
    // bitmap.
    const Point& preferred = getPreferredSizeBounded(width, height);
    const int drawnWidth = whole(preferred.x);
    const int drawnHeight = whole(preferred.y);
    const int bitmapWidth = std::min(drawnWidth, width);
    const int bitmapHeight = std::min(drawnHeight, height);

    auto data = BitmapDataResource::getBitmapDataForImage(_imageName, bitmapWidth, bitmapHeight, drawnWidth,
                                                          drawnHeight, _reflectX, _wantCache);
    auto bitmap = std::make_shared<runtime::display::Bitmap>(std::move(data), true);
    // Halved as integers rounding down, so that the bitmap sits on whole pixels.
    bitmap->setPosition(std::floor((width - bitmapWidth) / 2.0), std::floor((height - bitmapHeight) / 2.0));
    setBitmap(std::move(bitmap));
    preferredSizePoint() = Point{static_cast<double>(bitmapWidth), static_cast<double>(bitmapHeight)};
}

void ImageCacheable::offsetPositionChildren(double, double) {}

const Sprite::Point& ImageCacheable::getPreferredSizeBounded(double maxWidth, double maxHeight,
                                                             double aspect) {
    Point& answer = preferredSizePoint();
    answer = Point{maxWidth, maxHeight};
    // Returned early because the ratios below would divide by zero.
    if (maxWidth == 0 || maxHeight == 0) {
        return answer;
    }

    std::string_view mode = _scaleMode;
    double sourceWidth = 0;
    double sourceHeight = 0;
    double ratio = _aspectRatio;
    if (std::isnan(aspect)) {
        if (!_imageResource) {
            // Nothing to size by: the view takes the bounds.
            return answer;
        }
        const auto view = _imageResource->viewBounds();
        sourceWidth = std::ceil(view.width);
        sourceHeight = std::ceil(view.height);
    } else {
        // A given aspect overrides the scale mode and needs no picture: the answer is the largest
        // box of that ratio within the bounds.
        mode = SCALE_MODE_FIT;
        sourceWidth = aspect;
        sourceHeight = 1;
        ratio = aspect;
    }

    if (mode == SCALE_MODE_FIT) {
        // A box wider than the picture is limited by its height, otherwise by its width. One
        // infinite bound works too: with ratio 2, an infinite width and height 50 give 100 x 50.
        // Two infinite bounds divide to NaN, fail the test and stay infinite.
        if (maxWidth / maxHeight > ratio) {
            answer = Point{std::ceil(maxHeight * ratio), maxHeight};
        } else {
            answer = Point{maxWidth, std::ceil(maxWidth / ratio)};
        }
    } else if (mode == SCALE_MODE_FILL) {
        // No finite picture covers an infinite bound, so both sides become infinite.
        if (std::isinf(maxWidth) || std::isinf(maxHeight)) {
            answer = Point{Infinity, Infinity};
        } else if (maxWidth / sourceWidth > maxHeight / sourceHeight) {
            answer = Point{maxWidth, std::ceil(sourceHeight * maxWidth / sourceWidth)};
        } else {
            answer = Point{std::ceil(sourceWidth * maxHeight / sourceHeight), maxHeight};
        }
    }
    // "stretch" and unknown modes keep the bounds.
    return answer;
}

} // namespace core::display
