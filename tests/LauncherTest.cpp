// Runs of the program: launch options, the save store across runs, an error in a frame.
#include "Launcher.hpp"

#include "Main.hpp"
#include "core/audio/Sound.hpp"
#include "core/display/ImageResource.hpp"
#include "core/resource/JsonResource.hpp"
#include "core/resource/LoaderResource.hpp"
#include "core/resource/Resource.hpp"
#include "core/storage/SaveGame.hpp"
#include "core/utils/VersionUtils.hpp"
#include "runtime/app/FrameTicker.hpp"
#include "runtime/app/LaunchOptions.hpp"
#include "runtime/errors/UncaughtErrors.hpp"
#include "runtime/random/Random.hpp"
#include "runtime/storage/StoreFileName.hpp"
#include "runtime/time/Clock.hpp"
#include "support/ProgramRun.hpp"
#include "support/TestSupport.hpp"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using core::storage::SaveGame;
using runtime::app::LaunchOptions;
using Json = nlohmann::json;

const std::string APP(Main::APPLICATION_ID);

// The name goes through the same two steps as in the game, store name first and file name second,
// so the tests follow any change of the naming. The suffix is a version number or the one of the
// versions store.
std::filesystem::path storeFile(const std::filesystem::path& folder, std::string_view suffix) {
    return folder / runtime::storage::StoreFileName::fromStoreName(SaveGame::storeName(APP, suffix));
}

// Malformed text gives a discarded value instead of an exception, so that a test can assert
// is_object() before it indexes into the result.
Json readJson(const std::filesystem::path& file) {
    return Json::parse(test_support::readFile(file), nullptr, false);
}

// Each test has a data folder of its own and leaves the process as it found it.
class LauncherTest : public ::testing::Test {
protected:
    // The store is shared by the whole process, so one that an earlier test left open is closed
    // before this test's run opens its own.
    void SetUp() override { SaveGame::shutdown(); }
    void TearDown() override {
        SaveGame::shutdown();
        core::audio::Sound::unmute();
        LaunchOptions::setCurrent(LaunchOptions{});
        // The runs set clocks of their own.
        runtime::time::Clock::setCurrent(nullptr);
        // A seeded run leaves its fixed seed in place after run() has returned; without this the
        // tests that follow would draw from it.
        runtime::random::Random::setCurrent(nullptr);
        core::resource::Resource::setAllowOverrides(false);
        core::resource::Resource::setLocalDocumentsSubdirectory(".");
        core::resource::LoaderResource::setAllowCodeImport(false);
        core::display::ImageResource::registerToBitmap = false;
    }

    // Options for a short run that ends by itself after the given number of frames. Without a
    // fixed step (std::nullopt) the run uses the real clock. All runs of a test share its scratch
    // folder, which is how a later run finds the store of an earlier one.
    LaunchOptions headless(int frames, std::optional<double> fixedStepMs = 16) const {
        LaunchOptions options;
        options.headless = true;
        options.width = 480;
        options.height = 320;
        options.frames = frames;
        options.fixedStepMs = fixedStepMs;
        options.saveDir = folder.string();
        return options;
    }

    test_support::ScratchDataDirectory scratch{"launcher-test"};
    // Refers to the path held by the scratch member, so it has to stay declared after it: members
    // are initialised in the order of their declaration.
    const std::filesystem::path& folder = scratch.path();
    test_support::ScopedRegistry registry;
};

TEST_F(LauncherTest, TwoRunsOnOneSaveFolderShareTheirStore) {
    // The first run on the real clock, the second on a fixed step whose clock starts at another date
    // (and with a fixed seed): the user id that the first run stored must come back.
    ASSERT_EQ(Launcher(headless(3, std::nullopt)).run(), 0);
    // The run closes its store before it returns, so the file read next is complete.
    EXPECT_FALSE(SaveGame::isOpen());
    const Json first = readJson(storeFile(folder, core::utils::VersionUtils::versionNumber()));
    ASSERT_TRUE(first.is_object()) << first;
    const Json userId = first["savegames"]["player"]["FlurryAnalytics"]["userId"];
    ASSERT_TRUE(userId.is_string()) << first;

    LaunchOptions seeded = headless(20);
    seeded.seed = 7;
    ASSERT_EQ(Launcher(seeded).run(), 0);
    EXPECT_TRUE(runtime::random::Random::isSeedFixed());
    const Json second = readJson(storeFile(folder, core::utils::VersionUtils::versionNumber()));
    EXPECT_EQ(second["savegames"]["player"]["FlurryAnalytics"]["userId"], userId);
    // The id must not be the starting date of a fresh manual clock written as text. Together with
    // the equality above this shows that the second run read the id back rather than making one.
    EXPECT_NE(userId, std::to_string(runtime::time::ManualClock().millisecondsSinceEpoch()));

    const Json versions = readJson(storeFile(folder, SaveGame::VERSIONS_STORE_SUFFIX));
    // Both runs have the same version, so it is listed once and not once per run.
    EXPECT_EQ(versions["savedVersions"], Json::array({core::utils::VersionUtils::versionNumber()}));
    EXPECT_EQ(versions["installVersion"], core::utils::VersionUtils::versionNumber());
}

