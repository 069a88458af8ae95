#pragma once

#include "modules/match3/Match3Direction.hpp"
#include "modules/match3/Match3Token.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace modules::match3 {

// A streak: its tokens in line order, from its start cell in the direction of its step.
using Match3Streak = std::vector<Match3TokenPtr>;

// The streaks one scan of the board found, listed by direction in the order H, V, DU, DD and within a
// direction in the order found. The set keeps its storage when it is cleared, so that the scans of a
// game allocate nothing once the largest set has been seen.
class Match3MatchSet {
public:
    std::span<const Match3Streak> streaks(Match3Direction direction) const;
    bool empty() const;
    std::size_t size() const;

    // A new empty streak at the end of the direction's list; fill it before adding another.
    Match3Streak& addStreak(Match3Direction direction);
    // Takes back the streak added last in the direction (a walk that came out too short).
    void dropLastStreak(Match3Direction direction);
    // No streak, and no token held.
    void clear();

    // Every token of every streak, direction by direction, streak by streak; a token in two streaks
    // is visited twice.
    template <class Visit>
    void forEachToken(Visit&& visit) const {
        for (const Match3Direction direction : MATCH3_DIRECTIONS) {
            for (const Match3Streak& streak : streaks(direction)) {
                for (const Match3TokenPtr& token : streak) {
                    visit(*token);
                }
            }
        }
    }

private:
    struct StreakList {
        std::vector<Match3Streak> streaks;
        std::size_t count = 0;
    };

    std::array<StreakList, MATCH3_DIRECTIONS.size()> _lists;
};

} // namespace modules::match3
