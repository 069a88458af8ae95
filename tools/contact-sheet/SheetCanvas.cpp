/*
 * Collects headings, row breaks and cells in call order, and turns them into positions and pixels
 * only when the PNG is written. Layout runs first because the image surface needs its final size
 * before anything can be drawn. Drawing then walks the placed items, giving each cell its
 * checkerboard, then its callback, then its label. Placed items point into the stored item list,
 * so that list must not change while they are in use.
 */
#include "SheetCanvas.hpp"

#include <algorithm>
#include <cairo.h>
#include <pango/pangocairo.h>

namespace contactsheet {

namespace {

constexpr double MARGIN = 16;
constexpr double GAP = 10;
constexpr double LABEL_HEIGHT = 16;
constexpr double HEADING_HEIGHT = 30;
constexpr double TITLE_HEIGHT = 40;

// A maxWidth of 0 means no limit. With a limit, text that is too long loses its beginning, so the
// end of a long picture path stays readable. Pango measures in its own units, hence the scaling.
void drawText(cairo_t* cr, const std::string& text, double x, double y, double maxWidth, const char* font) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_text(layout, text.c_str(), -1);
    if (maxWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(maxWidth * PANGO_SCALE));
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_START);
    }
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(desc);
    g_object_unref(layout);
}

// The squares start at the cell's corner and may run past its far edges, so the clip trims them: a
// cell 20 wide gets squares at 0, 8 and 16, the last one cut at 20. Save and restore keep the clip
// away from later drawing.
void drawChecker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.84, 0.84, 0.84);
    constexpr double step = 8;
    for (double cy = y; cy < y + h; cy += step) {
        for (double cx = x; cx < x + w; cx += step) {
            const int parity = static_cast<int>((cx - x) / step) + static_cast<int>((cy - y) / step);
            if (parity % 2 == 0) {
                cairo_rectangle(cr, cx, cy, step, step);
            }
        }
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace

SheetCanvas::SheetCanvas(std::string title, double maxWidth)
    : _title(std::move(title))
    , _maxWidth(maxWidth) {}

void SheetCanvas::heading(const std::string& text) {
    _items.push_back({Item::Kind::Heading, text, 0, 0, {}, false});
}

void SheetCanvas::newRow() {
    _items.push_back({Item::Kind::Break, {}, 0, 0, {}, false});
}

void SheetCanvas::cell(double w, double h, const std::string& label, Draw draw, bool checker) {
    _items.push_back({Item::Kind::Cell, label, w, h, std::move(draw), checker});
}

std::vector<SheetCanvas::Placed> SheetCanvas::layout(double& width, double& height) const {
    std::vector<Placed> placed;
    double x = MARGIN;
    double y = MARGIN + TITLE_HEIGHT;
    double rowHeight = 0;
    width = MARGIN;
    // Closes the current row. An empty row adds no height, so a break followed by a heading, or
    // two breaks in succession, leave no extra gap.
    const auto endRow = [&] {
        if (rowHeight > 0) {
            y += rowHeight + LABEL_HEIGHT + GAP;
        }
        x = MARGIN;
        rowHeight = 0;
    };
    for (const Item& item : _items) {
        switch (item.kind) {
        case Item::Kind::Heading:
            endRow();
            placed.push_back({&item, x, y});
            y += HEADING_HEIGHT;
            break;
        case Item::Kind::Break:
            endRow();
            break;
        case Item::Kind::Cell:
            // With a maximum width of 400, cells 100 wide start at 16, 126 and 236; a fourth at
            // 346 would end at 446, past 384, so it wraps. The first test keeps a cell wider than
            // the sheet at the start of its row, and the sheet grows to hold it.
            if (x > MARGIN && x + item.w > _maxWidth - MARGIN) {
                endRow();
            }
            placed.push_back({&item, x, y});
            x += item.w + GAP;
            rowHeight = std::max(rowHeight, item.h);
            width = std::max(width, x);
            break;
        }
    }
    endRow();
    // The lower bound of 600 leaves room for the title and headings, whose widths are not
    // measured.
    width = std::max(width + MARGIN, 600.0);
    height = y + MARGIN;
    return placed;
}

bool SheetCanvas::writePng(const std::filesystem::path& file) const {
    double width = 0;
    double height = 0;
    const std::vector<Placed> placed = layout(width, height);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.28, 0.17, 0.08);
    drawText(cr, _title, MARGIN, MARGIN, 0, "Sans Bold 18");
    for (const Placed& p : placed) {
        const Item& item = *p.item;
        if (item.kind == Item::Kind::Heading) {
            cairo_set_source_rgb(cr, 0.28, 0.17, 0.08);
            drawText(cr, item.text, p.x, p.y + 4, 0, "Sans Bold 12");
            continue;
        }
        if (item.checker) {
            drawChecker(cr, p.x, p.y, item.w, item.h);
        }
        if (item.draw) {
            item.draw(cr, p.x, p.y);
        }
        if (!item.text.empty()) {
            // The colour is set again for each label because the cell's draw callback may have
            // changed it.
            cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
            drawText(cr, item.text, p.x, p.y + item.h + 1, std::max(item.w, 60.0), "Sans 7");
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // Cairo reports a surface it could not create through its status instead of a null pointer, so
    // that failure also ends up here as false.
    const bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace contactsheet
