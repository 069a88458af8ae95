#pragma once

#include "runtime/audio/AudioDevice.hpp"
#include "runtime/audio/ClockFrameCounter.hpp"

#include <SDL.h>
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
    SdlAudioDevice(std::shared_ptr<AudioMixer> mixer, SDL_AudioDeviceID device);

    static void SDLCALL feed(void* mixer, Uint8* stream, int length);

    SDL_AudioDeviceID _device;
    ClockFrameCounter _clockFrames;
};

} // namespace runtime::audio
