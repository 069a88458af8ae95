// The real program driven by a script, as a player would use it: the loading screen, the main menu,
// the credits and back, a link of the bottom bar, and quitting from the menu with the store intact.
#include "Main.hpp"
#include "core/storage/SaveGame.hpp"
#include "core/utils/VersionUtils.hpp"
#include "runtime/storage/StoreFileName.hpp"
#include "support/ProgramRun.hpp"
#include "support/Screenshots.hpp"
#include "support/TestSupport.hpp"
#include "views/WebPages.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using test_support::changedShare;
using test_support::readPng;

class EndToEndTest : public ::testing::Test {
protected:
    // A browser that writes down the address it is given.
    fs::path fakeBrowser() const {
        const fs::path bin = scratch.path() / "bin";
        fs::create_directories(bin);
        const fs::path program = bin / "xdg-open";
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \""
                               << (scratch.path() / "opened").string() << "\"\n";
        fs::permissions(program, fs::perms::owner_all);
        return bin;
    }

    fs::path shot(const std::string& name) const { return scratch.path() / (name + ".png"); }

    test_support::ScratchDirectory scratch{"end-to-end"};
};

// 1280 x 720 frames at 16 ms: the menu shows once the loading screen's quarter second has passed. The
// about-us button is the top-left corner; the bottom bar's first link sits near its left end.
TEST_F(EndToEndTest, MenuCreditsBackALinkAndQuit) {
    scratch.create();
    const fs::path save = scratch.path() / "save";
    const fs::path script = scratch.path() / "journey.script";
    std::ofstream(script) << "2 screenshot " << shot("loading").string() << "\n"
                          << "40 screenshot " << shot("menu").string() << "\n"
                          << "41 pointer down 20 20\n"
                          << "42 pointer up 20 20\n"
                          << "80 screenshot " << shot("credits").string() << "\n"
                          << "81 key down ESCAPE\n"
                          << "82 key up ESCAPE\n"
                          << "100 screenshot " << shot("back").string() << "\n"
                          << "110 pointer down 362 686\n"
                          << "111 pointer up 362 686\n"
                          << "120 key down BACK\n"
                          << "400 screenshot " << shot("too-late").string() << "\n";

    const std::string path = "PATH=" + fakeBrowser().string() + ":" + std::getenv("PATH");
    const test_support::ProgramRun run = test_support::runProgram(
        {test_support::builtProgram("snoutwick").string(), "--headless", "--fixed-step", "16", "--frames",
         "1000", "--save-dir", save.string(), "--script", script.string()},
        {path});

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    // The back key on the menu ended the run long before its frame limit.
    EXPECT_FALSE(fs::exists(shot("too-late")));

    const auto loading = readPng(shot("loading"));
    const auto menu = readPng(shot("menu"));
    const auto credits = readPng(shot("credits"));
    const auto back = readPng(shot("back"));
    ASSERT_TRUE(loading && menu && credits && back);
    EXPECT_EQ(menu->width(), 1280);
    EXPECT_GT(changedShare(*loading, *menu), 0.5);
    EXPECT_GT(changedShare(*menu, *credits), 0.1);
    // Only the drifting clouds may differ between the first menu and the one after the credits.
    EXPECT_LT(changedShare(*menu, *back), 0.05);

    // The bottom bar's first link went to the browser through the runtime.
    EXPECT_EQ(test_support::readFile(scratch.path() / "opened"), views::WebPages::facebookAddress() + "\n");

    // The store was flushed and closed as the game quit: the next start reads it back.
    const std::string version = core::utils::VersionUtils::versionNumber();
    const auto storeOf = [&](std::string_view suffix) {
        return save / runtime::storage::StoreFileName::fromStoreName(
                          core::storage::SaveGame::storeName(std::string(Main::APPLICATION_ID), suffix));
    };
    const Json store = Json::parse(test_support::readFile(storeOf(version)), nullptr, false);
    ASSERT_TRUE(store.is_object());
    EXPECT_EQ(store["version"], version);
    EXPECT_TRUE(store["savegames"]["player"]["FlurryAnalytics"]["userId"].is_string()) << store;
    const Json versions = Json::parse(
        test_support::readFile(storeOf(core::storage::SaveGame::VERSIONS_STORE_SUFFIX)), nullptr, false);
    EXPECT_EQ(versions["savedVersions"], Json::array({version}));
}

} // namespace
