// Every scene of the story played to its end as the player sees it, through scene_preview: tapping
// whenever a line waits, with nothing logged on the way.
#include "assets/HFCutsceneAssets.hpp"
#include "support/ProgramRun.hpp"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(StoryScenesPlayTest, EveryStorySceneEndsWithoutAWarning) {
    const auto scenes = assets::HFCutsceneAssets::cutscenes();
    ASSERT_EQ(scenes.size(), 85u);
    const std::string preview = test_support::builtProgram("tools/scene-preview/scene_preview").string();
    const test_support::ScratchDirectory scratch("story-scenes");
    scratch.create();

    std::atomic<std::size_t> next = 0;
    std::mutex failuresLock;
    std::vector<std::string> failures;
    const auto playScenes = [&] {
        for (std::size_t index = next++; index < scenes.size(); index = next++) {
            const std::string name(scenes[index].name);
            const test_support::ProgramRun run = test_support::runProgram(
                {preview, "--scene", name, "--at", "end", "--out", (scratch / std::to_string(index)).string(),
                 "--size", "480x800", "--seed", "7"});
            if (run.status != 0 || !run.output.empty() || !run.errors.empty()) {
                const std::lock_guard guard(failuresLock);
                failures.push_back(name + " (status " + std::to_string(run.status) + "): " + run.errors +
                                   run.output);
            }
        }
    };
    // The scenes are independent programs: play a few at once.
    std::vector<std::thread> players;
    const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 6u);
    for (unsigned player = 0; player < count; ++player) {
        players.emplace_back(playScenes);
    }
    for (std::thread& player : players) {
        player.join();
    }
    std::sort(failures.begin(), failures.end());
    for (const std::string& failure : failures) {
        ADD_FAILURE() << failure;
    }
}

} // namespace
