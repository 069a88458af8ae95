#pragma once

#include "modules/match3/Match3Square.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace games {

class HFMatch3Board;

// The game's square: it shows the tile of its lock level, and marks its selected token with the
// "selected" overlay instead of tinting the tile. The tiles of every square come from two class-wide
// lists that the game sets from its board definition before it builds the board: a tile per lock
// level, and a base tile for the levels without one.
//
// A tile name ending in "-*", "-|" or "--" stands for two tiles, "-a" and "-b", laid out as a
// checkerboard, in columns or in rows.
class HFMatch3Square : public modules::match3::Match3Square {
public:
    static constexpr std::string_view TILES_FOLDER = "match3/tiles/";
    // The tiles until a game sets its own.
    static constexpr std::string_view DEFAULT_BASE_IMAGE = "locklevel--1";
    static const std::vector<std::string>& defaultLockImages();

    static const std::string& baseImage();
    static void setBaseImage(std::string name);
    static const std::vector<std::string>& lockImages();
    static void setLockImages(std::vector<std::string> names);

    // The tile of the square's lock level: its entry of the lock images, or the base image for a level
    // below 0 or beyond the list.
    std::string lockImageName() const;
    // The engine's rule, then the tile of the level in force, also when the level stays.
    void setLockLevel(int level) override;

    // The tile name as given (before a variant is picked); "" before the first.
    const std::string& imageName() const { return _imageName; }
    // Shows "match3/tiles/" followed by the name, its variant picked by the square's place; the tile
    // shown stays when the name is the current one.
    void setImageName(const std::string& name);
    // The variant of a tile name at a place on the board.
    static std::string tileVariant(const std::string& name, int row, int col);

    // What the hunt and search modes hide under the square; none at first.
    const std::optional<std::string>& searchObject() const { return _searchObject; }
    void setSearchObject(std::optional<std::string> object) { _searchObject = std::move(object); }

protected:
    friend class runtime::memory::Construction;

    HFMatch3Square(const std::shared_ptr<HFMatch3Board>& board, int row, int col, int lockLevel = 0);
    // The engine square's construction, then the starting lock level and its tile.
    void initialize() override;

    // The square's own token shows "selected" while it is selected; events of other pieces, and the
    // tile, are left alone.
    void piece_selectHandler(core::gamegrid::GameGridEvent* event) override;
    void piece_deselectHandler(core::gamegrid::GameGridEvent* event) override;

private:
    int _startLockLevel;
    std::string _imageName;
    std::optional<std::string> _searchObject;
};

using HFMatch3SquarePtr = std::shared_ptr<HFMatch3Square>;

} // namespace games
