/*
 * Parses SVG bytes with librsvg, works out the picture's frame and ink bounds, and draws it
 * through cairo. parse scans the raw text first, then measureFrame reads the authored size, and
 * measureInk has to follow because it builds on that frame and settles _valid. Drawing runs from
 * render through drawInto and drawUnmirroredInto down to draw, and does nothing while _valid is
 * false. The reason a document is invalid stays in _error; whatever else goes wrong, at parsing or
 * at a later draw, gathers in _warnings.
 */
#include "runtime/svg/SvgDocument.hpp"

#include "runtime/svg/GLibWarningCapture.hpp"
#include "runtime/svg/SvgFilterScan.hpp"
#include "runtime/svg/SvgNumberScan.hpp"

#include <algorithm>
#include <cmath>
#include <librsvg/rsvg.h>

namespace runtime::svg {
namespace {

constexpr const char* LIBRSVG_LOG_DOMAIN = "librsvg";
constexpr double CSS_PIXELS_PER_INCH = 96;

// A document with no size of its own is laid out in the size a browser gives such a replaced
// element; it only matters to percentages inside the picture.
constexpr double DEFAULT_VIEWPORT_WIDTH = 300;
constexpr double DEFAULT_VIEWPORT_HEIGHT = 150;

// Art tools round width and height; only a real disagreement with the view box is worth a warning.
constexpr double ASPECT_TOLERANCE = 0.01;

// Takes ownership of the error and frees it, so a caller must not use it afterwards. The text is
// copied before that; a null error gives the fallback.
std::string takeMessage(GError* error, const char* fallback) {
    std::string message = error != nullptr && error->message != nullptr ? error->message : fallback;
    if (error != nullptr) {
        g_error_free(error);
    }
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return message;
}

bool finiteRect(const SvgDocument::Rect& rect) {
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
           std::isfinite(rect.height);
}

// The document's own coordinates (what librsvg lays out when given a viewport the size of the
// picture) relate to the frame by the view box fit, the default "meet" centring.
struct FrameMapping {
    // On each axis, document = frame * scale + offset; the defaults are the identity.
    double scale = 1;
    double offsetX = 0;
    double offsetY = 0;
};

FrameMapping frameMapping(const SvgDocument::Rect& frame, bool hasAbsoluteSize, double width, double height) {
    // Without an absolute size the view box itself serves as the viewport, so both coordinate
    // systems coincide. An empty frame would divide by zero below.
    if (!hasAbsoluteSize || frame.empty()) {
        return {};
    }
    // Example: view box (10, 0, 100, 50) in a 400 by 400 picture gives scale min(4, 8) = 4,
    // offsetX 0 - 40 = -40 and offsetY (400 - 200) / 2 = 100, so the box's corner (10, 0) lands at
    // (0, 100).
    FrameMapping mapping;
    mapping.scale = std::min(width / frame.width, height / frame.height);
    mapping.offsetX = (width - frame.width * mapping.scale) / 2 - frame.x * mapping.scale;
    mapping.offsetY = (height - frame.height * mapping.scale) / 2 - frame.y * mapping.scale;
    return mapping;
}

RsvgRectangle documentViewport(const SvgDocument::Rect& frame, bool hasAbsoluteSize, double width,
                               double height) {
    if (hasAbsoluteSize) {
        return {0, 0, width, height};
    }
    if (!frame.empty()) {
        return {frame.x, frame.y, frame.width, frame.height};
    }
    return {0, 0, DEFAULT_VIEWPORT_WIDTH, DEFAULT_VIEWPORT_HEIGHT};
}

} // namespace

std::shared_ptr<SvgDocument> SvgDocument::fromBytes(std::span<const std::byte> bytes) {
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<SvgDocument> document(new SvgDocument());
    document->parse(bytes);
    return document;
}

std::shared_ptr<SvgDocument> SvgDocument::fromText(std::string_view text) {
    return fromBytes(std::as_bytes(std::span<const char>(text.data(), text.size())));
}

SvgDocument::~SvgDocument() {
    // The handle stays null when parse refused the bytes before or while librsvg read them.
    if (_handle != nullptr) {
        g_object_unref(_handle);
    }
}

void SvgDocument::parse(std::span<const std::byte> bytes) {
    if (bytes.empty()) {
        _error = "no SVG data";
        return;
    }
    // Both scans work on the raw text, so a document they refuse is never handed to librsvg.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (const auto number = SvgNumberScan::findOversized(text)) {
        _error = "the number " + *number + " is too large for a picture";
        return;
    }
    const SvgFilterScan::Result filters = SvgFilterScan::scan(text);
    if (filters.refusal) {
        _error = *filters.refusal;
        return;
    }
    if (filters.passesPerPixel > MAX_FILTER_PASSES) {
        _error = "the picture's filters would cost too much to draw";
        return;
    }
    // Has to be set before measureInk, which sizes its viewport by it; allowsDrawing uses it for
    // every later draw.
    _filterPasses = filters.passesPerPixel;
    // Covers parsing and both measurements. Its messages are copied to _warnings at the end, also
    // when measureFrame has failed.
    GLibWarningCapture capture(LIBRSVG_LOG_DOMAIN);
    GError* error = nullptr;
    // No base file is given, so a picture cannot pull in other files by relative reference.
    _handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &error);
    if (_handle == nullptr) {
        _error = takeMessage(error, "not an SVG document");
        return;
    }
    if (error != nullptr) {
        warn(takeMessage(error, ""));
    }
    // Physical units (mm, in, pt) follow CSS and the art tools: 96 pixels to the inch.
    rsvg_handle_set_dpi(_handle, CSS_PIXELS_PER_INCH);
    // When measureFrame answers false it has already set _error, and the ink is not measured.
    if (measureFrame()) {
        measureInk();
        if (!_valid) {
            _error = "the picture has neither a frame nor anything to draw";
        }
    }
    for (const std::string& message : capture.messages()) {
        warn(message);
    }
}

