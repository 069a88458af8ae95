#pragma once

namespace runtime::platform {

// The runtime's full garbage collection. Memory here is freed when its last reference goes, so a
// request has nothing to do; the hook stays so callers keep the moments they ask at.
class GarbageCollector {
public:
    GarbageCollector() = delete;

    static void requestFullCollection() {}
};

} // namespace runtime::platform
