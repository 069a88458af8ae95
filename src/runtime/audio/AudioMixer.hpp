#pragma once

#include "runtime/audio/SoundChannel.hpp"
#include "runtime/audio/SoundData.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

namespace runtime::audio {

// Mixes up to MAX_CHANNELS playing sounds into interleaved stereo float at SoundData::SAMPLE_RATE.
// Sounds keep their own rate and channel count: each voice steps through its sound by a fraction of a
// frame per output frame and interpolates linearly between neighbouring frames; mono plays on both
// sides at full level.
//
// Two threads use it: the audio device calls mixInto (or advance) from its own thread, everything else
// runs on the game thread. One mutex guards the playing voices; the audio thread holds it only while it
// adds up one buffer and never allocates or frees, because the game thread keeps every reference to the
// sounds and channels and lets go of them itself. Ends found while mixing are queued and delivered by
// pollEvents, which the host calls once a frame, so end handlers always run on the game thread.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr int MAX_CHANNELS = 32;
    // Mixed samples above this level are bent smoothly towards 1 instead of wrapping or clipping hard.
    static constexpr float SOFT_CLIP_KNEE = 0.75f;

    // Channels keep a weak reference to their mixer, so mixers are always shared.
    static std::shared_ptr<AudioMixer> create();

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Starts sound at startMilliseconds into it and plays it 1 + loops times: the first pass from the
    // start position, every repeat from the sound's beginning (so music resumed mid-way keeps looping
    // whole). Gives null when the sound is null or every channel is busy.
    SoundChannelPtr play(SoundDataPtr sound, double startMilliseconds = 0, int loops = 0, double volume = 1);

    // Audio thread (or a test): writes `frames` frames of the mix into buffer (2 floats a frame) and
    // moves every playing sound on by as much.
    void mixInto(float* buffer, int frames);
    // Moves every playing sound on by `frames` without producing samples, for a device that has no
    // sound card to feed but must keep time.
    void advance(std::int64_t frames);

    // Game thread, once a frame: delivers the end notices of sounds that ran out, in the order they
    // ended, and frees their channels. Handlers may play and stop sounds.
    void pollEvents();

    // Channels taken by playing sounds or by ends not yet delivered.
    int activeChannelCount() const;

    static float softClip(float sample);

private:
    friend class SoundChannel;

    enum class VoiceState : std::uint8_t { Free, Playing, Ended };

    // What the audio thread reads and writes, under _mutex. Positions are counted in units of
    // 1/SAMPLE_RATE of a source frame, so one output frame moves a voice on by exactly its sound's
    // rate in units, whatever the rate: time never drifts, however long a sound loops.
    struct Voice {
        const std::int16_t* int16Samples = nullptr; // one of these two is set
        const float* floatSamples = nullptr;
        int channels = 1;
        std::int64_t frameCount = 0;
        std::int64_t length = 0;   // one pass, in units
        std::int64_t position = 0; // in units, within the current pass
        std::int64_t step = 0;     // units per output frame: the sound's rate
        int loopsLeft = 0;
        float volume = 1;
        VoiceState state = VoiceState::Free;
        std::uint64_t endOrder = 0;
    };
    static constexpr std::int64_t UNITS_PER_FRAME = SoundData::SAMPLE_RATE;

    // What keeps a voice's sound and channel alive; touched only on the game thread (under _mutex, so
    // that a channel's handle can be released outside it).
    struct Owner {
        SoundDataPtr sound;
        SoundChannelPtr channel;
    };

    AudioMixer() = default;

    void render(Voice& voice, float* out, std::int64_t frames);
    static void mixPass(const Voice& voice, float* out, std::int64_t frames);
    // Time only: moves the voice on by `frames` output frames through any number of passes.
    void skip(Voice& voice, std::int64_t frames);
    void finishPassIfDone(Voice& voice);
    static double milliseconds(const Voice& voice);

    // For SoundChannel.
    static float sanitizeVolume(double volume);
    double positionOf(int slot) const;
    void setVolumeOf(int slot, float volume);
    // Frees the slot without an end notice; gives the owner so the caller drops it outside the lock.
    Owner release(int slot, double& position);

    mutable std::mutex _mutex;
    std::array<Voice, MAX_CHANNELS> _voices;
    std::array<Owner, MAX_CHANNELS> _owners;
    std::uint64_t _endCounter = 0;
};

} // namespace runtime::audio
