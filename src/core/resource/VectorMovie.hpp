#pragma once

#include "runtime/display/BitmapData.hpp"
#include "runtime/display/DisplayObject.hpp"
#include "runtime/display/Matrix.hpp"
#include "runtime/svg/SvgDocument.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace core::resource {

// A vector picture on the display list: the form of every built-in image. Its coordinates are the
// SVG document's frame coordinates moved so that the authored frame starts at the origin. The
// content of a built-in movie arrives after it is made (as a platform event), and the movie tells
// its listeners once it has.
class VectorMovie : public runtime::display::DisplayObject {
public:
    // contentArrivesLater: the content completes on the platform's next event delivery; otherwise
    // the movie is complete at once.
    static std::shared_ptr<VectorMovie> create(runtime::svg::SvgDocumentPtr document,
                                               bool contentArrivesLater);

    explicit VectorMovie(runtime::svg::SvgDocumentPtr document);

    const runtime::svg::SvgDocumentPtr& document() const { return _document; }

    // The authored frame's size.
    double authoredWidth() const { return _document->frame().width; }
    double authoredHeight() const { return _document->frame().height; }
    // The ink extent, which may reach beyond the authored frame.
    runtime::display::Rectangle contentBounds() const override;

    bool isContentComplete() const { return _contentComplete; }
    // Runs the listener once the content is complete: as an event, also when it already is.
    void whenContentComplete(std::function<void()> listener);
    // The content has arrived.
    void completeContent();

    // Draws the picture into the bitmap, its coordinates mapped to the bitmap's pixels by the matrix,
    // antialiased. False when nothing could be drawn.
    bool drawInto(runtime::display::BitmapData& target, const runtime::display::Matrix& movieToPixels) const;

private:
    runtime::svg::SvgDocumentPtr _document;
    bool _contentComplete = false;
    std::vector<std::function<void()>> _completeListeners;
};

using VectorMoviePtr = std::shared_ptr<VectorMovie>;

} // namespace core::resource
