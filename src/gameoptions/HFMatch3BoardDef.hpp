#pragma once

#include "modules/match3/Match3BoardDef.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gameoptions {

// The board object of one of the game's level documents: 8 by 8 squares, the seven token kinds of the
// game, and the tile pictures of the level's mode. Each mode's board definition differs only in its
// default tile pictures; the document may name its own.
//
// A key counts as absent when the document does not hold it, when it is null and when it is of the
// wrong type; an empty or null "tileBaseImage" counts as absent too, while an empty list of tile lock
// images is a list that names none.
//
// Make it with runtime::memory::create<T>(boardObject).
class HFMatch3BoardDef : public modules::match3::Match3BoardDef {
public:
    static constexpr int DEFAULT_BOARD_SIZE = 8;
    static constexpr std::array<std::string_view, 7> DEFAULT_FILL_TOKENS{
        "meat", "fire-hydrant", "dog-collar", "tennis-ball", "paw-print", "leash", "dog-brush"};

    int numRows() const override;
    int numCols() const override;
    std::vector<std::string> fillTokens() const override;
    // The document's list, or the class's.
    std::vector<std::string> tileLockImages() const override;
    // The tile of lock levels that have none of their own: the document's, else the class's base
    // image, else the first tile lock image in force.
    virtual std::string tileBaseImage() const;

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3BoardDef(JsonPtr boardObject)
        : Match3BoardDef(std::move(boardObject)) {}

    // The class's tile lock images.
    virtual std::vector<std::string> defaultTileLockImages() const { return {"match/base-*"}; }
    // The class's own base image; none where it is the first tile lock image.
    virtual std::optional<std::string> defaultTileBaseImage() const { return std::nullopt; }
};

using HFMatch3BoardDefPtr = std::shared_ptr<HFMatch3BoardDef>;

} // namespace gameoptions
