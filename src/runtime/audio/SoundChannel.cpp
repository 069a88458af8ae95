#include "runtime/audio/SoundChannel.hpp"

#include "runtime/audio/AudioMixer.hpp"

namespace runtime::audio {

double SoundChannel::position() const {
    if (_slot >= 0) {
        if (auto mixer = _mixer.lock()) {
            return mixer->positionOf(_slot);
        }
    }
    return _lastPosition;
}

void SoundChannel::setVolume(double volume) {
    _volume = AudioMixer::sanitizeVolume(volume);
    if (_slot >= 0) {
        if (auto mixer = _mixer.lock()) {
            mixer->setVolumeOf(_slot, static_cast<float>(_volume));
        }
    }
}

void SoundChannel::stop() {
    _endPending = false;
    _playing = false;
    if (_slot < 0) {
        return;
    }
    const int slot = _slot;
    _slot = -1;
    auto mixer = _mixer.lock();
    if (!mixer) {
        return;
    }
    // The mixer's reference to this channel is dropped only when `owner` goes, after the last use of
    // any member, so stop() is safe even when the mixer held the last reference.
    auto owner = mixer->release(slot, _lastPosition);
}

bool SoundChannel::isPlaying() const {
    return _playing && !_mixer.expired();
}

} // namespace runtime::audio
