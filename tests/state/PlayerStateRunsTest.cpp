// Two runs of the real program on one save folder keep the player's treats and chapters, and take in
// the advertising network's points once.
#include "core/storage/SaveGame.hpp"
#include "core/utils/VersionUtils.hpp"
#include "modules/adverts/TapJoy.hpp"
#include "runtime/platform/Directories.hpp"
#include "runtime/services/adnetwork/LocalAdNetworkExtension.hpp"
#include "runtime/services/adnetwork/PointsFile.hpp"
#include "runtime/settings/Settings.hpp"
#include "runtime/storage/LocalStore.hpp"
#include "runtime/storage/StoreFileName.hpp"
#include "state/HFTreatsState.hpp"
#include "state/HFUnlockables.hpp"
#include "state/PlayerStateTestSupport.hpp"
#include "story/StoryDef.hpp"
#include "story/StoryTestSupport.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using core::storage::SaveGame;
using player_test::Json;
using runtime::services::adnetwork::PointsFile;

constexpr const char* APP = "KTFreeAND";

// Runs the built program as a child process on a private folder, then reads the files it leaves.
// The folder starts with a fixture store and a points file of 25, so the first run has both saved
// progress and points to take in.
class PlayerStateRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(program)) {
            GTEST_SKIP() << "snoutwick is not built in " << SNOUTWICK_BINARY_DIR;
        }
        // The process id keeps test processes that run side by side apart; a folder left under the
        // same id is cleared first.
        folder = fs::temp_directory_path() / ("snoutwick-player-runs-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy_file(fs::path(SNOUTWICK_TEST_DIR) / "state/fixtures/player-store.json", storeFile());
        points().write({"Treats", 25});
    }
    void TearDown() override {
        // The test body opens the store and makes the treats state in this process, so both are
        // let go before their folder is removed.
        SaveGame::shutdown();
        modules::adverts::TapJoy::reset();
        state::HFTreatsState::discardInstance();
        runtime::platform::Directories::setDataDirectory({});
        fs::remove_all(folder);
    }

    fs::path storeFile() const {
        return folder / runtime::storage::StoreFileName::fromStoreName(
                            SaveGame::storeName(APP, core::utils::VersionUtils::versionNumber()));
    }
    PointsFile points() const {
        return PointsFile(folder / runtime::services::adnetwork::LocalAdNetworkExtension::FILE_NAME);
    }
    // Reads the file afresh on each call, so the result of one run can be compared with the next.
    // Text that does not parse as a store gives null.
    Json player() const {
        const auto store = runtime::storage::LocalStore::parse(player_test::readText(storeFile()));
        return store ? (*store)["savegames"]["player"] : Json();
    }

    // The game, headless for 30 frames, connected to the local stand-in of the network.
    int run() const {
        // The two variables are set for this one command only. Its output is discarded, which
        // leaves the exit code and the saved files as evidence.
        const std::string command = "SNOUTWICK_ADNETWORK_APPID=3f1b7c2e-9a4d-4e61-b8f0-6c2d5e7a9b14 "
                                    "SNOUTWICK_ADNETWORK_SECRETKEY=Vt0Ka2Qc4Uv2Qa6Gc1Yu " +
                                    program.string() + " --headless --frames 30 --fixed-step 16 --save-dir " +
                                    folder.string() + " >/dev/null 2>&1";
        // std::system gives a wait status, not an exit code. An end that was no normal exit
        // becomes -1, which cannot pass for success.
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    const fs::path program = fs::path(SNOUTWICK_BINARY_DIR) / "snoutwick";
    fs::path folder;
};

TEST_F(PlayerStateRunsTest, TreatsAndAClearedChapterLastAcrossRunsAndNetworkPointsAreCreditedOnce) {
    ASSERT_EQ(run(), 0);
    const Json first = player();
    // The 25 points from the file arrive under "tapjoy"; 35 + 4 + 25 is the total of 64 checked at
    // the end.
    EXPECT_EQ(first["HFTreatsState"], (Json{{"awarded", 35}, {"earned", 4}, {"tapjoy", 25}}));
    // A balance of 0 leaves the second run nothing to credit.
    EXPECT_EQ(points().read().balance->points, 0);
    EXPECT_EQ(first["ChapterDef"],
              Json::parse(player_test::readText(
                  fs::path(SNOUTWICK_TEST_DIR) /
                  "state/fixtures/player-store.json"))["savegames"]["player"]["ChapterDef"]);

    ASSERT_EQ(run(), 0);
    // Comparing the whole player node catches a second credit as well as a changed chapter.
    EXPECT_EQ(player(), first);

    // What the second run left is what the player state reads.
    runtime::platform::Directories::setDataDirectory(folder);
    // Opened only after both children have exited, so this process reads what they wrote.
    SaveGame::initialize(APP, core::utils::VersionUtils::versionNumber());
    story_test::registerFixtureStory("short-story", "short-story.json");
    const story::StoryDef story("short-story");
    EXPECT_EQ(story.currentChapter(), 1);
    const auto opening = story.getChapterById("opening");
    EXPECT_TRUE(opening->cleared());
    EXPECT_EQ(opening->highScore(), 1200);
    EXPECT_EQ(story.getChapterById("lost-puppy")->levelAttempt(), 2);
    EXPECT_FALSE(story.getChapterById("lost-puppy")->locked());
    EXPECT_EQ(state::HFTreatsState::instance()->total(), 64);
    EXPECT_TRUE(state::HFUnlockables::isUnlocked("tricks/sniff"));
}

} // namespace
