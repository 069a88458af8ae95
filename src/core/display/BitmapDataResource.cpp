/*
 * Draws solid colours, images and laid-out text fields into bitmaps and keeps them in a
 * process-wide map under keys that spell out the request. The three drawing methods share one
 * path: give null for a size without extent, look the key up, draw on a miss, store and return.
 * With useCache false they neither look up nor store. Cached buffers are handed out without
 * copying, so drawing on one changes it for everyone who holds it or asks for the same key later.
 * Nothing here locks, so calls must not overlap between threads.
 */
#include "core/display/BitmapDataResource.hpp"

#include "core/display/ImageResource.hpp"
#include "core/resource/VectorMovie.hpp"
#include "runtime/render/Compositor.hpp"
#include "runtime/text/TextField.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>

namespace core::display {

namespace {

using runtime::display::BitmapData;
using runtime::display::BitmapDataPtr;
using runtime::display::Matrix;
using runtime::display::Rectangle;

// Straight ARGB with an alpha of 85 out of 255, a third; it has to be premultiplied before it
// fills a bitmap.
constexpr std::uint32_t HIGHLIGHT_FILL = 0x55FFFFFF;

// Values are percent-encoded as in a URL's query, so that no name or style can forge another pair.
std::string percentEncoded(std::string_view value) {
    static constexpr std::array<char, 16> HEX = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string encoded;
    encoded.reserve(value.size());
    for (const char c : value) {
        // Where char is signed, a byte from 0x80 up would be negative and index outside HEX; the
        // cast prevents that.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            // "a&b=c" becomes "a%26b%3Dc", so the separators urlVariables() writes are the only
            // bare ones in a key.
            encoded += '%';
            encoded += HEX[byte >> 4];
            encoded += HEX[byte & 0xF];
        }
    }
    return encoded;
}

// The shortest text that reads back as the same number ("12", "12.5").
std::string numberText(double value) {
    // The shortest form of any double takes at most 24 characters. to_chars ignores the locale, so
    // the same number makes the same key everywhere.
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("NaN");
}

using Pair = std::pair<std::string_view, std::string>;

std::string urlVariables(std::initializer_list<Pair> pairs) {
    std::string key;
    for (const auto& [name, value] : pairs) {
        if (!key.empty()) {
            key += '&';
        }
        key += name;
        key += '=';
        key += percentEncoded(value);
    }
    return key;
}

// The picture's view bounds centred on a scaleWidth x scaleHeight rectangle in the middle of the
// bitmap, mirrored about the bitmap's vertical centre line when asked.
Matrix imageTransform(const Rectangle& view, int width, int height, int scaleWidth, int scaleHeight,
                      bool reflectX) {
    // The product works from right to left: centre on the origin, scale, move to the bitmap's
    // middle. For a 100 x 50 view at (0, 0), drawn at 200 x 100 in a 200 x 200 bitmap, the corner
    // (0, 0) goes to (-50, -25), then (-100, -50), then (0, 50).
    const Matrix centred = Matrix::translation(-view.x - view.width / 2, -view.y - view.height / 2);
    // Divides by the view's sides, so callers must rule out an empty view first, as
    // getBitmapDataForImage() does.
    const Matrix scaled = Matrix::scaling(scaleWidth / view.width, scaleHeight / view.height);
    const Matrix placed = Matrix::translation(width / 2.0, height / 2.0);
    Matrix transform = placed * scaled * centred;
    if (reflectX) {
        // Applied last, in bitmap pixels, where x becomes width - x: in a bitmap 200 wide, 30
        // lands on 170.
        transform = Matrix{-1, 0, 0, 1, static_cast<double>(width), 0} * transform;
    }
    return transform;
}

void drawPicture(BitmapData& target, runtime::display::DisplayObject& picture, const Matrix& transform) {
    // Vector pictures draw straight from their document, at full quality whatever the stage's.
    if (const auto* movie = dynamic_cast<const resource::VectorMovie*>(&picture)) {
        movie->drawInto(target, transform);
        return;
    }
    runtime::render::Compositor::drawInto(target, picture, transform, true);
}

bool positive(int side) {
    return side > 0;
}

} // namespace

