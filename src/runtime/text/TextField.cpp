/*
 * Keeps a text field's box and its TextLayout in step and paints both through cairo. Setters that
 * affect the layout end in relayout(), which passes the box to the layout and fits the box to the
 * text when auto-size asks for it; background, border and shown-prefix setters only call
 * changed(). prepareToDraw() then renders the field into its own bitmap, while drawInto(),
 * redrawInto() and drawTextInto() render it into a caller's bitmap. All of them go through
 * paintInto(), and the text is placed GUTTER in from the box's corner.
 */
#include "runtime/text/TextField.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace runtime::text {
namespace {

// A field larger than this draws nothing rather than allocating without bound.
constexpr double MAX_BITMAP_SIDE = 16384;
// Both limits are needed: a field 16384 pixels wide may be at most 4096 high.
constexpr double MAX_BITMAP_PIXELS = 64.0 * 1024 * 1024;

// Negative, infinite and NaN lengths become 0, so the layout arithmetic never meets them.
double boxLength(double length) {
    return std::isfinite(length) ? std::max(0.0, length) : 0.0;
}

// Takes 0xRRGGBB and ignores the top byte; cairo wants each channel from 0 to 1, so 0xff8000
// becomes 1, 0.502, 0.
void setSourceRgb(cairo_t* context, std::uint32_t rgb) {
    cairo_set_source_rgb(context, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
                         (rgb & 0xff) / 255.0);
}

// Whole pixels of a bitmap: columns [left, right) of rows [top, bottom).
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // A box whose edges have crossed counts as empty, which is how redrawInto() ends up with
    // nothing to do for an area outside the bitmap.
    bool isEmpty() const { return right <= left || bottom <= top; }
};

// Runs `paint` on a cairo context over the bitmap's pixels, with field coordinates mapped by the matrix.
// With `only`, the pixels in that box are cleared and nothing outside it is touched.
template <typename Paint>
void paintInto(display::BitmapData& target, const display::Matrix& fieldToPixels, Paint paint,
               const std::optional<PixelBox>& only = std::nullopt) {
    if (target.empty() || (only && only->isEmpty())) {
        return;
    }
    // The surface borrows the bitmap's memory instead of copying it, so the bitmap must stay alive
    // until the surface is destroyed below.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        target.bytes(), CAIRO_FORMAT_ARGB32, target.width(), target.height(), target.stride());
    cairo_t* context = cairo_create(surface);
    // This runs before the field's matrix is set, so the box is taken in bitmap pixels. The
    // operator must go back to OVER, or the painting that follows would erase instead of draw.
    if (only) {
        // A clip on whole pixels leaves the pixels inside exactly as drawing without it makes them.
        cairo_rectangle(context, only->left, only->top, only->right - only->left, only->bottom - only->top);
        cairo_clip(context);
        cairo_set_operator(context, CAIRO_OPERATOR_CLEAR);
        cairo_paint(context);
        cairo_set_operator(context, CAIRO_OPERATOR_OVER);
    }
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, fieldToPixels.a, fieldToPixels.b, fieldToPixels.c, fieldToPixels.d,
                      fieldToPixels.tx, fieldToPixels.ty);
    // A collapsed or non-finite transform leaves the context in an error state: nothing is drawn.
    cairo_set_matrix(context, &matrix);
    if (cairo_status(context) == CAIRO_STATUS_SUCCESS) {
        paint(context);
    }
    cairo_destroy(context);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    // Cairo wrote through the raw bytes, so the bitmap is told of the change once the surface is
    // flushed and gone.
    target.markDirty();
}

} // namespace

TextField::TextField()
    : Bitmap(nullptr, true) {
    relayout();
}

// Shows the whole new text, so setShownPrefix() has to come after this call.
void TextField::setText(std::string_view text) {
    _layout.setText(text);
    _shownLength = TextLayout::WHOLE_TEXT;
    relayout();
}

