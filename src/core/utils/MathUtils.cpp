/*
 * Number helpers in which NaN as a second bound means "not given" and whole numbers are brought
 * into 32 bits by toInt32. rand and randInt scale one draw from random.
 */
#include "core/utils/MathUtils.hpp"

#include "runtime/random/Random.hpp"

#include <cmath>

namespace core::utils {

int MathUtils::sign(double value) {
    if (value < 0) {
        return -1;
    }
    return value > 0 ? 1 : 0;
}

double MathUtils::rand(double a, double b) {
    const double r = random();
    if (std::isnan(b)) {
        return r * a;
    }
    // Only the upper bound is cut: with a draw of 0.5, rand(1.5, 3.9) is 1.5 + 0.5 * (3 - 1.5) =
    // 2.25.
    const double upper = std::trunc(b);
    return a + r * (upper - a);
}

std::int32_t MathUtils::randInt(double a, double b) {
    double lower = 0;
    double upper = toInt32(a);
    if (!std::isnan(b)) {
        lower = upper;
        upper = toInt32(b);
    }
    // The bounds are doubles, so their difference cannot overflow 32 bits. With a draw of 0.5,
    // randInt(2, 7) is 2 + floor(2.5) = 4.
    return toInt32(lower + std::floor(random() * (upper - lower)));
}

double MathUtils::mean(const nlohmann::ordered_json& list) {
    double total = 0;
    double count = 0;
    if (list.is_array()) {
        for (const auto& element : list) {
            total += element.is_number() ? element.get<double>() : std::numeric_limits<double>::quiet_NaN();
            count += 1;
        }
    }
    // An empty list, or a value that is no list, gives 0 / 0, which is NaN.
    return total / count;
}

double MathUtils::round(double value, double step, int mode, double offset) {
    const double q = (value - offset) / step;
    double n;
    if (mode < 0) {
        n = std::floor(q);
    } else if (mode > 0) {
        n = std::ceil(q);
    } else {
        // floor(q + 0.5) would round 0.49999999999999994 up; q - floor(q) is exact.
        const double below = std::floor(q);
        // Halves go up, also below zero: -2.5 becomes -2.
        n = (q - below >= 0.5) ? below + 1 : below;
    }
    return step * toInt32(n) + offset;
}

std::int32_t MathUtils::toInt32(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    constexpr double twoTo32 = 4294967296.0;
    // Wraps modulo 2^32: 4294967301 becomes 5. fmod keeps the sign of its first argument, hence
    // the shift of negative results below.
    double wrapped = std::fmod(std::trunc(value), twoTo32);
    if (wrapped < 0) {
        wrapped += twoTo32;
    }
    // wrapped is a whole number in [0, 2^32): exact in 64 bits.
    const auto bits = static_cast<std::uint32_t>(static_cast<std::uint64_t>(wrapped));
    return static_cast<std::int32_t>(bits);
}

double MathUtils::random() {
    return runtime::random::Random::next();
}

} // namespace core::utils
