#pragma once

#include "modules/match3/Match3Definition.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace gameoptions {

// The fight options of a level: the object the two dogs pull on, where the pull starts, and the rival's pulls
// and fatigue. A period or effect may be a range [low, high] from which every read draws anew.
//
// Make it with runtime::memory::create<HFMatch3FightOptionsDef>(optionsObject); a null object reads as an
// empty one.
class HFMatch3FightOptionsDef : public modules::match3::Match3Definition {
public:
    static constexpr std::string_view OPTION_KEY = "fightOptions";

    static constexpr std::string_view NO_IMAGE = "null";
    // A level that says nothing of where the pull starts starts it even, halfway: at 0 it would be
    // lost before the player could move.
    static constexpr double FAIR_START_PERCENT = 50;

    // The picture between the two characters on the fight bar.
    std::string objectImage() const { return readString("objectImage").value_or(std::string(NO_IMAGE)); }
    // Percent of the goal at which the progress starts.
    double startPercent() const { return readNumber("startPercent", FAIR_START_PERCENT); }
    double winPercent() const { return readNumber("winPercent", 25); }
    double losePercent() const { return readNumber("losePercent", 75); }
    // Seconds between the rival's pulls: a number, or a draw from a pair [low, high]; 1 otherwise.
    double antagonistActionPeriodSeconds() const { return numberOrDraw("antagonistActionPeriod", 1); }
    int antagonistActionPeriodMs() const;
    double antagonistActionEffectPercent() const { return numberOrDraw("antagonistActionEffectPercent", 1); }
    // Seconds between the steps that weaken the rival.
    double antagonistFatiguePeriodSeconds() const { return readNumber("antagonistFatiguePeriod", 30); }
    int antagonistFatiguePeriodMs() const;
    // Percent the rival weakens by at each step.
    double antagonistFatigueEffectPercent() const { return readNumber("antagonistFatigueEffectPercent", 10); }

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3FightOptionsDef(JsonPtr optionsObject)
        : Match3Definition(std::move(optionsObject)) {}

private:
    // A number as it is; a pair of numbers a uniform draw from the first up to the second (whose
    // fraction is dropped); the fallback for anything else.
    double numberOrDraw(std::string_view key, double fallback) const;
};

using HFMatch3FightOptionsDefPtr = std::shared_ptr<HFMatch3FightOptionsDef>;

} // namespace gameoptions
