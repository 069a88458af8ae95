#pragma once

#include "runtime/audio/AudioMixer.hpp"

#include <memory>
#include <string_view>

namespace runtime::audio {

// Where the mix goes: the sound card (SdlAudioDevice) or nowhere (NullAudioDevice). Either way sounds
// play through mixer(), and the host calls pollEvents() once a frame on the game thread so that time
// moves on where it has to and end notices arrive.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioMixer& mixer() const { return *_mixer; }
    const std::shared_ptr<AudioMixer>& sharedMixer() const { return _mixer; }

    virtual void pollEvents();
    // "sdl" or "null", for logs and tests.
    virtual std::string_view name() const = 0;

    // Whether our sound should mix with other programs' audio instead of taking the output over. A
    // desktop mixes every program's audio anyway, so the flag is only kept.
    void setAmbient(bool ambient) { _ambient = ambient; }
    bool ambient() const { return _ambient; }

    // The sound card when useSoundCard is set and one opens, else a null device that keeps time by
    // Clock::current(), so that positions move on and sounds still end in headless runs.
    static std::shared_ptr<AudioDevice> open(bool useSoundCard);

    // The device every sound of the game plays through. Starts as a clock-paced null device, until the
    // program sets the one it opened.
    static AudioDevice& current();
    // Passing nullptr restores a fresh clock-paced null device.
    static void setCurrent(std::shared_ptr<AudioDevice> device);

protected:
    explicit AudioDevice(std::shared_ptr<AudioMixer> mixer);

private:
    std::shared_ptr<AudioMixer> _mixer;
    bool _ambient = false;
};

} // namespace runtime::audio
