#pragma once

#include "core/display/Sprite.hpp"

#include <memory>
#include <string_view>

namespace modules::match3 {

class Match3Game;

// The base of the bar of special moves shown between the board and the status bar. The base has no
// moves: a subclass makes the buttons and asks the game for a move through "specialMovePrompt" and
// "specialMoveCancel". The game makes the bar through its newSpecialMovesBar factory, lays it out,
// forwards frames and pauses to it and feeds it the currency.
//
// Make it with runtime::memory::create<T>(game).
class Match3SpecialMovesBar : public core::display::Sprite {
public:
    // The move name that means no special move.
    static constexpr std::string_view SPECIAL_MOVE_NONE = "null";

    // The currency the game holds, shown by the bar.
    virtual void setCurrency(double amount) { _currency = amount; }
    double currency() const { return _currency; }

protected:
    friend class runtime::memory::Construction;

    explicit Match3SpecialMovesBar(const std::shared_ptr<Match3Game>& game)
        : _game(game) {}
    // The display base, then the bar's two signals.
    void initialize() override;

    std::shared_ptr<Match3Game> game() const { return _game.lock(); }

private:
    std::weak_ptr<Match3Game> _game;
    double _currency = 0;
};

using Match3SpecialMovesBarPtr = std::shared_ptr<Match3SpecialMovesBar>;

} // namespace modules::match3
