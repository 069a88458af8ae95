#pragma once

#include "runtime/time/TimeoutQueue.hpp"

namespace runtime::time {

// The process-wide one-shot timeouts (see TimeoutQueue for the rules). The application host calls
// tick() once per frame.
class Timeouts {
public:
    Timeouts() = delete;

    static TimeoutId setTimeout(double delayMs, TimeoutQueue::Callback callback);
    static bool clearTimeout(TimeoutId id);
    static void tick();
    // Drops every pending timeout; for shutdown and tests.
    static void clearAll();
    static std::size_t pending();

    static TimeoutQueue& queue();
};

} // namespace runtime::time
