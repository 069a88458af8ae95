#pragma once

#include "modules/match3/Match3Definition.hpp"

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modules::match3 {

// The board object of a level document: its size, background picture, the token kinds that fill it,
// the tile pictures by lock level and each square's starting lock level. Making one registers the
// tile pictures' aliases "match3/tiles/locklevel-<level>"; aliases are process-wide, so the board
// definition made last decides them.
//
// Make it with runtime::memory::create<Match3BoardDef>(boardObject).
class Match3BoardDef : public Match3Definition {
public:
    static constexpr std::string_view BACKGROUNDS_FOLDER = "match3/backgrounds/";
    static constexpr std::string_view TILES_FOLDER = "match3/tiles/";
    static constexpr std::string_view TILE_LOCK_ALIAS_PREFIX = "match3/tiles/locklevel-";
    static constexpr int DEFAULT_NUM_ROWS = 1;
    static constexpr int DEFAULT_NUM_COLS = 1;
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    // "match3/backgrounds/" + the member, or none.
    virtual std::optional<std::string> backgroundImage() const;
    // A size of 0 or below, like a missing one, is the default.
    virtual int numRows() const;
    virtual int numCols() const;
    // The kinds named in the document (texts only); the placeholder's name when it names none.
    virtual std::vector<std::string> fillTokens() const;
    // How many kinds from the front of the fill list are used: the member when it is a count within
    // the list, else every kind of the list.
    virtual int numFillTokens() const;
    // One of the first `count` kinds (numFillTokens when NaN), uniformly at random; a count beyond the
    // list uses the kinds it has.
    virtual std::string getFillToken(double count = NaN) const;
    // Tile picture names by lock level, relative to "match3/tiles/".
    virtual std::vector<std::string> tileLockImages() const;
    // The starting lock level at a position; 0 where the document gives none.
    virtual int getTileLockLevel(int row, int col) const;
    // Positions of the board locked at the start, and the sum of their levels.
    virtual int getTileLockCountUnique() const;
    virtual int getTileLockCountTotal() const;
    // {tokens: numFillTokens}.
    virtual Json autotuneQualifiers() const;

protected:
    friend class runtime::memory::Construction;

    explicit Match3BoardDef(JsonPtr boardObject);
    // Registers the tile pictures of the concrete definition (its defaults included).
    void initialize() override;

    virtual void registerTileLockImages();

    // A positive whole number under key, else the fallback.
    int readBoardSize(std::string_view key, int fallback) const;
    // The texts of a list member, in order; empty when the member is no list.
    std::vector<std::string> readTexts(std::string_view key) const;

private:
    // The fill list of the concrete definition, read once.
    const std::vector<std::string>& fillList() const;
    // Every lock level the document gives within the board, rows outer.
    template <class Visit>
    void forEachGivenLockLevel(Visit&& visit) const;

    mutable std::optional<std::vector<std::string>> _fillList;
};

using Match3BoardDefPtr = std::shared_ptr<Match3BoardDef>;

} // namespace modules::match3
