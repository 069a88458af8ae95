#include "gameoptions/HFMatch3BoardDef.hpp"

#include "core/utils/JsonRead.hpp"

namespace gameoptions {

int HFMatch3BoardDef::numRows() const {
    return readBoardSize("numRows", DEFAULT_BOARD_SIZE);
}

int HFMatch3BoardDef::numCols() const {
    return readBoardSize("numCols", DEFAULT_BOARD_SIZE);
}

std::vector<std::string> HFMatch3BoardDef::fillTokens() const {
    const Json* list = member("fillTokens");
    if (list == nullptr || !list->is_array()) {
        return {DEFAULT_FILL_TOKENS.begin(), DEFAULT_FILL_TOKENS.end()};
    }
    // A list that names no kind fills with the placeholder, as the engine does.
    return Match3BoardDef::fillTokens();
}

std::vector<std::string> HFMatch3BoardDef::tileLockImages() const {
    const Json* list = member("tileLockImages");
    return list != nullptr && list->is_array() ? Match3BoardDef::tileLockImages() : defaultTileLockImages();
}

std::string HFMatch3BoardDef::tileBaseImage() const {
    if (auto named =
            core::utils::JsonRead::nonEmptyString(core::utils::JsonRead::member(object(), "tileBaseImage"))) {
        return std::move(*named);
    }
    if (auto own = defaultTileBaseImage()) {
        return std::move(*own);
    }
    const std::vector<std::string> inForce = tileLockImages();
    // A document whose list names no tile leaves the class's first one as the base.
    return !inForce.empty() ? inForce.front() : defaultTileLockImages().front();
}

} // namespace gameoptions
