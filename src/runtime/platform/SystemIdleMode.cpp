/*
 * Translates the two idle modes to and from the on/off switch of one process-wide screen saver
 * object.
 */
#include "runtime/platform/SystemIdleMode.hpp"

#include "runtime/platform/SdlScreenSaver.hpp"

namespace runtime::platform {

namespace {

std::shared_ptr<IScreenSaver>& screenSaver() {
    static std::shared_ptr<IScreenSaver> current = std::make_shared<SdlScreenSaver>();
    return current;
}

} // namespace

std::string SystemIdleMode::current() {
    // The mode is read back from the screen saver, not remembered from `set`.
    return std::string(screenSaver()->isEnabled() ? NORMAL : KEEP_AWAKE);
}

bool SystemIdleMode::set(std::string_view mode) {
    if (mode != NORMAL && mode != KEEP_AWAKE) {
        return false;
    }
    // "keepAwake" passes false, which holds the screen saver off.
    screenSaver()->setEnabled(mode == NORMAL);
    return true;
}

void SystemIdleMode::setScreenSaver(std::shared_ptr<IScreenSaver> replacement) {
    screenSaver() = replacement ? std::move(replacement) : std::make_shared<SdlScreenSaver>();
}

} // namespace runtime::platform
