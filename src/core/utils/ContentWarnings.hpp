#pragma once

#include <string>

namespace core::utils {

// Faults of the game's own documents found while they are read or played (a reward item that no
// document defines, a chapter that repeats another's id, a scene that sends a fourth character onto one
// side, ...). The reader falls back as it always would; each fault is written once per run to the
// standard error stream, so that a faulty document is noticed during development without the player
// ever seeing an error.
class ContentWarnings {
public:
    ContentWarnings() = delete;

    // Writes "snoutwick: " and the message on one line, unless the same message was written before.
    static void warnOnce(const std::string& message);
};

} // namespace core::utils
