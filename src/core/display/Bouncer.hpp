#pragma once

#include "core/display/ImageCarrier.hpp"
#include "core/memory/IPoolable.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::display {

class Bouncer;
using BouncerPtr = std::shared_ptr<Bouncer>;

// Moves one view from point to point in a cycle until its owner releases it (the hint marker that
// swings between the two tokens of a suggested swap). Pooled by its pooling id and keeps its view
// through pooling, like Floater.
//
// Acquire it, give it a view if it has none, size it, put it on the stage, startBouncing. A cycle in
// which no leg takes any time (one point, equal points, a time of 0, an unknown movement type) goes
// round once and then rests at the point it reached, still bouncing, until it is released.
class Bouncer : public ImageCarrier, public memory::IPoolable {
public:
    // Quadratic ease-in.
    static constexpr std::string_view MOVEMENT_BOUNCE = "bounce";
    // Cubic ease-in.
    static constexpr std::string_view MOVEMENT_FALL = "fall";
    // Cubic ease-in-out.
    static constexpr std::string_view MOVEMENT_SWAP = "swap";

    // The bouncer released last under the id, or a new one of that id.
    static BouncerPtr acquire(std::optional<std::string_view> poolingId = std::nullopt);

    std::optional<std::string> poolKey() const override { return _poolingId; }
    std::string description() const override { return _poolingId.value_or(std::string()); }
    const std::optional<std::string>& poolingId() const { return _poolingId; }
    void setPoolingId(std::optional<std::string> poolingId) { _poolingId = std::move(poolingId); }

    bool isBouncing() const { return _isBouncing; }
    // The index of the point last moved to; -1 before the first.
    int currentDestination() const { return _currentDestination; }
    const std::vector<Point>& destinations() const { return _destinations; }

    // Jumps to the first point (stage coordinates), then moves to each next one in turn, wrapping
    // round, by the movement type in `time` seconds a leg (its movement types have no time of their
    // own). Without points the bouncer is only released.
    void startBouncing(std::vector<Point> destinations, std::string_view movement = MOVEMENT_BOUNCE,
                       double time = NaN);

    static bool bouncersInProgress();
    // Releases every bouncer in progress.
    static void cancelBouncers();

    // No points, index -1, movement "bounce", time NaN, not bouncing; the view is kept.
    void reset() override;
    // Stops the move without an arrival and leaves the bouncers in progress, then back to its pool,
    // or shut down without a pooling id.
    void release() override;
    // Clears the pooling id and shuts the view down.
    void shutdown() override;

protected:
    friend class runtime::memory::Construction;

    explicit Bouncer(std::optional<std::string> poolingId = std::nullopt)
        : _poolingId(std::move(poolingId)) {}

    // One leg to the next point.
    void advanceBounce(std::string_view movement = MOVEMENT_BOUNCE, double time = NaN);

    void arrive() override;
    void registerMovementTypes() override;
    bool resizesOnImageInsert() const override { return true; }

private:
    void leaveInProgress();

    static std::vector<BouncerPtr>& inProgress();

    std::optional<std::string> _poolingId;
    std::vector<Point> _destinations;
    int _currentDestination = -1;
    std::string _movementType{MOVEMENT_BOUNCE};
    double _timeOverride = NaN;
    bool _isBouncing = false;
    bool _isShutDown = false;

    // Legs are run one after another by the outermost advanceBounce: a leg that ends at once asks for
    // the next one, which is queued here instead of being run from inside the move that ended.
    bool _advancing = false;
    bool _legRequested = false;
    std::string _requestedMovement;
    double _requestedTime = NaN;
};

} // namespace core::display
