#pragma once

#include "runtime/display/BitmapData.hpp"
#include "runtime/display/Rectangle.hpp"
#include "runtime/text/TextFormat.hpp"
#include "runtime/text/TextLineMetrics.hpp"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using PangoLayout = struct _PangoLayout;
typedef struct _cairo cairo_t;

namespace runtime::text {

// Plain text in one format, laid out by Pango with the application's fonts: measured in lines
// and drawn at any offset and scale. The text's box has its top-left corner at the origin; lines
// are aligned in the box width (the widest line when there is no box) and, with word wrap, broken
// to fit it (a word longer than the box breaks between letters). Line breaks in the text ("\n",
// "\r", "\r\n") always start a new line. Layout happens lazily, when something is first asked.
class TextLayout {
public:
    // Larger sizes are drawn at this size: a bad style must not rasterise gigantic glyphs.
    static constexpr double MAX_FONT_SIZE = 2048;
    // A shown length that draws the whole text.
    static constexpr std::size_t WHOLE_TEXT = std::numeric_limits<std::size_t>::max();

    TextLayout();
    explicit TextLayout(std::string_view text, const TextFormat& format = {});
    ~TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Text that is not valid UTF-8 is repaired (bad bytes and NULs become U+FFFD), not refused.
    void setText(std::string_view text);
    const std::string& text() const { return _text; }
    // The text as setText keeps it: not valid UTF-8 repaired.
    static std::string validText(std::string_view text);
    void setFormat(const TextFormat& format);
    const TextFormat& format() const { return _format; }
    // The width lines are aligned in and, with word wrap, break at. None: the widest line's.
    void setBoxWidth(std::optional<double> width);
    const std::optional<double>& boxWidth() const { return _boxWidth; }
    void setWordWrap(bool wrap);
    bool wordWrap() const { return _wordWrap; }

    // The widest line, and the lines' heights with the leading between them. Empty text (or a size
    // that is not positive) has no lines and measures 0 by 0.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    const std::vector<TextLineMetrics>& lineMetrics() const;

    // Draws the text with its box's top-left corner at (x, y) of the context's user space, in the
    // format's colour or in `argb` (straight 0xAARRGGBB): any opaque colour gives the text's
    // coverage as alpha, the mask that outlines and glows are made from.
    //
    // With `shownBytes`, only the characters that lie wholly within the text's first shownBytes bytes
    // are drawn, each where the whole text puts it: a text typed out in the layout it has once
    // complete, so that no word moves as it grows.
    void draw(cairo_t* context, double x, double y, std::optional<std::uint32_t> argb = std::nullopt,
              std::size_t shownBytes = WHOLE_TEXT) const;
    // Where drawing with one shown length may differ from drawing with the other, in box coordinates:
    // the ink of every line that the characters only one of them draws belong to, as far as the
    // longer one shows it, grown by the pixels that smoothing and rounding glyphs to whole pixels
    // may touch. Empty when they draw the same pixels. The whole line counts because its glyphs are
    // drawn together: a letter added may change how its neighbours' overlapping edges blend.
    display::Rectangle inkBetween(std::size_t shownBytes, std::size_t otherShownBytes) const;
    // The same into a bitmap: the box's corner at pixel (x, y), the text scaled by `scale`.
    void drawInto(display::BitmapData& target, double x, double y, double scale = 1,
                  std::optional<std::uint32_t> argb = std::nullopt,
                  std::size_t shownBytes = WHOLE_TEXT) const;

    // The font files Pango chose for the text's runs, each once: what the text really shows in.
    std::vector<std::string> fontFilesUsed() const;

private:
    void update() const;

    std::string _text;
    TextFormat _format;
    std::optional<double> _boxWidth;
    bool _wordWrap = false;

    mutable PangoLayout* _layout = nullptr;
    mutable bool _dirty = true;
    mutable std::vector<TextLineMetrics> _lines;
    // Where Pango's own origin of each line lies relative to its aligned left edge.
    mutable std::vector<double> _lineOriginOffsets;
    // How far down the box each line's ink reaches, from its top to its bottom.
    mutable std::vector<std::pair<double, double>> _lineInkSpans;
    mutable double _textWidth = 0;
    mutable double _textHeight = 0;
};

} // namespace runtime::text
