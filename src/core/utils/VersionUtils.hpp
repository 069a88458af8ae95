#pragma once

#include <string>

namespace core::utils {

// The application's version number, as the build gives it.
class VersionUtils {
public:
    VersionUtils() = delete;

    // Such as "1.0.0"; read once and kept for the rest of the run.
    static const std::string& versionNumber();
    // "v" followed by versionNumber.
    static std::string vVersionNumber();
};

} // namespace core::utils
