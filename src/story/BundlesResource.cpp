/*
 * Finds reward items by id across the registered resources and holds back treats items whose
 * source is not a known one. loadBundles() registers the built-in document, and getBundleItem()
 * then asks the resources in turn. Each resource works out its refused ids once, on first need,
 * and warns about them at that moment. findProblems() applies the same check to a bare document
 * and only returns the messages.
 */
#include "story/BundlesResource.hpp"

#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/utils/ContentWarnings.hpp"
#include "core/utils/JsonRead.hpp"
#include "state/HFTreatsState.hpp"

#include <utility>

namespace story {

namespace {

using core::utils::JsonRead;
using state::HFTreatsState;

const JsonRead::Json& itemsOf(const JsonRead::Json& document) {
    return JsonRead::member(document, BundlesResource::KEY_BUNDLE_ITEMS);
}

// Why the item is refused, or none. Only a treats item's source matters: the others never use one.
std::optional<std::string> refusal(const std::string& id, const JsonRead::Json& item) {
    // A treats item without a treatSource key passes, because BundleItemDef::treatSource() falls
    // back to awarded for it. A key that is present must hold a known source, so null or a number
    // is refused.
    if (JsonRead::optionalString(JsonRead::member(item, "type")) != "treats" ||
        !JsonRead::has(item, "treatSource")) {
        return std::nullopt;
    }
    const JsonRead::Json& source = JsonRead::member(item, "treatSource");
    if (source.is_string() && HFTreatsState::isSource(source.get_ref<const std::string&>())) {
        return std::nullopt;
    }
    // The replace handler matters: by default dump throws on text that is not valid UTF-8, and a
    // bad source would then raise an error in place of this message.
    return "reward item \"" + id + "\" is refused: its treat source " +
           source.dump(-1, ' ', false, JsonRead::Json::error_handler_t::replace) +
           " is none of \"awarded\", \"earned\" and \"tapjoy\"";
}

// Each refused item's id and why.
std::vector<std::pair<std::string, std::string>> refusals(const JsonRead::Json& document) {
    std::vector<std::pair<std::string, std::string>> refused;
    const JsonRead::Json& items = itemsOf(document);
    // A document without an object of items has nothing to refuse.
    if (items.is_object()) {
        for (const auto& [id, item] : items.items()) {
            if (auto problem = refusal(id, item)) {
                refused.emplace_back(id, std::move(*problem));
            }
        }
    }
    return refused;
}

} // namespace

void BundlesResource::loadBundles() {
    const auto resource = register_(std::string(BUILT_IN_NAME),
                                    core::resource::ResourceClass::embedded(std::string(BUILT_IN_CONTENT)),
                                    std::string(core::resource::Resource::NO_OVERRIDE_URL));
    core::resource::Resource::stepLoading();
    // Called for its effect: the warnings about refused items appear at loading and not at the
    // first lookup.
    resource->refusedIds();
}

std::optional<BundlesResource::Json> BundlesResource::getBundleItem(const std::string& id) {
    // The first resource that yields the item wins, so the order of registeredNames() decides
    // between duplicates. An item refused in one resource doesn't end the search; a later one may
    // still supply the id.
    for (const std::string& name : registeredNames()) {
        if (const auto resource = resourceNamed(name)) {
            if (auto item = resource->bundleItemObject(id)) {
                return item;
            }
        }
    }
    return std::nullopt;
}

std::optional<BundlesResource::Json> BundlesResource::bundleItemObject(const std::string& id) {
    const Json& item = JsonRead::member(itemsOf(*jsonObject()), id);
    // Refused items look the same to callers as missing ones, so BundleItemDef treats both as
    // undefined.
    if (!item.is_object() || refusedIds().count(id) != 0) {
        return std::nullopt;
    }
    return item;
}

std::vector<std::string> BundlesResource::findProblems(const Json& document) {
    std::vector<std::string> problems;
    // The list is a temporary that lives until the loop ends and belongs to no one else, so its
    // messages can be moved out.
    for (auto& [id, problem] : refusals(document)) {
        problems.push_back(std::move(problem));
    }
    return problems;
}

const std::set<std::string>& BundlesResource::refusedIds() {
    // The optional tells "not checked yet" from "checked, nothing refused"; an empty set alone
    // would repeat the check on each lookup. Once filled, the set is not worked out again for this
    // resource.
    if (!_refusedIds) {
        _refusedIds.emplace();
        for (const auto& [id, problem] : refusals(*jsonObject())) {
            _refusedIds->insert(id);
            core::utils::ContentWarnings::warnOnce("reward items \"" + name() + "\": " + problem);
        }
    }
    return *_refusedIds;
}

} // namespace story
