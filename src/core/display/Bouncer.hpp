#pragma once

#include "core/display/PooledImageCarrier.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::display {

// Moves one view from point to point in a cycle until its owner releases it (the hint marker that
// swings between the two tokens of a suggested swap). Pooled by its pooling id with its view, like
// Floater.
//
// Acquire it, give it a view if it has none, size it, put it on the stage, startBouncing. A cycle in
// which no leg takes any time (one point, equal points, a time of 0, an unknown movement type) goes
// round once and then rests at the point it reached, still bouncing, until it is released.
class Bouncer : public PooledImageCarrier<Bouncer> {
public:
    // Quadratic ease-in.
    static constexpr std::string_view MOVEMENT_BOUNCE = "bounce";
    // Cubic ease-in.
    static constexpr std::string_view MOVEMENT_FALL = "fall";
    // Cubic ease-in-out.
    static constexpr std::string_view MOVEMENT_SWAP = "swap";

    bool isBouncing() const { return _isBouncing; }
    // The index of the point last moved to; -1 before the first.
    int currentDestination() const { return _currentDestination; }
    const std::vector<Point>& destinations() const { return _destinations; }

    // Jumps to the first point (stage coordinates), then moves to each next one in turn, wrapping
    // round, by the movement type in `time` seconds a leg (its movement types have no time of their
    // own). Without points the bouncer is only released. Releasing stops it without an arrival.
    void startBouncing(std::vector<Point> destinations, std::string_view movement = MOVEMENT_BOUNCE,
                       double time = NaN);

    static bool bouncersInProgress() { return anyInProgress(); }
    // Releases every bouncer in progress.
    static void cancelBouncers() { releaseAllInProgress(); }

    // No points, index -1, movement "bounce", time NaN, not bouncing; the view is kept.
    void reset() override;

protected:
    friend class runtime::memory::Construction;

    explicit Bouncer(std::optional<std::string_view> poolingId = std::nullopt)
        : PooledImageCarrier(poolingId) {}

    // One leg to the next point.
    void advanceBounce(std::string_view movement = MOVEMENT_BOUNCE, double time = NaN);

    void arrive() override;
    void registerMovementTypes() override;

private:
    std::vector<Point> _destinations;
    int _currentDestination = -1;
    std::string _movementType{MOVEMENT_BOUNCE};
    double _timeOverride = NaN;
    bool _isBouncing = false;

    // Legs are run one after another by the outermost advanceBounce: a leg that ends at once asks for
    // the next one, which is queued here instead of being run from inside the move that ended.
    bool _advancing = false;
    bool _legRequested = false;
    std::string _requestedMovement;
    double _requestedTime = NaN;
};

using BouncerPtr = std::shared_ptr<Bouncer>;

} // namespace core::display
