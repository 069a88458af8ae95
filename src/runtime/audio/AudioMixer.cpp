#include "runtime/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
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
    voice = Voice{};
    if (sound->encoding() == SoundData::Encoding::Int16) {
        voice.int16Samples = sound->int16Samples().data();
    } else {
        voice.floatSamples = sound->floatSamples().data();
    }
    voice.channels = sound->channels();
    voice.frameCount = sound->frameCount();
    voice.length = voice.frameCount * UNITS_PER_FRAME;
    voice.step = sound->sampleRate();
    // The start is a whole number of output frames, as every later position is.
    const std::int64_t startFrames = SoundData::millisecondsToFrames(startMilliseconds);
    voice.position = startFrames > voice.length / voice.step ? voice.length : startFrames * voice.step;
    voice.loopsLeft = std::max(loops, 0);
    voice.volume = gain;
    voice.state = VoiceState::Playing;
    _owners[static_cast<std::size_t>(slot)] = {std::move(sound), channel};
    return channel;
}

void AudioMixer::finishPassIfDone(Voice& voice) {
    // A repeat starts where the last output frame overshot the end, so a loop lasts exactly its
    // sound's length. A sound shorter than one output frame can overshoot more than one pass.
    while (voice.position >= voice.length) {
        if (voice.loopsLeft > 0 && voice.length > 0) {
            --voice.loopsLeft;
            voice.position -= voice.length;
            continue;
        }
        voice.position = voice.length;
        voice.state = VoiceState::Ended;
        voice.endOrder = ++_endCounter;
        return;
    }
}

namespace {

// Adds `frames` output frames of a sound, from `position` on, into out. Every frame read lies inside
// the sound: the caller stops at the end of the pass. The frame after the last is the first again when
// the sound repeats, else the last itself, so neither a loop nor an end adds a step to the wave.
template <typename Sample, int Channels>
void mixFrames(const Sample* samples, std::int64_t frameCount, bool repeats, std::int64_t position,
               std::int64_t step, std::int64_t unitsPerFrame, float gain, float* out, std::int64_t frames) {
    std::int64_t index = position / unitsPerFrame;
    std::int64_t fraction = position % unitsPerFrame;
    const std::int64_t stepFrames = step / unitsPerFrame;
    const std::int64_t stepFraction = step % unitsPerFrame;
    const std::int64_t last = frameCount - 1;
    const Sample* afterLast = repeats ? samples : samples + last * Channels;
    const float perUnit = 1.0f / static_cast<float>(unitsPerFrame);
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        const Sample* from = samples + index * Channels;
        const Sample* next = index < last ? from + Channels : afterLast;
        const float weight = static_cast<float>(fraction) * perUnit;
        const auto left = static_cast<float>(from[0]);
        const float mixedLeft = left + (static_cast<float>(next[0]) - left) * weight;
        float mixedRight = mixedLeft;
        if constexpr (Channels == 2) {
            const auto right = static_cast<float>(from[1]);
            mixedRight = right + (static_cast<float>(next[1]) - right) * weight;
        }
        out[frame * 2] += mixedLeft * gain;
        out[frame * 2 + 1] += mixedRight * gain;
        index += stepFrames;
        fraction += stepFraction;
        if (fraction >= unitsPerFrame) {
            fraction -= unitsPerFrame;
            ++index;
        }
    }
}

} // namespace

void AudioMixer::mixPass(const Voice& voice, float* out, std::int64_t frames) {
    const bool repeats = voice.loopsLeft > 0;
    if (voice.int16Samples) {
        const float gain = voice.volume / 32768.0f;
        if (voice.channels == 2) {
            mixFrames<std::int16_t, 2>(voice.int16Samples, voice.frameCount, repeats, voice.position,
                                       voice.step, UNITS_PER_FRAME, gain, out, frames);
        } else {
            mixFrames<std::int16_t, 1>(voice.int16Samples, voice.frameCount, repeats, voice.position,
                                       voice.step, UNITS_PER_FRAME, gain, out, frames);
        }
    } else if (voice.channels == 2) {
        mixFrames<float, 2>(voice.floatSamples, voice.frameCount, repeats, voice.position, voice.step,
                            UNITS_PER_FRAME, voice.volume, out, frames);
    } else {
        mixFrames<float, 1>(voice.floatSamples, voice.frameCount, repeats, voice.position, voice.step,
                            UNITS_PER_FRAME, voice.volume, out, frames);
    }
}

void AudioMixer::render(Voice& voice, float* out, std::int64_t frames) {
    finishPassIfDone(voice);
    std::int64_t done = 0;
    while (done < frames && voice.state == VoiceState::Playing) {
        // Output frames until the pass ends: the first whose position reaches the length is not heard.
        const std::int64_t toEnd = (voice.length - voice.position + voice.step - 1) / voice.step;
        const std::int64_t count = std::min(frames - done, toEnd);
        mixPass(voice, out + done * SoundData::CHANNELS, count);
        voice.position += count * voice.step;
        done += count;
        finishPassIfDone(voice);
    }
}

void AudioMixer::skip(Voice& voice, std::int64_t frames) {
    finishPassIfDone(voice);
    // Whole passes are skipped without walking through them; chunks keep the products in range.
    const std::int64_t largestChunk =
        std::numeric_limits<std::int64_t>::max() / 4 / std::max<std::int64_t>(voice.step, 1);
    while (frames > 0 && voice.state == VoiceState::Playing) {
        const std::int64_t chunk = std::min(frames, largestChunk);
        frames -= chunk;
        const std::int64_t reached = voice.position + chunk * voice.step;
        const std::int64_t passes = reached / voice.length;
        if (passes <= voice.loopsLeft) {
            voice.loopsLeft -= static_cast<int>(passes);
            voice.position = reached - passes * voice.length;
        } else {
            voice.loopsLeft = 0;
            voice.position = voice.length;
            finishPassIfDone(voice);
        }
    }
}

double AudioMixer::milliseconds(const Voice& voice) {
    if (voice.step <= 0) {
        return 0;
    }
    // Whole frames and the fraction apart, so the common positions come out exact.
    const auto frames = static_cast<double>(voice.position / UNITS_PER_FRAME) +
                        static_cast<double>(voice.position % UNITS_PER_FRAME) / UNITS_PER_FRAME;
    return frames * 1000.0 / static_cast<double>(voice.step);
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
            skip(voice, frames);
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
            owner.channel->_lastPosition = milliseconds(voice);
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
    return milliseconds(_voices[static_cast<std::size_t>(slot)]);
}

void AudioMixer::setVolumeOf(int slot, float volume) {
    std::lock_guard lock(_mutex);
    _voices[static_cast<std::size_t>(slot)].volume = volume;
}

AudioMixer::Owner AudioMixer::release(int slot, double& position) {
    std::lock_guard lock(_mutex);
    Voice& voice = _voices[static_cast<std::size_t>(slot)];
    position = milliseconds(voice);
    voice = Voice{};
    return std::exchange(_owners[static_cast<std::size_t>(slot)], {});
}

} // namespace runtime::audio
