/*
 * Stores each distinct type string once in a shared set, to which events keep a pointer, and
 * raises the flags that a dispatch reads.
 */
#include "runtime/events/Event.hpp"

#include <set>

namespace runtime::events {

Event::Event(std::string_view type, bool bubbles, bool cancelable)
    : _type(&intern(type))
    , _bubbles(bubbles)
    , _cancelable(cancelable) {}

const std::string& Event::intern(std::string_view type) {
    // Set nodes never move, so pointers held by events survive later insertions.
    static std::set<std::string, std::less<>> types;
    auto found = types.find(type);
    if (found == types.end()) {
        found = types.emplace(type).first;
    }
    return *found;
}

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
