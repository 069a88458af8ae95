#pragma once

#include <chrono>

namespace bench_support {

// The wall time of every measured call, for the lines a benchmark prints after its run.
struct CallTiming {
    double milliseconds = 0;
    long calls = 0;

    void add(std::chrono::steady_clock::time_point start) {
        milliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++calls;
    }
    double mean() const { return calls > 0 ? milliseconds / static_cast<double>(calls) : 0; }
};

} // namespace bench_support
