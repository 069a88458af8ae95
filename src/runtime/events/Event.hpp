#pragma once

#include "runtime/events/EventPhase.hpp"

#include <string>
#include <string_view>

namespace runtime::events {

class EventDispatcher;

// A string-typed event. Senders may reuse one event object for many dispatches: each dispatch starts
// from a clean propagation state.
class Event {
public:
    static constexpr std::string_view ADDED = "added";
    static constexpr std::string_view REMOVED = "removed";
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view RESIZE = "resize";
    static constexpr std::string_view ACTIVATE = "activate";
    static constexpr std::string_view DEACTIVATE = "deactivate";
    static constexpr std::string_view EXITING = "exiting";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view CANCEL = "cancel";

    explicit Event(std::string_view type, bool bubbles = false, bool cancelable = false);
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return *_type; }
    bool bubbles() const { return _bubbles; }
    bool cancelable() const { return _cancelable; }

    // The object the event was sent to, and the one whose listeners run now; valid during dispatch.
    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _currentTarget; }
    template <class T>
    T* targetAs() const {
        return dynamic_cast<T*>(_target);
    }
    template <class T>
    T* currentTargetAs() const {
        return dynamic_cast<T*>(_currentTarget);
    }
    EventPhase eventPhase() const { return _phase; }

    // Cancels the default action of a cancelable event; has no effect on others.
    void preventDefault();
    bool isDefaultPrevented() const { return _defaultPrevented; }

    // No further objects receive the event (the current one's other listeners still run).
    void stopPropagation() { _propagationStopped = true; }
    // Not even the current object's remaining listeners receive it.
    void stopImmediatePropagation();
    bool isPropagationStopped() const { return _propagationStopped; }
    bool isImmediatePropagationStopped() const { return _immediatePropagationStopped; }

    void setType(std::string_view type) { _type = &intern(type); }

private:
    friend class EventDispatcher;

    // Event types are a small fixed vocabulary: each is stored once, so making an event never allocates
    // once its type has been seen.
    static const std::string& intern(std::string_view type);

    const std::string* _type;
    bool _bubbles;
    bool _cancelable;
    bool _defaultPrevented = false;
    bool _propagationStopped = false;
    bool _immediatePropagationStopped = false;
    bool _dispatching = false;
    EventPhase _phase = EventPhase::None;
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
};

} // namespace runtime::events
