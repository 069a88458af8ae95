/*
 * Writes each distinct message once, remembering it in a set that lives as long as the process.
 */
#include "core/utils/ContentWarnings.hpp"

#include <cstdio>
#include <set>

namespace core::utils {

void ContentWarnings::warnOnce(const std::string& message) {
    static std::set<std::string> written;
    if (written.insert(message).second) {
        std::fprintf(stderr, "snoutwick: %s\n", message.c_str());
    }
}

} // namespace core::utils
