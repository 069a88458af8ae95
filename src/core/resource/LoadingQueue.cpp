/*
 * Holds the resources waiting to load, first in first out, and a separate list of loads in
 * progress. A load enters with a deadline and gets a ticket, which it hands back to leave;
 * expireOverdue() ends those that did not leave in time. Nothing here locks, so calls must not
 * overlap across threads.
 */
#include "core/resource/LoadingQueue.hpp"

#include <algorithm>

namespace core::resource {

LoadingQueue& LoadingQueue::instance() {
    static LoadingQueue queue;
    return queue;
}

void LoadingQueue::enqueue(std::shared_ptr<Resource> resource) {
    _queue.push_back(std::move(resource));
}

std::shared_ptr<Resource> LoadingQueue::takeNext() {
    if (_queue.empty()) {
        return nullptr;
    }
    auto next = std::move(_queue.front());
    _queue.pop_front();
    return next;
}

LoadingQueue::Ticket LoadingQueue::enterInFlight(std::string loadingId, double deadlineMs,
                                                 std::function<void()> onTimeout) {
    // Counting up before use makes the first ticket 1, which leaves 0 free to mean no load.
    const Ticket ticket = ++_lastTicket;
    _inFlight.push_back(InFlight{ticket, std::move(loadingId), deadlineMs, std::move(onTimeout)});
    return ticket;
}

void LoadingQueue::leaveInFlight(Ticket ticket) {
    auto found = std::find_if(_inFlight.begin(), _inFlight.end(),
                              [ticket](const InFlight& entry) { return entry.ticket == ticket; });
    if (found != _inFlight.end()) {
        _inFlight.erase(found);
    }
}

bool LoadingQueue::isInFlight(Ticket ticket) const {
    return std::any_of(_inFlight.begin(), _inFlight.end(),
                       [ticket](const InFlight& entry) { return entry.ticket == ticket; });
}

std::vector<std::string> LoadingQueue::inFlightIds() const {
    std::vector<std::string> ids;
    ids.reserve(_inFlight.size());
    for (const auto& entry : _inFlight) {
        ids.push_back(entry.loadingId);
    }
    return ids;
}

void LoadingQueue::expireOverdue(double nowMs) {
    // Handlers may enter or leave other loads, so each overdue entry is taken out before its handler
    // runs and the list is searched afresh after every call.
    for (;;) {
        // A deadline equal to the present time is overdue: at 500, an entry for 500 ends and one
        // for 501 stays.
        auto overdue = std::find_if(_inFlight.begin(), _inFlight.end(),
                                    [nowMs](const InFlight& entry) { return entry.deadlineMs <= nowMs; });
        if (overdue == _inFlight.end()) {
            return;
        }
        // The handler is moved out first because erasing destroys the entry and invalidates the
        // iterator.
        auto onTimeout = std::move(overdue->onTimeout);
        _inFlight.erase(overdue);
        if (onTimeout) {
            onTimeout();
        }
    }
}

} // namespace core::resource
