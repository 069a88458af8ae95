/*
 * Keeps one listener list per event type and runs the matching list when an event is sent. Both
 * ways of adding go through listFor, and both ways of removing end in remove; each reports to
 * listenersChanged when a type gains its first listener or loses its last. A dispatch writes its
 * progress into the event object itself, passes it through propagate to deliver, and afterwards
 * puts back what an enclosing dispatch of the same object had there.
 */
#include "runtime/events/EventDispatcher.hpp"

#include "runtime/errors/UncaughtErrors.hpp"

namespace runtime::events {

namespace {

// Restores the running dispatch's state when a listener re-sends the same event object.
struct DispatchState {
    bool dispatching;
    bool propagationStopped;
    bool immediatePropagationStopped;
    EventPhase phase;
    EventDispatcher* target;
    EventDispatcher* currentTarget;
};

} // namespace

EventDispatcher::~EventDispatcher() = default;

ListenerId EventDispatcher::addEventListener(std::string_view type, Listener listener) {
    // An empty std::function would throw when called, so it is refused before a list is made for
    // the type.
    if (!listener) {
        return 0;
    }
    return add(type, std::move(listener), nullptr);
}

EventDispatcher::Listeners& EventDispatcher::listFor(std::string_view type) {
    auto found = _listeners.find(type);
    if (found == _listeners.end()) {
        found = _listeners.emplace(std::string(type), Listeners{}).first;
    }
    return found->second;
}

ListenerId EventDispatcher::add(std::string_view type, Listener listener, const MemberIdentity* identity) {
    Listeners& list = listFor(type);
    // Read before the add, because afterwards the list can no longer tell a first listener from a
    // second one.
    const bool hadListeners = list.size() > 0;
    const ListenerId id = list.add(_nextId, std::move(listener), identity);
    if (!hadListeners) {
        listenersChanged(type, true);
    }
    return id;
}

ListenerId EventDispatcher::addMember(std::string_view type, const MemberBinding& binding,
                                      MemberInvoker invoker) {
    Listeners& list = listFor(type);
    const bool hadListeners = list.size() > 0;
    const ListenerId id = list.addMember(_nextId, binding, invoker);
    if (!hadListeners) {
        listenersChanged(type, true);
    }
    return id;
}

bool EventDispatcher::removeEventListener(std::string_view type, ListenerId id) {
    return remove(type, &id, nullptr);
}

bool EventDispatcher::remove(std::string_view type, const ListenerId* id, const MemberIdentity* identity) {
    const auto found = _listeners.find(type);
    if (found == _listeners.end()) {
        return false;
    }
    Listeners& list = found->second;
    // Callers pass either an id or an identity and leave the other null, so the dereference in
    // each branch relies on that pairing.
    if (!(id != nullptr ? list.remove(*id) : list.remove(*identity))) {
        return false;
    }
    // An emptied list stays with its spare entries: listeners that come and go with every stage visit
    // of a pooled view then allocate nothing.
    if (list.size() == 0) {
        listenersChanged(found->first, false);
    }
    return true;
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& [type, list] : _listeners) {
        if (list.size() > 0) {
            list.removeAll();
            listenersChanged(type, false);
        }
    }
    // Erasing waits for the end of the loop, where it cannot invalidate the iterator in use; a
    // list that is not disposable keeps its entry.
    std::erase_if(_listeners, [](const auto& entry) { return entry.second.disposable(); });
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    const auto found = _listeners.find(type);
    return found != _listeners.end() && found->second.size() > 0;
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // Listeners may drop the last other reference to this dispatcher.
    const std::shared_ptr<EventDispatcher> keepAlive = sharedAs<EventDispatcher>();
    const DispatchState saved{
        event._dispatching, event._propagationStopped, event._immediatePropagationStopped, event._phase,
        event._target,      event._currentTarget};
    // Only an outermost dispatch clears this flag, and it is not among the values restored below.
    // If a listener re-sends the event and preventDefault takes effect there, the outer dispatch
    // answers false as well.
    if (!event._dispatching) {
        event._defaultPrevented = false;
    }
    event._dispatching = true;
    event._propagationStopped = false;
    event._immediatePropagationStopped = false;
    event._target = this;
    propagate(event);
    event._dispatching = saved.dispatching;
    event._propagationStopped = saved.propagationStopped;
    event._immediatePropagationStopped = saved.immediatePropagationStopped;
    // An outermost dispatch leaves the event with no phase and no current target, but its target
    // stays readable; a nested one hands back the values the outer listeners were seeing.
    event._phase = saved.dispatching ? saved.phase : EventPhase::None;
    event._target = saved.dispatching ? saved.target : this;
    event._currentTarget = saved.dispatching ? saved.currentTarget : nullptr;
    return !event._defaultPrevented;
}

void EventDispatcher::propagate(Event& event) {
    deliver(event, EventPhase::AtTarget);
}

void EventDispatcher::deliver(Event& event, EventPhase phase) {
    const auto found = _listeners.find(event.type());
    if (found == _listeners.end() || found->second.size() == 0) {
        return;
    }
    event._phase = phase;
    event._currentTarget = this;
    // The reference stays good when a listener registers for a new type, since inserting into a
    // std::map does not move existing entries.
    Listeners& list = found->second;
    list.dispatch(
        [&event](const Listener& call) {
            // The guard wraps each call separately, so a listener that throws does not end the
            // dispatch for those after it.
            errors::UncaughtErrors::guard("a listener of", event.type(), [&] { call(event); });
        },
        [&event] { return event._immediatePropagationStopped; });
}

void EventDispatcher::listenersChanged(std::string_view, bool) {}

} // namespace runtime::events
