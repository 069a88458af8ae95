#pragma once

#include "core/resource/JsonResourceRegistry.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modules::match3 {

// The level documents by level id ("arcade/hunt", "endless/matching", "quarry-stone-paw/<chapter>").
// Development override files are "levels/match3/" + the id (its points as "/") + ".match3level".
class Match3LevelResource : public core::resource::JsonResourceRegistry<Match3LevelResource> {
public:
    static constexpr std::string_view KIND_NAME = "Match3LevelResource";
    static constexpr std::string_view OVERRIDE_FOLDER = "levels/match3/";
    static constexpr std::string_view OVERRIDE_EXTENSION = ".match3level";
    static constexpr std::string_view DEFAULT_LEVEL_ID = "default";

    // register_ (levelId, embeddedClass, overrideUrl), from the registry pattern: creates the level's
    // document resource (queued for loading) under the id; a later registration of the id replaces it.

    // The parsed document of a registered id; null when the id is not registered.
    static core::resource::JsonDocument
    getMatch3LevelObject(const std::string& levelId = std::string(DEFAULT_LEVEL_ID));
    // In order of first registration.
    static const std::vector<std::string>& getRegisteredMatch3Levels() { return registeredNames(); }

    core::resource::JsonDocument match3LevelObject() { return jsonObject(); }

private:
    friend class runtime::memory::Construction;
    using JsonResourceRegistry::JsonResourceRegistry;
};

} // namespace modules::match3
