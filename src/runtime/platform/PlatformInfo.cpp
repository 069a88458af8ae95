/*
 * Returns the build's version text; compilation stops when the macro is missing.
 */
#include "runtime/platform/PlatformInfo.hpp"

#ifndef SNOUTWICK_VERSION_NUMBER
#error "the build defines SNOUTWICK_VERSION_NUMBER"
#endif

namespace runtime::platform {

std::string_view PlatformInfo::versionNumber() {
    return SNOUTWICK_VERSION_NUMBER;
}

} // namespace runtime::platform
