/*
 * Wraps an SVG document as a display object, shifting its frame to the origin for both bounds and
 * drawing. Completion happens once, either inside create() or in a posted event, and releases the
 * listeners gathered until then.
 */
#include "core/resource/VectorMovie.hpp"

#include "core/resource/ResourcePlatform.hpp"
#include "runtime/memory/Object.hpp"

namespace core::resource {

std::shared_ptr<VectorMovie> VectorMovie::create(runtime::svg::SvgDocumentPtr document,
                                                 bool contentArrivesLater) {
    auto movie = runtime::memory::create<VectorMovie>(std::move(document));
    if (contentArrivesLater) {
        // The event holds the movie, so it survives until its content completes even if the caller
        // lets go of it.
        ResourcePlatform::current()->post([movie] { movie->completeContent(); });
    } else {
        movie->completeContent();
    }
    return movie;
}

VectorMovie::VectorMovie(runtime::svg::SvgDocumentPtr document)
    : _document(std::move(document)) {
    // A picture is never a pointer target; the view that shows it is.
    setMouseEnabled(false);
}

runtime::display::Rectangle VectorMovie::contentBounds() const {
    const auto& ink = _document->inkBounds();
    const auto& frame = _document->frame();
    if (ink.empty()) {
        return {};
    }
    // With the frame at (10, 20) and ink at (5, 25) sized 30 by 40, the result is (-5, 5, 30, 40);
    // a negative origin is normal.
    return {ink.x - frame.x, ink.y - frame.y, ink.width, ink.height};
}

void VectorMovie::whenContentComplete(std::function<void()> listener) {
    if (!_contentComplete) {
        _completeListeners.push_back(std::move(listener));
        return;
    }
    auto movie = sharedAs<VectorMovie>();
    ResourcePlatform::current()->post([movie, listener = std::move(listener)] { listener(); });
}

void VectorMovie::completeContent() {
    if (_contentComplete) {
        return;
    }
    // Set before the listeners run, so one that calls whenContentComplete() again is posted as an
    // event instead of joining a list already taken.
    _contentComplete = true;
    auto listeners = std::move(_completeListeners);
    _completeListeners.clear();
    for (auto& listener : listeners) {
        listener();
    }
}

bool VectorMovie::drawInto(runtime::display::BitmapData& target,
                           const runtime::display::Matrix& movieToPixels) const {
    const auto& frame = _document->frame();
    // The shift applies first, then movieToPixels: a frame corner at (10, 20) becomes (0, 0)
    // before scaling.
    const auto frameToPixels = movieToPixels * runtime::display::Matrix::translation(-frame.x, -frame.y);
    return _document->drawInto(target, frameToPixels);
}

} // namespace core::resource
