#include "core/display/Floater.hpp"

#include <cmath>

namespace core::display {

void Floater::registerMovementTypes() {
    setMovementTypeTweenParams(MOVEMENT_FLOAT, MovementParams::timed("easeInQuad"));
    setMovementTypeTweenParams(MOVEMENT_FALL, MovementParams::timed("easeInCubic"));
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
