#include "games/HFMatch3HuntPatch.hpp"

#include "core/utils/MathUtils.hpp"

#include <algorithm>

namespace games {

namespace {

using core::utils::MathUtils;

int drawSide() {
    return HFMatch3HuntPatch::SMALL_SIDE + MathUtils::randInt(2);
}

// The first row (or column) of a patch of that side: uniform in 1 .. count - side - 1 when the board
// leaves a free line on both sides, else as far in as the board allows.
int drawStart(int count, int& side) {
    const int margin = count > 2 ? 1 : 0;
    side = std::clamp(side, 0, std::max(0, count - 2 * margin));
    const int last = count - side - margin;
    return last > margin ? MathUtils::randInt(margin, last + 1) : margin;
}

} // namespace

HFMatch3HuntPatch HFMatch3HuntPatch::draw(int numRows, int numCols, std::string_view patchWidth) {
    HFMatch3HuntPatch patch;
    patch.rows = drawSide();
    patch.cols = drawSide();
    if (patchWidth == WIDTH_MAX) {
        patch.rows = LARGE_SIDE;
        patch.cols = LARGE_SIDE;
    } else if (patchWidth == WIDTH_MED) {
        if (patch.rows == SMALL_SIDE && patch.cols == SMALL_SIDE) {
            (MathUtils::randInt(2) == 0 ? patch.rows : patch.cols) = LARGE_SIDE;
        }
    } else if (patchWidth == WIDTH_MIN) {
        patch.rows = SMALL_SIDE;
        patch.cols = SMALL_SIDE;
    }
    patch.top = drawStart(numRows, patch.rows);
    patch.left = drawStart(numCols, patch.cols);
    return patch;
}

} // namespace games
