#pragma once

#include "gamegui/DigitCounter.hpp"

#include <memory>

namespace gamegui {

class ResultsScoreMeter;
using ResultsScoreMeterPtr = std::shared_ptr<ResultsScoreMeter>;

// The level's score on the results screen, counted up from 0.
class ResultsScoreMeter : public DigitCounter {
public:
    static constexpr DigitCounterStyle STYLE = {0.7,
                                                ";align:left;autoSize:left;embeddedFont;font:Qarmic "
                                                "Sans;textColor:0xF2F2F2;tracking:45,30;dropShadow",
                                                "right"};
    static constexpr int DIGITS = 6;
    static constexpr double SMOOTH_RATE = 5000;

    // A counter from 0 up to the score, which its owner sets as the reading to count up to it.
    static ResultsScoreMeterPtr forScore(double score);

protected:
    friend class runtime::memory::Construction;

    explicit ResultsScoreMeter(int maxDigits = DEFAULT_MAX_DIGITS, double reading = NaN, double min = NaN,
                               double max = NaN, double smoothRate = NaN)
        : DigitCounter(STYLE, maxDigits, reading, min, max, smoothRate) {}
};

} // namespace gamegui
