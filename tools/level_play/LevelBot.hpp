// The player of the harness: it finds every swap of neighbours that would make a streak and picks one,
// the one that clears the most tokens now ("greedy") or any ("random"), ties broken by the random
// source, and makes it as a player would: a press on one token and a drag onto the other.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace runtime::app {
class StageInput;
}

namespace modules::match3 {
class Match3Game;
}

namespace levelplay {

class LevelBot {
public:
    enum class Strategy { Greedy, Random };

    struct Move {
        int row;
        int col;
        int otherRow;
        int otherCol;
        // Tokens the swap would clear at once.
        int cleared;
    };

    static std::optional<Strategy> strategyNamed(std::string_view name);

    explicit LevelBot(Strategy strategy)
        : _strategy(strategy) {}

    // Every valid swap on the board as it stands; the board is left as it was.
    std::vector<Move> validMoves(modules::match3::Match3Game& game) const;
    // The move the strategy picks; none when no swap makes a streak.
    std::optional<Move> chooseMove(modules::match3::Match3Game& game) const;
    // Presses the first token, drags onto the second and lets go, through the stage's pointer input.
    static void play(const Move& move, modules::match3::Match3Game& game, runtime::app::StageInput& input);

private:
    // Tokens in streaks on the board now, each once.
    static int tokensInStreaks(modules::match3::Match3Game& game);

    Strategy _strategy;
};

} // namespace levelplay
