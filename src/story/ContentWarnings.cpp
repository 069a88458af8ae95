/*
 * Writes each distinct message to stderr once per run, remembering the texts already written.
 */
#include "story/ContentWarnings.hpp"

#include <cstdio>
#include <set>

namespace story {

void ContentWarnings::warnOnce(const std::string& message) {
    static std::set<std::string> written;
    if (written.insert(message).second) {
        std::fprintf(stderr, "snoutwick: %s\n", message.c_str());
    }
}

} // namespace story
