#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace runtime::memory {

// References whose release must wait until the current frame's work is done (an object shut down from
// inside its own callback, a view replaced while its event is still being dispatched). The application
// host drains the queue at the end of every frame.
class ReleaseQueue {
public:
    static void defer(std::shared_ptr<void> reference);
    // Drops every deferred reference, including those deferred by destructors that run meanwhile.
    static void drain();
    static std::size_t pending();

private:
    static std::vector<std::shared_ptr<void>>& queue();
};

inline void deferRelease(std::shared_ptr<void> reference) {
    ReleaseQueue::defer(std::move(reference));
}

} // namespace runtime::memory
