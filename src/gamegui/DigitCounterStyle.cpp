/*
 * Builds a digit's style string: a factor of 0.85 at height 50 gives 42.5, so ";size:42" precedes
 * the entries, and a NaN height gives size 0.
 */
#include "gamegui/DigitCounterStyle.hpp"

#include "core/utils/MathUtils.hpp"

namespace gamegui {

std::string DigitCounterStyle::textStyleAt(double height) const {
    return ";size:" + std::to_string(core::utils::MathUtils::toInt32(sizeFactor * height)) +
           std::string(entries);
}

} // namespace gamegui
