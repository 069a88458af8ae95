#pragma once

#include "core/memory/PooledEvent.hpp"
#include "runtime/events/MouseEvent.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace core::gamegrid {

class GameGrid;
class GameGridCell;
class GameGridPiece;

// The record every grid, cell and piece signal carries. It holds the grid, cell and piece it names for
// the length of the dispatch, so a listener may remove and release the piece while others still read
// the record. The pointer event belongs to whoever dispatched it.
class GameGridEvent : public memory::PooledEvent<GameGridEvent> {
public:
    explicit GameGridEvent(std::string_view type)
        : PooledEvent(type) {}

    std::shared_ptr<GameGrid> grid;
    std::shared_ptr<GameGridCell> cell;
    std::shared_ptr<GameGridPiece> piece;
    runtime::events::MouseEvent* mouseEvent = nullptr;

    std::string description() const override { return "GameGridEvent"; }
    void resetFields();
};

} // namespace core::gamegrid