// Finds how many bytes of the field's text the given prefix matches and shows only those. With
// "Hello" in the field, "Hel" and "Help" both show 3 bytes. There is no relayout, so lines and box
// stay as they are for the whole text while parts of it appear.
void TextField::setShownPrefix(std::string_view shown) {
    const std::string& whole = text();
    const auto commonLength = [&whole](std::string_view prefix) {
        const auto [end, unused] = std::mismatch(whole.begin(), whole.end(), prefix.begin(), prefix.end());
        return static_cast<std::size_t>(end - whole.begin());
    };
    std::size_t length = commonLength(shown);
    if (length < shown.size()) {
        // The field holds text that is not valid UTF-8 repaired: so is its part.
        length = commonLength(TextLayout::validText(shown));
    }
    if (length != _shownLength) {
        _shownLength = length;
        changed();
    }
}

// Moves the layout's ink box into field coordinates, the ones redrawInto() takes its area in, and
// cuts it to the box because paintField() clips there too.
display::Rectangle TextField::changeBetween(std::size_t shownLength, std::size_t otherShownLength) const {
    const display::Rectangle ink = _layout.inkBetween(shownLength, otherShownLength);
    return display::Rectangle{ink.x + GUTTER, ink.y + GUTTER, ink.width, ink.height}.intersection(
        contentBounds());
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    _layout.setFormat(format);
    relayout();
}

void TextField::setTextColor(std::uint32_t rgb) {
    TextFormat format = _layout.format();
    format.color = rgb & 0xffffffu;
    setDefaultTextFormat(format);
}

// With auto-size on and no wrapping, relayout() replaces this width with the fitted one at once.
void TextField::setWidth(double width) {
    _width = boxLength(width);
    relayout();
}

// With any auto-size, relayout() replaces this height with the text's.
void TextField::setHeight(double height) {
    _height = boxLength(height);
    relayout();
}

void TextField::setWordWrap(bool wrap) {
    _wordWrap = wrap;
    relayout();
}

void TextField::setAutoSize(TextFieldAutoSize autoSize) {
    _autoSize = autoSize;
    relayout();
}

void TextField::setBackground(bool background) {
    _background = background;
    changed();
}

void TextField::setBackgroundColor(std::uint32_t rgb) {
    _backgroundColor = rgb & 0xffffffu;
    changed();
}

void TextField::setBorder(bool border) {
    _border = border;
    changed();
}

void TextField::setBorderColor(std::uint32_t rgb) {
    _borderColor = rgb & 0xffffffu;
    changed();
}

void TextField::relayout() {
    // Without wrapping, an auto-sized box follows the text and so has no width of its own to offer
    // the layout. Otherwise lines wrap or align within the width left between the gutters.
    const bool boxAligns = _wordWrap || _autoSize == TextFieldAutoSize::None;
    _layout.setBoxWidth(boxAligns ? std::optional<double>(std::max(0.0, _width - 2 * GUTTER)) : std::nullopt);
    _layout.setWordWrap(_wordWrap);
    if (_autoSize != TextFieldAutoSize::None) {
        if (!_wordWrap) {
            // Measured only after the box width and wrapping above have reached the layout.
            const double fitted = _layout.textWidth() + 2 * GUTTER;
            // The shift needs the old _width, so it comes before the assignment below. With x 10,
            // width 100 and a fitted width of 60, Center moves x to 30 and keeps the middle at 60,
            // while Right moves it to 50 and keeps the right edge at 110. A second run shifts by
            // 0.
            if (_autoSize == TextFieldAutoSize::Center) {
                setX(x() + (_width - fitted) / 2);
            } else if (_autoSize == TextFieldAutoSize::Right) {
                setX(x() + (_width - fitted));
            }
            _width = fitted;
        }
        _height = _layout.textHeight() + 2 * GUTTER;
    }
    changed();
}

std::optional<TextLineMetrics> TextField::getLineMetrics(int lineIndex) const {
    const auto& lines = _layout.lineMetrics();
    if (lineIndex < 0 || lineIndex >= static_cast<int>(lines.size())) {
        return std::nullopt;
    }
    // A copy is moved by the gutter, so the layout's own metrics stay in layout coordinates.
    TextLineMetrics metrics = lines[static_cast<std::size_t>(lineIndex)];
    metrics.x += GUTTER;
    metrics.y += GUTTER;
    return metrics;
}

// The exact box, with fractions; the bitmap made in prepareToDraw() is rounded up to whole pixels.
display::Rectangle TextField::contentBounds() const {
    return {0, 0, _width, _height};
}