// Takes the frame from the view box if there is one, else from the pixel size. With neither it
// still answers true and leaves the frame empty, for measureInk to fill from the ink.
bool SvgDocument::measureFrame() {
    gboolean hasWidth = FALSE;
    gboolean hasHeight = FALSE;
    gboolean hasViewBox = FALSE;
    RsvgLength width{};
    RsvgLength height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(_handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                         &viewBox);
    double pixelWidth = 0;
    double pixelHeight = 0;
    _hasAbsoluteSize = rsvg_handle_get_intrinsic_size_in_pixels(_handle, &pixelWidth, &pixelHeight) != FALSE;
    if (_hasAbsoluteSize) {
        // The negated comparison refuses zero and negative sizes; infinite ones need the finite
        // tests.
        if (!(pixelWidth > 0 && pixelHeight > 0) || !std::isfinite(pixelWidth) ||
            !std::isfinite(pixelHeight)) {
            _error = "the picture's width or height is zero";
            return false;
        }
        _intrinsicWidth = pixelWidth;
        _intrinsicHeight = pixelHeight;
    }
    _hasViewBox = hasViewBox != FALSE;
    if (_hasViewBox) {
        _frame = {viewBox.x, viewBox.y, viewBox.width, viewBox.height};
        if (_frame.empty() || !finiteRect(_frame)) {
            _error = "the picture's view box is empty";
            return false;
        }
        if (_hasAbsoluteSize) {
            const double sizeAspect = pixelWidth / pixelHeight;
            const double boxAspect = _frame.width / _frame.height;
            // Example: 200 by 100 with a view box of 100 by 51 gives 2 / 1.961 - 1 = 0.02 and
            // warns; a box of 100 by 50.4 gives 0.008 and passes.
            if (std::abs(sizeAspect / boxAspect - 1) > ASPECT_TOLERANCE) {
                warn("width and height do not have the view box's aspect ratio");
            }
        }
    } else if (_hasAbsoluteSize) {
        _frame = {0, 0, pixelWidth, pixelHeight};
    } else {
        warn("the picture has neither a view box nor a width and height");
    }
    return true;
}

