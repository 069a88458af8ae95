/*
 * Keeps one looping sound per name in a map, which play() fills and stop() and stopAll() empty.
 */
#include "core/cutscene/LoopingSounds.hpp"

namespace core::cutscene {

void LoopingSounds::play(const std::string& name, double volume) {
    // Comes before the mute check, so a play while muted still ends the earlier loop. It also
    // frees the name for the emplace below.
    stop(name);
    if (audio::Sound::isMuted()) {
        return;
    }
    audio::Sound::Ptr sound = audio::Sound::create(name);
    sound->play(volume, true);
    _sounds.emplace(name, std::move(sound));
}

bool LoopingSounds::stop(std::string_view name) {
    const auto found = _sounds.find(name);
    if (found == _sounds.end()) {
        return false;
    }
    // Erasing the entry alone might not end the sound, since held() hands out further pointers to
    // it.
    found->second->shutdown();
    _sounds.erase(found);
    return true;
}

void LoopingSounds::stopAll() {
    for (auto& [name, sound] : _sounds) {
        sound->shutdown();
    }
    _sounds.clear();
}

audio::Sound::Ptr LoopingSounds::held(std::string_view name) const {
    const auto found = _sounds.find(name);
    return found == _sounds.end() ? nullptr : found->second;
}

} // namespace core::cutscene
