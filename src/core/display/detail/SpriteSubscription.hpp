/*
 * Decides at compile time, from a member's parameters, whether it listens to events or to a
 * signal. A member with exactly one non-const reference to an event type goes to the event
 * listeners, and other members go to the signal of that name. Both functions use the same test, so
 * unsubscribe looks in the place where subscribe put the listener.
 */
#pragma once

// The member-function forms of Sprite::subscribe and Sprite::unsubscribe; Sprite.hpp includes this.

#include "core/display/Sprite.hpp"
#include "runtime/errors/Assert.hpp"

#include <tuple>
#include <type_traits>

namespace core::display::detail {

// Whether a member takes one event reference (an event listener) rather than signal arguments.
template <class... A>
constexpr bool isEventMember() {
    // The count is tested with if constexpr so that element 0 is not asked of an empty tuple for a
    // member without parameters.
    if constexpr (sizeof...(A) == 1) {
        using Parameter = std::tuple_element_t<0, std::tuple<A...>>;
        using Value = std::remove_reference_t<Parameter>;
        return std::is_lvalue_reference_v<Parameter> && !std::is_const_v<Value> &&
               std::is_base_of_v<runtime::events::Event, Value>;
    } else {
        return false;
    }
}

} // namespace core::display::detail

namespace core::display {

template <class T, class... A>
void Sprite::subscribe(std::string_view name, T* object, void (T::*member)(A...)) {
    if constexpr (detail::isEventMember<A...>()) {
        SNOUTWICK_ASSERT(signal(name) == nullptr,
                         "signal listeners take the signal's arguments, not an event");
        addEventListener(name, object, member);
    } else if (Signal* found = signalForSubscribe(name)) {
        found->add(object, member);
    } else {
        SNOUTWICK_ASSERT(false, "event listeners take an event reference");
    }
}

template <class T, class... A>
void Sprite::unsubscribe(std::string_view name, T* object, void (T::*member)(A...)) {
    if constexpr (detail::isEventMember<A...>()) {
        removeEventListener(name, object, member);
    } else if (Signal* found = signal(name)) {
        found->remove(object, member);
    }
}

} // namespace core::display
