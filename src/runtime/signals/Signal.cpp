/*
 * Keeps name and listeners in a shared Impl, so that a dispatch can outlive the signal object.
 * Plain functions and member functions go into the same ListenerList through addEntry and
 * addMemberEntry, and dispatchArgs runs each call inside UncaughtErrors::guard.
 */
#include "runtime/signals/Signal.hpp"

#include "runtime/errors/UncaughtErrors.hpp"
#include "runtime/listeners/ListenerList.hpp"

namespace runtime::signals {

struct Signal::Impl {
    std::string name;
    listeners::ListenerList<Listener> entries;
    ListenerId nextId = 1;
};

Signal::Signal(std::string name)
    : _impl(std::make_shared<Impl>()) {
    _impl->name = std::move(name);
}

Signal::~Signal() {
    // A dispatch still running on this signal calls no further listener.
    if (_impl) {
        // Dropping _impl alone would not stop a running dispatch, which holds its own reference to
        // the same entries.
        removeAll();
    }
}

// The source gets a new Impl because the other methods use _impl without a null check; it loses
// its name along with its listeners. Allocating that Impl can throw, so the move is not noexcept.
Signal::Signal(Signal&& other)
    : _impl(std::exchange(other._impl, std::make_shared<Impl>())) {}

Signal& Signal::operator=(Signal&& other) {
    if (this != &other) {
        // Must come before the exchange, while _impl still points to the old listeners that a
        // running dispatch could otherwise go on calling.
        removeAll();
        _impl = std::exchange(other._impl, std::make_shared<Impl>());
    }
    return *this;
}

const std::string& Signal::name() const {
    return _impl->name;
}

ListenerId Signal::add(Listener listener) {
    return listener ? addEntry(std::move(listener), false, nullptr) : 0;
}

ListenerId Signal::addOnce(Listener listener) {
    return listener ? addEntry(std::move(listener), true, nullptr) : 0;
}

ListenerId Signal::addEntry(Listener listener, bool once, const MemberIdentity* identity) {
    return _impl->entries.add(_impl->nextId, std::move(listener), identity, once);
}

ListenerId Signal::addMemberEntry(const MemberBinding& binding, MemberInvoker invoker, bool once) {
    return _impl->entries.addMember(_impl->nextId, binding, invoker, once);
}

bool Signal::remove(ListenerId id) {
    return _impl->entries.remove(id);
}

bool Signal::removeMember(const MemberIdentity& identity) {
    return _impl->entries.remove(identity);
}

bool Signal::has(ListenerId id) const {
    return _impl->entries.contains(id);
}

bool Signal::hasMember(const MemberIdentity& identity) const {
    return _impl->entries.contains(identity);
}

void Signal::removeAll() {
    _impl->entries.removeAll();
}

std::size_t Signal::numListeners() const {
    return _impl->entries.size();
}

void Signal::dispatchArgs(const SignalArgs& arguments) const {
    // Held for the whole dispatch: a listener may destroy this signal.
    const std::shared_ptr<Impl> impl = _impl;
    if (impl->entries.size() == 0) {
        return;
    }
    // Reads impl->name, not name(), since an earlier listener may already have destroyed this
    // object.
    impl->entries.dispatch([&](const Listener& call) {
        errors::UncaughtErrors::guard("a listener of the signal", impl->name, [&] { call(arguments); });
    });
}

} // namespace runtime::signals
