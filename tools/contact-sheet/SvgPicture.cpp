/*
 * Loads an SVG once, keeps its size in pixels, and draws it at any size by scaling the cairo
 * context. The constructor reports failure by leaving the handle null and filling the error text,
 * and both drawing methods then do nothing. Fitting works out a centred rectangle and passes it to
 * stretching, which does the actual rendering.
 */
#include "SvgPicture.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <librsvg/rsvg.h>

namespace contactsheet {

SvgPicture::SvgPicture(const std::filesystem::path& file) {
    GError* error = nullptr;
    _handle = rsvg_handle_new_from_file(file.c_str(), &error);
    if (_handle == nullptr) {
        _error = error != nullptr ? error->message : "cannot load " + file.string();
        g_clear_error(&error);
        return;
    }
    gdouble w = 0;
    gdouble h = 0;
    // A document without a usable pixel size is rejected too, since drawing divides by both
    // dimensions. Releasing the handle here is what makes valid() false.
    if (rsvg_handle_get_intrinsic_size_in_pixels(_handle, &w, &h) == FALSE || w <= 0 || h <= 0) {
        _error = "no size in pixels: " + file.string();
        g_object_unref(_handle);
        _handle = nullptr;
        return;
    }
    _width = w;
    _height = h;
}

SvgPicture::~SvgPicture() {
    if (_handle != nullptr) {
        g_object_unref(_handle);
    }
}

void SvgPicture::drawFit(cairo_t* cr, double x, double y, double w, double h, bool mirrored) const {
    if (_handle == nullptr || w <= 0 || h <= 0) {
        return;
    }
    // The smaller ratio keeps the whole picture inside the box: 100 x 50 fitted into 60 x 60
    // scales by 0.6 to 60 x 30, leaving 15 above and below.
    const double scale = std::min(w / _width, h / _height);
    const double dw = _width * scale;
    const double dh = _height * scale;
    const double left = x + (w - dw) / 2;
    const double top = y + (h - dh) / 2;
    if (!mirrored) {
        drawStretch(cr, left, top, dw, dh);
        return;
    }
    // librsvg refuses to draw through a mirroring transform whenever it needs an offscreen layer, so
    // the picture is drawn plainly into a surface of its own and that surface is painted flipped.
    const int pw = std::max(1, static_cast<int>(std::ceil(dw)));
    const int ph = std::max(1, static_cast<int>(std::ceil(dh)));
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* lcr = cairo_create(layer);
    drawStretch(lcr, 0, 0, dw, dh);
    cairo_destroy(lcr);
    cairo_save(cr);
    // Moving the origin to the right edge before flipping makes the layer's column 0 land at left
    // + dw and its column dw land at left, so the mirrored picture covers the same rectangle as
    // the plain one.
    cairo_translate(cr, left + dw, top);
    cairo_scale(cr, -1, 1);
    cairo_set_source_surface(cr, layer, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

void SvgPicture::drawStretch(cairo_t* cr, double x, double y, double w, double h) const {
    if (_handle == nullptr || w <= 0 || h <= 0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / _width, h / _height);
    // The viewport is the picture's own size because the context is already scaled; passing w and
    // h here would scale twice.
    const RsvgRectangle viewport{0, 0, _width, _height};
    GError* error = nullptr;
    rsvg_handle_render_document(_handle, cr, &viewport, &error);
    g_clear_error(&error);
    cairo_restore(cr);
}

} // namespace contactsheet
