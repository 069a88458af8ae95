#pragma once

#include "runtime/listeners/MemberListener.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace runtime::listeners {

// Names one registration; 0 is never handed out.
using ListenerId = std::uint64_t;

// The listeners of one notice, called in the order they were added. Listeners may add and remove
// listeners (their own included) while a dispatch runs: one removed meanwhile is not called any more,
// one added meanwhile is called from the next dispatch on. Entries are heap-held and destroyed only
// outside every dispatch of the list, so a running listener never loses the function it is executing.
template <class Call>
class ListenerList {
public:
    // Adds a listener under the owner's next id. A member already in the list keeps its first
    // registration, whose id is returned. A listener added `once` is removed just before its call.
    ListenerId add(ListenerId& nextId, Call call, const MemberIdentity* identity = nullptr,
                   bool once = false) {
        if (identity != nullptr) {
            if (const Entry* existing = find(nullptr, identity)) {
                return existing->id;
            }
        }
        Entry& entry = emplaceEntry(nextId, once);
        entry.call = std::move(call);
        if (identity != nullptr) {
            entry.identity = *identity;
        }
        return entry.id;
    }

    // Adds a member listener (see MemberBinding): `invoker(binding, arguments...)` makes the call. A
    // member already in the list keeps its first registration, whose id is returned.
    template <class Invoker>
    ListenerId addMember(ListenerId& nextId, const MemberBinding& binding, Invoker invoker,
                         bool once = false) {
        if (const Entry* existing = find(nullptr, &binding.identity)) {
            return existing->id;
        }
        Entry& entry = emplaceEntry(nextId, once);
        entry.identity = binding.identity;
        entry.binding = binding;
        const MemberBinding* held = &entry.binding;
        entry.call = [held, invoker](auto&&... arguments) {
            invoker(*held, std::forward<decltype(arguments)>(arguments)...);
        };
        return entry.id;
    }

    // False when no such listener is in the list.
    bool remove(ListenerId id) { return removeEntry(&id, nullptr); }
    bool remove(const MemberIdentity& identity) { return removeEntry(nullptr, &identity); }
    bool contains(ListenerId id) const { return find(&id, nullptr) != nullptr; }
    bool contains(const MemberIdentity& identity) const { return find(nullptr, &identity) != nullptr; }

    // A running dispatch calls none of them any more.
    void removeAll() {
        for (const auto& entry : _entries) {
            if (!entry->removed) {
                markRemoved(*entry);
            }
        }
        compactIfIdle();
    }

    // The listeners that have not been removed.
    std::size_t size() const { return _live; }
    // Nothing is left in it, not even a removed listener of a running dispatch: the owner may drop it.
    bool disposable() const { return _entries.empty() && _dispatchDepth == 0; }

    // Calls `invoke(call)` for each listener that was in the list when the dispatch began and is still
    // in it, in order, while `stopped()` answers false.
    template <class Invoke, class Stopped>
    void dispatch(Invoke&& invoke, Stopped&& stopped) {
        struct DepthGuard {
            ListenerList& list;
            explicit DepthGuard(ListenerList& l)
                : list(l) {
                ++list._dispatchDepth;
            }
            ~DepthGuard() {
                --list._dispatchDepth;
                list.compactIfIdle();
            }
        } guard(*this);

        // Listeners added during this dispatch sit beyond `count` and wait for the next one.
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count && !stopped(); ++i) {
            Entry& entry = *_entries[i];
            if (entry.removed) {
                continue;
            }
            if (entry.once) {
                markRemoved(entry);
            }
            invoke(entry.call);
        }
    }
    template <class Invoke>
    void dispatch(Invoke&& invoke) {
        dispatch(std::forward<Invoke>(invoke), [] { return false; });
    }

private:
    struct Entry {
        ListenerId id = 0;
        Call call;
        MemberIdentity identity;
        MemberBinding binding;
        bool once = false;
        bool removed = false;
    };

    // Entries live on the heap, so a member call may point at its entry's binding.
    Entry& emplaceEntry(ListenerId& nextId, bool once) {
        std::unique_ptr<Entry> entry;
        if (_spare.empty()) {
            entry = std::make_unique<Entry>();
        } else {
            entry = std::move(_spare.back());
            _spare.pop_back();
            *entry = Entry{};
        }
        entry->id = nextId++;
        entry->once = once;
        _entries.push_back(std::move(entry));
        ++_live;
        return *_entries.back();
    }

    Entry* find(const ListenerId* id, const MemberIdentity* identity) const {
        for (const auto& entry : _entries) {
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

    bool removeEntry(const ListenerId* id, const MemberIdentity* identity) {
        Entry* entry = find(id, identity);
        if (entry == nullptr) {
            return false;
        }
        markRemoved(*entry);
        compactIfIdle();
        return true;
    }

    void markRemoved(Entry& entry) {
        entry.removed = true;
        _hasRemoved = true;
        --_live;
    }

    void compactIfIdle() {
        if (_dispatchDepth == 0 && _hasRemoved) {
            _hasRemoved = false;
            std::size_t kept = 0;
            for (std::size_t i = 0; i < _entries.size(); ++i) {
                if (!_entries[i]->removed) {
                    if (kept != i) {
                        _entries[kept] = std::move(_entries[i]);
                    }
                    ++kept;
                } else {
                    recycle(std::move(_entries[i]));
                }
            }
            _entries.resize(kept);
        }
    }

    // A removed entry lets go of its call at once and is kept for the next add: listeners that come
    // and go every frame (a piece following the cell it moves to) then allocate no entry.
    void recycle(std::unique_ptr<Entry> entry) {
        entry->call = Call{};
        entry->binding = MemberBinding{};
        if (_spare.size() < MAX_SPARE) {
            _spare.push_back(std::move(entry));
        }
    }

    static constexpr std::size_t MAX_SPARE = 4;

    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<std::unique_ptr<Entry>> _spare;
    std::size_t _live = 0;
    int _dispatchDepth = 0;
    bool _hasRemoved = false;
};

} // namespace runtime::listeners
