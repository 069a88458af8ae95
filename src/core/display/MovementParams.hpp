#pragma once

#include "runtime/tween/Easing.hpp"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace core::display {

class Sprite;

// One entry of a sprite's movement table: how moves of that type are timed and eased. The sprite keeps
// the caller's object itself and completes it in place when it is registered.
struct MovementParams {
    // An easing name such as "Quad.easeOut".
    std::optional<std::string> transition;
    // Used unchanged when present, even when it holds no curve (which moves linearly); otherwise
    // derived from transition.
    std::optional<runtime::tween::EasingFunction> easing;
    // A fixed duration in seconds; NaN for none.
    double time = std::numeric_limits<double>::quiet_NaN();
    // Seconds for a move across the whole diagonal of `parent`; NaN for none.
    double timeToCrossParent = std::numeric_limits<double>::quiet_NaN();
    // The view whose staticWidth and staticHeight give that diagonal; not owned.
    std::weak_ptr<Sprite> parent;

    // An entry eased by the transition, lasting `time` seconds when given.
    static std::shared_ptr<MovementParams> timed(std::string transition,
                                                 double time = std::numeric_limits<double>::quiet_NaN()) {
        auto params = std::make_shared<MovementParams>();
        params->transition = std::move(transition);
        params->time = time;
        return params;
    }
    // An entry whose moves last timeToCrossParent for the whole diagonal of parent (unless `time` fixes
    // the duration).
    static std::shared_ptr<MovementParams> crossing(std::string transition, double timeToCrossParent,
                                                    std::weak_ptr<Sprite> parent,
                                                    double time = std::numeric_limits<double>::quiet_NaN()) {
        auto params = timed(std::move(transition), time);
        params->timeToCrossParent = timeToCrossParent;
        params->parent = std::move(parent);
        return params;
    }
};

} // namespace core::display
