#include "runtime/events/EventDispatcher.hpp"

#include "runtime/errors/UncaughtErrors.hpp"

#include <algorithm>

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

bool EventDispatcher::MemberIdentity::operator==(const MemberIdentity& other) const {
    return object == other.object && memberType != nullptr && other.memberType != nullptr &&
           *memberType == *other.memberType && memberBytes == other.memberBytes;
}

EventDispatcher::~EventDispatcher() = default;

ListenerId EventDispatcher::addEventListener(std::string_view type, Listener listener) {
    if (!listener) {
        return 0;
    }
    return add(type, std::move(listener), nullptr);
}

ListenerId EventDispatcher::add(std::string_view type, Listener listener, const MemberIdentity* identity) {
    auto found = _listeners.find(type);
    if (found == _listeners.end()) {
        found = _listeners.emplace(std::string(type), Entries{}).first;
    }
    Entries& list = found->second;
    if (identity != nullptr) {
        for (const auto& entry : list.entries) {
            if (!entry->removed && entry->identity == *identity) {
                return entry->id;
            }
        }
    }
    auto entry = std::make_unique<Entry>();
    entry->id = _nextId++;
    entry->call = std::move(listener);
    if (identity != nullptr) {
        entry->identity = *identity;
    }
    const ListenerId id = entry->id;
    list.entries.push_back(std::move(entry));
    if (++list.live == 1) {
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
    Entries& list = found->second;
    for (const auto& entry : list.entries) {
        if (entry->removed) {
            continue;
        }
        if ((id != nullptr && entry->id == *id) || (identity != nullptr && entry->identity == *identity)) {
            markRemoved(list, *entry, found->first);
            if (_dispatchDepth == 0) {
                compact();
            }
            return true;
        }
    }
    return false;
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& [type, list] : _listeners) {
        for (const auto& entry : list.entries) {
            if (!entry->removed) {
                markRemoved(list, *entry, type);
            }
        }
    }
    if (_dispatchDepth == 0) {
        compact();
    }
}

void EventDispatcher::markRemoved(Entries& list, Entry& entry, std::string_view type) {
    entry.removed = true;
    list.hasRemoved = true;
    if (--list.live == 0) {
        listenersChanged(type, false);
    }
}

void EventDispatcher::compact() {
    for (auto it = _listeners.begin(); it != _listeners.end();) {
        Entries& list = it->second;
        if (list.hasRemoved) {
            // Entries are only destroyed here, outside any dispatch, so a running listener never loses
            // the function object it is executing.
            std::erase_if(list.entries, [](const std::unique_ptr<Entry>& entry) { return entry->removed; });
            list.hasRemoved = false;
        }
        it = list.entries.empty() ? _listeners.erase(it) : std::next(it);
    }
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    const auto found = _listeners.find(type);
    return found != _listeners.end() && found->second.live > 0;
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // Listeners may drop the last other reference to this dispatcher.
    const std::shared_ptr<EventDispatcher> keepAlive = sharedAs<EventDispatcher>();
    const DispatchState saved{
        event._dispatching, event._propagationStopped, event._immediatePropagationStopped, event._phase,
        event._target,      event._currentTarget};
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
    if (found == _listeners.end() || found->second.live == 0) {
        return;
    }
    event._phase = phase;
    event._currentTarget = this;
    Entries& list = found->second;
    ++_dispatchDepth;
    struct DepthGuard {
        EventDispatcher& dispatcher;
        ~DepthGuard() {
            if (--dispatcher._dispatchDepth == 0) {
                dispatcher.compact();
            }
        }
    } guard{*this};
    // Listeners added during this dispatch are beyond `count`; entries stay where they are until
    // the outermost dispatch ends.
    const std::size_t count = list.entries.size();
    for (std::size_t i = 0; i < count && !event._immediatePropagationStopped; ++i) {
        Entry& entry = *list.entries[i];
        if (!entry.removed) {
            errors::UncaughtErrors::guard("a listener of", event.type(), [&] { entry.call(event); });
        }
    }
}

void EventDispatcher::listenersChanged(std::string_view, bool) {}

} // namespace runtime::events
