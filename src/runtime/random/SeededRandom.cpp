#include "runtime/random/SeededRandom.hpp"

namespace runtime::random {

SeededRandom::SeededRandom(std::uint64_t seed)
    : _engine(seed) {}

double SeededRandom::next() {
    // The top 53 bits, so every result is exact in a double and below 1.
    return static_cast<double>(_engine() >> 11) * 0x1.0p-53;
}

} // namespace runtime::random
