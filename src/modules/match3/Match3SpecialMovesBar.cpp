#include "modules/match3/Match3SpecialMovesBar.hpp"

#include "modules/match3/Match3Signals.hpp"

namespace modules::match3 {

void Match3SpecialMovesBar::initialize() {
    Sprite::initialize();
    signalsCreate(Match3Signals::SPECIAL_MOVE_PROMPT, Match3Signals::SPECIAL_MOVE_CANCEL);
}

} // namespace modules::match3
