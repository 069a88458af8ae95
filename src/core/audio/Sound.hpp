#pragma once

#include "runtime/audio/SoundChannel.hpp"
#include "runtime/audio/SoundData.hpp"
#include "runtime/memory/Object.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core::audio {

// The game's sounds by registered name (SoundResource): short effects through playAsSfx, one music
// track, and single instances that a caller keeps. Sound is muted while any named cause is set, so
// the background, the mute button, a paused game and a video advert each set and clear their own
// cause without disturbing the others; becoming unmuted resumes the music where it was paused.
//
// The static part is the process-wide sound state; instances are single playable sounds, made by
// create() and owned through shared pointers. An instance stops its playback when the last reference
// to it goes, so a caller that drops a looping sound does not leave it playing forever.
class Sound : public runtime::memory::Object {
public:
    using Ptr = std::shared_ptr<Sound>;
    using CompleteHandler = std::function<void(const Ptr&)>;

    static constexpr double NONE = std::numeric_limits<double>::quiet_NaN();
    // An effect of the same name that started less than this long ago and still plays is not started
    // again, so a burst of matches or landings sounds once.
    static constexpr int SOUND_SIMULATANEITY_EPSILON_MS = 250;
    // How often a looping play repeats.
    static constexpr int LOOP_COUNT = 999;

    // --- The process-wide sound state.

    // Lets the game's sound mix with other audio on the device. Called once by the root at start.
    static void init();

    // Plays a registered effect once, unless muted or the same effect started less than 250 ms ago
    // and still plays. A volume (0 to 1) becomes the playing instance's volume; without one the
    // instance plays at full volume and keeps its stored volume.
    static void playAsSfx(const std::string& name, double volume = NONE);

    // Makes name the music track, looping. The volume is remembered (also when none) and applied to
    // the track; a track of the same name that already plays goes on, another one is replaced. An
    // empty name stops the track.
    static void playMusic(const std::string& name, double volume = NONE);
    // No track: the next playMusic starts its track even when it has the same name.
    static void stopMusic();
    // The remembered music volume, applied to the current track when it is a number.
    static void setMusicVolume(double volume);
    static double musicVolume();

    // Sound is muted while any cause is set. `once` changes nothing in the outcome.
    static void mute(const std::string& cause, bool once = true);
    // Removes one cause, or every cause when none is given.
    static void unmute(const std::optional<std::string>& cause = std::nullopt, bool once = true);
    static bool isMuted();

    // The current music track (null when there is none) and the effect instances made for a name,
    // in order of use: for tests and debugging.
    static Ptr music();
    static std::vector<Ptr> sfxInstances(const std::string& name);

    // --- One playable sound.

    // An instance bound to the asset that name has now; an empty name or one without a loaded asset
    // gives a silent instance.
    static Ptr create(const std::string& soundName = {});
    ~Sound() override;

    // Plays from the stored position (0 unless paused), looping 999 times when loop is set; nothing
    // while muted. The play time becomes now even when nothing plays.
    void play(double volume = NONE, bool loop = false);
    // Keeps the position and stops without completion.
    void pause();
    // Lets a looping sound end with the pass it is in.
    void stopLooping();
    // Stops without completion; the next play starts from the beginning.
    void stop();
    // Stops, and drops the asset and onComplete.
    void shutdown();
    // Rebinds to name and, when that has an asset, starts it from the stored position once (with
    // loop, one repeat), whatever the mute state, without setting a volume or the play time.
    void ff(const std::string& name, bool loop = false);

    bool isPlaying() const;
    // The millisecond clock at the last play request.
    std::int64_t playTime() const { return _playTime; }
    // Where the next play starts, in whole milliseconds.
    int position() const { return _position; }
    double volume() const { return _volume; }
    void setVolume(double volume);
    const std::string& soundName() const { return _soundName; }

    // Called when a play reaches its end by itself (never after stop, pause or shutdown).
    CompleteHandler onComplete;

protected:
    friend class runtime::memory::Construction;
    explicit Sound(const std::string& soundName);

private:
    void bind(const std::string& soundName);
    void startChannel(int loops);
    void stopChannel();
    void channel_completeHandler(const runtime::audio::SoundChannel* channel);

    std::string _soundName;
    runtime::audio::SoundDataPtr _soundAsset;
    runtime::audio::SoundChannelPtr _channel;
    int _position = 0;
    double _volume = 1;
    std::int64_t _playTime = 0;
};

} // namespace core::audio
