/*
 * Keeps a display object as the content of a named resource and measures it on request. Content
 * enters through setObject, which turns bitmaps away and hands the rest to takeMovie. For a vector
 * movie that did not come from an override file, takeMovie also holds a load in flight until the
 * content arrives or the wait times out. The ticket of that wait tells a current completion from
 * one that belongs to a replaced movie.
 */
#include "core/resource/MovieResource.hpp"

#include "core/resource/VectorMovie.hpp"
#include "runtime/display/Bitmap.hpp"

#include <cmath>

namespace core::resource {

namespace {

runtime::display::Rectangle wholePixels(const runtime::display::Rectangle& bounds) {
    if (bounds.isEmpty()) {
        return {};
    }
    const double left = std::floor(bounds.left());
    const double top = std::floor(bounds.top());
    return {left, top, std::ceil(bounds.right()) - left, std::ceil(bounds.bottom()) - top};
}

} // namespace

// Built on the first call, so a registration made during static initialization finds it ready.
ResourceRegistry<MovieResource>& MovieResource::registry() {
    static ResourceRegistry<MovieResource> resources;
    return resources;
}

std::shared_ptr<MovieResource> MovieResource::register_(const std::string& name, ResourceClass defaultClass,
                                                        bool expandBounds,
                                                        std::optional<std::string> overrideUrl,
                                                        bool overrideRequired) {
    return registry().create(name, std::move(defaultClass), expandBounds, std::move(overrideUrl),
                             overrideRequired);
}

std::shared_ptr<MovieResource> MovieResource::getMovieResource(const std::string& name) {
    return registry().find(name);
}

// Null both for an unknown name and for a resource that has no movie yet.
runtime::display::DisplayObjectPtr MovieResource::getMovie(const std::string& name) {
    auto resource = registry().find(name);
    return resource ? resource->movie() : nullptr;
}

const std::vector<std::string>& MovieResource::getRegisteredMovies() {
    return registry().names();
}

MovieResource::MovieResource(std::string name, ResourceClass defaultClass, bool expandBounds,
                             std::optional<std::string> overrideUrl, bool overrideRequired)
    : LoaderResource(std::move(name), std::move(defaultClass), std::move(overrideUrl), overrideRequired)
    , _expandBounds(expandBounds) {}

void MovieResource::setObject(ResourceObject object) {
    const auto displayObject = object.displayObject();
    // A raster picture can come as bare bitmap data or wrapped in a display object; both are
    // refused, and a movie taken earlier stays in place.
    const bool isBitmap = object.bitmapData() != nullptr ||
                          std::dynamic_pointer_cast<runtime::display::Bitmap>(displayObject) != nullptr;
    if (isBitmap) {
        setSource(SOURCE_INVALID);
        return;
    }
    dropObject();
    dropBytes();
    takeMovie(displayObject);
}

void MovieResource::takeMovie(runtime::display::DisplayObjectPtr movie) {
    _movie = std::move(movie);
    auto timelineMovie = std::dynamic_pointer_cast<VectorMovie>(_movie);
    if (!timelineMovie) {
        return;
    }
    timelineMovie->setMouseEnabled(false);
    // Relies on the source being set before setObject is called, as loadFromDefaultClass does.
    if (source() == SOURCE_OVERRIDEURL) {
        return;
    }
    // A new wait replaces one still open for an earlier movie.
    leaveInFlight(_contentTicket);
    auto resource = sharedAs<MovieResource>();
    // No time is given, so LOAD_TIMEOUT_MS applies: after 10000 ms the handler ends the wait and
    // the movie is kept as it is.
    _contentTicket = enterInFlight([resource] { resource->movie_completeHandler(); });
    const auto ticket = _contentTicket;
    // The movie keeps its listener until its content arrives, which may be never: a weak reference
    // keeps the resource and its movie from holding each other.
    timelineMovie->whenContentComplete([weakResource = std::weak_ptr<MovieResource>(resource), ticket] {
        // After a timeout the ticket is 0, and after a replacement it is another number, so a late
        // arrival can't end a wait that isn't its own.
        auto owner = weakResource.lock();
        if (owner && owner->_contentTicket == ticket) {
            owner->movie_completeHandler();
        }
    });
}

void MovieResource::movie_completeHandler() {
    leaveInFlight(_contentTicket);
}

void MovieResource::dispose() {
    _movie.reset();
    _contentBounds.reset();
    _viewBounds.reset();
    LoaderResource::dispose();
}

runtime::display::Rectangle MovieResource::contentBounds() const {
    if (!_contentBounds) {
        // The empty answer is not cached, so asking before the load doesn't fix the bounds at
        // nothing.
        if (!_movie) {
            return {};
        }
        _contentBounds = wholePixels(_movie->getBounds(_movie.get()));
    }
    return *_contentBounds;
}

runtime::display::Rectangle MovieResource::viewBounds() const {
    if (_expandBounds) {
        return contentBounds();
    }
    if (!_viewBounds) {
        if (!_movie) {
            return {};
        }
        if (auto authored = std::dynamic_pointer_cast<VectorMovie>(_movie)) {
            // An authored frame of 100.5 by 60 gives 0, 0, 101, 60, wherever the drawing itself
            // lies.
            _viewBounds = runtime::display::Rectangle{0, 0, std::ceil(authored->authoredWidth()),
                                                      std::ceil(authored->authoredHeight())};
        } else {
            _viewBounds = contentBounds();
        }
    }
    return *_viewBounds;
}

} // namespace core::resource
