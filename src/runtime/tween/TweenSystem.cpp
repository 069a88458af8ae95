/*
 * Keeps the process's list of running tweens and moves them forward once per tick. Tween, a
 * friend, registers itself through add(), and tick() reads the clock once and hands that one
 * reading to each tween it copied at the start. Ended tweens stay in the list until dropEnded()
 * removes them, at the end of a tick or after a stopAll() made outside one. The state sits in one
 * function-local static and takes no lock.
 */
#include "runtime/tween/TweenSystem.hpp"

#include "runtime/errors/UncaughtErrors.hpp"
#include "runtime/time/Clock.hpp"
#include "runtime/tween/Tween.hpp"

#include <algorithm>
#include <vector>

namespace runtime::tween {

namespace {

struct Running {
    std::vector<std::shared_ptr<Tween>> tweens;
    // The tweens of the tick in progress; kept between ticks so a steady frame allocates nothing.
    std::vector<std::shared_ptr<Tween>> ticking;
    bool inTick = false;
};

Running& running() {
    // Built on the first call, so a tween started during static initialization elsewhere still
    // finds a constructed list.
    static Running state;
    return state;
}

} // namespace

void TweenSystem::dropEnded() {
    std::erase_if(running().tweens, [](const std::shared_ptr<Tween>& tween) {
        if (tween->_active) {
            return false;
        }
        // Clearing the flag lets add() list the same tween again if it is restarted later.
        tween->_listed = false;
        return true;
    });
}

void TweenSystem::add(const std::shared_ptr<Tween>& tween) {
    // A tween that ends and restarts before dropEnded() runs is still listed, so it keeps its one
    // entry and is advanced once per tick, not twice.
    if (!tween->_listed) {
        tween->_listed = true;
        running().tweens.push_back(tween);
    }
}

void TweenSystem::tick() {
    Running& state = running();
    // A step that calls tick() again returns here; going on would reassign the vector the outer
    // loop is walking.
    if (state.inTick) {
        return;
    }
    state.inTick = true;
    const double now = time::Clock::current().millisecondsSinceStart();
    // Steps may start tweens, and add() then grows state.tweens; walking a copy keeps the
    // iterators valid, and the shared pointers keep each tween alive through its step.
    state.ticking.assign(state.tweens.begin(), state.tweens.end());
    for (const std::shared_ptr<Tween>& tween : state.ticking) {
        errors::UncaughtErrors::guard("a tween step", {}, [&] { tween->advance(now); });
    }
    state.ticking.clear();
    dropEnded();
    state.inTick = false;
}

std::size_t TweenSystem::activeCount() {
    const auto& tweens = running().tweens;
    return static_cast<std::size_t>(
        std::count_if(tweens.begin(), tweens.end(), [](const auto& tween) { return tween->_active; }));
}

void TweenSystem::stopAll() {
    Running& state = running();
    // Copied because a stop may run code that adds tweens; those newcomers are not stopped here.
    std::vector<std::shared_ptr<Tween>> all = state.tweens;
    for (const std::shared_ptr<Tween>& tween : all) {
        tween->stop();
    }
    // During a tick the removal is left to tick(), which calls dropEnded() after its last step.
    if (!state.inTick) {
        dropEnded();
    }
}

} // namespace runtime::tween
