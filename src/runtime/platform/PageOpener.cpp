/*
 * Checks a web address, then hands it to the replaceable launcher or, when that is empty, to a
 * spawned xdg-open. The launcher is shared by the whole process and sees only addresses that
 * passed the check.
 */
#include "runtime/platform/PageOpener.hpp"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <utility>

extern char** environ;

namespace runtime::platform {

namespace {

// Only `text` is lowered, so `prefix` must be given in lower case. The cast matters because
// tolower is undefined for negative char values.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool startXdgOpen(std::string_view address) {
    std::string program = "xdg-open";
    std::string argument(address);
    // The spawn call wants writable char pointers, so both texts are held in local strings that
    // outlive it.
    char* argv[] = {program.data(), argument.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads end of file from its standard input instead of sharing the game's.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    const int result = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        return false;
    }
    // Some desktops keep xdg-open running as long as the browser; reap it without holding up the game.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

PageOpener::Launcher& launcher() {
    static PageOpener::Launcher current;
    return current;
}

} // namespace

bool PageOpener::isOpenableAddress(std::string_view address) {
    std::size_t schemeLength = 0;
    if (startsWithIgnoringCase(address, "https://")) {
        schemeLength = 8;
    } else if (startsWithIgnoringCase(address, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    if (address.size() == schemeLength || address[schemeLength] == '/') {
        return false; // no host
    }
    for (const char c : address) {
        // Unsigned, so that bytes from 0x80 up don't turn negative and count as control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

bool PageOpener::open(std::string_view address) {
    if (!isOpenableAddress(address)) {
        return false;
    }
    return launcher() ? launcher()(address) : startXdgOpen(address);
}

void PageOpener::setLauncher(Launcher replacement) {
    launcher() = std::move(replacement);
}

} // namespace runtime::platform
