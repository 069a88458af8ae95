#pragma once

#include "core/display/Sprite.hpp"
#include "core/gamegrid/GameGridCell.hpp"

#include <cstdint>
#include <memory>
#include <string_view>

namespace modules::match3 {

class Match3Board;
class Match3Event;
class Match3Token;

// A cell of the match-3 board: its tile is the one thing of the board that takes the pointer, and its
// lock level wears down by one with each match of its token. It holds only tokens.
//
// The tile follows the square as its stage sibling right after it. Without a tile the square takes no
// pointer input; setting a colour gives it a solid one.
class Match3Square : public core::gamegrid::GameGridCell {
public:
    static constexpr std::string_view MOVEMENT_FALL = "fall";
    // Seconds a fall takes for the length of the board's diagonal, when no time is given.
    static constexpr double FALL_TIME_ACROSS_BOARD = 3;
    static constexpr std::uint32_t DEFAULT_COLOR = 0xFFFFFFFF;
    static constexpr std::uint32_t SELECT_COLOR = 0xAAAA00;
    // A lock level for squares outside the play: changes to or from it are silent.
    static constexpr int LOCK_LEVEL_OUTSIDE = -1;

    // Shuts the tile down, then the cell's shutdown.
    void shutdown() override;

    std::shared_ptr<Match3Board> board() const;
    // The square's piece as a token, or null.
    std::shared_ptr<Match3Token> token() const;

    // 0 free, above 0 the matches still needed, -1 outside the play. A change between two levels
    // other than -1 plays "match3/square/unlocked" and sends "squareUnlocked" on reaching 0, or plays
    // "match3/square/lock-reduced" when lowered to a level above 0.
    int lockLevel() const { return _lockLevel; }
    virtual void setLockLevel(int level);
    bool isLocked() const { return _lockLevel > 0; }

    // A solid tile is filled with the colour, any other tile tinted by it; a square without a tile
    // gets a solid one.
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t color);

    // Takes the tile out of the square (its pointer listeners removed, pointer input off) and hands it
    // over where it stands on the stage; null when there is none.
    core::display::SpritePtr detachImage();
    const core::display::SpritePtr& image() const { return _image; }

    // Also follows the token's matches.
    void setPiece(PiecePtr next) override;
    void setVisible(bool visible) override;
    void addedToStageHandler(Event* event = nullptr) override;
    void resizeChildren() override;
    void repositionChildren() override;
    void offsetPositionChildren(double dx, double dy) override;

protected:
    friend class runtime::memory::Construction;

    Match3Square(const std::shared_ptr<Match3Board>& board, int row, int col);
    // The cell's construction, the falling movement, then the signal "squareUnlocked".
    void initialize() override;

    // Replaces the tile (the old one is shut down); it becomes the square's pointer target and takes
    // the square's size, place, visibility and colour.
    virtual void setImage(core::display::SpritePtr tile);

    // Selection shows on the tile in the select colour; deselection brings the square's colour back.
    void piece_selectHandler(core::gamegrid::GameGridEvent* event) override;
    void piece_deselectHandler(core::gamegrid::GameGridEvent* event) override;
    // A match of the token lowers a positive lock level by one.
    virtual void token_matchedHandler(Match3Event* event);

private:
    void applyColor(std::uint32_t color);
    void wireTile(core::display::Sprite& tile, bool wire);
    void followToken(core::gamegrid::GameGridPiece& piece, bool follow);

    core::display::SpritePtr _image;
    std::uint32_t _color = DEFAULT_COLOR;
    int _lockLevel = 0;
};

using Match3SquarePtr = std::shared_ptr<Match3Square>;

} // namespace modules::match3
