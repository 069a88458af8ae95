#pragma once

#include "core/display/Sprite.hpp"
#include "core/display/StyledTextField.hpp"
#include "core/display/TextStyle.hpp"
#include "runtime/text/TextFormat.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace core::display {

// The base of the text views: one string shown in one of the view's styles, sized to its box. A
// style is a text of the style language (TextStyle) or a name registered on this view; a name that
// was never registered reads as a style text itself. Each style gets its own text format and text
// field, built on first use and kept until the size, the text or the style's definition changes.
// Unless a style fixes it, the font size follows the box: 0.7 of its height.
//
// Make the views with runtime::memory::create<Text>(...) or create<TextUncacheable>().
class TextBase : public Sprite {
public:
    // The style a view shows until another is selected.
    static constexpr std::string_view STYLE_DEFAULT = "default";

    // Unit conversions of the style language's measures.
    static double pixelsToPoints(double pixels) { return pixels * 30 / 40; }
    static double pointsToPixels(double points) { return points * 40 / 30; }
    static double mEmToEm(double mEm) { return mEm / 1000; }
    static double EmTomEm(double em) { return em * 1000; }
    static double EmToTrackingPoints(double em, double points) { return em * points; }
    static double trackingPointsToEm(double trackingPoints, double emSize) { return trackingPoints / emSize; }
    // Letter spacing in pixels for tracking in thousandths of an em at a font size in pixels; the
    // second value is not used.
    static double letterSpacingFromTracking(double tracking, double unused, double fontSizePixels);

    bool trackGarbage() const override { return true; }
    // Whether the display may keep the live field as a picture of its own.
    virtual bool shouldCacheAsBitmap() const { return true; }
    // Drops every style (formats, fields, pictures), then the base shutdown.
    void shutdown() override;

    const std::string& text() const { return _text; }
    virtual void setText(std::string_view text);
    // The current style: a registered name or a style text.
    const std::string& textStyle() const { return _textStyle; }
    virtual void setTextStyle(std::string_view name);

    // Parses `style` (the name itself when none is given) and keeps it under the name on this view,
    // replacing an earlier one; the name's format and field are dropped.
    virtual void registerTextStyleDefinition(std::string_view name,
                                             std::optional<std::string_view> style = std::nullopt);
    // The parsed definition under the name; a name never registered is parsed as a style text.
    virtual const TextStyle& getTextStyleDefinition(std::string_view name);

    // The current style's field, format, definition and description (the style text registered
    // under its name, or the name itself: what keys the cached picture). Built on first use.
    virtual StyledTextFieldPtr textField();
    virtual const runtime::text::TextFormat& textFormat();
    virtual const TextStyle& textStyleDef();
    virtual const std::string& textStyleDesc();

    // The current field's text width as measured.
    double textWidth();
    // The width the text takes on screen, its margins included.
    virtual double renderWidth();
    // True when the text takes more room than the box: wider on screen, or higher.
    bool overflowed();
    // The letter spacing, in pixels, of the format built last.
    double textLetterSpacing() const { return _textLetterSpacing; }
    // 0.7 of the height of the last layout, as a whole number (1 before the first).
    int defaultFontSize() const { return _defaultFontSize; }
    // The current style's margins for its filters and italics, once its field is built (else 0).
    double extraRenderWidth() const;
    double extraRenderHeight() const;

    // A new height drops every format and field, a new width only the fields; then the base
    // layout, and with a non-zero size the text is shown (layOutText).
    void resize(double width, double height) override;

    // Drop every format and field, or only the fields.
    virtual void resetAllStyles();
    virtual void resetAllDisplayObjects();

protected:
    TextBase() = default;

    // Per style, built on first use.
    const runtime::text::TextFormat& textFormatFor(const std::string& name);
    StyledTextFieldPtr textFieldFor(const std::string& name);
    // The style's field when it is built, else null.
    StyledTextFieldPtr findTextField(std::string_view name) const;
    const std::string& textStyleDescFor(const std::string& name) const;
    // The kind of field a style gets.
    virtual StyledTextFieldPtr newTextField() const;
    // The text the fields lay out: text() itself, or the whole text of which text() shows the first
    // part (setTextPart).
    const std::string& laidOutText() const { return _wholeText ? *_wholeText : _text; }
    // text() becomes `shown`, the first part of `whole`, which fields built from now on lay out
    // (showing only that part). Sets the state only: callers draw it.
    void setTextPart(std::string_view shown, std::string_view whole);
    // The last step of a layout at a non-zero size: show the current style.
    virtual void layOutText() {}

    bool isLaidOut() const;
    void forEachTextField(const std::function<void(const std::string&, StyledTextField&)>& visit);
    // Where a picture of that width sits across the box by the style's alignment: centred for
    // "center" and "justify", at the right edge for "right" and "end", else at the left edge.
    static double alignedX(const std::optional<std::string>& align, double boxWidth, double pictureWidth);
    // Every picture sits centred down the box.
    static double centredY(double boxHeight, double pictureHeight) { return (boxHeight - pictureHeight) / 2; }

private:
    template <class T>
    using StyleMap = std::map<std::string, T, std::less<>>;

    int _defaultFontSize = 1;
    std::string _text;
    std::optional<std::string> _wholeText;
    double _textLetterSpacing = 0;
    StyleMap<runtime::text::TextFormat> _textFormats;
    StyleMap<StyledTextFieldPtr> _textFields;
    StyleMap<TextStyle> _textStyleDefs;
    StyleMap<std::string> _textStyleDescs;
    std::string _textStyle{STYLE_DEFAULT};
};

} // namespace core::display
