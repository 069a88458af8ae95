/*
 * Computes eased fractions from progress and finds a curve by its transition name. The polynomial
 * curves share helpers that take the exponent, the bounce curves derive from one piecewise
 * parabola, and the ease-out-in forms join an out curve and an in curve at the midpoint. Lookup
 * splits a name at its first dot and searches the family table, or searches a short list when
 * there is no dot, and falls back to linear. The curves keep no state and do not clamp progress,
 * so the range is up to the caller.
 */
#include "runtime/tween/Easing.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace runtime::tween {

namespace {

constexpr double BACK_OVERSHOOT = 1.70158;
// 1.70158 * 1.525 = 2.5949095, used in both halves of backInOut.
constexpr double BACK_INOUT_OVERSHOOT = BACK_OVERSHOOT * 1.525;
constexpr double TWO_PI = 2 * std::numbers::pi;

// Repeated multiplication keeps the sign of a negative base for odd exponents, which the out
// curves rely on: power(-0.5, 3) is -0.125, while power(-0.5, 2) is 0.25.
double power(double t, int exponent) {
    double result = 1;
    for (int i = 0; i < exponent; ++i) {
        result *= t;
    }
    return result;
}

// The ease-out-in form of any pair: the out curve over the first half, the in curve over the second.
double outIn(EasingFunction out, EasingFunction in, double t) {
    // The halves meet at 0.5 only because out(1) is 1 and in(0) is 0; a new pair must keep both.
    // With the quadratic pair, t = 0.25 gives out(0.5) / 2 = 0.75 / 2 = 0.375.
    return t < 0.5 ? out(2 * t) / 2 : 0.5 + in(2 * t - 1) / 2;
}

double polyIn(double t, int n) {
    return power(t, n);
}
double polyOut(double t, int n) {
    // 1 - (1 - t)^n, written as the classic equations do so the signs match for odd and even powers.
    return n % 2 == 1 ? power(t - 1, n) + 1 : 1 - power(t - 1, n);
}
double polyInOut(double t, int n) {
    const double s = 2 * t;
    if (s < 1) {
        return power(s, n) / 2;
    }
    // Here s - 2 runs from -1 to 0, so its odd powers are negative and its even ones positive,
    // hence the two forms. For t = 0.75, s is 1.5: n = 2 gives 1 - 0.25 / 2 = 0.875, and n = 3
    // gives (-0.125 + 2) / 2 = 0.9375.
    return n % 2 == 1 ? (power(s - 2, n) + 2) / 2 : 1 - power(s - 2, n) / 2;
}

// Four arcs of one parabola, each moved to its own lowest point. Since k is 2.75 squared, the arcs
// meet at 1: t = 1 / 2.75 gives 1 from the first formula and 0.25 + 0.75 from the second. The last
// arc ends at 0.015625 + 0.984375 = 1. Changing one offset alone would make the curve jump.
double bounceOutCurve(double t) {
    constexpr double k = 7.5625;
    if (t < 1 / 2.75) {
        return k * t * t;
    }
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}

struct Family {
    std::string_view name;
    std::array<EasingFunction, 4> curves; // easeIn, easeOut, easeInOut, easeOutIn
};

// The curves in each row must follow the order of CURVE_NAMES, because fromTransition uses one
// index for both. Circ and Circular are two names for the same curves.
const std::array<Family, 11>& families() {
    static const std::array<Family, 11> table{{
        {"Back", {Easing::backIn, Easing::backOut, Easing::backInOut, Easing::backOutIn}},
        {"Bounce", {Easing::bounceIn, Easing::bounceOut, Easing::bounceInOut, Easing::bounceOutIn}},
        {"Circ", {Easing::circIn, Easing::circOut, Easing::circInOut, Easing::circOutIn}},
        {"Circular", {Easing::circIn, Easing::circOut, Easing::circInOut, Easing::circOutIn}},
        {"Cubic", {Easing::cubicIn, Easing::cubicOut, Easing::cubicInOut, Easing::cubicOutIn}},
        {"Elastic", {Easing::elasticIn, Easing::elasticOut, Easing::elasticInOut, Easing::elasticOutIn}},
        {"Expo", {Easing::expoIn, Easing::expoOut, Easing::expoInOut, Easing::expoOutIn}},
        {"Quad", {Easing::quadIn, Easing::quadOut, Easing::quadInOut, Easing::quadOutIn}},
        {"Quart", {Easing::quartIn, Easing::quartOut, Easing::quartInOut, Easing::quartOutIn}},
        {"Quint", {Easing::quintIn, Easing::quintOut, Easing::quintInOut, Easing::quintOutIn}},
        {"Sine", {Easing::sineIn, Easing::sineOut, Easing::sineInOut, Easing::sineOutIn}},
    }};
    return table;
}

constexpr std::array<std::string_view, 4> CURVE_NAMES{"easeIn", "easeOut", "easeInOut", "easeOutIn"};

const std::array<std::pair<std::string_view, EasingFunction>, 7>& shortNames() {
    static const std::array<std::pair<std::string_view, EasingFunction>, 7> table{{
        {"easeInOutCirc", Easing::circInOut},
        {"easeOutCirc", Easing::circOut},
        {"easeOutInCirc", Easing::circOutIn},
        {"easeInQuad", Easing::quadIn},
        {"easeInOutQuad", Easing::quadInOut},
        {"easeInCubic", Easing::cubicIn},
        {"easeInOutCubic", Easing::cubicInOut},
    }};
    return table;
}

} // namespace

