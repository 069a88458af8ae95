#include "runtime/time/TimeoutQueue.hpp"

#include "runtime/errors/UncaughtErrors.hpp"
#include "runtime/time/Clock.hpp"

#include <cmath>
#include <limits>

namespace runtime::time {

TimeoutId TimeoutQueue::set(double delayMs, Callback callback) {
    if (!callback) {
        return 0;
    }
    const double delay = std::isfinite(delayMs) && delayMs > 0 ? delayMs : 0;
    const double due = Clock::current().millisecondsSinceStart() + delay;
    const TimeoutId id = _nextId++;
    _queue.emplace(Key{due, id}, std::move(callback));
    _byId.emplace(id, due);
    return id;
}

bool TimeoutQueue::clear(TimeoutId id) {
    const auto found = _byId.find(id);
    if (found == _byId.end()) {
        return false;
    }
    _queue.erase(Key{found->second, id});
    _byId.erase(found);
    return true;
}

void TimeoutQueue::clearAll() {
    _queue.clear();
    _byId.clear();
}

bool TimeoutQueue::isPending(TimeoutId id) const {
    return _byId.contains(id);
}

void TimeoutQueue::tick() {
    tick(Clock::current().millisecondsSinceStart());
}

void TimeoutQueue::tick(double nowMs) {
    // Timeouts set by the callbacks of this tick have larger ids and wait for the next one.
    const TimeoutId lastBeforeTick = _nextId - 1;
    Key after{-std::numeric_limits<double>::infinity(), 0};
    for (;;) {
        auto next = _queue.upper_bound(after);
        while (next != _queue.end() && next->first.first <= nowMs && next->first.second > lastBeforeTick) {
            ++next;
        }
        if (next == _queue.end() || next->first.first > nowMs) {
            return;
        }
        after = next->first;
        // Out of the queue before it runs, so it may set or clear anything, itself included.
        Callback callback = std::move(next->second);
        _byId.erase(next->first.second);
        _queue.erase(next);
        errors::UncaughtErrors::guard("a timeout", {}, callback);
    }
}

} // namespace runtime::time
