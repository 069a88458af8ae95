#include "core/display/Bouncer.hpp"

#include "core/memory/Pool.hpp"

#include <algorithm>

namespace core::display {

std::vector<BouncerPtr>& Bouncer::inProgress() {
    // Never destroyed: bouncers still going at exit must not outlive the display they draw into.
    static auto* bouncers = new std::vector<BouncerPtr>();
    return *bouncers;
}

BouncerPtr Bouncer::acquire(std::optional<std::string_view> poolingId) {
    std::optional<std::string> argument;
    if (poolingId) {
        argument.emplace(*poolingId);
    }
    return memory::Pool::acquire<Bouncer>(poolingId, std::move(argument));
}

void Bouncer::registerMovementTypes() {
    setMovementTypeTweenParams(MOVEMENT_BOUNCE, MovementParams::timed("easeInQuad"));
    setMovementTypeTweenParams(MOVEMENT_FALL, MovementParams::timed("easeInCubic"));
    setMovementTypeTweenParams(MOVEMENT_SWAP, MovementParams::timed("easeInOutCubic"));
}

void Bouncer::startBouncing(std::vector<Point> destinations, std::string_view movement, double time) {
    if (_isShutDown) {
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
    if (_isBouncing && std::find(inProgress().begin(), inProgress().end(), keep) == inProgress().end()) {
        inProgress().push_back(keep);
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
    std::size_t immediateLegs = 0;
    while (_legRequested && _isBouncing && !_destinations.empty()) {
        if (immediateLegs > _destinations.size()) {
            break;
        }
        _legRequested = false;
        const int count = static_cast<int>(_destinations.size());
        _currentDestination = (_currentDestination + 1) % count;
        const Point target = _destinations[static_cast<std::size_t>(_currentDestination)];
        // Copied: the move's listeners may start the cycle again, which replaces the request.
        const std::string legMovement = _requestedMovement;
        moveAndArrive(target.x, target.y, legMovement, _requestedTime);
        ++immediateLegs;
    }
    _legRequested = false;
    _advancing = false;
}

void Bouncer::arrive() {
    if (_isBouncing) {
        advanceBounce(_movementType, _timeOverride);
    }
}

void Bouncer::leaveInProgress() {
    auto& bouncers = inProgress();
    const Bouncer* self = this;
    bouncers.erase(std::remove_if(bouncers.begin(), bouncers.end(),
                                  [self](const BouncerPtr& bouncer) { return bouncer.get() == self; }),
                   bouncers.end());
}

void Bouncer::reset() {
    ImageCarrier::reset();
    _destinations.clear();
    _currentDestination = -1;
    _movementType.assign(MOVEMENT_BOUNCE);
    _timeOverride = NaN;
    _isBouncing = false;
}

void Bouncer::release() {
    const BouncerPtr keep = sharedAs<Bouncer>();
    leaveInProgress();
    if (_poolingId) {
        memory::Pool::release(keep);
    } else {
        shutdown();
    }
}

void Bouncer::shutdown() {
    if (_isShutDown) {
        return;
    }
    const BouncerPtr keep = sharedAs<Bouncer>();
    _isShutDown = true;
    _isBouncing = false;
    _poolingId.reset();
    freeImage();
    ImageCarrier::shutdown();
    // Shut down directly by an owner, it must not keep the bouncers looking busy.
    leaveInProgress();
}

bool Bouncer::bouncersInProgress() {
    return !inProgress().empty();
}

void Bouncer::cancelBouncers() {
    const std::vector<BouncerPtr> snapshot = inProgress();
    for (const BouncerPtr& bouncer : snapshot) {
        bouncer->release();
    }
}

} // namespace core::display
