#pragma once

#include "runtime/errors/Assert.hpp"
#include "runtime/listeners/MemberListener.hpp"
#include "runtime/signals/SignalArgs.hpp"

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace runtime::signals {

// Names one registration on one signal; 0 is never handed out.
using ListenerId = std::uint64_t;

// A named notice with any number of listeners, called in the order they were added with the arguments
// of each dispatch.
//
// Listeners may add and remove listeners (their own included) and even destroy the signal while a
// dispatch runs: a listener removed meanwhile is not called any more, one added meanwhile is called
// from the next dispatch on, and the dispatch finishes safely on state it holds a reference to.
//
// Arguments are carried as std::any without allocating for pointers and small numbers, so a sender can
// dispatch a pooled record by pointer every frame; listeners read them only during their call.
class Signal {
public:
    using Listener = std::function<void(const SignalArgs&)>;

    explicit Signal(std::string name = {});
    ~Signal();
    // A moved-from signal is empty and usable.
    Signal(Signal&& other);
    Signal& operator=(Signal&& other);
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    const std::string& name() const;

    // A listener identified by the returned id (0 for an empty function, which is not added).
    ListenerId add(Listener listener);
    // Removed just before its first call.
    ListenerId addOnce(Listener listener);

    // A member function of an object, identified by the (object, member) pair: adding the same pair again
    // changes nothing and returns the first registration's id, and the pair removes it. The member takes
    // either `const SignalArgs&` or typed parameters that are filled from the dispatch arguments in order
    // (a dispatch with fewer or other arguments is a programming error: it asserts and skips the call).
    // When the object is a shared memory::Object, each call holds a reference to it, and a listener
    // whose object is gone is skipped.
    template <class T, class... A>
    ListenerId add(T* object, void (T::*member)(A...));
    template <class T, class... A>
    ListenerId addOnce(T* object, void (T::*member)(A...));
    template <class T, class... A>
    bool remove(T* object, void (T::*member)(A...));
    template <class T, class... A>
    bool has(T* object, void (T::*member)(A...)) const;

    bool remove(ListenerId id);
    bool has(ListenerId id) const;
    void removeAll();
    std::size_t numListeners() const;

    // Calls every listener with the arguments (stored decayed: dispatch a `Sprite*`, read a `Sprite*`).
    template <class... A>
    void dispatch(A&&... arguments) const;
    void dispatchArgs(const SignalArgs& arguments) const;

private:
    using MemberIdentity = listeners::MemberIdentity;
    struct Impl;

    using MemberBinding = listeners::MemberBinding;
    using MemberInvoker = void (*)(const MemberBinding&, const SignalArgs&);

    ListenerId addEntry(Listener listener, bool once, const MemberIdentity* identity);
    ListenerId addMemberEntry(const MemberBinding& binding, MemberInvoker invoker, bool once);
    template <class T, class... A>
    static void invokeMember(const MemberBinding& binding, const SignalArgs& arguments);
    bool removeMember(const MemberIdentity& identity);
    bool hasMember(const MemberIdentity& identity) const;

    template <class T, class... A, std::size_t... I>
    static void invoke(T* object, void (T::*member)(A...), const SignalArgs& arguments,
                       std::index_sequence<I...>);

    std::shared_ptr<Impl> _impl;
};

template <class T, class... A, std::size_t... I>
void Signal::invoke(T* object, void (T::*member)(A...), const SignalArgs& arguments,
                    std::index_sequence<I...>) {
    if constexpr (sizeof...(A) == 1 && (std::is_same_v<std::decay_t<A>, SignalArgs> && ...)) {
        (object->*member)(arguments);
    } else {
        const bool fits = arguments.size() >= sizeof...(A) && (arguments.template accepts<A>(I) && ...);
        if (SNOUTWICK_ASSERT(fits, "a signal was dispatched with arguments its listener does not take")) {
            (object->*member)(arguments.template argument<A>(I)...);
        }
    }
}

template <class T, class... A>
void Signal::invokeMember(const MemberBinding& binding, const SignalArgs& arguments) {
    using Member = void (T::*)(A...);
    listeners::callMember<T>(binding, [&](T* target) {
        invoke(target, binding.member<Member>(), arguments, std::index_sequence_for<A...>{});
    });
}

template <class T, class... A>
ListenerId Signal::add(T* object, void (T::*member)(A...)) {
    return addMemberEntry(MemberBinding::of(object, member), &invokeMember<T, A...>, false);
}

template <class T, class... A>
ListenerId Signal::addOnce(T* object, void (T::*member)(A...)) {
    return addMemberEntry(MemberBinding::of(object, member), &invokeMember<T, A...>, true);
}

template <class T, class... A>
bool Signal::remove(T* object, void (T::*member)(A...)) {
    return removeMember(MemberIdentity::of(object, member));
}

template <class T, class... A>
bool Signal::has(T* object, void (T::*member)(A...)) const {
    return hasMember(MemberIdentity::of(object, member));
}

template <class... A>
void Signal::dispatch(A&&... arguments) const {
    if constexpr (sizeof...(A) == 0) {
        dispatchArgs(SignalArgs{});
    } else {
        const std::array<std::any, sizeof...(A)> values{std::any(std::forward<A>(arguments))...};
        dispatchArgs(SignalArgs(values));
    }
}

} // namespace runtime::signals
