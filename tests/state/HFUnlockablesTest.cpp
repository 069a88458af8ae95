/*
 * Checks which ids count as unlocked, using a real save store in a temporary folder. The tests
 * write through the static calls or straight into SaveGame, then read the answer back through
 * isLocked and isUnlocked or from the file on disk. The fixture adds nothing to its base, whose
 * manual clock makes the stored times predictable.
 */
#include "state/HFUnlockables.hpp"

#include "state/PlayerStateTestSupport.hpp"

#include <string>

#include <gtest/gtest.h>

namespace {

using core::storage::SaveGame;
using player_test::Json;
using state::HFUnlockables;

class HFUnlockablesTest : public player_test::PlayerStateTest {};

TEST_F(HFUnlockablesTest, AnUnlockIsTheWholeIdKeyedToItsTimeAndLastsUntilLocked) {
    const std::string fetch(HFUnlockables::TRICKS_FETCH);
    EXPECT_TRUE(HFUnlockables::isLocked(fetch));
    EXPECT_FALSE(HFUnlockables::isUnlocked(fetch));

    HFUnlockables::unlock(fetch);
    EXPECT_TRUE(HFUnlockables::isUnlocked(fetch));
    EXPECT_FALSE(HFUnlockables::isLocked(fetch));
    EXPECT_TRUE(HFUnlockables::isLocked(std::string(HFUnlockables::TRICKS_SNIFF)));
    // Flushed at once, under one key that holds the "/".
    EXPECT_EQ(playerOnDisk("HFUnlockables"), (Json{{"tricks/fetch", clock->millisecondsSinceEpoch()}}));

    // The clock has to move before the second unlock, or the check below could not tell a
    // rewritten time from the first one.
    clock->advance(5'000);
    HFUnlockables::unlock(fetch);
    EXPECT_EQ(playerOnDisk("HFUnlockables")["tricks/fetch"], clock->millisecondsSinceEpoch());

    restart();
    EXPECT_TRUE(HFUnlockables::isUnlocked(fetch));
    HFUnlockables::lock(fetch);
    EXPECT_TRUE(HFUnlockables::isLocked(fetch));
    // Locking takes out the key but leaves an empty node, while resetSaveData() in the next test
    // leaves no node at all.
    EXPECT_EQ(playerOnDisk("HFUnlockables"), Json::object());
}

TEST_F(HFUnlockablesTest, AResetLocksEverything) {
    HFUnlockables::unlock(std::string(HFUnlockables::TRICKS_SNIFF));
    HFUnlockables::unlock(std::string(HFUnlockables::TRICKS_PLAYDEAD));
    HFUnlockables::resetSaveData();
    EXPECT_TRUE(HFUnlockables::isLocked(std::string(HFUnlockables::TRICKS_SNIFF)));
    EXPECT_TRUE(HFUnlockables::isLocked(std::string(HFUnlockables::TRICKS_PLAYDEAD)));
    EXPECT_TRUE(playerOnDisk("HFUnlockables").is_null());
}

TEST_F(HFUnlockablesTest, AStoredValueThatIsNoTimeCountsAsLocked) {
    SaveGame::setData(HFUnlockables::SAVE_PATH, "tricks/sit", "yes");
    SaveGame::setData(HFUnlockables::SAVE_PATH, "tricks/down", -3);
    // Zero is the boundary: it still counts as a time, while -3 and the text "yes" do not.
    SaveGame::setData(HFUnlockables::SAVE_PATH, "tricks/sniff", 0);
    EXPECT_TRUE(HFUnlockables::isLocked("tricks/sit"));
    EXPECT_TRUE(HFUnlockables::isLocked("tricks/down"));
    EXPECT_TRUE(HFUnlockables::isUnlocked("tricks/sniff"));
}

} // namespace