// Gets the ink from librsvg in document coordinates, takes it back to frame coordinates and
// decides whether the document is valid.
void SvgDocument::measureInk() {
    RsvgRectangle viewport = documentViewport(_frame, _hasAbsoluteSize, _intrinsicWidth, _intrinsicHeight);
    // A picture sized only by its view box is scaled into a smaller viewport and its bounds scale
    // with it; one with a width and height keeps its size, and the viewport only bounds the surfaces
    // measured on.
    double measureScale = 1;
    const double area = viewport.width * viewport.height;
    // Example: 64 passes leave 33,554,432 / 64 = 524,288 pixels. A 2048 by 1024 picture has four
    // times that, so shrink is sqrt(1/4) = 0.5 and it is measured on 1024 by 512. Without filters
    // the second operand is the area itself, and just MAX_MEASURE_PIXELS counts.
    const double affordable = std::min(static_cast<double>(MAX_MEASURE_PIXELS),
                                       _filterPasses > 0 ? MAX_FILTER_WORK / _filterPasses : area);
    if (area > affordable) {
        const double shrink = std::sqrt(affordable / area);
        viewport.width *= shrink;
        viewport.height *= shrink;
        if (!_hasAbsoluteSize && _hasViewBox) {
            measureScale = shrink;
            // The origin shrinks too, so the whole viewport is the view box scaled about (0, 0)
            // and one division by measureScale undoes it: at 0.5, ink at x = 100 is measured at 50
            // and comes back as 100.
            viewport.x *= shrink;
            viewport.y *= shrink;
        }
    }
    RsvgRectangle ink{};
    GError* error = nullptr;
    if (rsvg_handle_get_geometry_for_layer(_handle, nullptr, &viewport, &ink, nullptr, &error) == FALSE) {
        warn("measuring failed: " + takeMessage(error, "unknown error"));
        // An authored frame is enough to draw with, so a failed measurement leaves such a document
        // valid, with empty ink bounds.
        _valid = !_frame.empty();
        return;
    }
    ink = {ink.x / measureScale, ink.y / measureScale, ink.width / measureScale, ink.height / measureScale};
    const FrameMapping mapping = frameMapping(_frame, _hasAbsoluteSize, _intrinsicWidth, _intrinsicHeight);
    // The inverse of the frame mapping: positions lose the offset before the division, sizes are
    // just divided.
    Rect bounds{(ink.x - mapping.offsetX) / mapping.scale, (ink.y - mapping.offsetY) / mapping.scale,
                ink.width / mapping.scale, ink.height / mapping.scale};
    if (!finiteRect(bounds) || bounds.empty()) {
        bounds = {};
        warn("the picture draws nothing");
    }
    _inkBounds = bounds;
    // No authored frame: the ink becomes the frame. If that is empty too, the document is invalid
    // and parse sets the error.
    if (_frame.empty()) {
        _frame = _inkBounds;
    }
    _valid = !_frame.empty();
}

// The count is a double so that callers can multiply two sides without overflowing an int. Both
// limits are inclusive: with 64 passes, 1024 by 512 is allowed and 1024 by 513 is not.
bool SvgDocument::allowsDrawing(double pixels) {
    if (pixels > static_cast<double>(MAX_BITMAP_PIXELS)) {
        warn("drawing at more than " + std::to_string(MAX_BITMAP_PIXELS) + " pixels was refused");
        return false;
    }
    if (_filterPasses > 0 && pixels * _filterPasses > MAX_FILTER_WORK) {
        warn("the picture's filters would cost too much to draw at " + std::to_string(std::lround(pixels)) +
             " pixels");
        return false;
    }
    return true;
}

