#pragma once

#include "core/resource/JsonResourceRegistry.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace story {

// The registry of reward item documents: JSON objects whose "bundleItems" maps item ids to item
// objects (BundleItemDef reads them). The game has one, built in and loaded at start-up.
//
// A treats item whose "treatSource" names none of the treats balance's sources is refused when its
// document is read: it reads as undefined (and is reported once), rather than granting treats that
// no balance would keep.
class BundlesResource : public core::resource::JsonResourceRegistry<BundlesResource> {
public:
    using Json = nlohmann::ordered_json;

    static constexpr std::string_view KIND_NAME = "BundlesResource";
    static constexpr std::string_view OVERRIDE_FOLDER = "bundles/";
    static constexpr std::string_view OVERRIDE_EXTENSION = ".bundles";

    static constexpr std::string_view BUILT_IN_NAME = "quarry-stone";
    static constexpr std::string_view BUILT_IN_CONTENT = "rewards/quarry-stone.json";
    static constexpr std::string_view KEY_BUNDLE_ITEMS = "bundleItems";

    // Registers the built-in document so that it is read at once and never from an override file,
    // steps loading without limits and checks its items.
    static void loadBundles();

    // The item object of that id from the first registered document that holds one; none when no
    // document does.
    static std::optional<Json> getBundleItem(const std::string& id);
    // This document's item; none when the document, its "bundleItems" or the entry is missing, the
    // entry is no object, or the item was refused.
    std::optional<Json> bundleItemObject(const std::string& id);

    // What the reader refuses in a reward item document, one line each, for the content checks.
    static std::vector<std::string> findProblems(const Json& document);

private:
    friend class runtime::memory::Construction;
    using JsonResourceRegistry::JsonResourceRegistry;

    // The ids refused in this resource's document, found (and reported) on the first read.
    const std::set<std::string>& refusedIds();

    std::optional<std::set<std::string>> _refusedIds;
};

} // namespace story
