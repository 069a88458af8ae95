#pragma once

#include <optional>
#include <string>

namespace games {

// The goal last computed for each level, kept for the life of the process so that a quick retry
// faces the same goal; nothing of it is saved.
class HFMatch3GoalCache {
public:
    struct Entry {
        std::string difficulty;
        int amount = -1;
        double meterAmount = -1;
        double rateRaw = -1;
        // The millisecond clock since start when it was computed.
        double computedAtMs = 0;
    };

    HFMatch3GoalCache() = delete;

    // The level's goal when it was computed less than lifespanMinutes ago.
    static std::optional<Entry> read(const std::string& levelId, double lifespanMinutes);
    // Replaces the level's entry.
    static void write(const std::string& levelId, Entry entry);
    static void clear(const std::string& levelId);
};

} // namespace games
