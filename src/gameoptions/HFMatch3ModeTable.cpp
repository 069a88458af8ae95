/*
 * Ties each mode name to its game class, the function that makes its board definition, and its
 * pressure flag. A lookup returns one row, and the level definition then calls that row's function
 * with its board object. Names without a row share a fallback, so a lookup cannot fail. The rows
 * are constants with static lifetime, so references and spans to them stay valid.
 */
#include "gameoptions/HFMatch3ModeTable.hpp"

#include "gameoptions/HFMatch3BoardDef.hpp"
#include "gameoptions/HFMatch3ChaseBoardDef.hpp"
#include "gameoptions/HFMatch3CollectBoardDef.hpp"
#include "gameoptions/HFMatch3DigBoardDef.hpp"
#include "gameoptions/HFMatch3ExtractBoardDef.hpp"
#include "gameoptions/HFMatch3FightBoardDef.hpp"
#include "gameoptions/HFMatch3FollowBoardDef.hpp"
#include "gameoptions/HFMatch3HuntBoardDef.hpp"
#include "gameoptions/HFMatch3RevealBoardDef.hpp"
#include "gameoptions/HFMatch3SearchBoardDef.hpp"

#include <algorithm>
#include <array>

namespace gameoptions {

namespace {

using modules::match3::Match3BoardDefPtr;
using modules::match3::Match3Definition;
using Game = HFMatch3ModeTable::GameClass;

// Each board class gets its own instance with the same signature, which lets a row hold a plain
// function pointer; the result is returned as the engine's base pointer.
template <class BoardDef>
Match3BoardDefPtr make(Match3Definition::JsonPtr boardObject) {
    return runtime::memory::create<BoardDef>(std::move(boardObject));
}

// clang-format off
constexpr std::array<HFMatch3ModeTable::Mode, 11> MODES{{
    {"catch",   Game::HFMatch3CatchGame,   &make<HFMatch3ChaseBoardDef>,   true},
    {"collect", Game::HFMatch3CollectGame, &make<HFMatch3CollectBoardDef>, false},
    {"dig",     Game::HFMatch3DigGame,     &make<HFMatch3DigBoardDef>,     false},
    {"escape",  Game::HFMatch3EscapeGame,  &make<HFMatch3ChaseBoardDef>,   true},
    {"extract", Game::HFMatch3ExtractGame, &make<HFMatch3ExtractBoardDef>, false},
    {"fight",   Game::HFMatch3FightGame,   &make<HFMatch3FightBoardDef>,   true},
    {"follow",  Game::HFMatch3FollowGame,  &make<HFMatch3FollowBoardDef>,  false},
    {"hunt",    Game::HFMatch3HuntGame,    &make<HFMatch3HuntBoardDef>,    false},
    {"null",    Game::HFMatch3NullGame,    &make<HFMatch3BoardDef>,        false},
    {"reveal",  Game::HFMatch3RevealGame,  &make<HFMatch3RevealBoardDef>,  false},
    {"search",  Game::HFMatch3SearchGame,  &make<HFMatch3SearchBoardDef>,  false},
}};
// Kept outside the list so that it never matches by name. "matching", for example, has no row and
// lands here, with the plain board and no pressure.
constexpr HFMatch3ModeTable::Mode ANY_OTHER_MODE{"", Game::HFMatch3Game, &make<HFMatch3BoardDef>, false};
// clang-format on

} // namespace

// The match is exact and case-sensitive: "dig" finds its row, "Dig" gets the fallback.
const HFMatch3ModeTable::Mode& HFMatch3ModeTable::find(std::string_view mode) {
    const auto* found =
        std::find_if(MODES.begin(), MODES.end(), [mode](const Mode& row) { return row.mode == mode; });
    return found != MODES.end() ? *found : ANY_OTHER_MODE;
}

// Covers the named rows only; the fallback is not among them.
std::span<const HFMatch3ModeTable::Mode> HFMatch3ModeTable::modes() {
    return MODES;
}

} // namespace gameoptions
