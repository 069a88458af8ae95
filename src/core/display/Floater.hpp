#pragma once

#include "core/display/PooledImageCarrier.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace core::display {

// Lets one view rise (or fall) by a multiple of its height and then vanish (score and praise texts
// over matched tokens, unlocked tiles dropping away). Pooled by its pooling id with its view: callers
// make a view only when hasImage() is false.
//
// Acquire it, size and place it, give it a view if it has none, put it on the stage, startFloating.
// A float that ends at once (a height multiple or a time of 0, or off the stage) is released at once.
class Floater : public PooledImageCarrier<Floater> {
public:
    // Quadratic ease-in.
    static constexpr std::string_view MOVEMENT_FLOAT = "float";
    // Cubic ease-in.
    static constexpr std::string_view MOVEMENT_FALL = "fall";

    bool isFloating() const { return _isFloating; }
    // Moves up by `heights` times its own height (down when negative) in `time` seconds, and is
    // released on arrival.
    void startFloating(double time = 1, double heights = 1.5, std::string_view movement = MOVEMENT_FLOAT);

    static bool floatersInProgress() { return anyInProgress(); }
    // Releases every floater in flight.
    static void cancelFloaters() { releaseAllInProgress(); }

    // Not floating; the view is kept.
    void reset() override;

protected:
    friend class runtime::memory::Construction;

    explicit Floater(std::optional<std::string_view> poolingId = std::nullopt)
        : PooledImageCarrier(poolingId) {}

    void arrive() override;
    void registerMovementTypes() override;

private:
    bool _isFloating = false;
};

using FloaterPtr = std::shared_ptr<Floater>;

} // namespace core::display
