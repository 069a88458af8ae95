/*
 * Draws a meter's smoothed reading as two quads placed around the meter in its parent's child
 * list, with BarSplit doing the split. The stage hooks insert and remove the quads, while ticks,
 * resizes and moves end in updateBar. Replacing a quad inserts the new one if the meter is on the
 * stage, then lays the bar out again if it has a width.
 */
#include "core/gui/MeterBar.hpp"

#include "core/gui/BarSplit.hpp"
#include "runtime/memory/Object.hpp"

#include <cmath>

namespace core::gui {

void MeterBar::initialize() {
    Meter::initialize();
    setRemainingBar(runtime::memory::create<display::Quad>(false));
    setCompleteBar(runtime::memory::create<display::Quad>(false));
    // The colour setters skip a missing bar, so both quads must exist by now.
    setCompleteColor(COMPLETE_COLOR_DEFAULT);
    setRemainingColor(REMAINING_COLOR_DEFAULT);
}

void MeterBar::shutdown() {
    // Done before the base shuts down, because these setters may still resize the meter.
    setCompleteBar(nullptr);
    setRemainingBar(nullptr);
    Meter::shutdown();
}

void MeterBar::setCompleteColor(std::uint32_t rgb) {
    if (_completeBar) {
        _completeBar->setColor(rgb);
    }
}

void MeterBar::setRemainingColor(std::uint32_t rgb) {
    if (_remainingBar) {
        _remainingBar->setColor(rgb);
    }
}

void MeterBar::setCompleteBar(display::QuadPtr bar) {
    BarSplit::replace(_completeBar, std::move(bar));
    insertComplete();
    layOutAgain();
}

void MeterBar::setRemainingBar(display::QuadPtr bar) {
    BarSplit::replace(_remainingBar, std::move(bar));
    insertRemaining();
    layOutAgain();
}

void MeterBar::insertComplete() {
    // At the meter's own index, which puts it directly before the meter.
    runtime::display::DisplayObjectContainer* container = parent();
    if (_completeBar && container != nullptr && stage() != nullptr) {
        container->addChildAt(_completeBar, container->getChildIndex(this));
    }
}

void MeterBar::insertRemaining() {
    if (_remainingBar && stage() != nullptr) {
        insertPartAfter(_remainingBar);
    }
}

void MeterBar::layOutAgain() {
    if (!std::isnan(staticWidth())) {
        resize(staticWidth(), staticHeight());
    }
}

void MeterBar::addedToStageHandler(Event* event) {
    Meter::addedToStageHandler(event);
    insertRemaining();
    insertComplete();
}

void MeterBar::removedFromStageHandler(Event* event) {
    // The quads are siblings of the meter, not its children, so they have to be taken out
    // separately.
    if (_completeBar) {
        _completeBar->removeFromParent();
    }
    if (_remainingBar) {
        _remainingBar->removeFromParent();
    }
    Meter::removedFromStageHandler(event);
}

void MeterBar::enterFrameHandler(Event* event) {
    // The base tick has its own pause check, but this one also skips the redraw.
    if (isPaused()) {
        return;
    }
    // A listener of the tick's events may let go of the meter.
    const auto keep = sharedAs<MeterBar>();
    Meter::enterFrameHandler(event);
    updateBar();
}

void MeterBar::resizeChildren() {
    // Forced, because a new size needs a new layout even when the share is unchanged.
    updateBar(true);
}

void MeterBar::repositionChildren() {
    updateBar(true);
}

void MeterBar::updateBar(bool force) {
    const double min = minReading();
    const double max = maxReading();
    if (std::isnan(min) || std::isnan(max)) {
        return;
    }
    // With bounds 0 and 200, a smoothed reading of 50 gives a share of 0.25.
    BarSplit::layOut(*this, _completeBar.get(), _remainingBar.get(), (smoothedReading() - min) / (max - min),
                     force);
}

} // namespace core::gui
