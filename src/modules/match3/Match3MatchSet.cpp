/*
 * Stores streaks in slots that are reused from scan to scan, where each direction's count, not the
 * size of its vector, says how many slots are in use.
 */
#include "modules/match3/Match3MatchSet.hpp"

#include "runtime/errors/Assert.hpp"

namespace modules::match3 {

std::span<const Match3Streak> Match3MatchSet::streaks(Match3Direction direction) const {
    const StreakList& list = _lists[indexOf(direction)];
    // The span stops at count, so the spare slots stay hidden. Adding a streak may move the
    // storage and leave the span dangling.
    return {list.streaks.data(), list.count};
}

bool Match3MatchSet::empty() const {
    return size() == 0;
}

std::size_t Match3MatchSet::size() const {
    std::size_t total = 0;
    for (const StreakList& list : _lists) {
        total += list.count;
    }
    return total;
}

Match3Streak& Match3MatchSet::addStreak(Match3Direction direction) {
    StreakList& list = _lists[indexOf(direction)];
    // Grows only when every slot is taken. After a clear of 5 streaks, the next 5 reuse their
    // slots and token capacity.
    if (list.count == list.streaks.size()) {
        list.streaks.emplace_back();
    }
    Match3Streak& streak = list.streaks[list.count++];
    streak.clear();
    return streak;
}

void Match3MatchSet::dropLastStreak(Match3Direction direction) {
    StreakList& list = _lists[indexOf(direction)];
    // The count is unsigned, so taking one from zero would wrap round to a huge value.
    if (SNOUTWICK_ASSERT(list.count > 0, "only a streak that was added is taken back")) {
        list.streaks[--list.count].clear();
    }
}

void Match3MatchSet::clear() {
    for (StreakList& list : _lists) {
        for (std::size_t index = 0; index < list.count; ++index) {
            list.streaks[index].clear();
        }
        list.count = 0;
    }
}

} // namespace modules::match3
