#pragma once

#include "modules/match3/Match3Token.hpp"
#include "runtime/errors/Assert.hpp"

#include <array>
#include <cstddef>

namespace modules::match3 {

// The four directions a streak runs in, each with its step in rows and columns and the score field of
// the token it writes: "H" (0, +1), "V" (+1, 0), "DU" (-1, +1, one row up and one column right) and
// "DD" (+1, +1). A match set lists its streaks in this order.
enum class Match3Direction { H, V, DU, DD };

inline constexpr std::array<Match3Direction, 4> MATCH3_DIRECTIONS{Match3Direction::H, Match3Direction::V,
                                                                  Match3Direction::DU, Match3Direction::DD};

constexpr std::size_t indexOf(Match3Direction direction) {
    return static_cast<std::size_t>(direction);
}

constexpr int rowStepOf(Match3Direction direction) {
    constexpr std::array<int, 4> steps{0, 1, -1, 1};
    return steps[indexOf(direction)];
}

constexpr int colStepOf(Match3Direction direction) {
    constexpr std::array<int, 4> steps{1, 0, 1, 1};
    return steps[indexOf(direction)];
}

// The direction of a step: a row step of 0 is "H", else a column step of 0 "V", else "DU" going up
// and "DD" going down. Streaks never run leftwards.
inline Match3Direction directionOfStep(int dRow, int dCol) {
    SNOUTWICK_ASSERT(dRow != 0 || dCol != 0, "a streak has a direction");
    SNOUTWICK_ASSERT(dCol >= 0, "streaks run to the right or straight down");
    if (dRow == 0) {
        return Match3Direction::H;
    }
    if (dCol == 0) {
        return Match3Direction::V;
    }
    return dRow < 0 ? Match3Direction::DU : Match3Direction::DD;
}

// The token's points in the direction's streak; above 0 also marks the token as counted there.
inline double& scoreOf(Match3Token& token, Match3Direction direction) {
    switch (direction) {
    case Match3Direction::H:
        return token.scoreH;
    case Match3Direction::V:
        return token.scoreV;
    case Match3Direction::DU:
        return token.scoreDU;
    case Match3Direction::DD:
        break;
    }
    return token.scoreDD;
}

inline double totalScoreOf(const Match3Token& token) {
    return token.scoreH + token.scoreV + token.scoreDU + token.scoreDD + token.scoreSM;
}

inline void clearScores(Match3Token& token) {
    token.scoreH = token.scoreV = token.scoreDU = token.scoreDD = token.scoreSM = 0;
}

} // namespace modules::match3
