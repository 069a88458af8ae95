/*
 * Checks how audio devices move time forward and hand over the ends of sounds. A test plays
 * silence on the device's mixer, lets time pass through the manual clock or SDL's own thread, and
 * calls pollEvents(), which is where end handlers run. The null device is tried with and without
 * clock pacing, the SDL device with drivers that need no hardware, and AudioDevice itself for its
 * fallback and its replaceable current device.
 */
#include "runtime/audio/AudioDevice.hpp"

#include "runtime/audio/NullAudioDevice.hpp"
#include "runtime/audio/SdlAudioDevice.hpp"
#include "runtime/time/Clock.hpp"
#include "support/TestSupport.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::audio {
namespace {

// Samples are interleaved left and right, hence two floats for each frame.
SoundDataPtr silence(double milliseconds) {
    return std::make_shared<SoundData>(std::vector<float>(
        static_cast<std::size_t>(SoundData::millisecondsToFrames(milliseconds)) * 2, 0.0f));
}

class AudioDeviceClockTest : public ::testing::Test {
protected:
    test_support::ScopedManualClock clock{1000};
};

TEST_F(AudioDeviceClockTest, AClockPacedNullDeviceFollowsTheClockAndDeliversEnds) {
    NullAudioDevice device(NullAudioDevice::Pacing::Clock);
    // One repeat makes two passes of 100 ms. Nine steps of 1000/60 ms come to 150 ms, which is 50
    // ms into the second pass; another 100 ms goes beyond the 200 ms total and brings a single
    // end.
    auto channel = device.mixer().play(silence(100), 0, 1);
    int ends = 0;
    channel->setEndHandler([&] { ++ends; });

    // Frame by frame at an awkward rate: fractions of a frame carry over, so no time is lost.
    for (int frame = 0; frame < 9; ++frame) {
        clock->advance(1000.0 / 60.0);
        device.pollEvents();
    }
    EXPECT_NEAR(channel->position(), 50, 0.03);
    EXPECT_EQ(ends, 0);
    clock->advance(100);
    device.pollEvents();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(channel->isPlaying());
}

TEST_F(AudioDeviceClockTest, ABackwardClockMovesNothing) {
    NullAudioDevice device(NullAudioDevice::Pacing::Clock);
    auto channel = device.mixer().play(silence(1000));
    clock->advance(100);
    device.pollEvents();
    // The jump back adds no time, but the device measures on from the new reading: the next 10 ms
    // take the position from 100 to 110.
    clock->set(0);
    device.pollEvents();
    EXPECT_NEAR(channel->position(), 100, 0.03);
    clock->advance(10);
    device.pollEvents();
    EXPECT_NEAR(channel->position(), 110, 0.03);
}

TEST_F(AudioDeviceClockTest, AManualNullDeviceIgnoresTheClock) {
    // Default pacing: polling moves no time. The mixer tests build on this and move such a device
    // by mixInto() or advance().
    NullAudioDevice device;
    auto channel = device.mixer().play(silence(100));
    clock->advance(500);
    device.pollEvents();
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_DOUBLE_EQ(channel->position(), 0);
}

TEST_F(AudioDeviceClockTest, WithoutASoundCardOpeningFallsBackToAClockPacedNullDevice) {
    // SDL's dummy driver counts as no sound card.
    const test_support::ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    EXPECT_FALSE(SdlAudioDevice::open(nullptr, &error));
    EXPECT_NE(error.find("dummy"), std::string::npos) << error;

    // Both ways of opening must give a device that keeps time by itself: 30 ms on the clock
    // outlast the 20 ms sound, so its end arrives although nobody mixes.
    for (bool useSoundCard : {true, false}) {
        auto device = AudioDevice::open(useSoundCard);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->name(), "null");
        auto channel = device->mixer().play(silence(20));
        int ends = 0;
        channel->setEndHandler([&] { ++ends; });
        clock->advance(30);
        device->pollEvents();
        EXPECT_EQ(ends, 1);
    }
}

// SDL's "disk" driver stands in for a sound card: it runs the real callback thread and writes the
// mix to a file, so the whole path from SDL's thread to end notices on ours is exercised.
TEST(AudioDeviceSdl, FeedsTheMixFromSdlsThreadAndEndsArriveAtPoll) {
    const std::string file = std::string(SNOUTWICK_BINARY_DIR) + "/audio-device-test.raw";
    std::string error;
    std::shared_ptr<SdlAudioDevice> device;
    {
        test_support::ScopedEnvironment environment("SDL_AUDIODRIVER", "disk");
        environment.set("SDL_DISKAUDIOFILE", file.c_str());
        device = SdlAudioDevice::open(nullptr, &error);
    }
    if (!device) {
        GTEST_SKIP() << "SDL has no disk driver here: " << error;
    }
    EXPECT_EQ(device->name(), "sdl");
    auto channel = device->mixer().play(silence(50));
    int ends = 0;
    channel->setEndHandler([&] { ++ends; });
    // Real time, since SDL's thread sets the pace here. The limit of 10 seconds keeps a device
    // that delivers no end from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ends == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        device->pollEvents();
    }
    EXPECT_EQ(ends, 1);
    EXPECT_DOUBLE_EQ(channel->position(), 50);
    // The device goes first because the disk driver writes to this file while it is open.
    device.reset();
    std::remove(file.c_str());
}

TEST(AudioDevice, CurrentStartsAsANullDeviceAndCanBeReplaced) {
    EXPECT_EQ(AudioDevice::current().name(), "null");
    auto mine = std::make_shared<NullAudioDevice>();
    AudioDevice::setCurrent(mine);
    EXPECT_EQ(&AudioDevice::current(), mine.get());
    AudioDevice::current().setAmbient(true);
    EXPECT_TRUE(mine->ambient());
    AudioDevice::setCurrent(nullptr);
    // The test still holds mine, so its address cannot have been reused and the comparison proves
    // that another device took over. The ambient flag set on mine is not carried across.
    EXPECT_NE(&AudioDevice::current(), mine.get());
    EXPECT_FALSE(AudioDevice::current().ambient());
}

} // namespace
} // namespace runtime::audio
