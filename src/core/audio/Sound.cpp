/*
 * Plays effects and one music track from process-wide state, and runs the single sounds both are
 * made of. Effects are pooled by name: playAsSfx reuses an idle instance or makes one. The mute
 * causes decide whether play starts anything, and a change between muted and unmuted pauses or
 * resumes the music. Each instance owns at most one channel, and its stored position links pause
 * to the next play.
 */
#include "core/audio/Sound.hpp"

#include "core/resource/SoundResource.hpp"
#include "runtime/audio/AudioDevice.hpp"
#include "runtime/time/Clock.hpp"

#include <cmath>
#include <map>
#include <set>

namespace core::audio {

namespace {

struct SoundState {
    std::map<std::string, std::vector<Sound::Ptr>, std::less<>> sfxObjects;
    std::string musicName;
    double musicVolume = Sound::NONE;
    Sound::Ptr music;
    std::set<std::string, std::less<>> muteCauses;
    // Cached answer to whether muteCauses has entries, kept so that recomputeMuted can tell a real
    // change from one more or one fewer cause.
    bool muted = false;
};

SoundState& state() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static SoundState sounds;
    return sounds;
}

std::int64_t now() {
    return static_cast<std::int64_t>(std::floor(runtime::time::Clock::current().millisecondsSinceStart()));
}

// Only a change of the muted state acts on the music: effects already playing play on to their end.
void recomputeMuted() {
    SoundState& sounds = state();
    const bool muted = !sounds.muteCauses.empty();
    // With two causes set, removing one ends here; only removing the last one resumes the music.
    if (muted == sounds.muted) {
        return;
    }
    sounds.muted = muted;
    if (!sounds.music) {
        return;
    }
    const Sound::Ptr music = sounds.music;
    if (muted) {
        music->pause();
    } else {
        // Continues from the position pause stored, or from 0 for a track chosen while muted.
        music->play(sounds.musicVolume, true);
    }
}

} // namespace

void Sound::init() {
    runtime::audio::AudioDevice::current().setAmbient(true);
}

void Sound::playAsSfx(const std::string& name, double volume) {
    auto& instances = state().sfxObjects[name];
    if (state().muted) {
        return;
    }
    const std::int64_t time = now();
    for (auto it = instances.rbegin(); it != instances.rend(); ++it) {
        // An instance started at 1000 blocks a request at 1200 (200 ms) but not one at 1250, since
        // 250 is not less than the limit.
        if ((*it)->isPlaying() && time - (*it)->playTime() < SOUND_SIMULATANEITY_EPSILON_MS) {
            return;
        }
    }
    for (auto it = instances.begin(); it != instances.end(); ++it) {
        if ((*it)->isPlaying()) {
            continue;
        }
        // The list stays in order of use, so the idle instance found first is the one idle longest.
        const Ptr sound = *it;
        // Moves the reused instance to the end: with A idle and B and C playing, A, B, C becomes
        // B, C, A. The shared pointer copied above keeps the sound alive through the erase.
        if (std::next(it) != instances.end()) {
            instances.erase(it);
            instances.push_back(sound);
        }
        sound->play(volume);
        return;
    }
    const Ptr sound = create(name);
    instances.push_back(sound);
    sound->play(volume);
}

void Sound::playMusic(const std::string& name, double volume) {
    SoundState& sounds = state();
    sounds.musicVolume = volume;
    // Without a volume the track keeps its current one, although the remembered volume becomes
    // NONE.
    if (sounds.music && !std::isnan(volume)) {
        sounds.music->setVolume(volume);
    }
    // Comes after the volume step, so asking for the current track again changes its volume
    // without restarting it.
    if (name == sounds.musicName) {
        return;
    }
    sounds.musicName = name;
    if (const Ptr previous = std::exchange(sounds.music, nullptr)) {
        previous->stop();
    }
    if (name.empty()) {
        return;
    }
    sounds.music = create(name);
    // While muted the track is only made and remembered; recomputeMuted starts it when the last
    // cause goes.
    if (!sounds.muted) {
        const Ptr music = sounds.music;
        music->play(sounds.musicVolume, true);
    }
}

void Sound::stopMusic() {
    SoundState& sounds = state();
    sounds.musicName.clear();
    if (const Ptr previous = std::exchange(sounds.music, nullptr)) {
        previous->stop();
    }
}

void Sound::setMusicVolume(double volume) {
    SoundState& sounds = state();
    sounds.musicVolume = volume;
    if (sounds.music && !std::isnan(volume)) {
        sounds.music->setVolume(volume);
    }
}

double Sound::musicVolume() {
    return state().musicVolume;
}

