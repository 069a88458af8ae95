/*
 * Keeps one process-wide map from level id to its last computed goal; write replaces an entry, and
 * age is judged on reading against the caller's lifespan, so a stale entry stays until it is
 * replaced or cleared.
 */
#include "games/HFMatch3GoalCache.hpp"

#include "runtime/time/Clock.hpp"

#include <map>

namespace games {

namespace {

std::map<std::string, HFMatch3GoalCache::Entry, std::less<>>& entries() {
    static std::map<std::string, HFMatch3GoalCache::Entry, std::less<>> cache;
    return cache;
}

} // namespace

std::optional<HFMatch3GoalCache::Entry> HFMatch3GoalCache::read(const std::string& levelId,
                                                                double lifespanMinutes) {
    const auto found = entries().find(levelId);
    if (found == entries().end()) {
        return std::nullopt;
    }
    const double age = runtime::time::Clock::current().millisecondsSinceStart() - found->second.computedAtMs;
    // The test is strict: with 12 minutes, an entry 720,000 ms old is already stale.
    return age < lifespanMinutes * 60'000 ? std::optional(found->second) : std::nullopt;
}

void HFMatch3GoalCache::write(const std::string& levelId, Entry entry) {
    entries()[levelId] = std::move(entry);
}

void HFMatch3GoalCache::clear(const std::string& levelId) {
    entries().erase(levelId);
}

} // namespace games
