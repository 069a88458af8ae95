/*
 * Splits a bar's box into a filled and an unfilled quad; layOut computes the split and place
 * applies it to each part given.
 */
#include "core/gui/BarSplit.hpp"

#include "core/utils/MathUtils.hpp"

#include <algorithm>
#include <cmath>

namespace core::gui {

namespace {

void place(display::Quad& part, double x, double y, double width, double height) {
    part.resize(width, height);
    part.reposition(x, y);
    part.setVisible(width > 0 && height > 0);
}

} // namespace

void BarSplit::layOut(const display::Sprite& bar, display::Quad* complete, display::Quad* remaining,
                      double fraction, bool force) {
    using utils::MathUtils;
    // NaN is tested first because clamp would not turn it into a number.
    const double filled = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    const double width = MathUtils::toInt32(bar.staticWidth());
    const double height = MathUtils::toInt32(bar.staticHeight());
    const double split = MathUtils::toInt32(width * filled);
    // Only the split width is compared, so a bar that moved or changed height needs force.
    if (!force && complete != nullptr && split == MathUtils::toInt32(complete->staticWidth())) {
        return;
    }
    if (complete != nullptr) {
        place(*complete, bar.x(), bar.y(), split, height);
    }
    if (remaining != nullptr) {
        // A bar 200 wide at 0.25 gives 50 and 150; subtracting the split leaves no gap.
        place(*remaining, bar.x() + split, bar.y(), width - split, height);
    }
}

void BarSplit::replace(display::QuadPtr& field, display::QuadPtr part) {
    if (field) {
        field->shutdown();
    }
    field = std::move(part);
}

} // namespace core::gui
