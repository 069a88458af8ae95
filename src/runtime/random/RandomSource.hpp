#pragma once

namespace runtime::random {

// A source of uniform random numbers.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1).
    virtual double next() = 0;
};

} // namespace runtime::random
