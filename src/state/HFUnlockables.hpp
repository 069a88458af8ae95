#pragma once

#include <string>
#include <string_view>

namespace state {

// Which features the player has unlocked (the tricks of the trick bar), kept in the save store as the
// wall-clock time of each unlock under the path "HFUnlockables", one key per unlock id (the whole id
// is the key: its "/" makes no nested node). An id without a key is locked. Static members only.
class HFUnlockables {
public:
    HFUnlockables() = delete;

    static constexpr std::string_view SAVE_PATH = "HFUnlockables";

    // Trick ids are "tricks/" followed by the trick's move name.
    static constexpr std::string_view TRICKS_PATH = "tricks/";
    static constexpr std::string_view TRICKS_SNIFF = "tricks/sniff";
    static constexpr std::string_view TRICKS_FETCH = "tricks/fetch";
    static constexpr std::string_view TRICKS_PLAYDEAD = "tricks/playdead";
    // Unlockable, but no button offers them.
    static constexpr std::string_view TRICKS_SIT = "tricks/sit";
    static constexpr std::string_view TRICKS_DOWN = "tricks/down";

    static std::string savePath() { return std::string(SAVE_PATH); }

    static bool isLocked(const std::string& id);
    static bool isUnlocked(const std::string& id);
    // Stores the current wall-clock time under the id (again for an id already unlocked) and flushes.
    static void unlock(const std::string& id);
    // Deletes the id's key and flushes.
    static void lock(const std::string& id);
    // Removes every unlock and flushes.
    static void resetSaveData();
};

} // namespace state
