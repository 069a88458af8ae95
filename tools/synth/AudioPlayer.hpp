#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace synth {

// Plays a WAV file through the desktop's own command-line player (paplay, pw-play or aplay).
class AudioPlayer {
public:
    // The player found on PATH, or nothing.
    static std::optional<std::filesystem::path> findPlayer();
    // Runs the player on the file and waits; returns its exit status, or -1 when it could not start.
    static int play(const std::filesystem::path& player, const std::filesystem::path& file);
};

} // namespace synth
