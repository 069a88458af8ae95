#pragma once

#include "modules/match3/Match3Definition.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace gameoptions {

// The chase options of a level (follow, escape and catch): where the two runners start and how far the player
// may fall behind.
//
// Make it with runtime::memory::create<HFMatch3ChaseOptionsDef>(optionsObject); a null object reads as an
// empty one.
class HFMatch3ChaseOptionsDef : public modules::match3::Match3Definition {
public:
    static constexpr std::string_view OPTION_KEY = "chaseOptions";

    // Defaults that let a level play rather than end it on its first frame: no lag allowed would lose
    // a follow level as soon as the rival moves, and a chased side without a head start is caught (or
    // overtaken) at once. The head start's default is the mode's, given by its game.
    static constexpr double DEFAULT_CHASER_START_PERCENT = 0;
    static constexpr double DEFAULT_CHASEE_START_PERCENT = 10;
    static constexpr double DEFAULT_MAX_LAG_PERCENT = 35;

    // Percent of the goal amount below 0 that the range reaches: the chasing player starts at 0 (follow
    // and catch).
    double chaserStartPercent() const {
        return readNumber("chaserStartPercent", DEFAULT_CHASER_START_PERCENT);
    }
    // Percent of head start of the side being chased: the rival in follow and catch, the player in
    // escape.
    double chaseeStartPercent(double fallback = DEFAULT_CHASEE_START_PERCENT) const {
        return readNumber("chaseeStartPercent", fallback);
    }
    // Percentage points of the largest lag that does not lose (follow).
    double maxLagPercent() const { return readNumber("maxLagPercent", DEFAULT_MAX_LAG_PERCENT); }

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3ChaseOptionsDef(JsonPtr optionsObject)
        : Match3Definition(std::move(optionsObject)) {}
};

using HFMatch3ChaseOptionsDefPtr = std::shared_ptr<HFMatch3ChaseOptionsDef>;

} // namespace gameoptions
