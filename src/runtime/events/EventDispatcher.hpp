#pragma once

#include "runtime/events/Event.hpp"
#include "runtime/memory/Object.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace runtime::events {

// Names one registration; 0 is never handed out.
using ListenerId = std::uint64_t;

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
    // What identifies a member-function listener: the object and the bytes and type of the member pointer.
    struct MemberIdentity {
        const void* object = nullptr;
        const std::type_info* memberType = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> memberBytes{};
        bool operator==(const MemberIdentity& other) const;
    };
    struct Entry {
        ListenerId id;
        Listener call;
        MemberIdentity identity;
        bool removed = false;
    };
    struct Entries {
        std::vector<std::unique_ptr<Entry>> entries;
        std::size_t live = 0;
        bool hasRemoved = false;
    };

    ListenerId add(std::string_view type, Listener listener, const MemberIdentity* identity);
    bool remove(std::string_view type, const ListenerId* id, const MemberIdentity* identity);
    void markRemoved(Entries& list, Entry& entry, std::string_view type);
    void compact();

    template <class T, class E>
    static MemberIdentity identify(T* object, void (T::*member)(E&));

    std::map<std::string, Entries, std::less<>> _listeners;
    ListenerId _nextId = 1;
    int _dispatchDepth = 0;
};

template <class T, class E>
EventDispatcher::MemberIdentity EventDispatcher::identify(T* object, void (T::*member)(E&)) {
    static_assert(sizeof(member) <= 2 * sizeof(void*),
                  "member pointers of this ABI are larger than expected");
    MemberIdentity identity;
    identity.object = object;
    identity.memberType = &typeid(member);
    std::memcpy(identity.memberBytes.data(), &member, sizeof(member));
    return identity;
}

template <class T, class E>
ListenerId EventDispatcher::addEventListener(std::string_view type, T* object, void (T::*member)(E&)) {
    static_assert(std::is_base_of_v<Event, E>, "listeners take an Event or a subclass");
    const MemberIdentity identity = identify(object, member);
    std::weak_ptr<const void> owner;
    if constexpr (std::is_base_of_v<memory::Object, T>) {
        owner = static_cast<const memory::Object*>(object)->weak_from_this();
    }
    Listener call = [object, member, owner](Event& event) {
        std::shared_ptr<const void> keep;
        if constexpr (std::is_base_of_v<memory::Object, T>) {
            // Registered while owned: a lost owner means the object is gone. Registered in its own
            // constructor: it is alive (it removes its listeners when it dies), hold it now.
            const bool wasOwned = owner.owner_before(std::weak_ptr<const void>{}) ||
                                  std::weak_ptr<const void>{}.owner_before(owner);
            keep =
                wasOwned ? owner.lock() : static_cast<const memory::Object*>(object)->weak_from_this().lock();
            if (wasOwned && !keep) {
                return;
            }
        }
        if constexpr (std::is_same_v<E, Event>) {
            (object->*member)(event);
        } else if (auto* typed = dynamic_cast<E*>(&event)) {
            (object->*member)(*typed);
        }
    };
    return add(type, std::move(call), &identity);
}

template <class T, class E>
bool EventDispatcher::removeEventListener(std::string_view type, T* object, void (T::*member)(E&)) {
    const MemberIdentity identity = identify(object, member);
    return remove(type, nullptr, &identity);
}

} // namespace runtime::events
