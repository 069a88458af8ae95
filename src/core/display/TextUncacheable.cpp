/*
 * Keeps one live field for each style it has shown, with the current style's field as the child on
 * view. A new text goes into every held field, so a style that returns later is already up to
 * date. Layout sizes all of them to the static box, then aligns each by its own style.
 */
#include "core/display/TextUncacheable.hpp"

#include "core/display/LiveTextField.hpp"

namespace core::display {

TextUncacheable::TextUncacheable(bool /*unused*/) {}

void TextUncacheable::setText(std::string_view text) {
    TextBase::setText(text);
    forEachTextField([&](const std::string&, StyledTextField& field) { field.setText(text); });
    resize(staticWidth(), staticHeight());
}

void TextUncacheable::setTextStyle(std::string_view name) {
    // The old field comes off before the base changes textStyle(); afterwards the lookup would
    // find the new style's field and the old one would stay on view.
    if (const StyledTextFieldPtr shown = findTextField(textStyle())) {
        shown->removeFromParent();
    }
    TextBase::setTextStyle(name);
    if (isLaidOut()) {
        layOutText();
    }
}

void TextUncacheable::registerTextStyleDefinition(std::string_view name,
                                                  std::optional<std::string_view> style) {
    TextBase::registerTextStyleDefinition(name, style);
    if (name == textStyle() && isLaidOut()) {
        layOutText();
    }
}

StyledTextFieldPtr TextUncacheable::newTextField() const {
    return std::make_shared<LiveTextField>();
}

void TextUncacheable::layOutText() {
    const StyledTextFieldPtr current = textField();
    if (current->parent() != this) {
        addChild(current);
    }
    const double width = staticWidth();
    const double height = staticHeight();
    forEachTextField([&](const std::string& style, StyledTextField& field) {
        field.setWidth(width);
        field.setHeight(height);
        // The bounds are read after width and height are set, so the placement uses the picture at
        // its final size.
        const runtime::display::Rectangle picture = field.contentBounds();
        field.setPosition(alignedX(getTextStyleDefinition(style).align, width, picture.width),
                          centredY(height, picture.height));
    });
}

} // namespace core::display
