/*
 * Keeps the build's version macro in one static string, made on the first call, that both
 * accessors read.
 */
#include "core/utils/VersionUtils.hpp"

namespace core::utils {

const std::string& VersionUtils::versionNumber() {
    static const std::string version(SNOUTWICK_VERSION_NUMBER);
    return version;
}

std::string VersionUtils::vVersionNumber() {
    return "v" + versionNumber();
}

} // namespace core::utils
