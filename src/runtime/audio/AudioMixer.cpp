#include "runtime/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace runtime::audio {

std::shared_ptr<AudioMixer> AudioMixer::create() {
    return std::shared_ptr<AudioMixer>(new AudioMixer());
}

float AudioMixer::sanitizeVolume(double volume) {
    if (std::isnan(volume)) {
        return 1.0f;
    }
    return static_cast<float>(std::clamp(volume, 0.0, 1.0));
}

SoundChannelPtr AudioMixer::play(SoundDataPtr sound, double startMilliseconds, int loops, double volume) {
    if (!sound) {
        return nullptr;
    }
    const float gain = sanitizeVolume(volume);
    // Made before taking the lock, so the sound card's thread never waits for an allocation.
    auto channel = SoundChannelPtr(new SoundChannel(weak_from_this(), -1, gain));
    std::lock_guard lock(_mutex);
    const auto free = std::find_if(_voices.begin(), _voices.end(),
                                   [](const Voice& voice) { return voice.state == VoiceState::Free; });
    if (free == _voices.end()) {
        return nullptr;
    }
    const auto slot = static_cast<int>(free - _voices.begin());
    channel->_slot = slot;

    Voice& voice = *free;
    voice.samples = sound->samples().data();
    voice.frameCount = sound->frameCount();
    voice.cursor = std::min(SoundData::millisecondsToFrames(startMilliseconds), voice.frameCount);
    voice.loopsLeft = std::max(loops, 0);
    voice.volume = gain;
    voice.state = VoiceState::Playing;
    _owners[static_cast<std::size_t>(slot)] = {std::move(sound), channel};
    return channel;
}

void AudioMixer::finishPassIfDone(Voice& voice) {
    if (voice.cursor < voice.frameCount) {
        return;
    }
    if (voice.loopsLeft > 0 && voice.frameCount > 0) {
        --voice.loopsLeft;
        voice.cursor = 0;
        return;
    }
    voice.state = VoiceState::Ended;
    voice.endOrder = ++_endCounter;
}

void AudioMixer::render(Voice& voice, float* out, std::int64_t frames) {
    finishPassIfDone(voice);
    std::int64_t done = 0;
    while (done < frames && voice.state == VoiceState::Playing) {
        const std::int64_t count = std::min(frames - done, voice.frameCount - voice.cursor);
        if (out) {
            const float* from = voice.samples + voice.cursor * SoundData::CHANNELS;
            float* to = out + done * SoundData::CHANNELS;
            const float gain = voice.volume;
            for (std::int64_t index = 0; index < count * SoundData::CHANNELS; ++index) {
                to[index] += from[index] * gain;
            }
        }
        voice.cursor += count;
        done += count;
        if (!out && voice.cursor == voice.frameCount && voice.loopsLeft > 0) {
            // Keeping time only: whole passes can be skipped without walking through them.
            const std::int64_t passes =
                std::min<std::int64_t>((frames - done) / voice.frameCount, voice.loopsLeft);
            voice.loopsLeft -= static_cast<int>(passes);
            done += passes * voice.frameCount;
        }
        finishPassIfDone(voice);
    }
}

void AudioMixer::mixInto(float* buffer, int frames) {
    if (!buffer || frames <= 0) {
        return;
    }
    const auto sampleCount = static_cast<std::size_t>(frames) * SoundData::CHANNELS;
    std::fill_n(buffer, sampleCount, 0.0f);
    {
        std::lock_guard lock(_mutex);
        for (Voice& voice : _voices) {
            if (voice.state == VoiceState::Playing) {
                render(voice, buffer, frames);
            }
        }
    }
    for (std::size_t index = 0; index < sampleCount; ++index) {
        buffer[index] = softClip(buffer[index]);
    }
}

void AudioMixer::advance(std::int64_t frames) {
    if (frames <= 0) {
        return;
    }
    std::lock_guard lock(_mutex);
    for (Voice& voice : _voices) {
        if (voice.state == VoiceState::Playing) {
            render(voice, nullptr, frames);
        }
    }
}

void AudioMixer::pollEvents() {
    struct Ended {
        std::uint64_t order;
        Owner owner;
    };
    std::array<Ended, MAX_CHANNELS> ended;
    std::size_t endedCount = 0;
    {
        std::lock_guard lock(_mutex);
        for (std::size_t slot = 0; slot < _voices.size(); ++slot) {
            Voice& voice = _voices[slot];
            if (voice.state != VoiceState::Ended) {
                continue;
            }
            Owner owner = std::exchange(_owners[slot], {});
            owner.channel->_slot = -1;
            owner.channel->_endPending = true;
            owner.channel->_lastPosition = SoundData::framesToMilliseconds(voice.cursor);
            ended[endedCount++] = {voice.endOrder, std::move(owner)};
            voice = Voice{};
        }
    }
    std::sort(ended.begin(), ended.begin() + static_cast<std::ptrdiff_t>(endedCount),
              [](const Ended& a, const Ended& b) { return a.order < b.order; });
    // `ended` holds every channel while its handler runs, so a handler may drop the last other
    // reference to it, or stop a channel whose end comes later in this same poll (which cancels that end).
    for (std::size_t index = 0; index < endedCount; ++index) {
        SoundChannel& channel = *ended[index].owner.channel;
        if (!channel._endPending) {
            continue;
        }
        channel._endPending = false;
        channel._playing = false;
        if (auto handler = channel._endHandler) {
            handler();
        }
    }
}

int AudioMixer::activeChannelCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(
        _voices.begin(), _voices.end(), [](const Voice& voice) { return voice.state != VoiceState::Free; }));
}

float AudioMixer::softClip(float sample) {
    const float level = std::fabs(sample);
    if (level <= SOFT_CLIP_KNEE) {
        return sample;
    }
    // tanh meets the straight line with the same slope at the knee, so the bend adds no click, and
    // it never goes past full scale however many sounds pile up.
    constexpr float headroom = 1.0f - SOFT_CLIP_KNEE;
    const float bent = SOFT_CLIP_KNEE + headroom * std::tanh((level - SOFT_CLIP_KNEE) / headroom);
    return std::copysign(bent, sample);
}

double AudioMixer::positionOf(int slot) const {
    std::lock_guard lock(_mutex);
    return SoundData::framesToMilliseconds(_voices[static_cast<std::size_t>(slot)].cursor);
}

void AudioMixer::setVolumeOf(int slot, float volume) {
    std::lock_guard lock(_mutex);
    _voices[static_cast<std::size_t>(slot)].volume = volume;
}

AudioMixer::Owner AudioMixer::release(int slot, double& position) {
    std::lock_guard lock(_mutex);
    Voice& voice = _voices[static_cast<std::size_t>(slot)];
    position = SoundData::framesToMilliseconds(voice.cursor);
    voice = Voice{};
    return std::exchange(_owners[static_cast<std::size_t>(slot)], {});
}

} // namespace runtime::audio
