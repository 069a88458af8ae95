#include "runtime/signals/Signal.hpp"

#include "runtime/errors/UncaughtErrors.hpp"

#include <algorithm>
#include <vector>

namespace runtime::signals {

struct Signal::Impl {
    struct Entry {
        ListenerId id;
        Listener call;
        MemberIdentity identity;
        bool once = false;
        bool removed = false;
    };

    std::string name;
    // Entries are heap-held and destroyed only outside every dispatch, so a running listener never loses
    // the function object it is executing.
    std::vector<std::unique_ptr<Entry>> entries;
    std::size_t live = 0;
    ListenerId nextId = 1;
    int dispatchDepth = 0;
    bool hasRemoved = false;

    void markRemoved(Entry& entry) {
        entry.removed = true;
        hasRemoved = true;
        --live;
    }
    void compactIfIdle() {
        if (dispatchDepth == 0 && hasRemoved) {
            std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) { return entry->removed; });
            hasRemoved = false;
        }
    }
    Entry* find(const ListenerId* id, const MemberIdentity* identity) const {
        for (const auto& entry : entries) {
            if (entry->removed) {
                continue;
            }
            if ((id != nullptr && entry->id == *id) ||
                (identity != nullptr && entry->identity == *identity)) {
                return entry.get();
            }
        }
        return nullptr;
    }
};

bool Signal::MemberIdentity::operator==(const MemberIdentity& other) const {
    return object == other.object && memberType != nullptr && other.memberType != nullptr &&
           *memberType == *other.memberType && memberBytes == other.memberBytes;
}

Signal::Signal(std::string name)
    : _impl(std::make_shared<Impl>()) {
    _impl->name = std::move(name);
}

Signal::~Signal() {
    // A dispatch still running on this signal calls no further listener.
    if (_impl) {
        removeAll();
    }
}

Signal::Signal(Signal&& other)
    : _impl(std::exchange(other._impl, std::make_shared<Impl>())) {}

Signal& Signal::operator=(Signal&& other) {
    if (this != &other) {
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
    if (identity != nullptr) {
        if (const Impl::Entry* existing = _impl->find(nullptr, identity)) {
            return existing->id;
        }
    }
    auto entry = std::make_unique<Impl::Entry>();
    entry->id = _impl->nextId++;
    entry->call = std::move(listener);
    entry->once = once;
    if (identity != nullptr) {
        entry->identity = *identity;
    }
    const ListenerId id = entry->id;
    _impl->entries.push_back(std::move(entry));
    ++_impl->live;
    return id;
}

bool Signal::remove(ListenerId id) {
    return removeEntry(&id, nullptr);
}

bool Signal::removeEntry(const ListenerId* id, const MemberIdentity* identity) {
    Impl::Entry* entry = _impl->find(id, identity);
    if (entry == nullptr) {
        return false;
    }
    _impl->markRemoved(*entry);
    _impl->compactIfIdle();
    return true;
}

bool Signal::has(ListenerId id) const {
    return hasEntry(&id, nullptr);
}

bool Signal::hasEntry(const ListenerId* id, const MemberIdentity* identity) const {
    return _impl->find(id, identity) != nullptr;
}

void Signal::removeAll() {
    for (const auto& entry : _impl->entries) {
        if (!entry->removed) {
            _impl->markRemoved(*entry);
        }
    }
    _impl->compactIfIdle();
}

std::size_t Signal::numListeners() const {
    return _impl->live;
}

void Signal::dispatchArgs(const SignalArgs& arguments) const {
    // Held for the whole dispatch: a listener may destroy this signal.
    const std::shared_ptr<Impl> impl = _impl;
    if (impl->live == 0) {
        return;
    }
    struct DepthGuard {
        Impl& impl;
        explicit DepthGuard(Impl& i)
            : impl(i) {
            ++impl.dispatchDepth;
        }
        ~DepthGuard() {
            --impl.dispatchDepth;
            impl.compactIfIdle();
        }
    } guard(*impl);

    // Listeners added during this dispatch sit beyond `count` and wait for the next one.
    const std::size_t count = impl->entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Impl::Entry* entry = impl->entries[i].get();
        if (entry->removed) {
            continue;
        }
        if (entry->once) {
            impl->markRemoved(*entry);
        }
        errors::UncaughtErrors::guard("a listener of the signal", impl->name,
                                      [&] { entry->call(arguments); });
    }
}

} // namespace runtime::signals
