/*
 * Saves a bitmap as a PNG by wrapping its pixels in a temporary cairo surface, without copying
 * them, and turns cairo's status into the returned message.
 */
#include "runtime/render/PngWriter.hpp"

#include <cairo.h>

namespace runtime::render {

std::optional<std::string> PngWriter::write(const display::BitmapData& bitmap, const std::string& path) {
    if (bitmap.empty()) {
        return "the picture is empty";
    }
    // Cairo only reads the pixels here.
    auto* bytes = const_cast<unsigned char*>(bitmap.bytes());
    cairo_surface_t* surface = cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, bitmap.width(),
                                                                   bitmap.height(), bitmap.stride());
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    // Releases only the surface: the pixels still belong to the bitmap, which must stay alive
    // until here.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        return std::string(cairo_status_to_string(status));
    }
    return std::nullopt;
}

} // namespace runtime::render
