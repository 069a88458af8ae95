#include "runtime/memory/ReleaseQueue.hpp"

#include <utility>

namespace runtime::memory {

std::vector<std::shared_ptr<void>>& ReleaseQueue::queue() {
    static std::vector<std::shared_ptr<void>> deferred;
    return deferred;
}

void ReleaseQueue::defer(std::shared_ptr<void> reference) {
    if (reference) {
        queue().push_back(std::move(reference));
    }
}

void ReleaseQueue::drain() {
    // Destructors may defer more releases; each round takes what is queued now, so none is lost and the
    // vectors keep their capacity from frame to frame.
    static std::vector<std::shared_ptr<void>> releasing;
    static bool draining = false;
    if (draining) {
        return; // a destructor asked again: the running drain picks up what it queued
    }
    draining = true;
    while (!queue().empty()) {
        releasing.swap(queue());
        releasing.clear();
    }
    draining = false;
}

std::size_t ReleaseQueue::pending() {
    return queue().size();
}

} // namespace runtime::memory
