/*
 * Turns a level definition into the running game object of its mode. The game class named by the
 * definition selects a concrete type, a shared template builds it, and the caller gets it back as
 * the common base pointer. No state is kept between calls, so each call builds a new game.
 */
#include "games/HFMatch3GameFactory.hpp"

#include "games/HFMatch3CatchGame.hpp"
#include "games/HFMatch3CollectGame.hpp"
#include "games/HFMatch3DigGame.hpp"
#include "games/HFMatch3EscapeGame.hpp"
#include "games/HFMatch3ExtractGame.hpp"
#include "games/HFMatch3FightGame.hpp"
#include "games/HFMatch3FollowGame.hpp"
#include "games/HFMatch3Game.hpp"
#include "games/HFMatch3HuntGame.hpp"
#include "games/HFMatch3NullGame.hpp"
#include "games/HFMatch3RevealGame.hpp"
#include "games/HFMatch3SearchGame.hpp"
#include "runtime/errors/Assert.hpp"

namespace games {

namespace {

// Upcasts the result to the base pointer, so every case of the switch has the same return type;
// Game must therefore derive from HFMatch3Game.
template <class Game>
std::shared_ptr<HFMatch3Game> made(const gameoptions::HFMatch3LevelDefPtr& levelDef) {
    // Creation goes through runtime::memory::create because the virtual construction chain has to
    // run after the C++ constructor, when the overrides of the mode are in place.
    return runtime::memory::create<Game>(levelDef);
}

} // namespace

// The definition must not be null, as it is dereferenced at once. For example, a definition
// answering HFMatch3DigGame yields an HFMatch3DigGame built from that same definition.
std::shared_ptr<HFMatch3Game> HFMatch3GameFactory::newGame(const gameoptions::HFMatch3LevelDefPtr& levelDef) {
    using GameClass = gameoptions::HFMatch3ModeTable::GameClass;
    // One line per game class, and no default: a class added to the mode table must be given its game.
    // clang-format off
    switch (levelDef->gameClass()) {
    case GameClass::HFMatch3Game: return made<HFMatch3Game>(levelDef);
    case GameClass::HFMatch3FollowGame: return made<HFMatch3FollowGame>(levelDef);
    case GameClass::HFMatch3EscapeGame: return made<HFMatch3EscapeGame>(levelDef);
    case GameClass::HFMatch3CatchGame: return made<HFMatch3CatchGame>(levelDef);
    case GameClass::HFMatch3FightGame: return made<HFMatch3FightGame>(levelDef);
    case GameClass::HFMatch3RevealGame: return made<HFMatch3RevealGame>(levelDef);
    case GameClass::HFMatch3SearchGame: return made<HFMatch3SearchGame>(levelDef);
    case GameClass::HFMatch3HuntGame: return made<HFMatch3HuntGame>(levelDef);
    case GameClass::HFMatch3ExtractGame: return made<HFMatch3ExtractGame>(levelDef);
    case GameClass::HFMatch3NullGame: return made<HFMatch3NullGame>(levelDef);
    case GameClass::HFMatch3CollectGame: return made<HFMatch3CollectGame>(levelDef);
    case GameClass::HFMatch3DigGame: return made<HFMatch3DigGame>(levelDef);
    }
    // clang-format on
    SNOUTWICK_ASSERT(false, "a game class without its game");
    // Reached only when the value matches no case and the assertion lets execution continue; the
    // level is then played with the base rules, and the function still returns a game.
    return made<HFMatch3Game>(levelDef);
}

} // namespace games
