/*
 * Builds a counter from 0 whose NaN maximum leaves it unbounded.
 */
#include "gamegui/ScoreMeter.hpp"

#include "runtime/memory/Object.hpp"

namespace gamegui {

ScoreMeterPtr ScoreMeter::forLevel() {
    return runtime::memory::create<ScoreMeter>(DIGITS, 0, 0, NaN, SMOOTH_RATE);
}

} // namespace gamegui
