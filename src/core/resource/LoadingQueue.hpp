#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace core::resource {

class Resource;

// The one process-wide loading state: resources waiting for their turn, and the loads in flight.
// Each load in flight is one entry under its loading id (the same id may stand more than once) with
// a deadline: a load that has not ended by then is ended for it, through its timeout handler, so
// that the count always comes back to zero.
class LoadingQueue {
public:
    using Ticket = std::uint64_t;

    static LoadingQueue& instance();

    void enqueue(std::shared_ptr<Resource> resource);
    // The first queued resource, taken off the queue; null when the queue is empty.
    std::shared_ptr<Resource> takeNext();
    std::size_t queuedCount() const { return _queue.size(); }

    // Puts a load in flight until `deadlineMs` on the clock; `onTimeout` runs (after the entry has
    // left) when it is still there by then. The handler holds what it needs alive.
    Ticket enterInFlight(std::string loadingId, double deadlineMs, std::function<void()> onTimeout);
    // Ends a load in flight; a ticket that already left (or 0) changes nothing.
    void leaveInFlight(Ticket ticket);
    bool isInFlight(Ticket ticket) const;
    std::size_t inFlightCount() const { return _inFlight.size(); }
    std::vector<std::string> inFlightIds() const;

    // Ends every load in flight whose deadline has passed.
    void expireOverdue(double nowMs);

private:
    struct InFlight {
        Ticket ticket;
        std::string loadingId;
        double deadlineMs;
        std::function<void()> onTimeout;
    };

    std::deque<std::shared_ptr<Resource>> _queue;
    std::vector<InFlight> _inFlight;
    Ticket _lastTicket = 0;
};

} // namespace core::resource
