/*
 * Picks and holds the device the game plays through; the base poll only passes on to the device's
 * mixer. The current device is not null after setCurrent(nullptr) either, since a clock-paced null
 * device takes its place.
 */
#include "runtime/audio/AudioDevice.hpp"

#include "runtime/audio/NullAudioDevice.hpp"
#include "runtime/audio/SdlAudioDevice.hpp"

namespace runtime::audio {

namespace {

std::shared_ptr<AudioDevice>& currentDevice() {
    static std::shared_ptr<AudioDevice> device =
        std::make_shared<NullAudioDevice>(NullAudioDevice::Pacing::Clock);
    return device;
}

} // namespace

AudioDevice::AudioDevice(std::shared_ptr<AudioMixer> mixer)
    : _mixer(mixer ? std::move(mixer) : AudioMixer::create()) {}

void AudioDevice::pollEvents() {
    _mixer->pollEvents();
}

std::shared_ptr<AudioDevice> AudioDevice::open(bool useSoundCard) {
    if (useSoundCard) {
        if (auto device = SdlAudioDevice::open()) {
            return device;
        }
    }
    // No sound card is no error for a game: it plays on silently.
    return std::make_shared<NullAudioDevice>(NullAudioDevice::Pacing::Clock);
}

AudioDevice& AudioDevice::current() {
    // The reference keeps nothing alive: setCurrent may destroy the device it points to, so fetch
    // it again after a switch.
    return *currentDevice();
}

void AudioDevice::setCurrent(std::shared_ptr<AudioDevice> device) {
    currentDevice() =
        device ? std::move(device) : std::make_shared<NullAudioDevice>(NullAudioDevice::Pacing::Clock);
}

} // namespace runtime::audio
