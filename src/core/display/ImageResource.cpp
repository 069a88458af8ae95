/*
 * Resolves picture names in two steps: the alias table leads from the asked name to a final one,
 * then the movie, SVG and bitmap registries are searched under it. Registration passes a name on
 * to the kinds switched on at that moment. Most entry points first make sure that the placeholder
 * exists, because lookups fall back on it when a name yields no picture.
 */
#include "core/display/ImageResource.hpp"

#include "core/resource/BitmapResource.hpp"
#include "core/resource/MovieResource.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/SvgResource.hpp"
#include "core/resource/VectorMovie.hpp"
#include "runtime/content/EmbeddedContent.hpp"
#include "runtime/svg/SvgDocument.hpp"

#include <set>
#include <unordered_set>

namespace core::display {

namespace {

using resource::BitmapResource;
using resource::IImageResource;
using resource::MovieResource;
using resource::Resource;
using resource::SvgResource;

// The placeholder is the game's own picture, built in with the rest; this loud one stands in only when
// that file is not built in, so that a missing picture is still noticed on screen.
constexpr std::string_view PLACEHOLDER_CONTENT = "images/__missing__.svg";
constexpr std::string_view FALLBACK_PLACEHOLDER_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
    R"(<rect x="0" y="0" width="64" height="64" fill="#ff00ff"/>)"
    R"(<rect x="4" y="4" width="56" height="56" fill="none" stroke="#000000" stroke-width="4"/>)"
    R"(<path d="M 12 12 L 52 52 M 52 12 L 12 52" stroke="#000000" stroke-width="6"/>)"
    R"(</svg>)";

// A kind's resource under the name, when it holds a picture.
template <class Kind>
std::shared_ptr<Kind> counting(const std::shared_ptr<Kind>& resource) {
    // A kind may know a name and still have no display object for it; such a resource counts as
    // absent, so another kind or the placeholder can answer.
    return resource && resource->displayObject() ? resource : nullptr;
}

template <class Kind>
bool fromOverride(const std::shared_ptr<Kind>& resource) {
    return resource && resource->source() == Resource::SOURCE_OVERRIDEURL;
}

} // namespace

std::string_view ImageResource::missingImageSvg() {
    return runtime::content::EmbeddedContent::findText(PLACEHOLDER_CONTENT)
        .value_or(FALLBACK_PLACEHOLDER_SVG);
}

// A local static is built on first use, so aliases can be registered even while other static
// objects are being initialised.
std::map<std::string, std::string>& ImageResource::aliases() {
    static std::map<std::string, std::string> byAlias;
    return byAlias;
}

void ImageResource::ensurePlaceholder() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before registering, so that a call arriving here again meanwhile returns at once instead
    // of registering twice.
    registered = true;
    resource::ResourceClass placeholder("placeholder", [] {
        auto document = runtime::svg::SvgDocument::fromText(missingImageSvg());
        return resource::ResourceObject(
            runtime::display::DisplayObjectPtr(resource::VectorMovie::create(std::move(document), false)));
    });
    // Goes straight to the movie kind: register_ obeys the kind switches and would itself call
    // back here.
    MovieResource::register_(std::string(MISSING_IMAGE_NAME), std::move(placeholder), true,
                             std::string(Resource::NO_OVERRIDE_URL));
}

// The switches are read at each call, so changing one later does not move names registered
// earlier. The class is passed on as a copyable value, not moved, because several kinds may need
// it.
void ImageResource::register_(const std::string& name, resource::ResourceClass defaultClass,
                              bool expandBounds, std::optional<std::string> overrideUrl,
                              bool overrideRequired) {
    ensurePlaceholder();
    if (registerToMovie) {
        MovieResource::register_(name, defaultClass, expandBounds, overrideUrl, overrideRequired);
    }
    if (registerToBitmap) {
        BitmapResource::register_(name, defaultClass, overrideUrl, overrideRequired);
    }
    if (registerToSvg) {
        SvgResource::register_(name, defaultClass, overrideUrl, overrideRequired);
    }
}

