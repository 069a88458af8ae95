/*
 * Draws a meter's progress with two quads that are siblings of the bar, not its children. Frame
 * ticks, resizes and moves all end in updateBar, which reads the meter and leaves the geometry to
 * BarSplit. Replacing a part also inserts it and repeats the layout, where stage and size allow.
 */
#include "core/gui/ProgressBar.hpp"

#include "core/gui/BarSplit.hpp"
#include "runtime/memory/Object.hpp"

#include <cmath>

namespace core::gui {

namespace {

// Where the parts sit after the bar in the stage list.
constexpr int REMAINING_OFFSET = 1;
constexpr int COMPLETE_OFFSET = 2;

} // namespace

ProgressBar::ProgressBar(MeterPtr meter)
    : _meter(std::move(meter)) {}

void ProgressBar::initialize() {
    Sprite::initialize();
    setRemainingBar(runtime::memory::create<display::Quad>(false));
    setCompleteBar(runtime::memory::create<display::Quad>(false));
    // Colours come after both parts exist, because the colour setters do nothing for a missing
    // part.
    setCompleteColor(COMPLETE_COLOR_DEFAULT);
    setRemainingColor(REMAINING_COLOR_DEFAULT);
}

void ProgressBar::shutdown() {
    setCompleteBar(nullptr);
    setRemainingBar(nullptr);
    _meter.reset();
    Sprite::shutdown();
}

void ProgressBar::setCompleteColor(std::uint32_t rgb) {
    if (_completeBar) {
        _completeBar->setColor(rgb);
    }
}

void ProgressBar::setRemainingColor(std::uint32_t rgb) {
    if (_remainingBar) {
        _remainingBar->setColor(rgb);
    }
}

void ProgressBar::setCompleteBar(display::QuadPtr bar) {
    BarSplit::replace(_completeBar, std::move(bar));
    insertAt(_completeBar, COMPLETE_OFFSET);
    layOutAgain();
}

void ProgressBar::setRemainingBar(display::QuadPtr bar) {
    BarSplit::replace(_remainingBar, std::move(bar));
    insertAt(_remainingBar, REMAINING_OFFSET);
    layOutAgain();
}

void ProgressBar::insertAt(const display::QuadPtr& part, int offset) {
    runtime::display::DisplayObjectContainer* container = parent();
    if (part && container != nullptr && stage() != nullptr) {
        container->addChildAt(part, container->getChildIndex(this) + offset);
    }
}

void ProgressBar::layOutAgain() {
    // Before its first layout the bar has no size to lay out at.
    if (!std::isnan(staticWidth())) {
        resize(staticWidth(), staticHeight());
    }
}

void ProgressBar::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    // Remaining goes in first, so that the complete part's index exists: with the bar last in the
    // list at index 4, they land at 5 and 6.
    insertAt(_remainingBar, REMAINING_OFFSET);
    insertAt(_completeBar, COMPLETE_OFFSET);
}

void ProgressBar::enterFrameHandler(Event*) {
    updateBar();
}

void ProgressBar::resizeChildren() {
    updateBar(true);
}

void ProgressBar::repositionChildren() {
    updateBar(true);
}

void ProgressBar::updateBar(bool force) {
    // Without a meter the split is NaN, passed on for BarSplit to handle. Otherwise the percentage
    // becomes a fraction, 25 giving 0.25.
    const double percent = _meter ? _meter->smoothedReadingAsPercent() : NaN;
    BarSplit::layOut(*this, _completeBar.get(), _remainingBar.get(), percent / 100, force);
}

} // namespace core::gui
