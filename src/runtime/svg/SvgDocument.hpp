#pragma once

#include "runtime/display/BitmapData.hpp"
#include "runtime/display/Matrix.hpp"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using RsvgHandle = struct _RsvgHandle;
typedef struct _cairo cairo_t;
typedef struct _cairo_matrix cairo_matrix_t;

namespace runtime::svg {

// One parsed SVG picture. Coordinates are the picture's own ("frame coordinates"): the user units of
// its view box, or its pixels when it has none. A document that failed to parse stays a document,
// invalid, and draws nothing; nothing about bad bytes throws or crashes.
class SvgDocument {
public:
    struct Rect {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;

        bool empty() const { return !(width > 0 && height > 0); }
        double right() const { return x + width; }
        double bottom() const { return y + height; }
        bool operator==(const Rect&) const = default;
    };

    // What part of the picture lands in a new bitmap and how large: `source` (in frame coordinates,
    // usually frame() or inkBounds()) is scaled onto a bitmap of ceil(source size x scale) pixels.
    // Mirrored flips it left to right about the bitmap's vertical centre line.
    struct RenderRequest {
        Rect source;
        double scaleX = 1;
        double scaleY = 1;
        bool mirrored = false;
    };

    // Larger renders are refused rather than allocated: a bad scale must not take the process down.
    static constexpr int MAX_BITMAP_SIDE = 16384;
    static constexpr long long MAX_BITMAP_PIXELS = 64LL * 1024 * 1024;
    // librsvg measures a picture by drawing it, on surfaces of the picture's own size; a larger
    // picture is measured at a smaller size that gives the same bounds.
    static constexpr long long MAX_MEASURE_PIXELS = 4LL * 1024 * 1024;
    // Filters are paid for in passes over the pixels drawn (see SvgFilterScan): one measurement or
    // draw may make at most MAX_FILTER_WORK of them, and a picture whose filters would make more than
    // MAX_FILTER_PASSES over each pixel is refused.
    static constexpr double MAX_FILTER_WORK = 32.0 * 1024 * 1024;
    static constexpr double MAX_FILTER_PASSES = 1024;

    // Never null. Bytes that are not SVG, that hold numbers beyond SvgNumberScan::LIMIT, or whose
    // filters cost too much, give an invalid document. The picture cannot reach other files: there is no base
    // to resolve them from.
    static std::shared_ptr<SvgDocument> fromBytes(std::span<const std::byte> bytes);
    static std::shared_ptr<SvgDocument> fromText(std::string_view text);

    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // Parsed, with a frame (authored, or taken from what it draws).
    bool valid() const { return _valid; }
    // Why the document is not valid; empty when it is.
    const std::string& error() const { return _error; }
    // Valid, and neither parsing, measuring nor any render so far gave a warning. The art's content
    // test renders every picture and requires this.
    bool clean() const { return _valid && _warnings.empty(); }
    // Everything suspicious noticed so far (each message once), in the order it was noticed.
    const std::vector<std::string>& warnings() const { return _warnings; }

    // The authored frame: the view box, or (0, 0, width, height) when there is none. A document
    // with neither has its ink bounds as its frame, and a warning.
    const Rect& frame() const { return _frame; }
    // The extent of what the shapes draw (strokes included, filter spread not), which may reach
    // beyond the frame. Empty for a document that draws nothing.
    const Rect& inkBounds() const { return _inkBounds; }

    // Draws the whole picture in frame coordinates through the context's current transformation;
    // nothing outside the frame is clipped away. False (and a warning) when drawing failed, or when
    // the target is an image larger than MAX_BITMAP_PIXELS, or one whose size the picture's filters
    // can't afford.
    bool draw(cairo_t* context);
    // The same into a bitmap, frame coordinates mapped to the bitmap's pixels by `frameToPixels`.
    bool drawInto(display::BitmapData& target, const cairo_matrix_t& frameToPixels);
    bool drawInto(display::BitmapData& target, const display::Matrix& frameToPixels);
    // A new transparent bitmap holding the requested part of the picture, always antialiased
    // (shapes that ask for shape-rendering="crispEdges" get crisp edges). Null for an invalid
    // document, a non-finite or non-positive scale, an empty result or one over the size limits
    // (for a picture with filters, also the size its filters can afford).
    display::BitmapDataPtr render(const RenderRequest& request);
    display::BitmapDataPtr render(const Rect& source, double scale, bool mirrored = false);

private:
    bool drawUnmirroredInto(display::BitmapData& target, const cairo_matrix_t& frameToPixels);
    SvgDocument() = default;
    void parse(std::span<const std::byte> bytes);
    bool measureFrame();
    void measureInk();
    // Whether a draw of that many pixels is allowed; when not, a warning says why.
    bool allowsDrawing(double pixels);
    void warn(std::string message);

    RsvgHandle* _handle = nullptr;
    bool _valid = false;
    bool _hasAbsoluteSize = false;
    bool _hasViewBox = false;
    double _filterPasses = 0;
    double _intrinsicWidth = 0;
    double _intrinsicHeight = 0;
    std::string _error;
    std::vector<std::string> _warnings;
    Rect _frame;
    Rect _inkBounds;
};

using SvgDocumentPtr = std::shared_ptr<SvgDocument>;

} // namespace runtime::svg
