#include "core/display/Floater.hpp"

#include "core/memory/Pool.hpp"

#include <algorithm>
#include <cmath>

namespace core::display {

std::vector<FloaterPtr>& Floater::inProgress() {
    // Never destroyed: floaters still in flight at exit must not outlive the display they draw into.
    static auto* floaters = new std::vector<FloaterPtr>();
    return *floaters;
}

FloaterPtr Floater::acquire(std::optional<std::string_view> poolingId) {
    std::optional<std::string> argument;
    if (poolingId) {
        argument.emplace(*poolingId);
    }
    return memory::Pool::acquire<Floater>(poolingId, std::move(argument));
}

void Floater::registerMovementTypes() {
    setMovementTypeTweenParams(MOVEMENT_FLOAT, MovementParams::timed("easeInQuad"));
    setMovementTypeTweenParams(MOVEMENT_FALL, MovementParams::timed("easeInCubic"));
}

void Floater::startFloating(double time, double heights, std::string_view movement) {
    if (_isShutDown) {
        return;
    }
    const FloaterPtr keep = sharedAs<Floater>();
    double rise = staticHeight() * heights;
    // An unsized floater has no height to rise by.
    if (!std::isfinite(rise)) {
        rise = 0;
    }
    // Marked before the move, so that a float that ends at once is released like any other instead
    // of staying in flight with nobody to end it.
    _isFloating = true;
    if (std::find(inProgress().begin(), inProgress().end(), keep) == inProgress().end()) {
        inProgress().push_back(keep);
    }
    moveAndArrive(x(), y() - rise, movement, time);
}

void Floater::arrive() {
    if (_isFloating) {
        release();
    }
}

void Floater::leaveInProgress() {
    auto& floaters = inProgress();
    const Floater* self = this;
    floaters.erase(std::remove_if(floaters.begin(), floaters.end(),
                                  [self](const FloaterPtr& floater) { return floater.get() == self; }),
                   floaters.end());
}

void Floater::reset() {
    ImageCarrier::reset();
    _isFloating = false;
}

void Floater::release() {
    const FloaterPtr keep = sharedAs<Floater>();
    leaveInProgress();
    if (_poolingId) {
        memory::Pool::release(keep);
    } else {
        shutdown();
    }
}

void Floater::shutdown() {
    if (_isShutDown) {
        return;
    }
    const FloaterPtr keep = sharedAs<Floater>();
    _isShutDown = true;
    _isFloating = false;
    _poolingId.reset();
    freeImage();
    ImageCarrier::shutdown();
    // Shut down directly by an owner, it must not keep the floaters looking busy.
    leaveInProgress();
}

bool Floater::floatersInProgress() {
    return !inProgress().empty();
}

void Floater::cancelFloaters() {
    const std::vector<FloaterPtr> snapshot = inProgress();
    for (const FloaterPtr& floater : snapshot) {
        floater->release();
    }
}

} // namespace core::display
