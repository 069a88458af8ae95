#pragma once

#include "runtime/display/Bitmap.hpp"
#include "runtime/display/Matrix.hpp"
#include "runtime/text/TextFieldAutoSize.hpp"
#include "runtime/text/TextFormat.hpp"
#include "runtime/text/TextLayout.hpp"
#include "runtime/text/TextLineMetrics.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace runtime::text {

// A box of plain text on the display list. The text sits GUTTER pixels inside the box on every
// side, is laid out in one format and is cut to the box. The field draws itself into its own
// bitmap just before it is shown, and only after something changed.
//
// width() and height() are the box, as with every text field: setting them resizes the box and
// never scales the field (scaleX/scaleY still do; DisplayObject's own width setters scale).
// With autoSize other than None the box follows the text at once, after every change:
// textWidth + 2 GUTTER wide (unless word wrap keeps the width) and textHeight + 2 GUTTER high.
class TextField : public display::Bitmap {
public:
    // The platform's usual margin between a text field's box and its text.
    static constexpr double GUTTER = 2;

    TextField();

    const std::string& text() const { return _layout.text(); }
    // Shows the whole text again.
    void setText(std::string_view text);
    // Draws only the part of the text that `shown` begins, in whole characters, each where the
    // whole text puts it: a text being typed out keeps the layout it has once complete. Until setText.
    void setShownPrefix(std::string_view shown);
    // How many bytes of text() are drawn.
    std::size_t shownLength() const { return _shownLength; }
    bool showsWholeText() const { return _shownLength >= text().size(); }
    // Where the field's drawing with one shown length differs from its drawing with the other, in the
    // field's coordinates and cut to its box; empty when no pixel differs.
    display::Rectangle changeBetween(std::size_t shownLength, std::size_t otherShownLength) const;

    // The one format of the whole text; setting it restyles the text already there.
    const TextFormat& defaultTextFormat() const { return _layout.format(); }
    void setDefaultTextFormat(const TextFormat& format);
    std::uint32_t textColor() const { return _layout.format().color; }
    void setTextColor(std::uint32_t rgb);

    double width() const { return _width; }
    double height() const { return _height; }
    void setWidth(double width);
    void setHeight(double height);

    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool wrap);
    // Kept for the styles that set it; line breaks in the text always break, wrapping or not.
    bool multiline() const { return _multiline; }
    void setMultiline(bool multiline) { _multiline = multiline; }
    TextFieldAutoSize autoSize() const { return _autoSize; }
    void setAutoSize(TextFieldAutoSize autoSize);
    // Every font of the game is built in, so embedded and device fonts resolve alike (FontLibrary).
    bool embedFonts() const { return _embedFonts; }
    void setEmbedFonts(bool embed) { _embedFonts = embed; }

    // A fill of the whole box, and a one-pixel line just inside its edge, both opaque 0xRRGGBB.
    bool background() const { return _background; }
    void setBackground(bool background);
    std::uint32_t backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(std::uint32_t rgb);
    bool border() const { return _border; }
    void setBorder(bool border);
    std::uint32_t borderColor() const { return _borderColor; }
    void setBorderColor(std::uint32_t rgb);

    // The text's own extent, without the gutter.
    double textWidth() const { return _layout.textWidth(); }
    double textHeight() const { return _layout.textHeight(); }
    int numLines() const { return _layout.numLines(); }
    // A line in the field's coordinates (the gutter included); none for a line that isn't there.
    std::optional<TextLineMetrics> getLineMetrics(int lineIndex) const;
    const TextLayout& layout() const { return _layout; }

    // The box, whatever the bitmap's whole-pixel size.
    display::Rectangle contentBounds() const override;
    // Redraws the field's bitmap when something changed since it was last drawn.
    void prepareToDraw() override;

    // Draws the field (background, border, text cut to the box) into a bitmap, the field's
    // coordinates mapped to the bitmap's pixels by `fieldToPixels`, at that transform's resolution.
    void drawInto(display::BitmapData& target, const display::Matrix& fieldToPixels) const;
    // The same only inside `area` of the field, widened to whole pixels of the target: those pixels
    // are cleared first and come out as a whole drawInto into a clear target makes them.
    void redrawInto(display::BitmapData& target, const display::Matrix& fieldToPixels,
                    const display::Rectangle& area) const;
    // Only the text, cut to the box, in its colour or in `argb` (straight 0xAARRGGBB): drawn in an
    // opaque colour it is the coverage mask that outlines, glows and shadows are built from.
    void drawTextInto(display::BitmapData& target, const display::Matrix& fieldToPixels,
                      std::optional<std::uint32_t> argb = std::nullopt) const;

private:
    void relayout();
    void paintField(cairo_t* context) const;
    void changed() { _redraw = true; }

    TextLayout _layout;
    double _width = 100;
    double _height = 100;
    bool _wordWrap = false;
    bool _multiline = false;
    TextFieldAutoSize _autoSize = TextFieldAutoSize::None;
    bool _embedFonts = false;
    bool _background = false;
    std::uint32_t _backgroundColor = 0xffffff;
    bool _border = false;
    std::uint32_t _borderColor = 0x000000;
    std::size_t _shownLength = TextLayout::WHOLE_TEXT;
    bool _redraw = true;
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace runtime::text
