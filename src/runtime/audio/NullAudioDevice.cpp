/*
 * With clock pacing, voices move on before ends are delivered, so a sound running out is reported
 * in the same poll.
 */
#include "runtime/audio/NullAudioDevice.hpp"

namespace runtime::audio {

NullAudioDevice::NullAudioDevice(Pacing pacing, std::shared_ptr<AudioMixer> mixer)
    : AudioDevice(std::move(mixer))
    , _pacing(pacing) {}

void NullAudioDevice::pollEvents() {
    if (_pacing == Pacing::Clock) {
        mixer().advance(_clockFrames.takeElapsedFrames());
    }
    AudioDevice::pollEvents();
}

} // namespace runtime::audio
