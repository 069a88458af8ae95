#pragma once

#include "core/resource/IImageResource.hpp"
#include "core/resource/LoaderResource.hpp"
#include "core/resource/ResourceRegistry.hpp"

#include <optional>

namespace core::resource {

// A vector picture (or any display object but a bitmap): the form of every built-in image. A
// built-in movie counts as loading until its content has arrived.
class MovieResource : public LoaderResource, public IImageResource {
public:
    static std::shared_ptr<MovieResource> register_(const std::string& name, ResourceClass defaultClass = {},
                                                    bool expandBounds = true,
                                                    std::optional<std::string> overrideUrl = std::nullopt,
                                                    bool overrideRequired = false);
    static std::shared_ptr<MovieResource> getMovieResource(const std::string& name);
    static runtime::display::DisplayObjectPtr getMovie(const std::string& name);
    static const std::vector<std::string>& getRegisteredMovies();

    std::string kindName() const override { return "MovieResource"; }

    const runtime::display::DisplayObjectPtr& movie() const { return _movie; }
    bool expandBounds() const { return _expandBounds; }

    // A bitmap is refused (the source reads "invalid"); anything else is taken as the movie, which is
    // null when it is no display object.
    void setObject(ResourceObject object) override;
    void dispose() override;

    runtime::display::DisplayObjectPtr displayObject() const override { return _movie; }
    // The extent of the drawing in whole pixels of the movie's own coordinates, measured on the first
    // request and kept; a request made before the content has arrived keeps what it measured then.
    runtime::display::Rectangle contentBounds() const override;
    // With expandBounds, the content bounds; without, the authored frame at the origin, each side
    // rounded up (the content bounds for a display object that has no authored frame).
    runtime::display::Rectangle viewBounds() const override;

protected:
    friend class runtime::memory::Construction;
    MovieResource(std::string name, ResourceClass defaultClass = {}, bool expandBounds = true,
                  std::optional<std::string> overrideUrl = std::nullopt, bool overrideRequired = false);

    std::string defaultOverrideUrlFolder() const override { return "images/"; }
    std::string defaultOverrideUrlExtension() const override { return "svg"; }
    bool holdsContent() const override { return _movie != nullptr; }
    bool refusesContent(ResourceClass::Content content) const override {
        return content == ResourceClass::Content::Bitmap;
    }
    // The movie's content has arrived (or never will): the wait ends.
    virtual void movie_completeHandler();

private:
    static ResourceRegistry<MovieResource>& registry();
    void takeMovie(runtime::display::DisplayObjectPtr movie);

    bool _expandBounds;
    runtime::display::DisplayObjectPtr _movie;
    mutable std::optional<runtime::display::Rectangle> _contentBounds;
    mutable std::optional<runtime::display::Rectangle> _viewBounds;
    // The wait for the movie's content; 0 when there is none.
    LoadingQueue::Ticket _contentTicket = 0;
};

} // namespace core::resource
