#include "runtime/events/Event.hpp"

namespace runtime::events {

Event::Event(std::string_view type, bool bubbles, bool cancelable)
    : _type(type)
    , _bubbles(bubbles)
    , _cancelable(cancelable) {}

void Event::preventDefault() {
    if (_cancelable) {
        _defaultPrevented = true;
    }
}

void Event::stopImmediatePropagation() {
    _propagationStopped = true;
    _immediatePropagationStopped = true;
}

} // namespace runtime::events
