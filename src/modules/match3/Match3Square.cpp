/*
 * Passes the mouse events of one tile sprite to the cell's handlers and counts a lock down as the
 * held token is matched. The tile leaves its slot through detachImage, so it loses its listeners
 * before it is shut down or handed out. setPiece moves the TOKEN_MATCHED subscription from the old
 * piece to the new; that signal reaches token_matchedHandler and then setLockLevel, which plays
 * the sound and sends the event. The tile is a stage sibling and not a child, so size, position,
 * visibility and stage entry are passed on to it by hand.
 */
#include "modules/match3/Match3Square.hpp"

#include "core/audio/Sound.hpp"
#include "core/display/MovementParams.hpp"
#include "core/display/Quad.hpp"
#include "modules/match3/Match3Board.hpp"
#include "modules/match3/Match3Event.hpp"
#include "modules/match3/Match3Signals.hpp"
#include "modules/match3/Match3Token.hpp"
#include "runtime/events/MouseEvent.hpp"

#include <cmath>
#include <utility>

namespace modules::match3 {

namespace {

using runtime::events::MouseEvent;

// Tells a solid tile from other sprites: the cast gives null for another kind and for an empty
// pointer, so applyColor can pass _image unchecked.
core::display::QuadCacheable* asSolidTile(const core::display::SpritePtr& tile) {
    return dynamic_cast<core::display::QuadCacheable*>(tile.get());
}

} // namespace

Match3Square::Match3Square(const std::shared_ptr<Match3Board>& board, int row, int col)
    : GameGridCell(board, row, col) {}

void Match3Square::initialize() {
    GameGridCell::initialize();
    setMovementTypeTweenParams(MOVEMENT_FALL, core::display::MovementParams::crossing(
                                                  "easeInCubic", FALL_TIME_ACROSS_BOARD, board()));
    signalsCreate(Match3Signals::SQUARE_UNLOCKED);
}

void Match3Square::shutdown() {
    // The tile's listeners lead to this cell, so they come off before the cell shuts down; keep
    // holds the square until both are done.
    const auto keep = sharedAs<Match3Square>();
    if (const auto tile = detachImage()) {
        tile->shutdown();
    }
    GameGridCell::shutdown();
}

std::shared_ptr<Match3Board> Match3Square::board() const {
    return std::dynamic_pointer_cast<Match3Board>(grid());
}

std::shared_ptr<Match3Token> Match3Square::token() const {
    return std::dynamic_pointer_cast<Match3Token>(piece());
}

void Match3Square::setLockLevel(int level) {
    if (level == _lockLevel) {
        return;
    }
    const auto keep = sharedAs<Match3Square>();
    // The level is stored before any sound or event, so a listener reads the new one. Going from 2
    // to 1 plays the reduced sound, 1 to 0 unlocks, and 1 to 2 is silent.
    const int previous = std::exchange(_lockLevel, level);
    if (level == LOCK_LEVEL_OUTSIDE || previous == LOCK_LEVEL_OUTSIDE) {
        return;
    }
    if (level == 0) {
        core::audio::Sound::playAsSfx("match3/square/unlocked");
        Match3Event::send(signal(Match3Signals::SQUARE_UNLOCKED), Match3Signals::SQUARE_UNLOCKED,
                          [&](Match3Event& event) {
                              event.board = board();
                              event.square = keep;
                              event.token = token();
                              event.duration = 0;
                          });
    } else if (level < previous) {
        core::audio::Sound::playAsSfx("match3/square/lock-reduced");
    }
}

void Match3Square::setColor(std::uint32_t color) {
    _color = color;
    if (!_image) {
        setImage(runtime::memory::create<core::display::Quad>(false));
    } else {
        applyColor(_color);
    }
}

// Only the low 24 bits count, so DEFAULT_COLOR 0xFFFFFFFF arrives as 0xFFFFFF. _color is not
// written here, which lets a selection paint the tile and a deselection restore it.
void Match3Square::applyColor(std::uint32_t color) {
    if (core::display::QuadCacheable* solid = asSolidTile(_image)) {
        solid->setColor(color & 0xFFFFFF);
    } else if (_image) {
        _image->setTintHex(color & 0xFFFFFF, 255);
    }
}

// Removing names the same object and handlers as adding; a listener missing from the second list
// would still lead to this cell after the tile is handed away.
void Match3Square::wireTile(core::display::Sprite& tile, bool wire) {
    using Cell = core::gamegrid::GameGridCell;
    Cell* const cell = this;
    if (wire) {
        tile.setMouseEnabled(true);
        tile.addEventListener(MouseEvent::MOUSE_DOWN, cell, &Cell::mouse_downHandler);
        tile.addEventListener(MouseEvent::MOUSE_UP, cell, &Cell::mouse_upHandler);
        tile.addEventListener(MouseEvent::MOUSE_OVER, cell, &Cell::mouse_rollOverHandler);
        tile.addEventListener(MouseEvent::MOUSE_OUT, cell, &Cell::mouse_rollOutHandler);
    } else {
        tile.removeEventListener(MouseEvent::MOUSE_DOWN, cell, &Cell::mouse_downHandler);
        tile.removeEventListener(MouseEvent::MOUSE_UP, cell, &Cell::mouse_upHandler);
        tile.removeEventListener(MouseEvent::MOUSE_OVER, cell, &Cell::mouse_rollOverHandler);
        tile.removeEventListener(MouseEvent::MOUSE_OUT, cell, &Cell::mouse_rollOutHandler);
        tile.setMouseEnabled(false);
    }
}

core::display::SpritePtr Match3Square::detachImage() {
    core::display::SpritePtr tile = std::exchange(_image, nullptr);
    if (tile) {
        wireTile(*tile, false);
    }
    return tile;
}

void Match3Square::setImage(core::display::SpritePtr tile) {
    // Setting the tile already held must stop here, or it would be shut down below and then kept.
    if (tile == _image) {
        return;
    }
    if (const auto old = detachImage()) {
        old->shutdown();
    }
    _image = std::move(tile);
    if (!_image) {
        return;
    }
    wireTile(*_image, true);
    // NaN means that no size is set yet; the tile then gets its size from resizeChildren.
    if (!std::isnan(staticWidth())) {
        resize(staticWidth(), staticHeight());
    }
    _image->setVisible(visible());
    applyColor(_color);
    // Off the stage, the insertion is left to addedToStageHandler.
    if (stage() != nullptr) {
        insertPartAfter(_image);
    }
}

void Match3Square::setPiece(PiecePtr next) {
    // The old piece is unsubscribed before the base call, since piece() gives the new one
    // afterwards.
    if (const auto& held = piece()) {
        followToken(*held, false);
    }
    GameGridCell::setPiece(std::move(next));
    if (const auto& held = piece()) {
        followToken(*held, true);
    }
}

void Match3Square::followToken(core::gamegrid::GameGridPiece& piece, bool follow) {
    if (follow) {
        piece.subscribe(Match3Signals::TOKEN_MATCHED, this, &Match3Square::token_matchedHandler);
    } else {
        piece.unsubscribe(Match3Signals::TOKEN_MATCHED, this, &Match3Square::token_matchedHandler);
    }
}

// A token whose own lock absorbs the match sends no TOKEN_MATCHED, so the square's lock keeps its
// level that time.
void Match3Square::token_matchedHandler(Match3Event*) {
    if (_lockLevel > 0) {
        setLockLevel(_lockLevel - 1);
    }
}

void Match3Square::setVisible(bool visible) {
    if (visible == this->visible()) {
        return;
    }
    GameGridCell::setVisible(visible);
    if (_image) {
        _image->setVisible(visible);
    }
}

void Match3Square::addedToStageHandler(Event* event) {
    GameGridCell::addedToStageHandler(event);
    if (_image) {
        insertPartAfter(_image);
    }
}

void Match3Square::resizeChildren() {
    GameGridCell::resizeChildren();
    if (_image) {
        _image->resize(staticWidth(), staticHeight());
    }
}

void Match3Square::repositionChildren() {
    GameGridCell::repositionChildren();
    if (_image) {
        _image->reposition(x(), y());
    }
}

void Match3Square::offsetPositionChildren(double dx, double dy) {
    if (_image) {
        _image->offsetPosition(dx, dy);
    }
    GameGridCell::offsetPositionChildren(dx, dy);
}

void Match3Square::piece_selectHandler(core::gamegrid::GameGridEvent*) {
    applyColor(SELECT_COLOR);
}

void Match3Square::piece_deselectHandler(core::gamegrid::GameGridEvent*) {
    applyColor(_color);
}

} // namespace modules::match3