void Sound::mute(const std::string& cause, bool once) {
    SoundState& sounds = state();
    if (once && sounds.muteCauses.contains(cause)) {
        return;
    }
    sounds.muteCauses.insert(cause);
    recomputeMuted();
}

void Sound::unmute(const std::optional<std::string>& cause, bool /*once*/) {
    SoundState& sounds = state();
    if (!cause) {
        sounds.muteCauses.clear();
    } else if (sounds.muteCauses.erase(*cause) == 0) {
        return;
    }
    recomputeMuted();
}

bool Sound::isMuted() {
    return state().muted;
}

Sound::Ptr Sound::music() {
    return state().music;
}

std::vector<Sound::Ptr> Sound::sfxInstances(const std::string& name) {
    const auto& objects = state().sfxObjects;
    const auto found = objects.find(name);
    return found == objects.end() ? std::vector<Ptr>{} : found->second;
}

Sound::Ptr Sound::create(const std::string& soundName) {
    return runtime::memory::create<Sound>(soundName);
}

Sound::Sound(const std::string& soundName) {
    bind(soundName);
}

Sound::~Sound() {
    stopChannel();
}

void Sound::bind(const std::string& soundName) {
    _soundName = soundName;
    // Bound now and not at play time: an effect whose asset had not loaded stays silent, as callers
    // that reuse instances expect.
    _soundAsset = soundName.empty() ? nullptr : resource::SoundResource::getSoundAsset(soundName);
}

void Sound::play(double volume, bool loop) {
    _playTime = now();
    if (!_soundAsset || state().muted) {
        return;
    }
    // The channel must exist before the volume is set, because setVolume reaches only a playing
    // channel.
    startChannel(loop ? LOOP_COUNT : 0);
    if (!std::isnan(volume)) {
        setVolume(volume);
    }
}

void Sound::startChannel(int loops) {
    // Frees this instance's own channel first, so a repeated play restarts the sound and does not
    // overlap itself.
    stopChannel();
    auto channel = runtime::audio::AudioDevice::current().mixer().play(_soundAsset, _position, loops);
    if (!channel) {
        // Every channel is busy: nothing plays and the instance counts as idle.
        return;
    }
    // The channel keeps the handler and this sound keeps the channel, so a strong reference here
    // would form a cycle and the sound would never be destroyed.
    const std::weak_ptr<Sound> weakSelf = sharedAs<Sound>();
    const runtime::audio::SoundChannel* watched = channel.get();
    channel->setEndHandler([weakSelf, watched] {
        if (const Ptr self = weakSelf.lock()) {
            self->channel_completeHandler(watched);
        }
    });
    _channel = std::move(channel);
}

void Sound::stopChannel() {
    // The member is emptied before the stop, so an end report from the old channel no longer
    // matches and is not taken for a completion.
    if (const auto channel = std::exchange(_channel, nullptr)) {
        channel->stop();
    }
}

void Sound::channel_completeHandler(const runtime::audio::SoundChannel* channel) {
    // An end report from a channel that has since been stopped or replaced must not reset the
    // current play.
    if (_channel.get() != channel) {
        return;
    }
    _channel.reset();
    // A play that ran to its end leaves nothing to resume: the next one starts from the beginning.
    _position = 0;
    if (onComplete) {
        // Calls a copy, so the handler may replace or clear onComplete while it runs.
        const CompleteHandler handler = onComplete;
        handler(sharedAs<Sound>());
    }
}

void Sound::pause() {
    if (!isPlaying()) {
        return;
    }
    // Read before stopChannel, which lets go of the channel that knows the position.
    _position = static_cast<int>(_channel->position());
    stopChannel();
}

void Sound::stopLooping() {
    if (!isPlaying()) {
        return;
    }
    pause();
    // Restarts at the position just stored, without repeats; passing the stored volume is needed
    // because a new channel does not take it by itself.
    play(_volume, false);
}

void Sound::stop() {
    _position = 0;
    stopChannel();
}

void Sound::shutdown() {
    stop();
    _soundAsset.reset();
    onComplete = nullptr;
}

void Sound::ff(const std::string& name, bool loop) {
    bind(name);
    if (_soundAsset) {
        // Goes straight to the channel and not through play, which would refuse while muted.
        startChannel(loop ? 1 : 0);
    }
}

bool Sound::isPlaying() const {
    return _channel && _channel->isPlaying();
}

void Sound::setVolume(double volume) {
    // Stored even when idle, but a later play without a volume does not apply it.
    _volume = volume;
    if (isPlaying()) {
        _channel->setVolume(volume);
    }
}

} // namespace core::audio