double Easing::linear(double t) {
    return t;
}

double Easing::quadIn(double t) {
    return polyIn(t, 2);
}
double Easing::quadOut(double t) {
    return polyOut(t, 2);
}
double Easing::quadInOut(double t) {
    return polyInOut(t, 2);
}
double Easing::quadOutIn(double t) {
    return outIn(quadOut, quadIn, t);
}
double Easing::cubicIn(double t) {
    return polyIn(t, 3);
}
double Easing::cubicOut(double t) {
    return polyOut(t, 3);
}
double Easing::cubicInOut(double t) {
    return polyInOut(t, 3);
}
double Easing::cubicOutIn(double t) {
    return outIn(cubicOut, cubicIn, t);
}
double Easing::quartIn(double t) {
    return polyIn(t, 4);
}
double Easing::quartOut(double t) {
    return polyOut(t, 4);
}
double Easing::quartInOut(double t) {
    return polyInOut(t, 4);
}
double Easing::quartOutIn(double t) {
    return outIn(quartOut, quartIn, t);
}
double Easing::quintIn(double t) {
    return polyIn(t, 5);
}
double Easing::quintOut(double t) {
    return polyOut(t, 5);
}
double Easing::quintInOut(double t) {
    return polyInOut(t, 5);
}
double Easing::quintOutIn(double t) {
    return outIn(quintOut, quintIn, t);
}

double Easing::sineIn(double t) {
    return 1 - std::cos(t * std::numbers::pi / 2);
}
double Easing::sineOut(double t) {
    return std::sin(t * std::numbers::pi / 2);
}
double Easing::sineInOut(double t) {
    return -(std::cos(std::numbers::pi * t) - 1) / 2;
}
double Easing::sineOutIn(double t) {
    return outIn(sineOut, sineIn, t);
}

// The exponential curves pin their ends, which the formula itself only approaches.
double Easing::expoIn(double t) {
    // Without the pin, t = 0 would give 2^-10, about 0.001, and a move would start slightly off
    // its start value.
    return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
}
double Easing::expoOut(double t) {
    return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
}
double Easing::expoInOut(double t) {
    if (t == 0) {
        return 0;
    }
    if (t == 1) {
        return 1;
    }
    const double s = 2 * t;
    if (s < 1) {
        return std::pow(2, 10 * (s - 1)) / 2;
    }
    // Both halves give 0.5 at the middle: s = 1 makes this (2 - 1) / 2.
    return (2 - std::pow(2, -10 * (s - 1))) / 2;
}
double Easing::expoOutIn(double t) {
    return outIn(expoOut, expoIn, t);
}

double Easing::circIn(double t) {
    // Progress beyond 1 makes the root's argument negative and the result NaN. For t = 0.6 the
    // value is 1 - 0.8 = 0.2.
    return 1 - std::sqrt(1 - t * t);
}
double Easing::circOut(double t) {
    const double u = t - 1;
    return std::sqrt(1 - u * u);
}
double Easing::circInOut(double t) {
    const double s = 2 * t;
    if (s < 1) {
        return (1 - std::sqrt(1 - s * s)) / 2;
    }
    const double u = s - 2;
    return (std::sqrt(1 - u * u) + 1) / 2;
}
double Easing::circOutIn(double t) {
    return outIn(circOut, circIn, t);
}

