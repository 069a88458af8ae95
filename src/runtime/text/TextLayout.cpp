/*
 * Turns one text in one format into positioned lines through Pango, then measures and draws them
 * with cairo. Setters clean and store their input and mark the result stale when it differs.
 * Measuring and drawing first call update(), which rebuilds the cached Pango layout, the line
 * metrics, the origin offsets and the ink spans together, so these lists share one index per line.
 * Partly shown text keeps the full layout: its hidden glyphs are blanked while a line is drawn and
 * then put back. Shown lengths are bytes of the cleaned text.
 */
#include "runtime/text/TextLayout.hpp"

#include "runtime/text/FontLibrary.hpp"

#include <algorithm>
#include <cmath>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>
#include <utility>
#include <vector>

namespace runtime::text {
namespace {

double fromPango(int units) {
    return static_cast<double>(units) / PANGO_SCALE;
}

// Rounds to the nearest unit: 1.5 pixels become 1536. The clamp does not catch NaN, so callers
// pass finite values.
int toPango(double pixels) {
    constexpr double LIMIT = 1e6; // far beyond any text, well inside Pango's integer units
    return static_cast<int>(std::lround(std::clamp(pixels, -LIMIT, LIMIT) * PANGO_SCALE));
}

double finiteOr(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}

// Pango wants valid UTF-8 without NUL characters; both kinds of bad byte become U+FFFD.
std::string cleanText(std::string_view text) {
    // The explicit length lets NUL bytes inside the text be seen and replaced. A replacement takes
    // three bytes, so "ab" plus one bad byte grows from 3 to 5 bytes, and byte counts must be
    // taken from the cleaned text.
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string result(valid);
    g_free(valid);
    return result;
}

// cairo takes straight, not premultiplied, channels from 0 to 1: 0x80ff0000 becomes red 1 at alpha
// 128/255, about 0.5.
void setSourceArgb(cairo_t* context, std::uint32_t argb) {
    cairo_set_source_rgba(context, ((argb >> 16) & 0xff) / 255.0, ((argb >> 8) & 0xff) / 255.0,
                          (argb & 0xff) / 255.0, ((argb >> 24) & 0xff) / 255.0);
}

// Glyphs are drawn at whole pixels (up to half a pixel from where they are measured) and smoothing
// shades every pixel that an outline touches: a pixel more on each side.
constexpr double INK_MARGIN = 2;

// Calls visit(firstGlyph, endGlyph, endIndex) for every cluster of the run: the cluster's glyphs as a
// range of the run's glyph string and the byte index into the text where the cluster ends.
template <typename Visit>
void forEachCluster(PangoGlyphItem* run, const char* text, Visit visit) {
    // Odd bidi levels run right to left.
    const bool rightToLeft = run->item->analysis.level % 2 == 1;
    PangoGlyphItemIter cluster;
    for (gboolean more = pango_glyph_item_iter_init_start(&cluster, run, text); more;
         more = pango_glyph_item_iter_next_cluster(&cluster)) {
        // Right to left, a cluster runs from its start glyph down to just above its end glyph.
        const int first = rightToLeft ? cluster.end_glyph + 1 : cluster.start_glyph;
        // Both directions give a half-open ascending range. Left to right, start 3 and end 5 give
        // glyphs 3 and 4; right to left, start 4 and end 2 give first 3 and end 5, the same two
        // glyphs.
        const int end = rightToLeft ? cluster.start_glyph + 1 : cluster.end_glyph;
        visit(first, end, static_cast<std::size_t>(cluster.end_index));
    }
}

// Blanks the glyphs of the clusters that end past `shownBytes`, and puts them back when it goes. Empty
// glyphs keep their advance, so every glyph left stays where the whole line puts it.
class HiddenGlyphs {
public:
    // Runs stand in visual order, which in mixed-direction text is not byte order, so every
    // cluster is tested instead of stopping at the first hidden one.
    HiddenGlyphs(PangoLayoutLine* line, const char* text, std::size_t shownBytes) {
        for (GSList* item = line->runs; item != nullptr; item = item->next) {
            auto* run = static_cast<PangoGlyphItem*>(item->data);
            forEachCluster(run, text, [&](int first, int end, std::size_t endIndex) {
                // A cluster is shown whole or not at all: one that covers bytes 2 to 5 stays
                // hidden at 4 shown bytes and appears at 5.
                if (endIndex <= shownBytes) {
                    return;
                }
                for (int glyph = first; glyph < end; ++glyph) {
                    PangoGlyphInfo& info = run->glyphs->glyphs[glyph];
                    _blanked.emplace_back(&info, info.glyph);
                    info.glyph = PANGO_GLYPH_EMPTY;
                }
            });
        }
    }
    // The glyphs belong to the cached layout, so without this the next draw would miss them and
    // inkBetween would measure empty glyphs.
    ~HiddenGlyphs() {
        for (const auto& [info, glyph] : _blanked) {
            info->glyph = glyph;
        }
    }
    HiddenGlyphs(const HiddenGlyphs&) = delete;
    HiddenGlyphs& operator=(const HiddenGlyphs&) = delete;

private:
    // Points into the line's own glyph strings, so the layout must not be rebuilt or released
    // while this object lives.
    std::vector<std::pair<PangoGlyphInfo*, PangoGlyph>> _blanked;
};

} // namespace

TextLayout::TextLayout() = default;

TextLayout::TextLayout(std::string_view text, const TextFormat& format)
    : _text(cleanText(text))
    , _format(format) {}

TextLayout::~TextLayout() {
    if (_layout != nullptr) {
        g_object_unref(_layout);
    }
}

// The Pango layout's single reference changes hands and the source is left with null, so one
// destructor releases it. The source is marked dirty because its cached lines have gone with the
// move.
TextLayout::TextLayout(TextLayout&& other) noexcept
    : _text(std::move(other._text))
    , _format(std::move(other._format))
    , _boxWidth(other._boxWidth)
    , _wordWrap(other._wordWrap)
    , _layout(std::exchange(other._layout, nullptr))
    , _dirty(other._dirty)
    , _lines(std::move(other._lines))
    , _lineOriginOffsets(std::move(other._lineOriginOffsets))
    , _lineInkSpans(std::move(other._lineInkSpans))
    , _textWidth(other._textWidth)
    , _textHeight(other._textHeight) {
    other._dirty = true;
}

TextLayout& TextLayout::operator=(TextLayout&& other) noexcept {
    if (this != &other) {
        // After the swaps `moved` holds this object's former state, and its destructor releases
        // the former Pango layout.
        TextLayout moved(std::move(other));
        std::swap(_text, moved._text);
        std::swap(_format, moved._format);
        std::swap(_boxWidth, moved._boxWidth);
        std::swap(_wordWrap, moved._wordWrap);
        std::swap(_layout, moved._layout);
        std::swap(_dirty, moved._dirty);
        std::swap(_lines, moved._lines);
        std::swap(_lineOriginOffsets, moved._lineOriginOffsets);
        std::swap(_lineInkSpans, moved._lineInkSpans);
        std::swap(_textWidth, moved._textWidth);
        std::swap(_textHeight, moved._textHeight);
    }
    return *this;
}

// Gives the text in the form setText stores, so byte lengths taken from it fit the shown lengths
// used here.
std::string TextLayout::validText(std::string_view text) {
    return cleanText(text);
}

void TextLayout::setText(std::string_view text) {
    std::string cleaned = cleanText(text);
    // Compares after cleaning, so two inputs that differ only in which invalid byte they hold
    // count as the same text and cause no new layout.
    if (cleaned != _text) {
        _text = std::move(cleaned);
        _dirty = true;
    }
}

void TextLayout::setFormat(const TextFormat& format) {
    if (!(format == _format)) {
        _format = format;
        _dirty = true;
    }
}

void TextLayout::setBoxWidth(std::optional<double> width) {
    // A width that is not finite means no box. This comes before the comparison because NaN
    // differs from itself and would mark the layout dirty on every call, and because toPango needs
    // a finite value.
    if (width && !std::isfinite(*width)) {
        width.reset();
    }
    if (width != _boxWidth) {
        _boxWidth = width;
        _dirty = true;
    }
}

void TextLayout::setWordWrap(bool wrap) {
    if (wrap != _wordWrap) {
        _wordWrap = wrap;
        _dirty = true;
    }
}

double TextLayout::textWidth() const {
    update();
    return _textWidth;
}

double TextLayout::textHeight() const {
    update();
    return _textHeight;
}

int TextLayout::numLines() const {
    update();
    return static_cast<int>(_lines.size());
}

// The reference shows the cached list itself, whose contents are replaced by the next update after
// a change.
const std::vector<TextLineMetrics>& TextLayout::lineMetrics() const {
    update();
    return _lines;
}

// Rebuilds everything derived from text, format and box, and does nothing while they are
// unchanged.
void TextLayout::update() const {
    if (!_dirty) {
        return;
    }
    _dirty = false;
    // Results are reset before the early return, so empty text or a size that is zero, negative or
    // not finite leaves no lines and a zero extent. The Pango layout may then still hold earlier
    // text, which is why the other methods test _lines and not _layout.
    _lines.clear();
    _lineOriginOffsets.clear();
    _lineInkSpans.clear();
    _textWidth = 0;
    _textHeight = 0;
    const double size = std::min(finiteOr(_format.size, 0), MAX_FONT_SIZE);
    if (_text.empty() || !(size > 0)) {
        return;
    }
    if (_layout == nullptr) {
        _layout = pango_layout_new(FontLibrary::shared().context());
    }

    const FontFace face = FontLibrary::resolve(_format.font);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, face.family.c_str());
    pango_font_description_set_weight(description, _format.bold || face.alwaysBold ? PANGO_WEIGHT_BOLD
                                                                                   : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, _format.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // An absolute size is in pixels; a plain Pango size would be in points and scale with the
    // resolution.
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    pango_layout_set_font_description(_layout, description);
    pango_font_description_free(description);

    PangoAttrList* attributes = pango_attr_list_new();
    const double letterSpacing = finiteOr(_format.letterSpacing, 0);
    if (letterSpacing != 0) {
        // The list takes ownership of the attribute, which covers the whole text by default.
        pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(toPango(letterSpacing)));
    }
    if (!_format.kerning) {
        pango_attr_list_insert(attributes, pango_attr_font_features_new("kern 0"));
    }
    // Set even when the list is empty, since the layout is reused and would otherwise keep the
    // spacing or kerning of an earlier format.
    pango_layout_set_attributes(_layout, attributes);
    pango_attr_list_unref(attributes);

