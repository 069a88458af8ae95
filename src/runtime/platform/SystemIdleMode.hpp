#pragma once

#include "runtime/platform/IScreenSaver.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace runtime::platform {

// Whether the device may go idle: "normal" lets the screen saver run, "keepAwake" holds it off. The
// application reads the mode before it keeps the device awake and sets it back when it exits.
class SystemIdleMode {
public:
    SystemIdleMode() = delete;

    static constexpr std::string_view NORMAL = "normal";
    static constexpr std::string_view KEEP_AWAKE = "keepAwake";

    static std::string current();
    // False, changing nothing, for a mode that is neither of the two.
    static bool set(std::string_view mode);

    // The screen saver behind the modes (SDL's unless replaced; tests use their own); nullptr restores
    // SDL's.
    static void setScreenSaver(std::shared_ptr<IScreenSaver> screenSaver);
};

} // namespace runtime::platform
