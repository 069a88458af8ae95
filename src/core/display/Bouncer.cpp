#include "core/display/Bouncer.hpp"

#include <cstddef>

namespace core::display {

void Bouncer::registerMovementTypes() {
    // Shared by every bouncer: a pooled one enters them on each use.
    static const auto bounceParams = MovementParams::timed("easeInQuad");
    static const auto fallParams = MovementParams::timed("easeInCubic");
    static const auto swapParams = MovementParams::timed("easeInOutCubic");
    setMovementTypeTweenParams(MOVEMENT_BOUNCE, bounceParams);
    setMovementTypeTweenParams(MOVEMENT_FALL, fallParams);
    setMovementTypeTweenParams(MOVEMENT_SWAP, swapParams);
}

void Bouncer::startBouncing(std::vector<Point> destinations, std::string_view movement, double time) {
    if (isShutDown()) {
        return;
    }
    const BouncerPtr keep = sharedAs<Bouncer>();
    if (destinations.empty()) {
        release();
        return;
    }
    _destinations = std::move(destinations);
    _currentDestination = -1;
    _movementType.assign(movement);
    _timeOverride = time;
    _isBouncing = true;
    advanceBounce(MOVEMENT_SNAP);
    // Joined only now, and only when the first legs did not end it.
    if (_isBouncing) {
        joinInProgress();
    }
}

void Bouncer::advanceBounce(std::string_view movement, double time) {
    _requestedMovement.assign(movement);
    _requestedTime = time;
    _legRequested = true;
    if (_advancing) {
        return;
    }
    const BouncerPtr keep = sharedAs<Bouncer>();
    _advancing = true;
    // Legs that all end at once would ask for one another forever: after the first jump and one full
    // round of such legs the bouncer rests where it is.
    std::size_t legsRun = 0;
    while (_legRequested && _isBouncing && !_destinations.empty()) {
        if (legsRun > _destinations.size()) {
            break;
        }
        _legRequested = false;
        const int count = static_cast<int>(_destinations.size());
        _currentDestination = (_currentDestination + 1) % count;
        const Point target = _destinations[static_cast<std::size_t>(_currentDestination)];
        // Copied: the move's listeners may start the cycle again, which replaces the request.
        const std::string legMovement = _requestedMovement;
        moveTo(target.x, target.y, legMovement, _requestedTime);
        ++legsRun;
    }
    _legRequested = false;
    _advancing = false;
}

void Bouncer::arrive() {
    if (_isBouncing) {
        advanceBounce(_movementType, _timeOverride);
    }
}

void Bouncer::reset() {
    PooledImageCarrier::reset();
    _destinations.clear();
    _currentDestination = -1;
    _movementType.assign(MOVEMENT_BOUNCE);
    _timeOverride = NaN;
    _isBouncing = false;
}

} // namespace core::display
