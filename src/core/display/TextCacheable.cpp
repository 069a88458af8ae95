#include "core/display/TextCacheable.hpp"

#include "core/display/BitmapDataResource.hpp"
#include "core/utils/MathUtils.hpp"

#include <algorithm>

namespace core::display {

TextCacheable::TextCacheable(bool cacheable)
    : _cacheable(cacheable) {}

void TextCacheable::setText(std::string_view text) {
    TextBase::setText(text);
    resetAllStyles();
    resize(staticWidth(), staticHeight());
}

void TextCacheable::setTextStyle(std::string_view name) {
    dropBitmap(textStyle());
    TextBase::setTextStyle(name);
    if (isLaidOut()) {
        layOutText();
    }
}

double TextCacheable::renderWidth() {
    const auto bitmap = currentBitmap();
    return bitmap && bitmap->bitmapData() ? bitmap->bitmapData()->width() : 0;
}

void TextCacheable::resize(double width, double height) {
    if (!(utils::MathUtils::toInt32(width) == staticWidth())) {
        resetAllDisplayObjects();
    }
    TextBase::resize(width, height);
}

void TextCacheable::resetAllDisplayObjects() {
    TextBase::resetAllDisplayObjects();
    for (const auto& [style, picture] : _bitmaps) {
        picture.bitmap->removeFromParent();
    }
    // Pictures of our own go with their last reference; shared ones stay in the cache.
    _bitmaps.clear();
}

runtime::display::BitmapPtr TextCacheable::currentBitmap() const {
    const auto found = _bitmaps.find(textStyle());
    return found == _bitmaps.end() ? nullptr : found->second.bitmap;
}

void TextCacheable::layOutText() {
    if (_bitmaps.find(textStyle()) == _bitmaps.end()) {
        // A part of a text is no picture that another text of the same string shows.
        const bool shared = _cacheable && laidOutText() == text();
        if (auto pixels = renderCurrentStyle(shared)) {
            auto bitmap = std::make_shared<runtime::display::Bitmap>(std::move(pixels), true);
            addChild(bitmap);
            _bitmaps.emplace(textStyle(), Picture{std::move(bitmap), shared ? nullptr : textField()});
        }
    }
    for (const auto& [style, picture] : _bitmaps) {
        const auto& pixels = picture.bitmap->bitmapData();
        picture.bitmap->setPosition(
            alignedX(getTextStyleDefinition(style).align, staticWidth(), pixels->width()),
            centredY(staticHeight(), pixels->height()));
    }
}

void TextCacheable::showTextPart(std::string_view whole, std::size_t shownBytes) {
    const std::string_view shown = whole.substr(0, std::min(shownBytes, whole.size()));
    if (shown.empty() || (_cacheable && shown.size() == whole.size())) {
        // Nothing shown draws nothing; a whole cacheable text takes the picture it shares.
        TextCacheable::setText(shown);
        return;
    }
    const bool sameLayout = laidOutText() == whole;
    setTextPart(shown, whole);
    if (sameLayout && redrawShownPart()) {
        return;
    }
    resetAllStyles();
    resize(staticWidth(), staticHeight());
}

bool TextCacheable::redrawShownPart() {
    const auto found = _bitmaps.find(textStyle());
    const StyledTextFieldPtr field = findTextField(textStyle());
    // Without its field, the picture belongs to a style since redefined or a box since resized.
    if (found == _bitmaps.end() || !field || found->second.drawnFrom != field) {
        return false;
    }
    const std::size_t drawnLength = field->shownLength();
    forEachTextField([this](const std::string&, StyledTextField& each) { each.setShownPrefix(text()); });
    runtime::display::BitmapData& pixels = *found->second.bitmap->bitmapData();
    const runtime::display::Matrix fieldToPixels =
        BitmapDataResource::textFieldToPixels(*field, field->extraWidth(), field->extraHeight());
    // Letters drawn onto clear pixels come out the same inside a clip as without one. A filter's halo
    // reaches across the picture and a background or border lies under and over the letters, so
    // those are drawn whole again, and so is the whole text, as the plain text draws it.
    if (field->filters().empty() && !field->background() && !field->border() && !field->showsWholeText()) {
        field->redrawInto(pixels, fieldToPixels, field->changeBetween(drawnLength, field->shownLength()));
    } else {
        pixels.fill(0);
        field->drawFilteredInto(pixels, fieldToPixels);
    }
    pixels.markDirty();
    return true;
}

void TextCacheable::dropBitmap(const std::string& style) {
    if (const auto found = _bitmaps.find(style); found != _bitmaps.end()) {
        found->second.bitmap->removeFromParent();
        _bitmaps.erase(found);
    }
}

runtime::display::BitmapDataPtr TextCacheable::renderCurrentStyle(bool shared) {
    const StyledTextFieldPtr field = textField();
    if (!StyledTextField::pictureFits(field->width() + field->extraWidth(),
                                      field->height() + field->extraHeight())) {
        return nullptr;
    }
    const auto paint = [field](runtime::display::BitmapData& target,
                               const runtime::display::Matrix& fieldToPixels) {
        field->drawFilteredInto(target, fieldToPixels);
    };
    return BitmapDataResource::getBitmapDataForTextField(text(), textStyleDesc(), *field, field->extraWidth(),
                                                         field->extraHeight(), shared, paint);
}

} // namespace core::display
