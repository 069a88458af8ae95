/*
 * Opens SDL's audio output and lets its callback pull the mix from the shared mixer. The game
 * thread polls separately: it delivers ends and, when the device is not playing, advances the
 * mixer by the clock instead. One reference to SDL's audio subsystem is held from a successful
 * open until the destructor.
 */
#include "runtime/audio/SdlAudioDevice.hpp"

#include <SDL.h>
#include <cstring>

namespace runtime::audio {

namespace {

void SDLCALL feed(void* mixer, Uint8* stream, int length) {
    // SDL gives the length in bytes: a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float) * SoundData::CHANNELS);
    static_cast<AudioMixer*>(mixer)->mixInto(reinterpret_cast<float*>(stream), frames);
}

} // namespace

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::open(std::shared_ptr<AudioMixer> mixer, std::string* error) {
    auto fail = [&](std::string message) -> std::shared_ptr<SdlAudioDevice> {
        if (error) {
            *error = std::move(message);
        }
        return nullptr;
    };
    if (!mixer) {
        mixer = AudioMixer::create();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return fail(std::string("SDL audio: ") + SDL_GetError());
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0) {
        // Balances the successful init above; a later failure has to do the same, or the subsystem
        // stays up.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("SDL audio: no sound output (dummy driver)");
    }

    SDL_AudioSpec wanted{};
    wanted.freq = SoundData::SAMPLE_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = SoundData::CHANNELS;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = &feed;
    // The mixer outlives the open device: the destructor closes the device (which waits for the
    // callback to return) before the mixer's last reference can go.
    wanted.userdata = mixer.get();
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the card takes, so the mixer's format is fixed.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        std::string message = std::string("SDL audio: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(std::move(message));
    }
    auto opened = std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(mixer), device));
    // SDL opens devices paused, so the callback asks for nothing until this call.
    SDL_PauseAudioDevice(device, 0);
    return opened;
}

SdlAudioDevice::SdlAudioDevice(std::shared_ptr<AudioMixer> mixer, std::uint32_t device)
    : AudioDevice(std::move(mixer))
    , _device(device) {}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::pollEvents() {
    // Taken on every poll, even while the card plays; otherwise the first poll after a stop would
    // also advance by time the card had already played.
    const std::int64_t elapsed = _clockFrames.takeElapsedFrames();
    if (SDL_GetAudioDeviceStatus(_device) != SDL_AUDIO_PLAYING) {
        mixer().advance(elapsed);
    }
    AudioDevice::pollEvents();
}

} // namespace runtime::audio
