#pragma once

#include <cstddef>
#include <memory>

namespace runtime::tween {

class Tween;

// The running tweens of the process. The application host calls tick() once per frame; it advances
// every playing tween to the current clock reading. Tweens started during a tick wait for the next one
// (their first step was applied when they started).
class TweenSystem {
public:
    TweenSystem() = delete;

    static void tick();
    // Tweens started and not yet ended (held ones included).
    static std::size_t activeCount();
    // Stops every tween (each reports its stop); for shutdown and tests.
    static void stopAll();

private:
    friend class Tween;
    static void add(const std::shared_ptr<Tween>& tween);
    static void dropEnded();
};

} // namespace runtime::tween
