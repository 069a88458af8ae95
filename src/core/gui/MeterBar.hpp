#pragma once

#include "core/display/Quad.hpp"
#include "core/gui/Meter.hpp"

#include <cstdint>
#include <memory>

namespace core::gui {

// A meter that draws itself as a two-colour bar: the complete part from the left edge to the share
// (smoothed reading - min) / (max - min), the remaining part the rest. It ticks itself in its frame
// hook. Without both bounds it draws nothing. In the stage list the complete part sits directly
// before the meter and the remaining part directly after it; both leave the stage with the meter.
//
// Make it with runtime::memory::create<MeterBar>(reading, min, max, smoothRate).
class MeterBar : public Meter {
public:
    static constexpr std::uint32_t COMPLETE_COLOR_DEFAULT = 0x00FF00;
    static constexpr std::uint32_t REMAINING_COLOR_DEFAULT = 0xFFFF00;

    void shutdown() override;

    virtual void setCompleteColor(std::uint32_t rgb);
    virtual void setRemainingColor(std::uint32_t rgb);

    void addedToStageHandler(Event* event = nullptr) override;
    void removedFromStageHandler(Event* event = nullptr) override;
    // Unless paused, the meter's tick, then a redraw when the split has moved by a pixel.
    void enterFrameHandler(Event* event = nullptr) override;
    void resizeChildren() override;
    void repositionChildren() override;
    virtual void updateBar(bool force = false);

    const display::QuadPtr& completeBar() const { return _completeBar; }
    const display::QuadPtr& remainingBar() const { return _remainingBar; }

protected:
    friend class runtime::memory::Construction;

    explicit MeterBar(double reading = NaN, double min = NaN, double max = NaN, double smoothRate = NaN)
        : Meter(reading, min, max, smoothRate) {}
    // The meter, then the remaining part, the complete part and the default colours.
    void initialize() override;

    virtual void setCompleteBar(display::QuadPtr bar);
    virtual void setRemainingBar(display::QuadPtr bar);

private:
    void insertComplete();
    void insertRemaining();
    void layOutAgain();

    display::QuadPtr _completeBar;
    display::QuadPtr _remainingBar;
};

using MeterBarPtr = std::shared_ptr<MeterBar>;

} // namespace core::gui
