#pragma once

#include "core/gui/Meter.hpp"
#include "gamegui/LayeredProgressBar.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gamegui {

// The tug of war of the fight game: the rival on the left and the protagonist on the right, each
// overlapping the rope between them by a tenth of the rope's width, slide as one from the bar's left
// edge (the rival flush with it at the meter's minimum) to its right edge (the protagonist flush with
// it at the maximum). The meter is the owner's; the pictures are the bar's.
//
// Make it with runtime::memory::create<FightProgressBar>(meter, objectName, protagonistName,
// antagonistName).
class FightProgressBar : public LayeredProgressBar {
public:
    static constexpr std::string_view ACTOR_FOLDER = "match3/progressbar/actors/tug/";
    // The share of the rope's width that each fighter overlaps.
    static constexpr double OBJECT_OVERLAP_SHARE = 0.1;

    // Replaces the view over the rival, shutting the earlier one down; none only removes it.
    void setAntagonistDecoration(core::display::SpritePtr decoration);
    const core::display::SpritePtr& antagonistDecoration() const { return _antagonistDecoration; }

    // The decoration, the fighters and the rope, the meter forgotten, then the pictures and the base.
    void shutdown() override;

    const core::display::ImagePtr& object() const { return _object; }
    const core::display::ImagePtr& protagonist() const { return _protagonist; }
    const core::display::ImagePtr& antagonist() const { return _antagonist; }
    int objectOverlap() const { return _objectOverlap; }
    const core::gui::MeterPtr& meter() const { return _meter; }

protected:
    friend class runtime::memory::Construction;

    FightProgressBar(core::gui::MeterPtr meter, std::string objectName, std::string protagonistName,
                     std::string antagonistName);
    // The pictures of the bar, then the rope and the fighters, the protagonist mirrored to face left.
    void initialize() override;

    std::vector<core::display::SpritePtr> riders() const override;
    void resizeRiders() override;
    void placeRiders() override;

private:
    core::gui::MeterPtr _meter;
    std::string _objectName;
    std::string _protagonistName;
    std::string _antagonistName;
    core::display::ImagePtr _object;
    core::display::ImagePtr _protagonist;
    core::display::ImagePtr _antagonist;
    core::display::SpritePtr _antagonistDecoration;
    int _objectOverlap = 0;
};

using FightProgressBarPtr = std::shared_ptr<FightProgressBar>;

} // namespace gamegui
