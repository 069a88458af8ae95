/*
 * Sorts key events by key code alone: one function cancels the default action of three device
 * keys, and two predicates pick out the keys that leave a screen.
 */
#include "core/display/DeviceKeys.hpp"

#include "runtime/events/Keyboard.hpp"
#include "runtime/events/KeyboardEvent.hpp"

namespace core::display {

using runtime::events::Keyboard;

void DeviceKeys::preventDefaultActions(runtime::events::KeyboardEvent& event) {
    switch (event.keyCode()) {
    case Keyboard::BACK:
    case Keyboard::MENU:
    case Keyboard::SEARCH:
        event.preventDefault();
        break;
    default:
        break;
    }
}

bool DeviceKeys::isLeaveKeyDown(const runtime::events::KeyboardEvent& event) {
    return event.keyCode() == Keyboard::BACK;
}

// Back is absent here because isLeaveKeyDown already answers for it; listing it too would make one
// press count as leaving twice.
bool DeviceKeys::isLeaveKeyUp(const runtime::events::KeyboardEvent& event) {
    switch (event.keyCode()) {
    case Keyboard::ESCAPE:
    case Keyboard::BACKSPACE:
    case Keyboard::SKIP_BACKWARD:
        return true;
    default:
        return false;
    }
}

} // namespace core::display
