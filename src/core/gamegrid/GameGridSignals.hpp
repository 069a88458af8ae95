/*
 * Gives senders and subscribers one shared spelling of each signal name, which serves both to find
 * a signal and as the type of its event.
 */
#pragma once

#include <string_view>

namespace core::gamegrid {

// The names of the grid's, its cells' and its pieces' signals.
struct GameGridSignals {
    static constexpr std::string_view ADD_PIECE = "addPiece";
    static constexpr std::string_view REMOVE_PIECE = "removePiece";

    // GameGridCell::initialize creates these five, and a held piece relays each under the matching
    // PIECE_ name below.
    static constexpr std::string_view CELL_CLICK = "cellClick";
    static constexpr std::string_view CELL_ROLL_OVER = "cellRollOver";
    static constexpr std::string_view CELL_ROLL_OUT = "cellRollOut";
    static constexpr std::string_view CELL_MOUSE_DOWN = "cellMouseDown";
    static constexpr std::string_view CELL_MOUSE_UP = "cellMouseUp";

    static constexpr std::string_view PIECE_CLICK = "pieceClick";
    static constexpr std::string_view PIECE_MOUSE_DOWN = "pieceMouseDown";
    static constexpr std::string_view PIECE_MOUSE_UP = "pieceMouseUp";
    static constexpr std::string_view PIECE_ROLL_OVER = "pieceRollOver";
    static constexpr std::string_view PIECE_ROLL_OUT = "pieceRollOut";
    // These last three start in the piece itself instead of being relayed; the cell listens to the
    // first two for its tint.
    static constexpr std::string_view PIECE_SELECT = "pieceSelect";
    static constexpr std::string_view PIECE_DESELECT = "pieceDeselect";
    static constexpr std::string_view PIECE_ARRIVED = "pieceArrived";
};

} // namespace core::gamegrid
