#include "core/display/Floater.hpp"

#include <cmath>

namespace core::display {

void Floater::registerMovementTypes() {
    // Shared by every floater: a pooled one enters them on each use.
    static const auto floatParams = MovementParams::timed("easeInQuad");
    static const auto fallParams = MovementParams::timed("easeInCubic");
    setMovementTypeTweenParams(MOVEMENT_FLOAT, floatParams);
    setMovementTypeTweenParams(MOVEMENT_FALL, fallParams);
}

void Floater::startFloating(double time, double heights, std::string_view movement) {
    if (isShutDown()) {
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
    joinInProgress();
    moveTo(x(), y() - rise, movement, time);
}

void Floater::arrive() {
    if (_isFloating) {
        release();
    }
}

void Floater::reset() {
    PooledImageCarrier::reset();
    _isFloating = false;
}

} // namespace core::display
