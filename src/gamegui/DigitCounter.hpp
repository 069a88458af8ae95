#pragma once

#include "core/gui/MeterCounterDigits.hpp"
#include "gamegui/DigitCounterStyle.hpp"

#include <memory>

namespace gamegui {

// The game's counters are digit counters that differ only in their digit count, their meter, where
// the digits sit and their text style; the named counters (moves, score, frames per second) are this
// class with their own style and defaults.
//
// Make it with runtime::memory::create<DigitCounter>(style, maxDigits, reading, min, max, smoothRate).
class DigitCounter : public core::gui::MeterCounterDigits {
public:
    const DigitCounterStyle& style() const { return _style; }

protected:
    friend class runtime::memory::Construction;

    explicit DigitCounter(const DigitCounterStyle& style, int maxDigits = DEFAULT_MAX_DIGITS,
                          double reading = NaN, double min = NaN, double max = NaN, double smoothRate = NaN);
    // The counter, then the style's alignment.
    void initialize() override;

    core::display::TextPtr createTextElement(bool cacheable = false) override;

private:
    DigitCounterStyle _style;
};

using DigitCounterPtr = std::shared_ptr<DigitCounter>;

} // namespace gamegui
