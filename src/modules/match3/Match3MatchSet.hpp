#pragma once

#include "modules/match3/Match3Token.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace modules::match3 {

// A streak: the tokens of one run, from its start cell in the direction of its step.
using Match3Streak = std::vector<Match3TokenPtr>;

// The streaks one scan of the board found, by direction in the order H, V, DU, DD, each direction in
// the order found. The set keeps the storage of every streak it ever held, so that a scan of every
// play frame fills it again without allocating.
class Match3MatchSet {
public:
    // The directions and the score field each writes: scoreH, scoreV, scoreDU, scoreDD.
    enum Direction : std::size_t { H = 0, V = 1, DU = 2, DD = 3 };
    static constexpr std::size_t DIRECTION_COUNT = 4;

    // Empties every direction and lets go of the tokens; the streaks' storage stays for reuse.
    void clear() {
        for (auto& direction : _directions) {
            for (std::size_t i = 0; i < direction.count; ++i) {
                direction.streaks[i].clear();
            }
            direction.count = 0;
        }
    }
    bool empty() const {
        for (const auto& direction : _directions) {
            if (direction.count > 0) {
                return false;
            }
        }
        return true;
    }

    // A new, empty streak at the end of the direction's list.
    Match3Streak& addStreak(Direction direction) {
        Streaks& list = _directions[direction];
        if (list.count == list.streaks.size()) {
            list.streaks.emplace_back();
        }
        Match3Streak& streak = list.streaks[list.count++];
        streak.clear();
        return streak;
    }
    // Drops the direction's last streak (a run that turned out too short).
    void removeLastStreak(Direction direction) {
        Streaks& list = _directions[direction];
        if (list.count > 0) {
            list.streaks[--list.count].clear();
        }
    }

    std::span<const Match3Streak> streaks(Direction direction) const {
        const Streaks& list = _directions[direction];
        return {list.streaks.data(), list.count};
    }
    std::span<Match3Streak> streaks(Direction direction) {
        Streaks& list = _directions[direction];
        return {list.streaks.data(), list.count};
    }

    // Every token of every streak, direction by direction, streak by streak; a token in two streaks
    // is visited twice.
    template <class Visit>
    void forEachToken(Visit&& visit) const {
        for (const auto& direction : _directions) {
            for (std::size_t i = 0; i < direction.count; ++i) {
                for (const Match3TokenPtr& token : direction.streaks[i]) {
                    visit(token);
                }
            }
        }
    }

private:
    struct Streaks {
        std::vector<Match3Streak> streaks;
        std::size_t count = 0;
    };
    std::array<Streaks, DIRECTION_COUNT> _directions;
};

} // namespace modules::match3
