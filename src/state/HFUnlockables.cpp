/*
 * Answers whether an id is unlocked from a single stored number, the time of its unlock. Each
 * question reads the save store afresh, with no copy held here, so a change by unlock(), lock() or
 * resetSaveData() shows at the next question.
 */
#include "state/HFUnlockables.hpp"

#include "core/storage/SaveGame.hpp"
#include "core/utils/JsonRead.hpp"
#include "runtime/time/Clock.hpp"

namespace state {

namespace {

using core::storage::SaveGame;
using core::utils::JsonRead;

// The default for an id without a key. Only the sign decides: any negative number reads as locked,
// and 0 or more as unlocked.
constexpr std::int64_t NEVER_UNLOCKED = -1;

std::int64_t unlockTime(const std::string& id) {
    return JsonRead::asInt64(SaveGame::getData(HFUnlockables::SAVE_PATH, id, NEVER_UNLOCKED), NEVER_UNLOCKED);
}

} // namespace

bool HFUnlockables::isLocked(const std::string& id) {
    return unlockTime(id) < 0;
}

bool HFUnlockables::isUnlocked(const std::string& id) {
    return unlockTime(id) >= 0;
}

void HFUnlockables::unlock(const std::string& id) {
    SaveGame::setData(SAVE_PATH, id, runtime::time::Clock::current().millisecondsSinceEpoch(), true);
}

void HFUnlockables::lock(const std::string& id) {
    SaveGame::unsetData(SAVE_PATH, id, true);
}

void HFUnlockables::resetSaveData() {
    SaveGame::unsetData("", savePath(), true);
}

} // namespace state
