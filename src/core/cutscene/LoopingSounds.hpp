#pragma once

#include "core/audio/Sound.hpp"

#include <map>
#include <string>
#include <string_view>

namespace core::cutscene {

// The loops a scene's script started, by sound name, held until the script stops them or the scene ends.
class LoopingSounds {
public:
    LoopingSounds() = default;
    LoopingSounds(const LoopingSounds&) = delete;
    LoopingSounds& operator=(const LoopingSounds&) = delete;
    ~LoopingSounds() { stopAll(); }

    // Starts the sound looping. A loop of the same name that this scene holds is stopped first: the name
    // holds one loop, so a second play can't leave the first one playing with nothing to stop it.
    // Nothing starts while sound is muted.
    void play(const std::string& name, double volume);
    // False when the scene holds no loop of that name.
    bool stop(std::string_view name);
    void stopAll();

    bool isHeld(std::string_view name) const { return _sounds.contains(name); }
    audio::Sound::Ptr held(std::string_view name) const;

private:
    std::map<std::string, audio::Sound::Ptr, std::less<>> _sounds;
};

} // namespace core::cutscene