    // Pango lays every line out from the left; the alignment is applied below, in the box.
    pango_layout_set_alignment(_layout, PANGO_ALIGN_LEFT);
    const bool wrapping = _wordWrap && _boxWidth.has_value();
    // Pango reads -1 as no wrapping, so a negative box width is raised to 0 to keep wrapping on. A
    // box of 120.5 pixels gives 123392 units.
    pango_layout_set_width(_layout, wrapping ? std::max(0, toPango(*_boxWidth)) : -1);
    // Breaks between words, and inside a word that does not fit on a line by itself.
    pango_layout_set_wrap(_layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_justify(_layout, wrapping && _format.align == TextAlign::Justify);
    pango_layout_set_text(_layout, _text.c_str(), static_cast<int>(_text.size()));

    const double leading = finiteOr(_format.leading, 0);
    double top = 0;
    for (GSList* item = pango_layout_get_lines_readonly(_layout); item != nullptr; item = item->next) {
        auto* line = static_cast<PangoLayoutLine*>(item->data);
        PangoRectangle ink{};
        PangoRectangle logical{};
        // Extents are relative to the baseline with y pointing down, so the top is negative: a
        // logical y of -12 pixels and a height of 15 give ascent 12 and descent 3.
        pango_layout_line_get_extents(line, &ink, &logical);
        TextLineMetrics metrics;
        metrics.y = top;
        metrics.width = fromPango(logical.width);
        metrics.height = fromPango(logical.height);
        metrics.ascent = -fromPango(logical.y);
        metrics.descent = metrics.height - metrics.ascent;
        metrics.leading = leading;
        _lines.push_back(metrics);
        // Shifts the drawing origin so that the line's logical left edge, not its origin, lands on
        // metrics.x.
        _lineOriginOffsets.push_back(-fromPango(logical.x));
        _lineInkSpans.emplace_back(metrics.baseline() + fromPango(ink.y),
                                   metrics.baseline() + fromPango(ink.y + ink.height));
        _textWidth = std::max(_textWidth, metrics.width);
        top += metrics.height + leading;
    }
    if (!_lines.empty()) {
        _lines.back().leading = 0;
        _textHeight = top - leading;
    }

    const double box = _boxWidth.value_or(_textWidth);
    for (TextLineMetrics& metrics : _lines) {
        switch (_format.align) {
        case TextAlign::Center:
            metrics.x = (box - metrics.width) / 2;
            break;
        case TextAlign::Right:
            metrics.x = box - metrics.width;
            break;
        case TextAlign::Left:
        // Pango has already stretched justified lines to the wrap width, so they start at the left
        // edge.
        case TextAlign::Justify:
            metrics.x = 0;
            break;
        }
    }
}

void TextLayout::draw(cairo_t* context, double x, double y, std::optional<std::uint32_t> argb,
                      std::size_t shownBytes) const {
    update();
    if (_lines.empty() || context == nullptr || shownBytes == 0) {
        return;
    }
    const bool whole = shownBytes >= _text.size();
    cairo_save(context);
    // Without an override the format's colour is made opaque, whatever its top byte holds. An
    // override brings its own alpha.
    setSourceArgb(context, argb.value_or(0xff000000u | (_format.color & 0xffffffu)));
    // Pango lets the glyphs of the lines it hands out writable be changed: a line shown in part is
    // drawn with its hidden glyphs blanked.
    GSList* item = whole ? pango_layout_get_lines_readonly(_layout) : pango_layout_get_lines(_layout);
    const char* text = pango_layout_get_text(_layout);
    double clipLeft = 0;
    double clipTop = 0;
    double clipRight = 0;
    double clipBottom = 0;
    // cairo reports the clip in the context's current coordinates, the same ones as y and the ink
    // spans, so they compare directly under any scale.
    cairo_clip_extents(context, &clipLeft, &clipTop, &clipRight, &clipBottom);
    for (std::size_t index = 0; index < _lines.size() && item != nullptr; ++index, item = item->next) {
        auto* line = static_cast<PangoLayoutLine*>(item->data);
        const auto lineStart = static_cast<std::size_t>(line->start_index);
        // Lines follow in byte order, so no later line has anything to show either.
        if (!whole && lineStart >= shownBytes) {
            break;
        }
        // A line whose ink lies wholly above or below the clip draws no pixel there.
        const auto [inkTop, inkBottom] = _lineInkSpans[index];
        // With y 2, ink from 20 to 32 and a clip that starts at 40, the lower limit is 2 + 32 + 2
        // = 36 and the line is skipped. Later lines may still reach the clip, so the loop goes on.
        if (y + inkBottom + INK_MARGIN <= clipTop || y + inkTop - INK_MARGIN >= clipBottom) {
            continue;
        }
        // Lives for one pass of the loop, so the glyphs are restored right after their line is
        // drawn.
        std::optional<HiddenGlyphs> hidden;
        // Applies to a line the shown length cuts through: one from byte 10 with length 8 is
        // blanked in part at 14 shown bytes and drawn untouched at 18.
        if (!whole && lineStart + static_cast<std::size_t>(line->length) > shownBytes) {
            hidden.emplace(line, text, shownBytes);
        }
        const TextLineMetrics& metrics = _lines[index];
        cairo_move_to(context, x + metrics.x + _lineOriginOffsets[index], y + metrics.baseline());
        pango_cairo_show_layout_line(context, line);
    }
    cairo_restore(context);
}

// The order of the two lengths doesn't matter. The result is in the text's own coordinates and
// empty when nothing visible changes.
display::Rectangle TextLayout::inkBetween(std::size_t shownBytes, std::size_t otherShownBytes) const {
    update();
    const std::size_t from = std::min(shownBytes, otherShownBytes);
    const std::size_t to = std::min(std::max(shownBytes, otherShownBytes), _text.size());
    display::Rectangle ink;
    if (_lines.empty() || from >= to) {
        return ink;
    }
    const char* text = pango_layout_get_text(_layout);
    std::vector<int> glyphX;
    GSList* item = pango_layout_get_lines_readonly(_layout);
    for (std::size_t index = 0; index < _lines.size() && item != nullptr; ++index, item = item->next) {
        const auto* line = static_cast<const PangoLayoutLine*>(item->data);
        const auto lineStart = static_cast<std::size_t>(line->start_index);
        if (lineStart >= to) {
            break;
        }
        // Every cluster of this line is shown at both lengths.
        if (lineStart + static_cast<std::size_t>(line->length) <= from) {
            continue;
        }
        const double originX = _lines[index].x + _lineOriginOffsets[index];
        const double baseline = _lines[index].baseline();
        display::Rectangle lineInk;
        bool lineChanges = false;
        int runX = 0;
        for (GSList* runItem = line->runs; runItem != nullptr; runItem = runItem->next) {
            auto* run = static_cast<PangoGlyphItem*>(runItem->data);
            const PangoGlyphString* glyphs = run->glyphs;
            // Collects each glyph's left edge in Pango units by summing advances, with runX
            // carried over from the run before: advances 5120 and 6144 from 0 give 0, 5120 and
            // 11264.
            glyphX.assign(1, runX);
            for (int glyph = 0; glyph < glyphs->num_glyphs; ++glyph) {
                glyphX.push_back(glyphX.back() + glyphs->glyphs[glyph].geometry.width);
            }
            forEachCluster(run, text, [&](int first, int end, std::size_t endIndex) {
                // A cluster that ends past the larger length is hidden in both drawings.
                if (endIndex > to) {
                    return;
                }
                // One cluster that ends past the smaller length marks the line as changed, but the
                // ink of the line's earlier shown clusters is gathered too, so the rectangle
                // covers more than the new glyphs.
                lineChanges = lineChanges || endIndex > from;
                for (int glyph = first; glyph < end; ++glyph) {
                    const PangoGlyphInfo& info = glyphs->glyphs[glyph];
                    PangoRectangle glyphInk{};
                    pango_font_get_glyph_extents(run->item->analysis.font, info.glyph, &glyphInk, nullptr);
                    const int left =
                        glyphX[static_cast<std::size_t>(glyph)] + info.geometry.x_offset + glyphInk.x;
                    // Glyph offsets count downwards, while a run's y_offset raises the run and is
                    // therefore subtracted.
                    const int top = info.geometry.y_offset - run->y_offset + glyphInk.y;
                    lineInk = lineInk.unionWith({originX + fromPango(left), baseline + fromPango(top),
                                                 fromPango(glyphInk.width), fromPango(glyphInk.height)});
                }
            });
            runX = glyphX.back();
        }
        if (lineChanges) {
            ink = ink.unionWith(lineInk);
        }
    }
    // Checked before the margin is added, or a change of blanks alone would come out as a box 4
    // pixels wide.
    if (ink.isEmpty()) {
        return {};
    }
    return {ink.x - INK_MARGIN, ink.y - INK_MARGIN, ink.width + 2 * INK_MARGIN, ink.height + 2 * INK_MARGIN};
}

// Draws over what the target already holds, without clearing it. The text's origin lands on pixel
// (x, y).
void TextLayout::drawInto(display::BitmapData& target, double x, double y, double scale,
                          std::optional<std::uint32_t> argb, std::size_t shownBytes) const {
    if (target.empty() || !std::isfinite(scale) || !(scale > 0) || !std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    // The surface works directly on the target's bytes, so nothing is copied back and those bytes
    // must stay in place until it is destroyed.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        target.bytes(), CAIRO_FORMAT_ARGB32, target.width(), target.height(), target.stride());
    cairo_t* context = cairo_create(surface);
    // Translating before scaling keeps x and y in target pixels: with x 10 and scale 2, a point 5
    // into the text lands at 20.
    cairo_translate(context, x, y);
    cairo_scale(context, scale, scale);
    draw(context, 0, 0, argb, shownBytes);
    cairo_destroy(context);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    target.markDirty();
}

// Reads the fonts from the finished runs, so fonts Pango fell back to for single characters are
// listed too, each file once in order of first use.
std::vector<std::string> TextLayout::fontFilesUsed() const {
    update();
    std::vector<std::string> files;
    if (_lines.empty()) {
        return files;
    }
    // Read through the public fields of Pango's fontconfig fonts, after checking that they are.
    const GType fontconfigFont = g_type_from_name("PangoFcFont");
    for (GSList* item = pango_layout_get_lines_readonly(_layout); item != nullptr; item = item->next) {
        for (GSList* run = static_cast<PangoLayoutLine*>(item->data)->runs; run != nullptr; run = run->next) {
            PangoFont* font = static_cast<PangoGlyphItem*>(run->data)->item->analysis.font;
            // The type lookup gives 0 while no such font type is registered, and then every run is
            // skipped.
            if (font == nullptr || fontconfigFont == 0 ||
                !g_type_is_a(reinterpret_cast<GTypeInstance*>(font)->g_class->g_type, fontconfigFont)) {
                continue;
            }
            FcChar8* file = nullptr;
            if (FcPatternGetString(reinterpret_cast<PangoFcFont*>(font)->font_pattern, FC_FILE, 0, &file) !=
                    FcResultMatch ||
                file == nullptr) {
                continue;
            }
            // The pattern owns the string, so it is copied and not freed.
            std::string path(reinterpret_cast<const char*>(file));
            if (std::find(files.begin(), files.end(), path) == files.end()) {
                files.push_back(std::move(path));
            }
        }
    }
    return files;
}

} // namespace runtime::text