void TextField::prepareToDraw() {
    if (!_redraw) {
        return;
    }
    // Cleared before the size check, so a field that cannot be drawn is not tried again until
    // something sets the flag.
    _redraw = false;
    // A hair over a whole pixel is arithmetic noise, not another row of pixels.
    const double pixelWidth = std::ceil(_width - 1e-6);
    const double pixelHeight = std::ceil(_height - 1e-6);
    // Checked as doubles, because converting a value too large for an int is undefined.
    if (pixelWidth < 1 || pixelHeight < 1 || pixelWidth > MAX_BITMAP_SIDE || pixelHeight > MAX_BITMAP_SIDE ||
        pixelWidth * pixelHeight > MAX_BITMAP_PIXELS) {
        setBitmapData(nullptr);
        return;
    }
    const int width = static_cast<int>(pixelWidth);
    const int height = static_cast<int>(pixelHeight);
    display::BitmapDataPtr pixels = bitmapData();
    // A bitmap of the right size is reused, but must be emptied first: painting goes over what is
    // there, and the old letters would show through.
    if (pixels && pixels->width() == width && pixels->height() == height) {
        pixels->fill(0);
    } else {
        pixels = std::make_shared<display::BitmapData>(width, height);
    }
    drawInto(*pixels, display::Matrix{});
    setBitmapData(std::move(pixels));
}

// Does not clear the target, so the field is laid over whatever it holds.
void TextField::drawInto(display::BitmapData& target, const display::Matrix& fieldToPixels) const {
    paintInto(target, fieldToPixels, [this](cairo_t* context) { paintField(context); });
}

void TextField::redrawInto(display::BitmapData& target, const display::Matrix& fieldToPixels,
                           const display::Rectangle& area) const {
    if (area.isEmpty()) {
        return;
    }
    // The area comes in field coordinates and is rounded outwards to whole pixels: at scale 2, x
    // from 3.3 to 7.1 becomes 6.6 to 14.2, so columns 6 up to but not including 15 are cleared and
    // repainted.
    const display::Rectangle pixels = fieldToPixels.transformRect(area);
    if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y) || !std::isfinite(pixels.width) ||
        !std::isfinite(pixels.height)) {
        return;
    }
    // Clamped to the bitmap. With a target 100 wide, an area from 120 to 130 gives left 120 and
    // right 100, an empty box.
    const PixelBox box{static_cast<int>(std::max(0.0, std::floor(pixels.left()))),
                       static_cast<int>(std::max(0.0, std::floor(pixels.top()))),
                       static_cast<int>(std::min<double>(target.width(), std::ceil(pixels.right()))),
                       static_cast<int>(std::min<double>(target.height(), std::ceil(pixels.bottom())))};
    paintInto(
        target, fieldToPixels, [this](cairo_t* context) { paintField(context); }, box);
}

void TextField::paintField(cairo_t* context) const {
    cairo_rectangle(context, 0, 0, _width, _height);
    if (_background) {
        setSourceRgb(context, _backgroundColor);
        // The path must survive the fill, since the clip below uses the same rectangle; an empty
        // path would clip everything away.
        cairo_fill_preserve(context);
    }
    cairo_clip(context);
    _layout.draw(context, GUTTER, GUTTER, std::nullopt, _shownLength);
    if (_border && _width >= 1 && _height >= 1) {
        // The line is centred on its path, so half a unit inwards puts it wholly inside the clip:
        // at width 100 it covers 0 to 1 and 99 to 100. Drawn last, it lies over the text.
        cairo_rectangle(context, 0.5, 0.5, _width - 1, _height - 1);
        cairo_set_line_width(context, 1);
        setSourceRgb(context, _borderColor);
        cairo_stroke(context);
    }
}

// Draws the text alone, without background or border, passing `argb` on to the layout. Clip,
// gutter and shown length match paintField(), so the letters land in the same places.
void TextField::drawTextInto(display::BitmapData& target, const display::Matrix& fieldToPixels,
                             std::optional<std::uint32_t> argb) const {
    paintInto(target, fieldToPixels, [this, argb](cairo_t* context) {
        cairo_rectangle(context, 0, 0, _width, _height);
        cairo_clip(context);
        _layout.draw(context, GUTTER, GUTTER, argb, _shownLength);
    });
}

} // namespace runtime::text
