/*
 * Fills in the points the engine's game leaves open with the game's own level definition, board
 * and tokens. A level id becomes a definition, the definition a game, and the game then asks here
 * for its board and for each token that refills it.
 */
#include "HarnessGame.hpp"

#include "gameoptions/HFMatch3LevelDef.hpp"
#include "games/HFMatch3Board.hpp"
#include "games/HFMatch3Square.hpp"
#include "games/HFMatch3Token.hpp"

namespace levelplay {

namespace {

// Both the square and the token must be of the game's classes. The casts are on pointers, so
// another class gives null instead of an exception.
bool theGamesOwn(const modules::match3::Match3Square& square, const modules::match3::Match3Token& token) {
    return dynamic_cast<const games::HFMatch3Square*>(&square) != nullptr &&
           dynamic_cast<const games::HFMatch3Token*>(&token) != nullptr;
}

} // namespace

modules::match3::Match3LevelDefPtr HarnessGame::levelNamed(const std::string& levelId) {
    return runtime::memory::create<gameoptions::HFMatch3LevelDef>(levelId);
}

std::shared_ptr<modules::match3::Match3Game>
HarnessGame::forLevel(modules::match3::Match3LevelDefPtr levelDef) {
    return runtime::memory::create<HarnessGame>(std::move(levelDef));
}

// A level without a board definition gets no board.
modules::match3::Match3BoardPtr HarnessGame::newBoard(const modules::match3::Match3BoardDefPtr& boardDef) {
    return boardDef ? runtime::memory::create<games::HFMatch3Board>(boardDef) : nullptr;
}

// The cell is ignored: every position draws from the same fill list of the board definition.
// Without a definition there is no token.
HarnessGame::TokenPtr HarnessGame::getFillToken(int, int) {
    const auto& definition = levelDef();
    if (!definition || !definition->boardDef()) {
        return nullptr;
    }
    return games::HFMatch3Token::acquire(definition->boardDef()->getFillToken());
}

bool HarnessGame::firesTokenEffectAtWin(const modules::match3::Match3Square& square,
                                        const modules::match3::Match3Token& token) const {
    return theGamesOwn(square, token);
}

bool HarnessGame::takenByPerformanceTest(const modules::match3::Match3Square& square,
                                         const modules::match3::Match3Token& token) const {
    return theGamesOwn(square, token);
}

} // namespace levelplay
