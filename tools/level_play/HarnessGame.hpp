// The engine's game made playable with the game's own board and tokens: the board of squares with
// their tiles, and tokens of the kinds the level's board definition lists, drawn from the random source.
// At a win the bombs of those squares and tokens fire. Until the game's own mode games exist, this is the
// game the harness and the benchmarks play.
#pragma once

#include "modules/match3/Match3Game.hpp"

#include <memory>
#include <string>

namespace levelplay {

class HarnessGame : public modules::match3::Match3Game {
public:
    // The game's level definition of the id.
    static modules::match3::Match3LevelDefPtr levelNamed(const std::string& levelId);
    // The game of the level: the harness game over the definition.
    static std::shared_ptr<modules::match3::Match3Game> forLevel(modules::match3::Match3LevelDefPtr levelDef);

    TokenPtr getFillToken(int row, int col) override;
    bool firesTokenEffectAtWin(const modules::match3::Match3Square& square,
                               const modules::match3::Match3Token& token) const override;
    bool takenByPerformanceTest(const modules::match3::Match3Square& square,
                                const modules::match3::Match3Token& token) const override;

protected:
    friend class runtime::memory::Construction;

    explicit HarnessGame(modules::match3::Match3LevelDefPtr levelDef)
        : Match3Game(std::move(levelDef)) {}

    modules::match3::Match3BoardPtr newBoard(const modules::match3::Match3BoardDefPtr& boardDef) override;
};

} // namespace levelplay
