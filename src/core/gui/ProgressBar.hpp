#pragma once

#include "core/display/Quad.hpp"
#include "core/display/Sprite.hpp"
#include "core/gui/Meter.hpp"

#include <cstdint>
#include <memory>

namespace core::gui {

// A two-colour bar showing a meter's smoothed reading as a percentage: the complete part from the
// left edge to the split, the remaining part from there to the right edge. The meter is not owned
// and not ticked: its owner ticks it, the bar only redraws. Both parts are stage children next to
// the bar (remaining, then complete, right after it), laid out in stage coordinates.
//
// Make it with runtime::memory::create<ProgressBar>(meter).
class ProgressBar : public display::Sprite {
public:
    static constexpr std::uint32_t COMPLETE_COLOR_DEFAULT = 0x00FF00;
    static constexpr std::uint32_t REMAINING_COLOR_DEFAULT = 0xFFFF00;

    // Shuts both parts down and lets go of the meter without shutting it down.
    void shutdown() override;

    // The colours (0xRRGGBB) of the two parts' fills.
    virtual void setCompleteColor(std::uint32_t rgb);
    virtual void setRemainingColor(std::uint32_t rgb);

    // Inserts the parts after the bar. They stay in the stage list when the bar leaves it, until its
    // shutdown.
    void addedToStageHandler(Event* event = nullptr) override;
    // Redraws when the split has moved by a pixel.
    void enterFrameHandler(Event* event = nullptr) override;
    void resizeChildren() override;
    void repositionChildren() override;
    virtual void updateBar(bool force = false);

    const MeterPtr& meter() const { return _meter; }
    const display::QuadPtr& completeBar() const { return _completeBar; }
    const display::QuadPtr& remainingBar() const { return _remainingBar; }

protected:
    friend class runtime::memory::Construction;

    explicit ProgressBar(MeterPtr meter);
    // The display base, then the remaining part, the complete part and the default colours.
    void initialize() override;

    // The part it replaces is shut down; on the stage the new one goes into its place in the list.
    virtual void setCompleteBar(display::QuadPtr bar);
    virtual void setRemainingBar(display::QuadPtr bar);

private:
    void insertAt(const display::QuadPtr& part, int offset);
    void layOutAgain();

    display::QuadPtr _completeBar;
    display::QuadPtr _remainingBar;
    MeterPtr _meter;
};

using ProgressBarPtr = std::shared_ptr<ProgressBar>;

} // namespace core::gui
