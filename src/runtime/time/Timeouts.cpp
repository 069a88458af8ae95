/*
 * Forwards each call to one function-local queue, built on first use, so callers across the
 * process share the same ids and pending timeouts.
 */
#include "runtime/time/Timeouts.hpp"

namespace runtime::time {

TimeoutQueue& Timeouts::queue() {
    static TimeoutQueue shared;
    return shared;
}

TimeoutId Timeouts::setTimeout(double delayMs, TimeoutQueue::Callback callback) {
    return queue().set(delayMs, std::move(callback));
}

bool Timeouts::clearTimeout(TimeoutId id) {
    return queue().clear(id);
}

void Timeouts::tick() {
    queue().tick();
}

void Timeouts::clearAll() {
    queue().clearAll();
}

std::size_t Timeouts::pending() {
    return queue().pending();
}

} // namespace runtime::time
