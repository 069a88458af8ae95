/*
 * Runs the application's start-up in three ways: a root document built straight onto a stage,
 * whole headless runs through Boot, and the built program as a child process. The runs write into
 * the fixture's scratch folder, and the tests then read the JSON stores and the analytics log back
 * from there. Much of what the runs touch is static state, such as the save game, the clock and
 * the resource settings, so the fixture closes or resets it between tests.
 */
#include "Boot.hpp"

#include "BootDocument.hpp"
#include "BootLoadingView.hpp"
#include "core/analytics/FlurryAnalytics.hpp"
#include "core/audio/Sound.hpp"
#include "core/display/ImageResource.hpp"
#include "core/resource/JsonResource.hpp"
#include "core/resource/LoaderResource.hpp"
#include "core/resource/Resource.hpp"
#include "core/storage/SaveGame.hpp"
#include "core/utils/VersionUtils.hpp"
#include "modules/notifications/DvLocalNotifications.hpp"
#include "runtime/app/FrameTicker.hpp"
#include "runtime/app/LaunchOptions.hpp"
#include "runtime/app/StageInput.hpp"
#include "runtime/display/EnterFrameBroadcast.hpp"
#include "runtime/errors/UncaughtErrors.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/random/Random.hpp"
#include "runtime/storage/StoreFileName.hpp"
#include "runtime/time/Clock.hpp"
#include "support/TestSupport.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <gtest/gtest.h>

// POSIX leaves this declaration to the program; posix_spawn gets it so that the child has the same
// environment.
extern char** environ;

namespace {

using core::storage::SaveGame;
using runtime::app::LaunchOptions;
using runtime::display::Stage;
using Json = nlohmann::json;

const std::string APP(Boot::APPLICATION_ID);

std::filesystem::path storeFile(const std::filesystem::path& folder, std::string_view suffix) {
    return folder / runtime::storage::StoreFileName::fromStoreName(SaveGame::storeName(APP, suffix));
}

Json readJson(const std::filesystem::path& file) {
    // Without exceptions, text that doesn't parse becomes a discarded value, for which is_object()
    // is false, so a test can assert on that before it reads keys.
    return Json::parse(test_support::readFile(file), nullptr, false);
}

// Each test has a data folder of its own and leaves the process as it found it.
class BootTest : public ::testing::Test {
protected:
    void SetUp() override { SaveGame::shutdown(); }
    // Runs after a failed assertion as well, so the resets belong here and not at the end of a
    // test.
    void TearDown() override {
        SaveGame::shutdown();
        core::audio::Sound::unmute();
        LaunchOptions::setCurrent(LaunchOptions{});
        // The runs set clocks of their own.
        runtime::time::Clock::setCurrent(nullptr);
        runtime::random::Random::setCurrent(nullptr);
        core::resource::Resource::setAllowOverrides(false);
        core::resource::Resource::setLocalDocumentsSubdirectory(".");
        core::resource::LoaderResource::setAllowCodeImport(false);
        core::display::ImageResource::registerToBitmap = false;
    }

    // No value for the step leaves the run on the real clock; with the default of 16 ms, 20 frames
    // cover 320 ms of game time.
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

