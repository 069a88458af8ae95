/*
 * Looks a level's parsed document up in the registry by its id.
 */
#include "modules/match3/Match3LevelResource.hpp"

namespace modules::match3 {

core::resource::JsonDocument Match3LevelResource::getMatch3LevelObject(const std::string& levelId) {
    return documentNamed(levelId);
}

} // namespace modules::match3
