#include "core/display/TextCacheable.hpp"

#include "core/display/BitmapDataResource.hpp"
#include "core/utils/MathUtils.hpp"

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
    for (const auto& [style, bitmap] : _bitmaps) {
        bitmap->removeFromParent();
    }
    // Pictures of our own go with their last reference; shared ones stay in the cache.
    _bitmaps.clear();
}

runtime::display::BitmapPtr TextCacheable::currentBitmap() const {
    const auto found = _bitmaps.find(textStyle());
    return found == _bitmaps.end() ? nullptr : found->second;
}

void TextCacheable::layOutText() {
    if (_bitmaps.find(textStyle()) == _bitmaps.end()) {
        if (auto pixels = renderCurrentStyle()) {
            auto bitmap = std::make_shared<runtime::display::Bitmap>(std::move(pixels), true);
            addChild(bitmap);
            _bitmaps.emplace(textStyle(), std::move(bitmap));
        }
    }
    for (const auto& [style, bitmap] : _bitmaps) {
        const auto& pixels = bitmap->bitmapData();
        bitmap->setPosition(alignedX(getTextStyleDefinition(style).align, staticWidth(), pixels->width()),
                            centredY(staticHeight(), pixels->height()));
    }
}

void TextCacheable::dropBitmap(const std::string& style) {
    if (const auto found = _bitmaps.find(style); found != _bitmaps.end()) {
        found->second->removeFromParent();
        _bitmaps.erase(found);
    }
}

runtime::display::BitmapDataPtr TextCacheable::renderCurrentStyle() {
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
                                                         field->extraHeight(), _cacheable, paint);
}

} // namespace core::display
