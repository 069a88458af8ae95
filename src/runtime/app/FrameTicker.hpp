#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace runtime::app {

// Per-frame work of the runtime's own systems (tweens, timeouts), run by the application host every
// frame after the enter-frame broadcast. Callbacks run in the order they were added; one removed during
// a tick is not called any more, one added during a tick runs from the next tick on.
class FrameTicker {
public:
    using Token = std::uint64_t; // 0 is never handed out

    static Token addFrameCallback(std::function<void()> callback);
    static bool removeFrameCallback(Token token);
    static std::size_t size();

    static void tick();

private:
    struct Entry {
        Token token;
        std::function<void()> callback;
        bool removed = false;
    };
    static std::vector<std::unique_ptr<Entry>>& entries();
    static void compact();
};

} // namespace runtime::app