BitmapDataResource::BitmapDataResource(std::string name, runtime::display::BitmapDataPtr bitmapData)
    : _name(std::move(name))
    , _bitmapData(std::move(bitmapData)) {}

// A static inside the function is built on the first call, so the cache is ready even for code
// that runs during static initialisation.
std::map<std::string, std::shared_ptr<BitmapDataResource>>& BitmapDataResource::cache() {
    static std::map<std::string, std::shared_ptr<BitmapDataResource>> entries;
    return entries;
}

std::set<BitmapDataResource::ImageRenderWarningOwner>& BitmapDataResource::imageRenderWarning() {
    static std::set<ImageRenderWarningOwner> owners;
    return owners;
}

// An entry already under the key is replaced; bitmaps handed out before stay alive through their
// shared pointers, but no longer match the cache.
void BitmapDataResource::store(const std::string& key, const BitmapDataPtr& bitmapData) {
    cache().insert_or_assign(key, std::make_shared<BitmapDataResource>(key, bitmapData));
}

BitmapDataPtr BitmapDataResource::getBitmapData(const std::string& key) {
    // find() rather than operator[], which would add an empty entry for each key that is merely
    // asked about.
    const auto found = cache().find(key);
    return found == cache().end() ? nullptr : found->second->bitmapData();
}

// Keys come in sorted order, the map's own. The list is a copy, so it stays valid while the cache
// grows.
std::vector<std::string> BitmapDataResource::getRegisteredBitmapDatas() {
    std::vector<std::string> keys;
    keys.reserve(cache().size());
    for (const auto& [key, entry] : cache()) {
        keys.push_back(key);
    }
    return keys;
}

int BitmapDataResource::lateImageRenderCount() {
    return _lateImageRenders;
}

// The colour is written in decimal: 0xFF0000FF at 2 x 3 gives
// "type=color&name=4278190335&width=2&height=3".
std::string BitmapDataResource::colorKey(std::uint32_t color, int width, int height) {
    return urlVariables({{"type", "color"},
                         {"name", std::to_string(color)},
                         {"width", std::to_string(width)},
                         {"height", std::to_string(height)}});
}

// Takes the name with aliases already resolved; passing an alias gives a key that
// getBitmapDataForImage() does not store under.
std::string BitmapDataResource::imageKey(const std::string& resolvedName, int width, int height,
                                         int scaleWidth, int scaleHeight, bool reflectX) {
    return urlVariables({{"type", "image"},
                         {"name", resolvedName},
                         {"width", std::to_string(width)},
                         {"height", std::to_string(height)},
                         {"scaleWidth", std::to_string(scaleWidth)},
                         {"scaleHeight", std::to_string(scaleHeight)},
                         {"reflectX", reflectX ? "true" : "false"}});
}

// Whatever else changes the drawing, such as the filters a painter adds, must be told apart by
// `style`, since the key sees nothing of it. Two looks under one style would share the first one's
// picture.
std::string BitmapDataResource::textKey(const std::string& text, const std::string& style,
                                        const runtime::text::TextField& field, double extraWidth,
                                        double extraHeight) {
    const Rectangle box = field.contentBounds();
    return urlVariables({{"type", "text"},
                         {"name", text},
                         {"style", style},
                         {"width", numberText(field.textWidth())},
                         {"height", numberText(field.textHeight())},
                         {"boxWidth", numberText(box.width)},
                         {"boxHeight", numberText(box.height)},
                         {"size", numberText(field.defaultTextFormat().size)},
                         {"extraWidth", numberText(extraWidth)},
                         {"extraHeight", numberText(extraHeight)}});
}

BitmapDataPtr BitmapDataResource::getBitmapDataForColor(std::uint32_t color, int width, int height,
                                                        bool useCache) {
    if (!positive(width) || !positive(height)) {
        return nullptr;
    }
    const std::string key = useCache ? colorKey(color, width, height) : std::string();
    if (useCache) {
        if (auto cached = getBitmapData(key)) {
            return cached;
        }
    }
    // The key keeps the straight colour while the bitmap holds premultiplied pixels, so the
    // conversion happens only here.
    auto bitmap = std::make_shared<BitmapData>(width, height, BitmapData::premultiply(color));
    if (useCache) {
        store(key, bitmap);
    }
    return bitmap;
}

