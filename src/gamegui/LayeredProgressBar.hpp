#pragma once

#include "core/display/Image.hpp"
#include "core/display/Sprite.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace gamegui {

// A progress bar drawn as a background picture and a foreground picture over the bar's box, with
// riders between them that its subclass places from the meters it reads. In the stage list: the
// bar, the background, the riders in their order, the foreground on top; all leave with the bar.
// The riders are placed on every frame and at every layout; the meters are ticked by their owner.
class LayeredProgressBar : public core::display::Sprite {
public:
    static constexpr std::string_view BACKGROUND_IMAGE = "match3/progressbar/grass-bg";
    static constexpr std::string_view FOREGROUND_IMAGE = "match3/progressbar/grass-goal-fg";

    // The riders first (by the subclass), then both pictures and the display base.
    void shutdown() override;

    // The background's preferred size within the bounds.
    const Point& getPreferredSizeBounded(double maxWidth = Infinity, double maxHeight = Infinity,
                                         double aspect = NaN) override;

    void addedToStageHandler(Event* event = nullptr) override;
    void removedFromStageHandler(Event* event = nullptr) override;
    void enterFrameHandler(Event* event = nullptr) override;
    void resizeChildren() override;
    void repositionChildren() override;

    const core::display::ImagePtr& background() const { return _background; }
    const core::display::ImagePtr& foreground() const { return _foreground; }

    // A picture as the bars show theirs and their riders': fitted, drawn without the bitmap cache.
    static core::display::ImagePtr barImage(std::string_view name);

protected:
    // The display base, then the background and the foreground from their factories.
    void initialize() override;

    virtual core::display::ImagePtr createBackgroundImage();
    virtual core::display::ImagePtr createForegroundImage();

    // Every rider view in stacking order, bottom first.
    virtual std::vector<core::display::SpritePtr> riders() const = 0;
    // Each rider's size within the bar's box; placeRiders follows.
    virtual void resizeRiders() = 0;
    // Each rider's position from the meters' smoothed readings.
    virtual void placeRiders() = 0;

    // On the stage only: the part goes into the list directly above `below`, or directly below the
    // foreground.
    void insertAbove(const runtime::display::DisplayObject& below,
                     const runtime::display::DisplayObjectPtr& part);
    void insertBelowForeground(const runtime::display::DisplayObjectPtr& part);
    // Lays the bar out again at its size, once it has one.
    void layOutAgain();

    // A view that the bar owns: shut down (which takes it off the stage) and forgotten.
    template <class View>
    static void shutdownPart(std::shared_ptr<View>& part) {
        if (part) {
            part->shutdown();
            part.reset();
        }
    }

private:
    core::display::ImagePtr _background;
    core::display::ImagePtr _foreground;
};

} // namespace gamegui
