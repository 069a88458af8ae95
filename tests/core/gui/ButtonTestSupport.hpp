#pragma once

#include "core/audio/Sound.hpp"
#include "core/display/Image.hpp"
#include "core/display/ImageTestSupport.hpp"
#include "core/resource/SoundResource.hpp"
#include "runtime/app/StageInput.hpp"
#include "runtime/audio/AudioDevice.hpp"
#include "runtime/audio/NullAudioDevice.hpp"
#include "runtime/audio/SoundData.hpp"
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/memory/Object.hpp"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::gui::testing {

using core::display::testing::BLUE;
using core::display::testing::GREEN;
using core::display::testing::RED;

// Widgets on an offscreen stage over a grey backdrop, with registered pictures, a silent sound device
// whose sounds play until the test ends (so each play leaves an instance behind to count), and
// pointer input as the window would send it.
class WidgetTest : public core::display::testing::ImageTest {
protected:
    static constexpr std::uint32_t BACKDROP = 0xFF808080;

    void SetUp() override {
        ImageTest::SetUp();
        device = std::make_shared<runtime::audio::NullAudioDevice>(
            runtime::audio::NullAudioDevice::Pacing::Manual);
        runtime::audio::AudioDevice::setCurrent(device);
        audio::Sound::unmute();
        auto backdrop =
            std::make_shared<runtime::display::Bitmap>(std::make_shared<runtime::display::BitmapData>(
                stage->stageWidth(), stage->stageHeight(), BACKDROP));
        stage->addChild(backdrop);
    }

    void TearDown() override {
        audio::Sound::unmute();
        runtime::audio::AudioDevice::setCurrent(nullptr);
        ImageTest::TearDown();
    }

    // A loaded sound under a fresh name, long enough to be still playing when the test ends.
    std::string registerSound(const std::string& stem) {
        const std::string name = uniqueName("test/" + stem);
        auto data = std::make_shared<runtime::audio::SoundData>(std::vector<float>(
            static_cast<std::size_t>(runtime::audio::SoundData::millisecondsToFrames(5000)) *
                runtime::audio::SoundData::CHANNELS,
            0.1f));
        resource::SoundResource::register_(
            name,
            resource::ResourceClass(
                "test sound",
                [data] { return resource::ResourceObject(resource::SoundResource::SoundPtr(data)); }),
            std::string(resource::Resource::NO_OVERRIDE_URL));
        return name;
    }

    // How often an effect has started so far. Time moves on between counts, so that a repeat is not
    // taken for the same effect still starting.
    int plays(const std::string& sound) {
        clock->advance(audio::Sound::SOUND_SIMULATANEITY_EPSILON_MS + 50);
        return static_cast<int>(audio::Sound::sfxInstances(sound).size());
    }

    // A fit image view of a registered picture.
    display::SpritePtr picture(const std::string& name) {
        return runtime::memory::create<display::Image>(name, display::Image::SCALE_MODE_FIT, true);
    }

    // The frame, also written as a PNG under SNOUTWICK_SCREENSHOT_DIR when that is set.
    const runtime::display::BitmapData& screenshot() {
        const runtime::display::BitmapData& frame = renderFrame(*stage);
        if (const char* folder = std::getenv("SNOUTWICK_SCREENSHOT_DIR")) {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            (void)renderer.writePng(std::string(folder) + "/" + test->test_suite_name() + "." + test->name() +
                                    ".png");
        }
        return frame;
    }

    std::shared_ptr<runtime::audio::NullAudioDevice> device;
    std::shared_ptr<runtime::display::Stage> stage = std::make_shared<runtime::display::Stage>(320, 240);
    runtime::app::StageInput input{*stage};
};

} // namespace core::gui::testing
