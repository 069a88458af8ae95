/*
 * Turns a meter's smoothed reading into a number of visible image copies. The marks are made from
 * the maximum during initialize; updateHashes then switches their visibility when the whole-number
 * count changes. resizeChildren gives them one common size, which repositionChildren reads back to
 * work out the spacing, so sizes must be set first.
 */
#include "core/gui/MeterHashMarks.hpp"

#include "core/utils/MathUtils.hpp"
#include "runtime/memory/Object.hpp"

#include <algorithm>
#include <cmath>

namespace core::gui {

using utils::MathUtils;

MeterHashMarks::MeterHashMarks(std::string imageName, double reading, double min, double max,
                               double smoothRate)
    : Meter(reading, min, max, smoothRate)
    , _imageName(std::move(imageName)) {}

namespace {

// One mark for each whole number from 0 below the maximum, up to MAX_HASHES. An infinite maximum
// would ask for endless marks: like NaN, it makes none.
int markCount(double max) {
    if (!std::isfinite(max) || !(max > 0)) {
        return 0;
    }
    // The cap is applied while the value is still a double, since converting one too large for int
    // is undefined. A maximum of 2.5 makes 3 marks, 20000 makes 16384.
    return static_cast<int>(std::min(std::ceil(max), static_cast<double>(MeterHashMarks::MAX_HASHES)));
}

} // namespace

void MeterHashMarks::initialize() {
    Meter::initialize();
    const double max = maxReading();
    // Spaced for the marks there are when the maximum makes more than can be seen.
    _spaceForNumHashes = std::isfinite(max) && max > MAX_HASHES ? MAX_HASHES : MathUtils::toInt32(max);
    if (markCount(max) >= 2 && _spaceForNumHashes < 1) {
        _spaceForNumHashes = 1;
    }
    createHashes();
}

// Empties the list first, so a repeated call replaces the marks instead of adding to them. Putting
// them on the stage is left to addedToStageHandler.
void MeterHashMarks::createHashes() {
    shutdownHashes();
    const int count = markCount(maxReading());
    _hashes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        _hashes.push_back(
            runtime::memory::create<display::Image>(_imageName, display::Image::SCALE_MODE_FIT, true));
    }
}

void MeterHashMarks::shutdownHashes() {
    for (const auto& hash : _hashes) {
        hash->shutdown();
    }
    _hashes.clear();
}

void MeterHashMarks::shutdown() {
    shutdownHashes();
    Meter::shutdown();
}

void MeterHashMarks::setVisible(bool visible) {
    Meter::setVisible(visible);
    showHideHashes();
}

void MeterHashMarks::setSpaceForNumHashes(int space) {
    _spaceForNumHashes = space;
    repositionChildren();
}

void MeterHashMarks::addedToStageHandler(Event* event) {
    Meter::addedToStageHandler(event);
    for (const auto& hash : _hashes) {
        insertPartAfter(hash);
    }
    if (!std::isnan(staticWidth())) {
        resize(staticWidth(), staticHeight());
    }
}

void MeterHashMarks::removedFromStageHandler(Event* event) {
    for (const auto& hash : _hashes) {
        hash->removeFromParent();
    }
    Meter::removedFromStageHandler(event);
}

void MeterHashMarks::enterFrameHandler(Event* event) {
    // Bound events go out synchronously, so a listener may drop the last outside reference during
    // the tick; this one keeps the object alive until updateHashes is done.
    const auto keep = sharedAs<MeterHashMarks>();
    Meter::enterFrameHandler(event);
    updateHashes();
}

void MeterHashMarks::updateHashes() {
    const int shown = MathUtils::toInt32(smoothedReading());
    // The count starts at -1, so the first tick applies visibility even at a reading of 0. Going
    // from 3.2 to 3.9 stays at 3 and touches no mark.
    if (shown != _numVisibleHashes) {
        _numVisibleHashes = shown;
        showHideHashes();
    }
}

void MeterHashMarks::showHideHashes() {
    for (std::size_t i = 0; i < _hashes.size(); ++i) {
        // Compared as doubles: an int of -1 converted to the unsigned index type would become huge
        // and show every mark instead of none.
        _hashes[i]->setVisible(static_cast<double>(i) < _numVisibleHashes);
    }
}

void MeterHashMarks::resizeChildren() {
    if (_hashes.empty()) {
        return;
    }
    const Point& preferred = _hashes.front()->getPreferredSizeBounded(staticWidth(), staticHeight());
    const double width = preferred.x;
    const double height = preferred.y;
    for (const auto& hash : _hashes) {
        hash->resize(width, height);
    }
}

void MeterHashMarks::repositionChildren() {
    if (_hashes.empty()) {
        return;
    }
    const double width = staticWidth();
    const double height = staticHeight();
    const double markWidth = _hashes.front()->staticWidth();
    const double markHeight = _hashes.front()->staticHeight();
    // A space of 1 divides by 0, which gives no step: every mark on the first one's place.
    const double steps = _spaceForNumHashes - 1.0;
    if (width >= height) {
        // In a box 100 wide, with marks 10 wide and a space of 5, free is 90 and the step is 90 /
        // 4 = 22.5, cut to 22. The marks stand 90, 68, 46, 24 and 2 pixels from the left edge:
        // gaps stay equal and the remainder ends up at the far end.
        const double free = MathUtils::toInt32(width - markWidth);
        const double step = MathUtils::toInt32(free / steps);
        const double y = std::trunc(this->y() + MathUtils::toInt32((height - markHeight) / 2));
        const double firstX = std::trunc(x() + free);
        for (std::size_t i = 0; i < _hashes.size(); ++i) {
            _hashes[i]->reposition(firstX - step * static_cast<double>(i), y);
        }
    } else {
        const double free = MathUtils::toInt32(height - markHeight);
        const double step = MathUtils::toInt32(free / steps);
        const double x = std::trunc(this->x() + MathUtils::toInt32((width - markWidth) / 2));
        const double firstY = std::trunc(y() + free);
        for (std::size_t i = 0; i < _hashes.size(); ++i) {
            _hashes[i]->reposition(x, firstY - step * static_cast<double>(i));
        }
    }
}

} // namespace core::gui
