// The engine's game made playable: it fills the board with tokens of the kinds the level's board
// definition lists, drawn from the random source, and fires the bombs of those tokens at a win. Until
// the game's own mode games exist, this is the game the harness and the benchmarks play.
#pragma once

#include "modules/match3/Match3Game.hpp"

#include <cstdint>
#include <memory>

namespace levelplay {

class HarnessGame : public modules::match3::Match3Game {
public:
    static constexpr std::uint32_t LIGHT_TILE = 0xFFF4E6C8;
    static constexpr std::uint32_t DARK_TILE = 0xFFE2CFA4;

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

    // The engine's squares take the pointer only through a tile: each gets a solid one, in two shades
    // like a chessboard.
    modules::match3::Match3BoardPtr newBoard(const modules::match3::Match3BoardDefPtr& boardDef) override;
};

} // namespace levelplay
