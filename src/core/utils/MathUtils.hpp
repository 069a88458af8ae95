#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace core::utils {

// Number helpers. Whole numbers follow 32-bit integer rules: a value that is not a number, or an
// infinity, counts as 0, and larger values wrap around modulo 2^32.
class MathUtils {
public:
    MathUtils() = delete;

    // -1 below 0, 1 above 0, else 0 (also for NaN).
    static int sign(double value);

    // With one bound a real in [0, a); with two, lower + r * (upper - lower) with the upper bound
    // truncated toward zero.
    static double rand(double a, double b = std::numeric_limits<double>::quiet_NaN());
    // With one bound [0, a), with two [a, b), both truncated toward zero; the lower bound when the two
    // are equal.
    static std::int32_t randInt(double a, double b = std::numeric_limits<double>::quiet_NaN());

    // The mean of the elements as reals; NaN for an empty list.
    template <class List>
    static double mean(const List& list) {
        double total = 0;
        double count = 0;
        for (const auto& element : list) {
            total += static_cast<double>(element);
            count += 1;
        }
        return total / count;
    }
    // Elements of a document list that are not numbers make the mean NaN.
    static double mean(const nlohmann::ordered_json& list);

    // step * n + offset, where n is q = (value - offset) / step rounded down (mode < 0), to the nearest
    // whole number with halves toward +infinity (mode 0) or up (mode > 0), as a 32-bit integer.
    static double round(double value, double step = 1, int mode = 0, double offset = 0);

    // The 32-bit integer that a real converts to: truncated toward zero, wrapped modulo 2^32, and 0
    // for NaN and the infinities. Never undefined, whatever the value.
    static std::int32_t toInt32(double value);

private:
    // A uniform real in [0, 1) from the game's one random source (fixed by --seed).
    static double random();
};

} // namespace core::utils
