/*
 * Builds and keeps, per style name, what a text view needs to show its string: asking for a
 * style's field asks for its format, which asks for its parsed definition, and each step stores
 * its result in a map for the next call. The current style name picks the entry the public getters
 * answer for. Changing the text or the style name here only alters state; fields already built
 * stay as they are until a reset, a resize or a new registration drops them. The resets are
 * virtual, so a subclass can drop its pictures along with the fields.
 */
#include "core/display/TextBase.hpp"

#include "core/utils/MathUtils.hpp"
#include "runtime/text/TextAlign.hpp"
#include "runtime/text/TextFieldAutoSize.hpp"

#include <cmath>
#include <cstdint>

namespace core::display {

double TextBase::letterSpacingFromTracking(double tracking, double /*unused*/, double fontSizePixels) {
    // Tracking in points of an em in points, back in pixels: the conversions cancel out.
    return mEmToEm(tracking) * fontSizePixels;
}

void TextBase::shutdown() {
    // A reset keeps the style definitions, so they are cleared separately below; after that a
    // registered name reads as a style text again.
    resetAllStyles();
    _textStyleDefs.clear();
    _textStyleDescs.clear();
    Sprite::shutdown();
}

void TextBase::setText(std::string_view text) {
    _text = std::string(text);
    // Without this, a whole text left by setTextPart would still be what laidOutText() returns.
    _wholeText.reset();
}

void TextBase::setTextPart(std::string_view shown, std::string_view whole) {
    _text = std::string(shown);
    _wholeText = std::string(whole);
}

void TextBase::setTextStyle(std::string_view name) {
    _textStyle = std::string(name);
}

// Drops what was built from the old definition, but lays out and draws nothing: the next request
// for the format or field builds it from the new one.
void TextBase::registerTextStyleDefinition(std::string_view name, std::optional<std::string_view> style) {
    const std::string key(name);
    std::string description(style.value_or(name));
    // Must come before the next line, which moves the description away.
    _textStyleDefs.insert_or_assign(key, TextStyle::parse(description));
    _textStyleDescs.insert_or_assign(key, std::move(description));
    _textFormats.erase(key);
    if (const auto found = _textFields.find(key); found != _textFields.end()) {
        if (key == _textStyle) {
            found->second->removeFromParent();
        }
        _textFields.erase(found);
    }
}

const TextStyle& TextBase::getTextStyleDefinition(std::string_view name) {
    auto found = _textStyleDefs.find(name);
    if (found == _textStyleDefs.end()) {
        // An unregistered name gets a definition but no description, so textStyleDescFor still
        // answers with the name itself.
        found = _textStyleDefs.emplace(std::string(name), TextStyle::parse(name)).first;
    }
    return found->second;
}

StyledTextFieldPtr TextBase::textField() {
    return textFieldFor(_textStyle);
}

const runtime::text::TextFormat& TextBase::textFormat() {
    return textFormatFor(_textStyle);
}

const TextStyle& TextBase::textStyleDef() {
    return getTextStyleDefinition(_textStyle);
}

const std::string& TextBase::textStyleDesc() {
    return textStyleDescFor(_textStyle);
}

double TextBase::textWidth() {
    return textField()->textWidth();
}

double TextBase::renderWidth() {
    return textWidth() + extraRenderWidth();
}

bool TextBase::overflowed() {
    // renderWidth() is virtual: a TextCacheable answers with its picture's width, 0 without a
    // picture. The height is the measured text alone, without filter margins. An exact fit is no
    // overflow.
    return renderWidth() > staticWidth() || textField()->textHeight() > staticHeight();
}

double TextBase::extraRenderWidth() const {
    const StyledTextFieldPtr field = findTextField(_textStyle);
    return field ? field->extraWidth() : 0;
}

double TextBase::extraRenderHeight() const {
    const StyledTextFieldPtr field = findTextField(_textStyle);
    return field ? field->extraHeight() : 0;
}

void TextBase::resize(double width, double height) {
    const std::int32_t wholeWidth = utils::MathUtils::toInt32(width);
    const std::int32_t wholeHeight = utils::MathUtils::toInt32(height);
    // The integer part of 0.7 x the height, without the rounding error of 0.7 (0.7 x 90 is 62.99...).
    _defaultFontSize = static_cast<int>(std::int64_t{7} * wholeHeight / 10);
    // A format's size may come from the height, so a new height drops formats too, while a new
    // width outdates only the fields. A NaN static size compares unequal to everything and so
    // counts as a change.
    if (!(wholeHeight == staticHeight())) {
        resetAllStyles();
    } else if (!(wholeWidth == staticWidth())) {
        resetAllDisplayObjects();
    }
    Sprite::resize(wholeWidth, wholeHeight);
    if (wholeWidth != 0 && wholeHeight != 0) {
        layOutText();
    }
}

void TextBase::resetAllStyles() {
    _textFormats.clear();
    resetAllDisplayObjects();
}

void TextBase::resetAllDisplayObjects() {
    for (const auto& [name, field] : _textFields) {
        field->removeFromParent();
    }
    _textFields.clear();
}

const runtime::text::TextFormat& TextBase::textFormatFor(const std::string& name) {
    if (const auto found = _textFormats.find(name); found != _textFormats.end()) {
        return found->second;
    }
    const TextStyle& style = getTextStyleDefinition(name);
    runtime::text::TextFormat format;
    format.size = style.fontSize(_defaultFontSize);
    if (style.align.has_value()) {
        format.align =
            runtime::text::textAlignFromName(*style.align).value_or(runtime::text::TextAlign::Left);
    }
    format.bold = style.bold;
    if (style.font.has_value()) {
        format.font = *style.font;
    }
    format.italic = style.italic;
    format.kerning = style.kerning;
    // Tracking is relative to the font size, so the size must be set first: a box 90 high gives
    // size 63, and a tracking of 50 then gives 50 / 1000 x 63 = 3.15 pixels. A format found in the
    // map above leaves _textLetterSpacing untouched.
    _textLetterSpacing = style.letterSpacing(format.size);
    format.letterSpacing = _textLetterSpacing;
    return _textFormats.emplace(name, std::move(format)).first->second;
}

StyledTextFieldPtr TextBase::textFieldFor(const std::string& name) {
    if (const auto found = _textFields.find(name); found != _textFields.end()) {
        return found->second;
    }
    // Both references point into std::map entries, which stay in place when other entries are
    // added.
    const runtime::text::TextFormat& format = textFormatFor(name);
    const TextStyle& style = getTextStyleDefinition(name);
    StyledTextFieldPtr field = newTextField();
    field->setMouseEnabled(false);
    field->setDefaultTextFormat(format);
    // Wrapping first: a field that fits its width to its text keeps the width it wraps at only when
    // it knows it wraps.
    field->setWordWrap(style.wordWrapOn());
    field->setWidth(staticWidth());
    if (style.autoSize.has_value()) {
        // Sizings the field doesn't know leave it at its own.
        if (const auto autoSize = runtime::text::textFieldAutoSizeFromName(*style.autoSize)) {
            field->setAutoSize(*autoSize);
        }
    }
    field->setBackground(style.background);
    if (style.backgroundColor.has_value()) {
        field->setBackgroundColor(*style.backgroundColor);
    }
    field->setBorder(style.border);
    if (style.borderColor.has_value()) {
        field->setBorderColor(*style.borderColor);
    }
    field->setEmbedFonts(style.embeddedFont);
    if (style.textColor.has_value()) {
        field->setTextColor(*style.textColor);
    }
    field->setFilters(TextFilters(style, format.size));
    field->setText(laidOutText());
    // The field has been given the whole text, so its line breaks are already final; only the part
    // in _text is to be visible.
    if (_wholeText) {
        field->setShownPrefix(_text);
    }
    return _textFields.emplace(name, std::move(field)).first->second;
}

StyledTextFieldPtr TextBase::findTextField(std::string_view name) const {
    const auto found = _textFields.find(name);
    return found == _textFields.end() ? nullptr : found->second;
}

// For an unregistered name the result refers to the argument itself, so pass a string that
// outlives its use, as textStyleDesc does with _textStyle.
const std::string& TextBase::textStyleDescFor(const std::string& name) const {
    const auto found = _textStyleDescs.find(name);
    return found == _textStyleDescs.end() ? name : found->second;
}

StyledTextFieldPtr TextBase::newTextField() const {
    return std::make_shared<StyledTextField>();
}

bool TextBase::isLaidOut() const {
    const double width = staticWidth();
    const double height = staticHeight();
    // NaN differs from 0, so the zero tests alone would take a NaN size for a real one.
    return !std::isnan(width) && !std::isnan(height) && width != 0 && height != 0;
}

// Visits in name order. The visitor must not build or drop fields, because the loop is walking the
// map that holds them.
void TextBase::forEachTextField(const std::function<void(const std::string&, StyledTextField&)>& visit) {
    for (const auto& [name, field] : _textFields) {
        visit(name, *field);
    }
}

// A missing alignment equals none of the names and gives 0. A picture wider than its box gets a
// negative position: 140 in a box of 100 sits at -20 centred and at -40 right-aligned.
double TextBase::alignedX(const std::optional<std::string>& align, double boxWidth, double pictureWidth) {
    if (align == "center" || align == "justify") {
        return (boxWidth - pictureWidth) / 2;
    }
    if (align == "right" || align == "end") {
        return boxWidth - pictureWidth;
    }
    return 0;
}

} // namespace core::display
