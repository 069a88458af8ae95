#pragma once

#include "core/display/Sprite.hpp"
#include "core/gui/Meter.hpp"

#include <memory>
#include <vector>

namespace views {

// The development gallery of the in-game progress bars: one of each kind at fixed sample readings,
// stacked down the screen over the levels' sky backdrop, with the box of every picture drawn while
// it is open highlighted. It sends "cancel" on the back keys.
//
// The backdrop scene is made by the view's owner and handed over; the view owns it from then on.
// Make it with runtime::memory::create<ProgressBarView>(background).
class ProgressBarView : public core::display::Sprite {
public:
    // The name of the backdrop scene that the owner plays as the background.
    static constexpr std::string_view BACKGROUND_SCENE = "match3/backdrops/sky-with-clouds";
    // Each bar starts this many of the previous bar's heights below that one's top.
    static constexpr double BAR_SPACING = 1.25;

    // Highlighting off, then the bars (with their meters), the background and the display base.
    void shutdown() override;

    // The bars in their order, then the background right after the last of them; both leave with the
    // view.
    void addedToStageHandler(Event* event = nullptr) override;
    void removedFromStageHandler(Event* event = nullptr) override;
    // Frames reach the background only: the bars stand at their fixed readings.
    void enterFrameHandler(Event* event = nullptr) override;
    void stage_keyDownHandler(KeyboardEvent& event) override;
    void stage_keyUpHandler(KeyboardEvent& event) override;
    void resizeChildren() override;
    void repositionChildren() override;

    const core::display::SpritePtr& background() const { return _background; }
    const std::vector<core::display::SpritePtr>& bars() const { return _bars; }

protected:
    friend class runtime::memory::Construction;

    explicit ProgressBarView(core::display::SpritePtr background);
    // The display base, then highlighting on and the bars.
    void initialize() override;

private:
    void createBars();
    core::gui::MeterPtr newMeter(double reading);
    void sendCancel();
    bool canLayOut() const;

    core::display::SpritePtr _background;
    std::vector<core::display::SpritePtr> _bars;
    std::vector<core::gui::MeterPtr> _meters;
};

using ProgressBarViewPtr = std::shared_ptr<ProgressBarView>;

} // namespace views
