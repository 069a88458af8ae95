/*
 * Maps the presence of one key to a fixed picture name, with the text "null" standing for no
 * picture.
 */
#include "gameoptions/HFMatch3DigOptionsDef.hpp"

#include "core/utils/JsonRead.hpp"

namespace gameoptions {

std::string HFMatch3DigOptionsDef::goalTileImage() const {
    return std::string(core::utils::JsonRead::has(object(), "goalTileImage") ? GOAL_TILE_IMAGE : NO_IMAGE);
}

} // namespace gameoptions
