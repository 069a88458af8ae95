/*
 * Counts filled tokens to decide when the next payload is due.
 */
#include "games/HFMatch3PayloadSpacing.hpp"

#include "core/utils/MathUtils.hpp"

namespace games {

bool HFMatch3PayloadSpacing::nextTokenCarriesPayload(int objectsOnBoard) {
    if (objectsOnBoard >= _limits.goalObjectsOnBoard) {
        return false;
    }
    ++_counter;
    if (_counter <= _limits.maxTokensBetweenObjects && objectsOnBoard > 0) {
        return false;
    }
    // With the default limits, a restart at 11 brings the next payload on the 10th counted token,
    // a restart at 0 on the 21st.
    _counter = core::utils::MathUtils::randInt(_limits.minTokensBetweenObjects);
    return true;
}

} // namespace games
