/*
 * Builds a counter whose reading and minimum are 0 and whose maximum is the score.
 */
#include "gamegui/ResultsScoreMeter.hpp"

#include "runtime/memory/Object.hpp"

namespace gamegui {

ResultsScoreMeterPtr ResultsScoreMeter::forScore(double score) {
    return runtime::memory::create<ResultsScoreMeter>(DIGITS, 0, 0, score, SMOOTH_RATE);
}

} // namespace gamegui