// The target is not checked here: it may be registered later, be an alias itself or close a loop,
// which getAliasSource detects when it follows the chain.
void ImageResource::registerAlias(const std::string& alias, const std::string& name) {
    ensurePlaceholder();
    aliases()[alias] = name;
}

// Follows aliases until a name has no further entry. With a to b and b to c, asking for a gives c;
// a name that is no alias gives itself. With a to b and b to a, the second visit to a fails to
// insert and the placeholder's name is returned. The views and the pointer refer to the argument
// and the map's own strings, so the map must not change during the walk.
std::string ImageResource::getAliasSource(const std::string& name) {
    ensurePlaceholder();
    const auto& byAlias = aliases();
    std::unordered_set<std::string_view> visited;
    const std::string* current = &name;
    for (auto found = byAlias.find(*current); found != byAlias.end(); found = byAlias.find(*current)) {
        if (!visited.insert(*current).second) {
            // Following a loop would never end; show that the name leads nowhere.
            return std::string(MISSING_IMAGE_NAME);
        }
        current = &found->second;
    }
    return *current;
}

// Null when no kind holds a picture. With a built-in movie and an override bitmap under one name,
// the bitmap wins; with neither overridden, the movie does.
std::shared_ptr<IImageResource> ImageResource::pictureUnder(const std::string& resolved) {
    const auto movie = counting(MovieResource::getMovieResource(resolved));
    const auto svg = counting(SvgResource::getSvgResource(resolved));
    const auto bitmap = counting(BitmapResource::getBitmapResource(resolved));

    // Override files (development builds) replace the built-in picture of another kind.
    if (fromOverride(movie)) {
        return movie;
    }
    if (fromOverride(svg)) {
        return svg;
    }
    if (fromOverride(bitmap)) {
        return bitmap;
    }
    if (movie) {
        return movie;
    }
    if (svg) {
        return svg;
    }
    return bitmap;
}

std::shared_ptr<IImageResource> ImageResource::getImageResource(const std::string& name) {
    ensurePlaceholder();
    // Aliases are resolved before any registry is asked, so an alias hides a picture registered
    // under the same name.
    if (auto picture = pictureUnder(getAliasSource(name))) {
        return picture;
    }
    // The placeholder's name may be an alias too; when that leads nowhere, the built-in one shows.
    const std::string missing(MISSING_IMAGE_NAME);
    // Aliasing the placeholder's name therefore swaps the picture shown for missing images.
    if (auto picture = pictureUnder(getAliasSource(missing))) {
        return picture;
    }
    // Asks for the name itself, bypassing aliases, so a bad alias does not hide the registered
    // placeholder.
    if (auto picture = pictureUnder(missing)) {
        return picture;
    }
    // Only when something replaced the placeholder with a picture that failed.
    return MovieResource::getMovieResource(missing);
}

std::vector<std::string> ImageResource::getRegisteredImages() {
    ensurePlaceholder();
    std::vector<std::string> names;
    std::set<std::string_view> listed;
    const auto addAll = [&](const std::vector<std::string>& kindNames) {
        for (const auto& name : kindNames) {
            if (listed.insert(name).second) {
                names.push_back(name);
            }
        }
    };
    addAll(BitmapResource::getRegisteredBitmaps());
    addAll(MovieResource::getRegisteredMovies());
    addAll(SvgResource::getRegisteredSvgs());
    return names;
}

// The map keeps its keys in order, which is what sorts the answer. The placeholder is not needed
// first, as it is registered as a movie and not as an alias.
std::vector<std::string> ImageResource::getRegisteredAliases() {
    std::vector<std::string> names;
    for (const auto& [alias, name] : aliases()) {
        names.push_back(alias);
    }
    return names;
}

} // namespace core::display
