#pragma once

#include "core/display/Sprite.hpp"

#include <cstdint>
#include <memory>

namespace gamegui {

// The frame around the level's clock bar. The framed bar is the owner's: the status bar stages it
// above the frame and lays it out inside, but neither ticks nor shuts it down.
//
// Make it with runtime::memory::create<StatusBar>(childBar).
class StatusBar : public core::display::Sprite {
public:
    static constexpr std::uint32_t FRAME_COLOR = 0x7C551D;
    // The framed bar's share of the frame, centred in it.
    static constexpr double CHILD_WIDTH_SHARE = 0.98;
    static constexpr double CHILD_HEIGHT_SHARE = 0.75;

    // The display base's, then the framed bar is forgotten.
    void reset() override;
    // Shuts the frame down; the framed bar is left to its owner.
    void shutdown() override;

    // The frame takes whatever it is offered.
    const Point& getPreferredSizeBounded(double maxWidth = Infinity, double maxHeight = Infinity,
                                         double aspect = NaN) override;

    // The frame and, above it, the framed bar go right after the status bar; both leave with it.
    void addedToStageHandler(Event* event = nullptr) override;
    void removedFromStageHandler(Event* event = nullptr) override;
    void resizeChildren() override;
    void repositionChildren() override;

    const core::display::SpritePtr& childBar() const { return _childBar; }
    const core::display::SpritePtr& background() const { return _background; }

protected:
    friend class runtime::memory::Construction;

    explicit StatusBar(core::display::SpritePtr childBar);
    // The display base (whose reset runs first), then the framed bar and the frame.
    void initialize() override;

    // A cached quad of the frame colour.
    virtual core::display::SpritePtr createBackgroundImage();

private:
    // Held from the constructor until the construction's reset has run.
    core::display::SpritePtr _childBarToFrame;
    core::display::SpritePtr _childBar;
    core::display::SpritePtr _background;
};

using StatusBarPtr = std::shared_ptr<StatusBar>;

} // namespace gamegui