    test_support::ScratchDataDirectory scratch{"boot-test"};
    // Refers into scratch, so scratch has to be declared first: members are built in the order of
    // declaration.
    const std::filesystem::path& folder = scratch.path();
    test_support::ScopedRegistry registry;
};

TEST_F(BootTest, TheRootHasTheApplicationsConfigurationAndShowsTheLoadingScreenUntilContentHasLoaded) {
    // Time moves only when the test advances it, which makes the frame counts below exact.
    const test_support::ScopedManualClock clock;
    const auto stage = std::make_shared<Stage>(480, 320);
    const auto root = runtime::memory::create<BootDocument>(stage);

    EXPECT_EQ(stage->quality(), Stage::QUALITY_LOW);
    EXPECT_FALSE(root->isDevBuild());
    EXPECT_FALSE(core::resource::Resource::allowOverrides());
    EXPECT_FALSE(core::resource::LoaderResource::allowCodeImport());
    EXPECT_EQ(core::resource::Resource::localDocumentsSubdirectory(), "Snoutwick/assets");
    EXPECT_FALSE(core::resource::JsonResource::validateJsonOnLoad());
    EXPECT_FALSE(core::display::ImageResource::registerToSvg);
    // The cast gives null for any other type, so this checks which implementation was chosen.
    EXPECT_NE(std::dynamic_pointer_cast<core::analytics::FlurryAnalytics>(root->flurryAnalytics()), nullptr);
    EXPECT_NE(
        std::dynamic_pointer_cast<modules::notifications::DvLocalNotifications>(root->localNotifications()),
        nullptr);

    // The root, its view with the view's parts, then the end marker; all of the stage's size.
    const auto loading = std::dynamic_pointer_cast<BootLoadingView>(root->view());
    ASSERT_NE(loading, nullptr);
    ASSERT_EQ(stage->numChildren(), 6);
    EXPECT_EQ(stage->getChildAt(0), root);
    EXPECT_EQ(stage->getChildAt(1), loading);
    EXPECT_EQ(stage->getChildAt(4), loading->image());
    EXPECT_EQ(stage->getChildAt(5), root->endMarker());
    EXPECT_EQ(root->staticWidth(), 480);
    EXPECT_EQ(loading->staticBounds(), (runtime::display::Rectangle{0, 0, 480, 320}));
    EXPECT_EQ(stage->frameRate(), 30);
    const auto images = core::display::ImageResource::getRegisteredImages();
    EXPECT_NE(std::find(images.begin(), images.end(), BootLoadingView::DEFAULT_IMAGE), images.end());

    // Keys go to the view, which keeps the device keys from their default action.
    EXPECT_FALSE(runtime::app::StageInput(*stage).keyDown(runtime::events::Keyboard::BACK));

    // Nothing else is loading: the screen goes on the first frame after a quarter of a second.
    for (int frame = 0; frame < 15; ++frame) {
        // Fifteen frames reach 240 ms, still short of 250; the sixteenth, after the loop, makes it
        // 256.
        clock->advance(16);
        runtime::display::EnterFrameBroadcast::dispatch();
    }
    EXPECT_EQ(root->view(), loading);
    clock->advance(16);
    runtime::display::EnterFrameBroadcast::dispatch();
    EXPECT_EQ(root->view(), nullptr);
    EXPECT_EQ(stage->frameRate(), Stage::DEFAULT_FRAME_RATE);
    // The view goes with its parts, four of the six children, and the root and end marker stay.
    ASSERT_EQ(stage->numChildren(), 2);
    EXPECT_EQ(stage->getChildAt(1), root->endMarker());

    root->shutdown();
    EXPECT_EQ(stage->numChildren(), 0);
}

TEST_F(BootTest, TheDevOptionMakesADevelopmentBuild) {
    LaunchOptions options;
    options.dev = true;
    // The flags are checked as soon as the document exists, so the option has to be set before it
    // is created; TearDown puts the defaults back.
    LaunchOptions::setCurrent(options);
    const auto stage = std::make_shared<Stage>(320, 200);
    const auto root = runtime::memory::create<BootDocument>(stage);
    EXPECT_TRUE(root->isDevBuild());
    EXPECT_TRUE(core::resource::Resource::allowOverrides());
    EXPECT_TRUE(core::resource::LoaderResource::allowCodeImport());
    root->shutdown();
}

TEST_F(BootTest, TwoRunsOnOneSaveFolderShareTheirStore) {
    // The first run on the real clock, the second on a fixed step whose clock starts at another date
    // (and with a fixed seed): the user id that the first run stored must come back.
    ASSERT_EQ(Boot(headless(3, std::nullopt)).run(), 0);
    // run() has to close the store itself before it returns; the test only reads the file.
    EXPECT_FALSE(SaveGame::isOpen());
    const Json first = readJson(storeFile(folder, core::utils::VersionUtils::versionNumber()));
    ASSERT_TRUE(first.is_object()) << first;
    const Json userId = first["savegames"]["player"]["FlurryAnalytics"]["userId"];
    ASSERT_TRUE(userId.is_string()) << first;

    LaunchOptions seeded = headless(20);
    seeded.seed = 7;
    ASSERT_EQ(Boot(seeded).run(), 0);
    EXPECT_TRUE(runtime::random::Random::isSeedFixed());
    const Json second = readJson(storeFile(folder, core::utils::VersionUtils::versionNumber()));
    EXPECT_EQ(second["savegames"]["player"]["FlurryAnalytics"]["userId"], userId);
    // An id equal to the manual clock's start time would mean that the stored one came from a
    // fixed-step clock, not from the first run's real one.
    EXPECT_NE(userId, std::to_string(runtime::time::ManualClock().millisecondsSinceEpoch()));

    const Json versions = readJson(storeFile(folder, SaveGame::VERSIONS_STORE_SUFFIX));
    EXPECT_EQ(versions["savedVersions"], Json::array({core::utils::VersionUtils::versionNumber()}));
    EXPECT_EQ(versions["installVersion"], core::utils::VersionUtils::versionNumber());
}

TEST_F(BootTest, AnExceptionInAFrameIsReportedToAnalyticsAndWritesWaitingForTheNextFlushAreKept) {
    runtime::errors::UncaughtErrors::forgetReported();
    std::vector<std::string> logged;
    runtime::errors::UncaughtErrors::setLog([&logged](std::string_view line) { logged.emplace_back(line); });
    int frame = 0;
    // Fails on the second of five frames. The callback stays registered, so a count of 5 at the
    // end shows that the loop went on after the exception.
    const auto failing = runtime::app::FrameTicker::addFrameCallback([&frame] {
        if (++frame == 2) {
            SaveGame::setData("BootTest", "pending", 7); // left for the flush at quit
            throw std::runtime_error("the frame failed");
        }
    });
    const int status = Boot(headless(5)).run();
    // The callback and the log hold references to locals of this test, so both are removed before
    // those go out of scope.
    runtime::app::FrameTicker::removeFrameCallback(failing);
    runtime::errors::UncaughtErrors::setLog(nullptr);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(frame, 5);
    EXPECT_EQ(logged,
              (std::vector<std::string>{"snoutwick: uncaught error in a frame callback: the frame failed"}));
    const Json store = readJson(storeFile(folder, core::utils::VersionUtils::versionNumber()));
    // The value was set just before the throw, so it reaches the file only if the exception didn't
    // cost the final flush.
    EXPECT_EQ(store["savegames"]["player"]["BootTest"]["pending"], 7) << store;
    std::ifstream analytics(folder / "analytics.jsonl");
    std::vector<Json> errors;
    for (std::string line; std::getline(analytics, line);) {
        // A line that isn't JSON gives a discarded value, on which value() throws, so a damaged
        // log fails the test.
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
TEST_F(BootTest, TheProgramWritesItsStoreIntoTheSaveFolder) {
    const std::filesystem::path program = test_support::builtProgram("snoutwick");
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    const std::string saveDir = folder.string();
    // Not const, because argv takes non-const char pointers into these strings; the vector mustn't
    // change size once argv is filled.
    std::vector<std::string> arguments = {program.string(), "--headless", "--frames",   "30",
                                          "--fixed-step",   "16",         "--save-dir", saveDir};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const auto runOnce = [&] {
        pid_t pid = 0;
        // posix_spawn returns an error number, not -1, on failure, so anything but 0 means there
        // is no child to wait for.
        if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            return -1;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal has no exit status and counts as -1, so a crash fails the
        // test.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    ASSERT_EQ(runOnce(), 0);
    const Json first = readJson(storeFile(folder, core::utils::VersionUtils::versionNumber()));
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["version"], core::utils::VersionUtils::versionNumber());
    EXPECT_TRUE(first["savegames"]["player"]["FlurryAnalytics"]["userId"].is_string()) << first;

    ASSERT_EQ(runOnce(), 0);
    const Json versions = readJson(storeFile(folder, SaveGame::VERSIONS_STORE_SUFFIX));
    // The second run finds its version listed already and mustn't add it again.
    EXPECT_EQ(versions["savedVersions"].size(), 1u) << versions;
}

} // namespace
