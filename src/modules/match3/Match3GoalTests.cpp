#include "modules/match3/Match3GoalTests.hpp"

#include "core/gui/Meter.hpp"

namespace modules::match3 {

namespace {

// A percentage only means something over a range: none is at no percent at all.
bool spansRange(const core::gui::Meter& meter) {
    return meter.maxReading() - meter.minReading() > 0;
}

bool atPercent(const core::gui::Meter* meter, double percent) {
    return meter != nullptr && spansRange(*meter) && meter->smoothedReadingAsPercent() == percent;
}

} // namespace

bool Match3GoalTests::checkWinConditions(bool endless, const core::gui::Meter* progress) {
    return !endless && atPercent(progress, 100);
}

bool Match3GoalTests::checkLoseConditions(bool endless, const core::gui::Meter* timer,
                                          const core::gui::Meter* swaps) {
    return !endless && (atPercent(timer, 0) || atPercent(swaps, 0));
}

} // namespace modules::match3
