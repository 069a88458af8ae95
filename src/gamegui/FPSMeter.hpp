#pragma once

#include "gamegui/DigitCounter.hpp"

#include <cstdint>
#include <memory>

namespace gamegui {

// Frames per second, measured over spans of just over a second of the frames its owner forwards.
// The first measurement shows at once; later ones are followed at 10 per second.
class FPSMeter : public DigitCounter {
public:
    static constexpr DigitCounterStyle STYLE = {
        0.85,
        ";align:center;autoSize:left;embeddedFont;font:Qarmic Sans;textColor:0xffffff;outlineColor:0x472c14",
        "right"};
    static constexpr double SMOOTH_RATE = 10;
    // A measurement ends with the first frame after this span.
    static constexpr std::int64_t DISPLAY_INTERVAL_MS = 1000;

    // A new measurement starts here.
    void addedToStageHandler(Event* event = nullptr) override;
    // Counts the frame and ends a measurement once its span has passed, then the counter's own step.
    void enterFrameHandler(Event* event = nullptr) override;

    int frameCount() const { return _frameCount; }

protected:
    friend class runtime::memory::Construction;

    explicit FPSMeter(int digits = DEFAULT_MAX_DIGITS)
        : DigitCounter(STYLE, digits, NaN, NaN, NaN, SMOOTH_RATE)
        , _lastDisplayTimeMs(nowMs()) {}

private:
    int _frameCount = 0;
    std::int64_t _lastDisplayTimeMs;
};

using FPSMeterPtr = std::shared_ptr<FPSMeter>;

} // namespace gamegui
