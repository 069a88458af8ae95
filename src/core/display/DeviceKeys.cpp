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

} // namespace core::display
