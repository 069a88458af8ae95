#pragma once

#include <string_view>

namespace runtime::platform {

// What the game asks of the runtime about itself.
class PlatformInfo {
public:
    PlatformInfo() = delete;

    static constexpr std::string_view PLAYER_TYPE_DESKTOP = "Desktop";

    // The kind of runtime the game runs in: always a desktop here.
    static std::string_view playerType() { return PLAYER_TYPE_DESKTOP; }
    // The application's version number, fixed by the build (the project version).
    static std::string_view versionNumber();
};

} // namespace runtime::platform
