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

    // The keys that leave a screen: back as it goes down; escape, backspace and skip-backward as they
    // come up.
    static bool isLeaveKeyDown(const runtime::events::KeyboardEvent& event);
    static bool isLeaveKeyUp(const runtime::events::KeyboardEvent& event);
};

} // namespace core::display
