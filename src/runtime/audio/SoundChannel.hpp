#pragma once

#include <functional>
#include <memory>

namespace runtime::audio {

class AudioMixer;

// One playback of a sound in the mixer, handed out by AudioMixer::play. Used on the game thread only.
// The mixer keeps the channel alive while it plays, so a caller may drop its handle and the sound still
// plays to its end and reports it.
class SoundChannel {
public:
    // Where playback is in the sound, in milliseconds from the sound's start. Each repeat of a looping
    // sound counts from 0 again, so the value can be given back to play() to resume where it was.
    // After the end or a stop, the position at that moment.
    double position() const;

    double volume() const { return _volume; }
    // 0 (silent) to 1 (as recorded); other values are clamped, and a NaN means 1.
    void setVolume(double volume);

    // Ends playback at once. A stopped channel never reports its end, not even when the sound had
    // already run out but the end was not delivered yet.
    void stop();

    // True from play() until stop() or until the end notice is delivered.
    bool isPlaying() const;

    // Called once, on the game thread from AudioMixer::pollEvents, when the sound has played all its
    // passes. Never called after stop().
    void setEndHandler(std::function<void()> handler) { _endHandler = std::move(handler); }

private:
    friend class AudioMixer;

    SoundChannel(std::weak_ptr<AudioMixer> mixer, int slot, double volume)
        : _mixer(std::move(mixer))
        , _slot(slot)
        , _volume(volume) {}

    std::weak_ptr<AudioMixer> _mixer;
    int _slot; // index in the mixer, -1 once the mixer has let go of the channel
    bool _playing = true;
    bool _endPending = false; // the mixer has taken the end and will deliver it in this poll
    double _lastPosition = 0;
    double _volume;
    std::function<void()> _endHandler;
};

using SoundChannelPtr = std::shared_ptr<SoundChannel>;

} // namespace runtime::audio
