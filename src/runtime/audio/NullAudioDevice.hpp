#pragma once

#include "runtime/audio/AudioDevice.hpp"
#include "runtime/audio/ClockFrameCounter.hpp"

namespace runtime::audio {

// A device with no sound card. With Pacing::Manual nothing moves until mixInto is called, so tests
// can mix exact buffers and check the samples; with Pacing::Clock each pollEvents moves every sound on
// by the time Clock::current() advanced since the last one, so positions and end notices follow the
// game's clock (also a fixed-step or manual clock) in headless runs and on machines without sound.
class NullAudioDevice final : public AudioDevice {
public:
    enum class Pacing { Manual, Clock };

    explicit NullAudioDevice(Pacing pacing = Pacing::Manual,
                             std::shared_ptr<AudioMixer> mixer = AudioMixer::create());

    Pacing pacing() const { return _pacing; }

    // Mixes `frames` stereo frames into buffer (2 floats a frame), as a sound card's callback would.
    void mixInto(float* buffer, int frames) { mixer().mixInto(buffer, frames); }

    void pollEvents() override;
    std::string_view name() const override { return "null"; }

private:
    Pacing _pacing;
    ClockFrameCounter _clockFrames;
};

} // namespace runtime::audio