bool SvgDocument::draw(cairo_t* context) {
    if (!_valid || context == nullptr || cairo_status(context) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    // librsvg's offscreen surfaces are as large as the target it draws on.
    cairo_surface_t* target = cairo_get_target(context);
    // Other surface types have no pixel size to ask for here, so they go unchecked.
    if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
        !allowsDrawing(static_cast<double>(cairo_image_surface_get_width(target)) *
                       cairo_image_surface_get_height(target))) {
        return false;
    }
    GLibWarningCapture capture(LIBRSVG_LOG_DOMAIN);
    const FrameMapping mapping = frameMapping(_frame, _hasAbsoluteSize, _intrinsicWidth, _intrinsicHeight);
    cairo_matrix_t frameToDocument;
    cairo_matrix_init(&frameToDocument, mapping.scale, 0, 0, mapping.scale, mapping.offsetX, mapping.offsetY);
    cairo_matrix_t documentToFrame = frameToDocument;
    cairo_matrix_invert(&documentToFrame);

    cairo_save(context);
    // The context maps frame coordinates to the target, while librsvg draws in document
    // coordinates. cairo applies the newly added matrix first, so points go from document to frame
    // to target. The save and restore around it keep the caller's matrix as it was.
    cairo_transform(context, &documentToFrame);
    const RsvgRectangle viewport =
        documentViewport(_frame, _hasAbsoluteSize, _intrinsicWidth, _intrinsicHeight);
    GError* error = nullptr;
    bool drawn = rsvg_handle_render_document(_handle, context, &viewport, &error) != FALSE;
    cairo_restore(context);
    if (!drawn) {
        // A cairo context keeps its first error, so this also catches a failure that librsvg did
        // not report.
        warn("rendering failed: " + takeMessage(error, "unknown error"));
    } else if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
        warn(std::string("rendering failed: ") + cairo_status_to_string(cairo_status(context)));
        drawn = false;
    }
    for (const std::string& message : capture.messages()) {
        warn(message);
    }
    return drawn;
}

namespace {

void flipRowsHorizontally(display::BitmapData& bitmap) {
    for (int y = 0; y < bitmap.height(); ++y) {
        // Rows are taken to be exactly width() pixels apart. The cast comes before the
        // multiplication, so a large offset is not computed as an int.
        std::uint32_t* row = bitmap.pixels() + static_cast<std::ptrdiff_t>(y) * bitmap.width();
        std::reverse(row, row + bitmap.width());
    }
    bitmap.markDirty();
}

// Paints with cairo's default "over" operator, so transparent pixels of the layer leave the target
// as it was. Both surfaces borrow the bitmaps' memory and must not outlive this call.
void drawOver(display::BitmapData& target, display::BitmapData& layer) {
    cairo_surface_t* targetSurface = cairo_image_surface_create_for_data(
        target.bytes(), CAIRO_FORMAT_ARGB32, target.width(), target.height(), target.stride());
    cairo_surface_t* layerSurface = cairo_image_surface_create_for_data(
        layer.bytes(), CAIRO_FORMAT_ARGB32, layer.width(), layer.height(), layer.stride());
    cairo_t* context = cairo_create(targetSurface);
    cairo_set_source_surface(context, layerSurface, 0, 0);
    cairo_paint(context);
    cairo_destroy(context);
    cairo_surface_flush(targetSurface);
    cairo_surface_destroy(layerSurface);
    cairo_surface_destroy(targetSurface);
    target.markDirty();
}

} // namespace

bool SvgDocument::drawInto(display::BitmapData& target, const cairo_matrix_t& frameToPixels) {
    // Checked here as well as in draw, so that an oversized target is refused before a layer of
    // the same size is allocated.
    if (!_valid || target.empty() ||
        !allowsDrawing(static_cast<double>(target.width()) * static_cast<double>(target.height()))) {
        return false;
    }
    if (frameToPixels.xx < 0) {
        // librsvg can't draw through a mirroring matrix when a picture needs an offscreen layer (group
        // opacity, filters): it draws nothing. So the picture is drawn unmirrored into a layer, which
        // is then flipped and laid over the target.
        display::BitmapData layer(target.width(), target.height());
        cairo_matrix_t unmirrored = frameToPixels;
        // The flip takes x to width - x, so the x coefficients change sign and x0 becomes width -
        // x0; y is untouched. Example: at width 100, xx = -2 and x0 = 100 put point 10 at 80.
        // Unmirrored, xx = 2 and x0 = 0 put it at 20, and the flip brings it to 80.
        unmirrored.xx = -frameToPixels.xx;
        unmirrored.xy = -frameToPixels.xy;
        unmirrored.x0 = target.width() - frameToPixels.x0;
        const bool drawn = drawUnmirroredInto(layer, unmirrored);
        flipRowsHorizontally(layer);
        drawOver(target, layer);
        return drawn;
    }
    return drawUnmirroredInto(target, frameToPixels);
}