TEST_F(LauncherTest, AnExceptionInAFrameIsReportedToAnalyticsAndWritesWaitingForTheNextFlushAreKept) {
    // Reports of earlier tests are forgotten, so that the exact log and the single analytics
    // record expected below depend on this run alone.
    runtime::errors::UncaughtErrors::forgetReported();
    std::vector<std::string> logged;
    runtime::errors::UncaughtErrors::setLog([&logged](std::string_view line) { logged.emplace_back(line); });
    int frame = 0;
    // Counts every frame and throws in the second one only; frames 3 to 5 show that the callback
    // is still called after its error.
    const auto failing = runtime::app::FrameTicker::addFrameCallback([&frame] {
        if (++frame == 2) {
            SaveGame::setData("LauncherTest", "pending", 7); // left for the flush at quit
            throw std::runtime_error("the frame failed");
        }
    });
    const int status = Launcher(headless(5)).run();
    // The callback and the log both hold references to locals of this test, so both are taken out
    // before those go.
    runtime::app::FrameTicker::removeFrameCallback(failing);
    runtime::errors::UncaughtErrors::setLog(nullptr);

    // The error costs neither the run nor its exit status: all five frames were played.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(frame, 5);
    EXPECT_EQ(logged,
              (std::vector<std::string>{"snoutwick: uncaught error in a frame callback: the frame failed"}));
    const Json store = readJson(storeFile(folder, core::utils::VersionUtils::versionNumber()));
    // The value was set just before the throw, in the same frame, so finding it in the file shows
    // that the flush at quit still took place.
    EXPECT_EQ(store["savegames"]["player"]["LauncherTest"]["pending"], 7) << store;
    std::ifstream analytics(folder / "analytics.jsonl");
    std::vector<Json> errors;
    // The analytics file holds one JSON record per line. Other calls are logged there too, so the
    // errors are picked out before they are counted.
    for (std::string line; std::getline(analytics, line);) {
        const Json record = Json::parse(line, nullptr, false);
        if (record.value("call", "") == "logError") {
            errors.push_back(record);
        }
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].value("errorId", ""), "uncaughtError");
    EXPECT_EQ(errors[0].value("message", ""), "a frame callback: the frame failed");
}

// The real program.
TEST_F(LauncherTest, TheProgramWritesItsStoreIntoTheSaveFolder) {
    const std::filesystem::path program = test_support::builtProgram("snoutwick");
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    const std::vector<std::string> arguments = {
        program.string(), "--headless", "--frames",   "30",
        "--fixed-step",   "16",         "--save-dir", folder.string()};
    // Both runs get the same arguments and so the same save folder; each is a process of its own,
    // so only the files can carry anything from one to the other.
    const auto runOnce = [&] { return test_support::runProgram(arguments).status; };

    ASSERT_EQ(runOnce(), 0);
    const Json first = readJson(storeFile(folder, core::utils::VersionUtils::versionNumber()));
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["version"], core::utils::VersionUtils::versionNumber());
    EXPECT_TRUE(first["savegames"]["player"]["FlurryAnalytics"]["userId"].is_string()) << first;

    ASSERT_EQ(runOnce(), 0);
    const Json versions = readJson(storeFile(folder, SaveGame::VERSIONS_STORE_SUFFIX));
    // The second run found its version already listed and added no second entry.
    EXPECT_EQ(versions["savedVersions"].size(), 1u) << versions;
}

} // namespace