BitmapDataPtr BitmapDataResource::getBitmapDataForImage(const std::string& name, int width, int height,
                                                        int scaleWidth, int scaleHeight, bool reflectX,
                                                        bool useCache) {
    if (!positive(width) || !positive(height)) {
        return nullptr;
    }
    // Resolved before the key is made, so that an alias and its source share one cached picture.
    const std::string resolved = ImageResource::getAliasSource(name);
    const std::string key =
        useCache ? imageKey(resolved, width, height, scaleWidth, scaleHeight, reflectX) : std::string();
    if (useCache) {
        if (auto cached = getBitmapData(key)) {
            return cached;
        }
    }

    // HIGHLIGHT_BOUNDS is not part of the key: images cached before it was switched keep the look
    // they were drawn with.
    auto bitmap = std::make_shared<BitmapData>(
        width, height, HIGHLIGHT_BOUNDS ? BitmapData::premultiply(HIGHLIGHT_FILL) : 0u);
    const auto image = ImageResource::getImageResource(resolved);
    const auto picture = image ? image->displayObject() : nullptr;
    const Rectangle view = image ? image->viewBounds() : Rectangle{};
    // A picture without extent has nothing to scale: the bitmap stays as it was filled.
    if (picture && !view.isEmpty()) {
        drawPicture(*bitmap, *picture,
                    imageTransform(view, width, height, scaleWidth, scaleHeight, reflectX));
        bitmap->markDirty();
    }

    if (useCache) {
        // Reached only after a miss with caching on, so cache hits and one-off pictures are never
        // counted as late.
        if (!imageRenderWarning().empty()) {
            // Someone expected this image to be drawn already (a missed warm-up); nothing else changes.
            ++_lateImageRenders;
        }
        store(key, bitmap);
    }
    return bitmap;
}

BitmapDataPtr BitmapDataResource::getBitmapDataForTextField(const std::string& text, const std::string& style,
                                                            const runtime::text::TextField& field,
                                                            double extraWidth, double extraHeight,
                                                            bool useCache, const TextFieldPainter& paint) {
    const double textWidth = field.textWidth();
    const double textHeight = field.textHeight();
    // Written as negations so that a NaN measure is turned away as well as 0 and below.
    if (!(textWidth > 0) || !(textHeight > 0)) {
        return nullptr;
    }
    const std::string key = useCache ? textKey(text, style, field, extraWidth, extraHeight) : std::string();
    if (useCache) {
        // On a hit `paint` is not called, so a painter must not be relied on for side effects.
        if (auto cached = getBitmapData(key)) {
            return cached;
        }
    }

    const Rectangle box = field.contentBounds();
    // Rounded up so that a fractional edge is not cut off: a box 100.2 wide with a margin of 4
    // gets 105 pixels.
    const int width = static_cast<int>(std::ceil(box.width + extraWidth));
    const int height = static_cast<int>(std::ceil(box.height + extraHeight));
    // Checked apart from the text's measure because the box can differ from it, and a negative
    // margin can shrink the picture to nothing.
    if (!positive(width) || !positive(height)) {
        return nullptr;
    }
    auto bitmap = std::make_shared<BitmapData>(width, height, 0u);
    const Matrix fieldToPixels = textFieldToPixels(field, extraWidth, extraHeight);
    // A painter replaces the field's own drawing entirely, so it has to draw the text itself,
    // using the matrix it is given.
    if (paint) {
        paint(*bitmap, fieldToPixels);
    } else {
        field.drawInto(*bitmap, fieldToPixels);
    }
    bitmap->markDirty();

    if (useCache) {
        store(key, bitmap);
    }
    return bitmap;
}

Matrix BitmapDataResource::textFieldToPixels(const runtime::text::TextField& field, double extraWidth,
                                             double extraHeight) {
    const Rectangle box = field.contentBounds();
    // Subtracting the box's origin cancels any offset it has in the field: with box.x at 2 and
    // extraWidth 10 the shift is 3, which puts the box's left edge at pixel 5.
    return Matrix::translation(extraWidth / 2 - box.x, extraHeight / 2 - box.y);
}

} // namespace core::display
