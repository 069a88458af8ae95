#pragma once

#include "core/resource/IImageResource.hpp"
#include "core/resource/ResourceClass.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::display {

// The image registry: every picture is shown by name. A name is registered into the enabled picture
// kinds (movie, bitmap, SVG), aliases stand for other names, and a lookup answers with one picture
// resource, the built-in placeholder for names that nothing registered.
class ImageResource {
public:
    static constexpr std::string_view MISSING_IMAGE_NAME = "__missing__";

    // Which kinds registrations go to; the root sets them at start.
    static inline bool registerToMovie = true;
    static inline bool registerToBitmap = false;
    static inline bool registerToSvg = false;

    // Registers the name in each enabled kind, in the order movie, bitmap, SVG (expandBounds only
    // matters to movies).
    static void register_(const std::string& name, resource::ResourceClass defaultClass = {},
                          bool expandBounds = true, std::optional<std::string> overrideUrl = std::nullopt,
                          bool overrideRequired = false);

    // From then on `alias` stands for `name`; registering an alias again replaces its target.
    static void registerAlias(const std::string& alias, const std::string& name);
    // The name that the aliases lead to from `name`. A chain that comes back on itself leads nowhere
    // and answers the placeholder's name.
    static std::string getAliasSource(const std::string& name);

    // The picture to show for the name: among the kinds that hold a picture under the resolved name,
    // one read from an override file wins (movie, SVG, bitmap in that order), else the movie, else the
    // SVG, else the bitmap; the placeholder when none holds one.
    static std::shared_ptr<resource::IImageResource> getImageResource(const std::string& name);

    // Every registered picture name once: the bitmap kind's, then the movie kind's, then the SVG kind's.
    static std::vector<std::string> getRegisteredImages();
    // Every registered alias, sorted.
    static std::vector<std::string> getRegisteredAliases();

    // The placeholder's picture (a 64 x 64 SVG document), for tools that show it.
    static std::string_view missingImageSvg();

private:
    // The placeholder is registered on the registry's first use, whatever the switches say.
    static void ensurePlaceholder();
    // The picture the kinds hold under a name already resolved, by the order of getImageResource.
    static std::shared_ptr<resource::IImageResource> pictureUnder(const std::string& resolved);
    static std::map<std::string, std::string>& aliases();
};

} // namespace core::display
