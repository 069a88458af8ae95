#pragma once

#include "core/gui/Meter.hpp"
#include "gamegui/LayeredProgressBar.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gamegui {

// A progress bar on which marks ride from its left edge to its right edge as their meters' smoothed
// readings go from minimum to maximum, each standing on the bar's bottom edge, with an optional
// decoration at the top centre of its picture. The meters are the owner's; the mark pictures and
// decorations are the bar's.
//
// Marks that overlap stack in the order they were added, the latest on top. Adding a mark under a
// name in use replaces the earlier one, whose picture and decoration are shut down.
//
// Make it with runtime::memory::create<MarksProgressBar>().
class MarksProgressBar : public LayeredProgressBar {
public:
    // Where the searcher's pictures are, by character.
    static constexpr std::string_view MARK_FOLDER = "match3/progressbar/actors/sniff/";
    // The marks the games add.
    static constexpr std::string_view PROTAGONIST = "protagonist";
    static constexpr std::string_view ANTAGONIST = "antagonist";
    // The decoration of a rival asleep while the freeze trick runs.
    static constexpr std::string_view SLEEPING_KEY = "playdead";
    static constexpr std::string_view SLEEPING_IMAGE = "match3/progressbar/actors/zzz";

    struct Mark {
        core::display::SpritePtr image;
        core::gui::MeterPtr meter;
        core::display::SpritePtr decoration;
    };

    // The bar of the hiding modes: the one mark "protagonist", the searcher's picture of the
    // character, on the meter.
    static std::shared_ptr<MarksProgressBar> forProtagonist(const std::string& protagonist,
                                                            core::gui::MeterPtr meter);

    void addMark(const std::string& name, core::display::SpritePtr image, core::gui::MeterPtr meter);
    // A mark has at most one decoration, whatever its key; a new one replaces the old. A decoration
    // for a mark that does not exist is ignored, and none only removes the old one.
    void addMarkDecoration(std::string_view markName, std::string_view key, core::display::SpritePtr view);
    // Nothing when the mark or its decoration is missing.
    void removeMarkDecoration(std::string_view markName, std::string_view key = {});
    // Shuts every picture and decoration down and forgets the meters.
    void shutdownMarks();

    // The marks, then the pictures and the display base.
    void shutdown() override;

    // The mark under that name, or null.
    const Mark* mark(std::string_view name) const;
    std::size_t markCount() const { return _marks.size(); }

protected:
    friend class runtime::memory::Construction;

    MarksProgressBar() = default;

    std::vector<core::display::SpritePtr> riders() const override;
    void resizeRiders() override;
    void placeRiders() override;

private:
    using NamedMark = std::pair<std::string, Mark>;

    NamedMark* find(std::string_view name);
    static void shutdownMark(Mark& mark);

    // In the order added, which is their stacking order.
    std::vector<NamedMark> _marks;
};

using MarksProgressBarPtr = std::shared_ptr<MarksProgressBar>;

} // namespace gamegui
