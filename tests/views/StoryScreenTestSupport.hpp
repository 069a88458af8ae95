#pragma once

#include "ShellViewTestSupport.hpp"
#include "assets/CatalogueRegistration.hpp"
#include "core/audio/Sound.hpp"
#include "core/display/Quad.hpp"
#include "core/display/Sprite.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/SoundResource.hpp"
#include "core/storage/SaveGame.hpp"
#include "runtime/audio/SoundData.hpp"
#include "runtime/display/Rectangle.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/time/Timeouts.hpp"
#include "state/HFTreatsState.hpp"
#include "story/BundlesResource.hpp"
#include "story/StoryResource.hpp"
#include "support/TestSupport.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace views::testing {

// The story's screens on an offscreen stage: the shell's content and the pictures of the chapter menu
// and the results panel loaded, a save store of the test's own, and every sound those screens play
// registered as a long quiet recording, so that each start leaves an instance to count.
class StoryScreenTest : public ShellViewTest {
protected:
    static constexpr const char* APP = "KTFreeAND";
    static constexpr const char* VERSION = "1.0.0";

    void SetUp() override {
        ShellViewTest::SetUp();
        core::storage::SaveGame::initialize(APP, VERSION);
        registerPictures();
        for (const char* sound : SOUNDS) {
            registerSound(sound, 5000);
            // Effects outlive a test; those an earlier one left behind count for nothing here.
            for (const auto& instance : core::audio::Sound::sfxInstances(sound)) {
                instance->stop();
            }
        }
        drain();
    }

    void TearDown() override {
        for (const auto& dim : dims) {
            dim->shutdown();
        }
        core::audio::Sound::stopMusic();
        runtime::time::Timeouts::clearAll();
        state::HFTreatsState::discardInstance();
        core::storage::SaveGame::shutdown();
        ShellViewTest::TearDown();
    }

    static void registerPictures() {
        using Image = assets::CatalogueRegistration::Image;
        // clang-format off
        static const Image pictures[] = {
            {"gui/results/bg"}, {"gui/results/sun"}, {"gui/results/rain"},
            {"gui/results/home-up"}, {"gui/results/home-down"}, {"gui/results/replay-up"},
            {"gui/results/replay-down"}, {"gui/results/continue-up"}, {"gui/results/continue-down"},
            {"gui/results/rate-up"}, {"gui/results/rate-down"},
            {"gui/chaptermenu/chapter-select-title"}, {"gui/chaptermenu/chapter-box01"},
            {"gui/chaptermenu/chapter-box02"}, {"gui/chaptermenu/chapter-box-locked"},
            {"match3/icons/modes/locked"}, {"match3/icons/modes/newspaper"}, {"match3/icons/modes/dig"},
            {"match3/icons/modes/search"}, {"match3/icons/modes/hunt", "match3/icons/modes/search"},
            {"match3/icons/treat"}, {"match3/trickbar/sniff-up"},
            {"actors/mac/win"}, {"actors/mac/lose"}, {"actors/zevuv/win"}, {"actors/zevuv/lose"},
        };
        // clang-format on
        assets::CatalogueRegistration::registerImages(pictures);
    }

    // A loaded recording of that length under the name, replacing what the name had.
    static void registerSound(const std::string& name, double milliseconds) {
        auto data = std::make_shared<runtime::audio::SoundData>(std::vector<float>(
            static_cast<std::size_t>(runtime::audio::SoundData::millisecondsToFrames(milliseconds)) *
                runtime::audio::SoundData::CHANNELS,
            0.1f));
        core::resource::SoundResource::register_(
            name,
            core::resource::ResourceClass("test sound",
                                          [data] {
                                              return core::resource::ResourceObject(
                                                  core::resource::SoundResource::SoundPtr(data));
                                          }),
            std::string(core::resource::Resource::NO_OVERRIDE_URL));
    }

    static void registerStory(const std::string& name, const std::string& document) {
        story::StoryResource::register_(name, resource_test::textClass(document),
                                        std::string(core::resource::Resource::NO_OVERRIDE_URL));
    }

    static void registerRewards(const std::string& name, const std::string& document) {
        story::BundlesResource::register_(name, resource_test::textClass(document),
                                          std::string(core::resource::Resource::NO_OVERRIDE_URL));
    }

    // How often an effect has started in this test: every start is still playing, since the device
    // plays nothing until a test mixes it and the recordings are long. Time does not pass.
    static int started(std::string_view sound) {
        const auto instances = core::audio::Sound::sfxInstances(std::string(sound));
        return static_cast<int>(std::count_if(instances.begin(), instances.end(),
                                              [](const auto& each) { return each->isPlaying(); }));
    }

    // The name of the music track, empty for none.
    static std::string music() {
        const auto track = core::audio::Sound::music();
        return track ? track->soundName() : std::string();
    }

    // Time passes and the frame goes to the view, as the host's frame would: timeouts first.
    void frame(core::display::Sprite& view, double milliseconds = 1000.0 / 30) {
        clock->advance(milliseconds);
        runtime::time::Timeouts::tick();
        view.enterFrameHandler();
    }

    // Records the types of the events the view sends.
    void record(core::display::Sprite& view, std::initializer_list<std::string_view> types) {
        for (const std::string_view type : types) {
            view.addEventListener(type,
                                  [this](runtime::events::Event& event) { sent.emplace_back(event.type()); });
        }
    }

    // A dim fill over the whole stage, under what is added later, as the level view lays under its
    // panels.
    void dimStage() {
        auto dim = runtime::memory::create<core::display::Quad>();
        dim->setColor(0x1F2133);
        stage->addChild(dim);
        dim->resize(stage->stageWidth(), stage->stageHeight());
        dims.push_back(dim);
    }

    // The frame, also written as a PNG named after the test and the shot under SNOUTWICK_SCREENSHOT_DIR
    // when that is set.
    const runtime::display::BitmapData& screenshotNamed(const std::string& shot) {
        const runtime::display::BitmapData& frame = renderFrame(*stage);
        if (const char* folder = std::getenv("SNOUTWICK_SCREENSHOT_DIR")) {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            (void)renderer.writePng(std::string(folder) + "/" + test->test_suite_name() + "." + shot +
                                    ".png");
        }
        return frame;
    }

    static bool inside(const runtime::display::Rectangle& inner, const runtime::display::Rectangle& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    }
    static bool overlap(const runtime::display::Rectangle& a, const runtime::display::Rectangle& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    static constexpr const char* SOUNDS[] = {
        "gui/button/down",
        "gui/music/menu",
        "gui/level-results-score-tally",
        "gui/level-results-score-tally-end",
        "gui/level-results-unveil",
        "gui/music/level-failure-hit",
        "gui/music/level-failure-loop",
        "gui/music/level-success-loop",
        "gui/music/reward-hit",
    };

    test_support::ScratchDataDirectory data{"story-screens"};
    std::vector<core::display::QuadPtr> dims;
    std::vector<std::string> sent;
};

} // namespace views::testing
