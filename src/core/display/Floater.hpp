#pragma once

#include "core/display/ImageCarrier.hpp"
#include "core/memory/IPoolable.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::display {

class Floater;
using FloaterPtr = std::shared_ptr<Floater>;

// Lets one view rise (or fall) by a multiple of its height and then vanish (score and praise texts
// over matched tokens, unlocked tiles dropping away). Pooled by its pooling id, and it keeps its view
// through pooling, so that each id renders its picture or text once: callers make a view only when
// hasImage() is false. A floater without a pooling id is shut down, view included, when released.
//
// Acquire it, size and place it, give it a view if it has none, put it on the stage, startFloating.
// A float that ends at once (a height multiple or a time of 0, or off the stage) is released at once.
class Floater : public ImageCarrier, public memory::IPoolable {
public:
    // Quadratic ease-in.
    static constexpr std::string_view MOVEMENT_FLOAT = "float";
    // Cubic ease-in.
    static constexpr std::string_view MOVEMENT_FALL = "fall";

    // The floater released last under the id, or a new one of that id.
    static FloaterPtr acquire(std::optional<std::string_view> poolingId = std::nullopt);

    std::optional<std::string> poolKey() const override { return _poolingId; }
    std::string description() const override { return _poolingId.value_or(std::string()); }
    const std::optional<std::string>& poolingId() const { return _poolingId; }
    void setPoolingId(std::optional<std::string> poolingId) { _poolingId = std::move(poolingId); }

    bool isFloating() const { return _isFloating; }
    // Moves up by `heights` times its own height (down when negative) in `time` seconds, and is
    // released on arrival.
    void startFloating(double time = 1, double heights = 1.5, std::string_view movement = MOVEMENT_FLOAT);

    static bool floatersInProgress();
    // Releases every floater in flight.
    static void cancelFloaters();

    // Not floating; the view is kept.
    void reset() override;
    // Leaves the floaters in flight, then back to its pool, or shut down without a pooling id.
    void release() override;
    // Clears the pooling id and shuts the view down.
    void shutdown() override;

protected:
    friend class runtime::memory::Construction;

    explicit Floater(std::optional<std::string> poolingId = std::nullopt)
        : _poolingId(std::move(poolingId)) {}

    void arrive() override;
    void registerMovementTypes() override;
    bool resizesOnImageInsert() const override { return true; }

private:
    void leaveInProgress();

    static std::vector<FloaterPtr>& inProgress();

    std::optional<std::string> _poolingId;
    bool _isFloating = false;
    bool _isShutDown = false;
};

} // namespace core::display
