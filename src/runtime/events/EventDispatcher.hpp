#pragma once

#include "runtime/events/Event.hpp"
#include "runtime/listeners/ListenerList.hpp"
#include "runtime/listeners/MemberListener.hpp"
#include "runtime/memory/Object.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace runtime::events {

// Names one registration; 0 is never handed out.
using ListenerId = listeners::ListenerId;

// Keeps listeners by event type and calls them in the order they were added. Listeners may add or
// remove listeners (their own included) while an event is being dispatched: a listener removed meanwhile
// is not called any more, one added meanwhile is called from the next dispatch on. A dispatch holds a
// reference to the dispatcher, so a listener may let go of it.
class EventDispatcher : public memory::Object {
public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher() = default;
    ~EventDispatcher() override;

    // A listener identified by the returned id.
    ListenerId addEventListener(std::string_view type, Listener listener);
    // A member function of an object, identified by the (object, member) pair: adding the same pair for
    // the same type again changes nothing, and the pair removes it. The member takes Event& or a
    // subclass; an event of another class under that type does not reach it. When the object is shared
    // (a memory::Object), the call holds a reference to it, and a listener whose object is gone is skipped.
    template <class T, class E>
    ListenerId addEventListener(std::string_view type, T* object, void (T::*member)(E&));

    bool removeEventListener(std::string_view type, ListenerId id);
    template <class T, class E>
    bool removeEventListener(std::string_view type, T* object, void (T::*member)(E&));
    void removeAllEventListeners();

    bool hasEventListener(std::string_view type) const;

    // Sends the event; answers false when a listener prevented its default action.
    bool dispatchEvent(Event& event);

protected:
    // Called when the first listener of a type arrives or the last one goes.
    virtual void listenersChanged(std::string_view type, bool hasListeners);

    // Delivers at this object only, as `phase`; bubbling dispatchers call it along their chain.
    void deliver(Event& event, EventPhase phase);
    // How a dispatch travels: the base delivers at the target only.
    virtual void propagate(Event& event);

private:
    using Listeners = listeners::ListenerList<Listener>;
    using MemberIdentity = listeners::MemberIdentity;

    using MemberBinding = listeners::MemberBinding;
    using MemberInvoker = void (*)(const MemberBinding&, Event&);

    ListenerId add(std::string_view type, Listener listener, const MemberIdentity* identity);
    ListenerId addMember(std::string_view type, const MemberBinding& binding, MemberInvoker invoker);
    // The list of a type, made when its first listener arrives and kept when its last one goes.
    Listeners& listFor(std::string_view type);
    template <class T, class E>
    static void invokeMember(const MemberBinding& binding, Event& event);
    bool remove(std::string_view type, const ListenerId* id, const MemberIdentity* identity);

    std::map<std::string, Listeners, std::less<>> _listeners;
    ListenerId _nextId = 1;
};

template <class T, class E>
ListenerId EventDispatcher::addEventListener(std::string_view type, T* object, void (T::*member)(E&)) {
    static_assert(std::is_base_of_v<Event, E>, "listeners take an Event or a subclass");
    return addMember(type, MemberBinding::of(object, member), &invokeMember<T, E>);
}

template <class T, class E>
void EventDispatcher::invokeMember(const MemberBinding& binding, Event& event) {
    const auto member = binding.member<void (T::*)(E&)>();
    listeners::callMember<T>(binding, [&](T* target) {
        if constexpr (std::is_same_v<E, Event>) {
            (target->*member)(event);
        } else if (auto* typed = dynamic_cast<E*>(&event)) {
            (target->*member)(*typed);
        }
    });
}

template <class T, class E>
bool EventDispatcher::removeEventListener(std::string_view type, T* object, void (T::*member)(E&)) {
    const MemberIdentity identity = MemberIdentity::of(object, member);
    return remove(type, nullptr, &identity);
}

} // namespace runtime::events
