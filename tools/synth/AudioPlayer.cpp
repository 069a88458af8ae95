/*
 * Looks for a sound player and runs it as a child process, blocking until it ends.
 */
#include "AudioPlayer.hpp"

#include <array>
#include <cstdlib>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace synth {

std::optional<std::filesystem::path> AudioPlayer::findPlayer() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return std::nullopt;
    }
    // Preference beats PATH order: a paplay in the last folder wins over a pw-play in the first.
    for (const char* candidate : {"paplay", "pw-play", "aplay"}) {
        std::string_view rest(path);
        while (!rest.empty()) {
            std::size_t colon = rest.find(':');
            std::filesystem::path directory(rest.substr(0, colon));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
            std::filesystem::path program = directory / candidate;
            // An empty PATH entry, as in "/bin::/usr/bin", is skipped instead of meaning the
            // current folder.
            if (!directory.empty() && ::access(program.c_str(), X_OK) == 0) {
                return program;
            }
        }
    }
    return std::nullopt;
}

int AudioPlayer::play(const std::filesystem::path& player, const std::filesystem::path& file) {
    // The file name goes to the player as one argument, never through a shell.
    std::string program = player.string();
    std::string argument = file.string();
    // The list ends in null as posix_spawn requires, and it points into the two strings, which
    // must outlive the call.
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    if (::waitpid(child, &status, 0) < 0) {
        return -1;
    }
    // A player ended by a signal has no exit status, so it too gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace synth
