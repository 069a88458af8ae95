#pragma once

#include <span>
#include <string_view>

namespace runtime::events {
class EventDispatcher;
} // namespace runtime::events

namespace core::display {

// Debugging: whether a view or the root still has listeners of event types it should have let go of.
class ListenerCleanup {
public:
    // Only while Sprite::VERIFY_LISTENER_CLEANUP is on, asks for each type not among the exceptions;
    // reports nothing, as the game keeps no log.
    static void verify(const runtime::events::EventDispatcher& target,
                       std::span<const std::string_view> types, std::span<const std::string_view> exceptions);
};

} // namespace core::display
