#pragma once

#include "runtime/audio/AudioDevice.hpp"
#include "runtime/audio/ClockFrameCounter.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace runtime::audio {

// The sound card through SDL2: float stereo at the mixer's rate (SDL converts when the card wants
// something else), fed by the mixer from SDL's audio thread.
class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr int BUFFER_FRAMES = 1024; // about 23 ms: short enough for effects to feel immediate

    // Null when SDL has no usable output (no card, no server, or only SDL's "dummy" driver, which would
    // pace the mix by the wall clock instead of the game's); error then says why.
    static std::shared_ptr<SdlAudioDevice> open(std::shared_ptr<AudioMixer> mixer = AudioMixer::create(),
                                                std::string* error = nullptr);
    ~SdlAudioDevice() override;

    // Also keeps time by the clock while the device has stopped (unplugged), so sounds still end.
    void pollEvents() override;
    std::string_view name() const override { return "sdl"; }

private:
    SdlAudioDevice(std::shared_ptr<AudioMixer> mixer, std::uint32_t device);

    std::uint32_t _device; // SDL_AudioDeviceID, kept out of this header so SDL stays out of its users
    ClockFrameCounter _clockFrames;
};

} // namespace runtime::audio
