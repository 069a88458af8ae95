/*
 * Goes through the given event types and asks the dispatcher about those that are not exceptions,
 * but only while the Sprite switch is on. The answers are dropped, so a caller gets no result.
 */
#include "core/display/ListenerCleanup.hpp"

#include "core/display/Sprite.hpp"
#include "runtime/events/EventDispatcher.hpp"

#include <algorithm>

namespace core::display {

void ListenerCleanup::verify(const runtime::events::EventDispatcher& target,
                             std::span<const std::string_view> types,
                             std::span<const std::string_view> exceptions) {
    if (!Sprite::VERIFY_LISTENER_CLEANUP) {
        return;
    }
    for (const std::string_view type : types) {
        if (std::find(exceptions.begin(), exceptions.end(), type) == exceptions.end()) {
            static_cast<void>(target.hasEventListener(type));
        }
    }
}

} // namespace core::display
