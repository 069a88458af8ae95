#include "HarnessGame.hpp"

#include "HarnessToken.hpp"

namespace levelplay {

std::shared_ptr<modules::match3::Match3Game>
HarnessGame::forLevel(modules::match3::Match3LevelDefPtr levelDef) {
    return runtime::memory::create<HarnessGame>(std::move(levelDef));
}

modules::match3::Match3BoardPtr HarnessGame::newBoard(const modules::match3::Match3BoardDefPtr& boardDef) {
    auto board = Match3Game::newBoard(boardDef);
    for (int row = 0; board && row < board->numRows(); ++row) {
        for (int col = 0; col < board->numCols(); ++col) {
            if (auto square =
                    std::dynamic_pointer_cast<modules::match3::Match3Square>(board->getGridCell(row, col))) {
                square->setColor((row + col) % 2 == 0 ? LIGHT_TILE : DARK_TILE);
            }
        }
    }
    return board;
}

HarnessGame::TokenPtr HarnessGame::getFillToken(int, int) {
    const auto& definition = levelDef();
    if (!definition || !definition->boardDef()) {
        return nullptr;
    }
    return HarnessToken::acquire(definition->boardDef()->getFillToken());
}

bool HarnessGame::firesTokenEffectAtWin(const modules::match3::Match3Square&,
                                        const modules::match3::Match3Token& token) const {
    return dynamic_cast<const HarnessToken*>(&token) != nullptr;
}

bool HarnessGame::takenByPerformanceTest(const modules::match3::Match3Square&,
                                         const modules::match3::Match3Token& token) const {
    return dynamic_cast<const HarnessToken*>(&token) != nullptr;
}

} // namespace levelplay
