#pragma once

namespace runtime::events {
class KeyboardEvent;
} // namespace runtime::events

namespace core::display {

// The device's back, menu and search keys have a default action of the device's own (leaving the
// application, opening its menu or search); views and the root keep them from it.
class DeviceKeys {
public:
    static void preventDefaultActions(runtime::events::KeyboardEvent& event);
};

} // namespace core::display
