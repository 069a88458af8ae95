/*
 * Builds a marks bar holding a single image tied to the progress meter, and returns both.
 */
#include "games/HFMatch3SniffProgressBar.hpp"

#include "core/display/Image.hpp"
#include "gamegui/MarksProgressBar.hpp"

namespace games {

HFMatch3SniffProgressBar::Made HFMatch3SniffProgressBar::newBar(const core::gui::MeterPtr& progressMeter,
                                                                const std::string& protagonist) {
    if (!progressMeter) {
        // Both pointers come back null, so a caller has to check them before use.
        return {};
    }
    auto bar = runtime::memory::create<gamegui::MarksProgressBar>();
    auto mark = runtime::memory::create<core::display::Image>(
        std::string(gamegui::MarksProgressBar::MARK_FOLDER) + protagonist,
        core::display::Image::SCALE_MODE_FIT, false);
    // The bar and the returned mark share this one image.
    bar->addMark(std::string(gamegui::MarksProgressBar::PROTAGONIST), mark, progressMeter);
    return {std::move(bar), std::move(mark)};
}

} // namespace games
