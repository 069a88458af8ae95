/*
 * Decodes PNG bytes held in memory into a premultiplied bitmap with cairo. The signature and the
 * size declared in the header are checked first; then ByteStream feeds the bytes to cairo's
 * decoder through a callback. The decoded image is painted onto a surface that shares the new
 * bitmap's memory, so no further copy is needed.
 */
#include "runtime/render/PngReader.hpp"

#include <algorithm>
#include <array>
#include <cairo.h>
#include <cstdint>
#include <cstring>

namespace runtime::render {

namespace {

constexpr std::array<unsigned char, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, then the IHDR chunk: length, type, width and height (big-endian).
constexpr std::size_t IHDR_SIZE_END = 24;

// Takes the highest byte first: 00 00 01 02 gives 258. The caller must make sure that four bytes
// exist from offset on.
std::uint32_t readBigEndian(std::span<const std::byte> bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | std::to_integer<std::uint32_t>(bytes[offset + i]);
    }
    return value;
}

struct ByteStream {
    std::span<const std::byte> bytes;
    std::size_t position = 0;

    static cairo_status_t read(void* closure, unsigned char* data, unsigned int length) {
        auto* reader = static_cast<ByteStream*>(closure);
        // The position never passes the end, so this subtraction cannot wrap. A request for more
        // than is left fails as a whole, because cairo expects either the full length or an error.
        if (reader->bytes.size() - reader->position < length) {
            return CAIRO_STATUS_READ_ERROR;
        }
        std::memcpy(data, reader->bytes.data() + reader->position, length);
        reader->position += length;
        return CAIRO_STATUS_SUCCESS;
    }
};

} // namespace

bool PngReader::isPng(std::span<const std::byte> bytes) {
    if (bytes.size() < PNG_SIGNATURE.size()) {
        return false;
    }
    return std::equal(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end(), bytes.begin(),
                      [](unsigned char expected, std::byte actual) {
                          return std::to_integer<unsigned char>(actual) == expected;
                      });
}

display::BitmapDataPtr PngReader::read(std::span<const std::byte> bytes) {
    if (!isPng(bytes) || bytes.size() < IHDR_SIZE_END) {
        return nullptr;
    }
    // The size is checked before cairo allocates anything for it.
    const auto declaredWidth = readBigEndian(bytes, 16);
    const auto declaredHeight = readBigEndian(bytes, 20);
    // The sides alone do not bound the area: 16384 by 16384 passes both side limits, but its
    // 268435456 pixels exceed the limit of 67108864. The product is formed in 64 bits so that it
    // cannot overflow.
    if (declaredWidth == 0 || declaredHeight == 0 || declaredWidth > MAX_BITMAP_SIDE ||
        declaredHeight > MAX_BITMAP_SIDE ||
        static_cast<long long>(declaredWidth) * declaredHeight > MAX_BITMAP_PIXELS) {
        return nullptr;
    }

    ByteStream reader{bytes};
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(&ByteStream::read, &reader);
    // On failure cairo returns a surface in an error state rather than null, so the status is what
    // tells, and that surface may be destroyed as usual.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    auto bitmap = std::make_shared<display::BitmapData>(width, height);

    // Painting converts whatever format the file had (grey, RGB, palette) to premultiplied ARGB32.
    cairo_surface_t* target = cairo_image_surface_create_for_data(bitmap->bytes(), CAIRO_FORMAT_ARGB32, width,
                                                                  height, bitmap->stride());
    cairo_t* context = cairo_create(target);
    cairo_set_source_surface(context, image, 0, 0);
    // SOURCE replaces the pixels instead of blending, so the result does not depend on what the
    // bitmap held before.
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    cairo_paint(context);
    const bool painted = cairo_status(context) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(context);
    // Completes pending drawing into the bitmap's memory before the surface goes away.
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    cairo_surface_destroy(image);
    if (!painted) {
        return nullptr;
    }
    // Cairo wrote to the pixels directly, so the bitmap has to be told that they changed.
    bitmap->markDirty();
    return bitmap;
}

} // namespace runtime::render