double Easing::backIn(double t) {
    // The bracket is negative until t reaches 1.70158 / 2.70158, about 0.63, so the value first
    // moves backwards: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
    return t * t * ((BACK_OVERSHOOT + 1) * t - BACK_OVERSHOOT);
}
double Easing::backOut(double t) {
    const double u = t - 1;
    // Equals 1 - backIn(1 - t), so the overshoot goes past 1 near the end.
    return u * u * ((BACK_OVERSHOOT + 1) * u + BACK_OVERSHOOT) + 1;
}
double Easing::backInOut(double t) {
    constexpr double s = BACK_INOUT_OVERSHOOT;
    const double v = 2 * t;
    if (v < 1) {
        return v * v * ((s + 1) * v - s) / 2;
    }
    const double u = v - 2;
    return (u * u * ((s + 1) * u + s) + 2) / 2;
}
double Easing::backOutIn(double t) {
    return outIn(backOut, backIn, t);
}

double Easing::elasticIn(double t) {
    // The formula would leave about -0.0005 at t = 0, so the ends are returned exactly.
    if (t == 0 || t == 1) {
        return t;
    }
    constexpr double period = 0.3;
    // A quarter period puts the sine at -1 when u is 0, so the negated product arrives at 1.
    constexpr double shift = period / 4;
    const double u = t - 1;
    return -(std::pow(2, 10 * u) * std::sin((u - shift) * TWO_PI / period));
}
double Easing::elasticOut(double t) {
    if (t == 0 || t == 1) {
        return t;
    }
    constexpr double period = 0.3;
    constexpr double shift = period / 4;
    return std::pow(2, -10 * t) * std::sin((t - shift) * TWO_PI / period) + 1;
}
double Easing::elasticInOut(double t) {
    if (t == 0 || t == 1) {
        return t;
    }
    constexpr double period = 0.3 * 1.5;
    constexpr double shift = period / 4;
    // u runs from -1 to 1 and changes sign at the middle. There the sine is -1, so both branches
    // agree: -0.5 * -1 and -1 * 0.5 + 1 are each 0.5.
    const double u = 2 * t - 1;
    if (u < 0) {
        return -0.5 * (std::pow(2, 10 * u) * std::sin((u - shift) * TWO_PI / period));
    }
    return std::pow(2, -10 * u) * std::sin((u - shift) * TWO_PI / period) * 0.5 + 1;
}
double Easing::elasticOutIn(double t) {
    return outIn(elasticOut, elasticIn, t);
}

double Easing::bounceIn(double t) {
    // The out curve reversed in time and value, which puts the small bounces first.
    return 1 - bounceOutCurve(1 - t);
}
double Easing::bounceOut(double t) {
    return bounceOutCurve(t);
}
double Easing::bounceInOut(double t) {
    return t < 0.5 ? bounceIn(2 * t) / 2 : bounceOut(2 * t - 1) / 2 + 0.5;
}
double Easing::bounceOutIn(double t) {
    return outIn(bounceOut, bounceIn, t);
}

// Matching is exact, including case, and the result is never null, so it can be called without a
// check.
EasingFunction Easing::fromTransition(std::string_view transition) {
    const std::size_t point = transition.find('.');
    if (point == std::string_view::npos) {
        for (const auto& [name, curve] : shortNames()) {
            if (name == transition) {
                return curve;
            }
        }
        return linear; // "linear" and any other text
    }
    const std::string_view family = transition.substr(0, point);
    std::string_view curve = transition.substr(point + 1);
    // Text after a second dot is dropped: "Quad.easeIn.x" selects easeIn. With no second dot, find
    // gives npos and substr keeps the whole name.
    curve = curve.substr(0, curve.find('.'));
    for (const Family& entry : families()) {
        if (entry.name != family) {
            continue;
        }
        for (std::size_t i = 0; i < CURVE_NAMES.size(); ++i) {
            if (CURVE_NAMES[i] == curve) {
                return entry.curves[i];
            }
        }
        return linear;
    }
    return linear; // the family Linear, and unknown families
}

} // namespace runtime::tween
