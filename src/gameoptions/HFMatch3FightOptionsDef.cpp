/*
 * Reads fight values that may be fixed or drawn at random, and turns periods in seconds into whole
 * milliseconds.
 */
#include "gameoptions/HFMatch3FightOptionsDef.hpp"

#include "core/utils/MathUtils.hpp"

namespace gameoptions {

double HFMatch3FightOptionsDef::numberOrDraw(std::string_view key, double fallback) const {
    const Json* value = member(key);
    if (value == nullptr) {
        return fallback;
    }
    if (value->is_number()) {
        return value->get<double>();
    }
    // A list of another length, or one holding a non-number, falls through to the fallback.
    if (value->is_array() && value->size() == 2 && (*value)[0].is_number() && (*value)[1].is_number()) {
        return core::utils::MathUtils::rand((*value)[0].get<double>(), (*value)[1].get<double>());
    }
    return fallback;
}

// A ranged period is drawn again on each call, so keep the result to reuse one wait; 1.5 seconds
// gives 1500.
int HFMatch3FightOptionsDef::antagonistActionPeriodMs() const {
    return core::utils::MathUtils::toInt32(antagonistActionPeriodSeconds() * 1000);
}

int HFMatch3FightOptionsDef::antagonistFatiguePeriodMs() const {
    return core::utils::MathUtils::toInt32(antagonistFatiguePeriodSeconds() * 1000);
}

} // namespace gameoptions