bool SvgDocument::drawInto(display::BitmapData& target, const display::Matrix& frameToPixels) {
    cairo_matrix_t matrix;
    // cairo takes the values in the order xx, yx, xy, yy, x0, y0, so b is yx and c is xy.
    cairo_matrix_init(&matrix, frameToPixels.a, frameToPixels.b, frameToPixels.c, frameToPixels.d,
                      frameToPixels.tx, frameToPixels.ty);
    return drawInto(target, matrix);
}

bool SvgDocument::drawUnmirroredInto(display::BitmapData& target, const cairo_matrix_t& frameToPixels) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        target.bytes(), CAIRO_FORMAT_ARGB32, target.width(), target.height(), target.stride());
    cairo_t* context = cairo_create(surface);
    // The matrix must be in place before draw, which adds its own mapping to it.
    cairo_set_matrix(context, &frameToPixels);
    const bool drawn = draw(context);
    cairo_destroy(context);
    // Pending drawing has to reach the borrowed pixels before the bitmap is marked as changed.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    target.markDirty();
    return drawn;
}

display::BitmapDataPtr SvgDocument::render(const RenderRequest& request) {
    const Rect& source = request.source;
    const bool usableScale = std::isfinite(request.scaleX) && std::isfinite(request.scaleY) &&
                             request.scaleX > 0 && request.scaleY > 0;
    if (!_valid || !usableScale || source.empty() || !finiteRect(source)) {
        return nullptr;
    }
    const double exactWidth = source.width * request.scaleX;
    const double exactHeight = source.height * request.scaleY;
    // A hair's breadth over a whole pixel is arithmetic noise, not another column of pixels.
    constexpr double ROUNDING_SLACK = 1e-6;
    // Example: 110 * 1.1 comes out as 121.00000000000001, which would round up to 122 without the
    // slack; a real fraction such as 121.2 still gets its extra column.
    const double width = std::ceil(exactWidth - ROUNDING_SLACK);
    const double height = std::ceil(exactHeight - ROUNDING_SLACK);
    // Has to come before the casts to int and the allocation. Finite factors can still multiply to
    // infinity, which the side limit stops.
    if (!(width >= 1 && height >= 1) || width > MAX_BITMAP_SIDE || height > MAX_BITMAP_SIDE ||
        !allowsDrawing(width * height)) {
        return nullptr;
    }
    auto bitmap = std::make_shared<display::BitmapData>(static_cast<int>(width), static_cast<int>(height));
    cairo_matrix_t frameToPixels;
    if (request.mirrored) {
        // The source's left edge goes to exactWidth and its right edge to 0. Example: x 10, width
        // 20 and scale 2 give an offset of 40 + 20 = 60, so 10 lands at 60 - 20 = 40 and 30 at 0.
        cairo_matrix_init(&frameToPixels, -request.scaleX, 0, 0, request.scaleY,
                          exactWidth + source.x * request.scaleX, -source.y * request.scaleY);
    } else {
        cairo_matrix_init(&frameToPixels, request.scaleX, 0, 0, request.scaleY, -source.x * request.scaleX,
                          -source.y * request.scaleY);
    }
    drawInto(*bitmap, frameToPixels);
    return bitmap;
}

display::BitmapDataPtr SvgDocument::render(const Rect& source, double scale, bool mirrored) {
    return render(RenderRequest{source, scale, scale, mirrored});
}

void SvgDocument::warn(std::string message) {
    // Repeated draws that fail in the same way do not make the list grow.
    if (std::find(_warnings.begin(), _warnings.end(), message) == _warnings.end()) {
        _warnings.push_back(std::move(message));
    }
}

} // namespace runtime::svg
