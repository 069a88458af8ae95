#pragma once

#include "gamegui/DigitCounter.hpp"

#include <memory>

namespace gamegui {

class ScoreMeter;
using ScoreMeterPtr = std::shared_ptr<ScoreMeter>;

// The score counter above a level's board.
class ScoreMeter : public DigitCounter {
public:
    static constexpr DigitCounterStyle STYLE = {
        0.7, ";align:left;autoSize:left;dropShadow;embeddedFont;font:Qarmic sans;textColor:0xd9ef80", "left"};
    static constexpr int DIGITS = 6;
    // Points per second at which the shown score catches up.
    static constexpr double SMOOTH_RATE = 500;

    // The counter of a level: from 0, no maximum.
    static ScoreMeterPtr forLevel();

protected:
    friend class runtime::memory::Construction;

    explicit ScoreMeter(int maxDigits = DEFAULT_MAX_DIGITS, double reading = NaN, double min = NaN,
                        double max = NaN, double smoothRate = NaN)
        : DigitCounter(STYLE, maxDigits, reading, min, max, smoothRate) {}
};

} // namespace gamegui
