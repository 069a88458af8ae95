#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>

namespace runtime::time {

// Names one pending timeout; 0 means none, so owners can keep 0 for "nothing pending".
using TimeoutId = std::uint64_t;

// One-shot timeouts on the one clock (Clock::current()).
//
// tick() fires every timeout whose time has come, in order of due time and then of creation. A
// callback may set and clear timeouts: one it clears does not fire, and one it sets fires at the
// earliest on the next tick, even with a delay of 0, so a callback that sets itself again cannot hold
// up the frame.
//
// The queue keeps the callback, not its owner: a callback that captures a std::shared_ptr keeps that
// object alive until it fires or is cleared; one that captures a std::weak_ptr (or a raw pointer whose
// owner clears the timeout in its shutdown) does not.
class TimeoutQueue {
public:
    using Callback = std::function<void()>;

    // Fires `delayMs` milliseconds from now (a negative or invalid delay counts as 0).
    TimeoutId set(double delayMs, Callback callback);
    // Answers whether a pending timeout was removed.
    bool clear(TimeoutId id);
    void clearAll();
    bool isPending(TimeoutId id) const;
    std::size_t pending() const { return _byId.size(); }

    void tick();
    void tick(double nowMs);

private:
    using Key = std::pair<double, TimeoutId>; // due time, then creation order

    std::map<Key, Callback> _queue;
    std::unordered_map<TimeoutId, double> _byId;
    TimeoutId _nextId = 1;
};

} // namespace runtime::time
