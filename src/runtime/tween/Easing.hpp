#pragma once

#include <string_view>

namespace runtime::tween {

// An easing curve over the progress of a move: 0 at the start, 1 at the end, and the eased fraction of
// the change in between (which may leave [0, 1] for back and elastic curves).
using EasingFunction = double (*)(double progress);

// The standard easing equations with start 0 and change 1, and the transition names that the movement
// tables use for them.
class Easing {
public:
    Easing() = delete;

    static double linear(double t);

    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);
    static double quadOutIn(double t);
    static double cubicIn(double t);
    static double cubicOut(double t);
    static double cubicInOut(double t);
    static double cubicOutIn(double t);
    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);
    static double quartOutIn(double t);
    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);
    static double quintOutIn(double t);
    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);
    static double sineOutIn(double t);
    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);
    static double expoOutIn(double t);
    static double circIn(double t);
    static double circOut(double t);
    static double circInOut(double t);
    static double circOutIn(double t);
    // Overshoot 1.70158 (10 percent), scaled by 1.525 for the two-sided curves.
    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);
    static double backOutIn(double t);
    // Amplitude 1, period 0.3 of the duration (0.45 for the two-sided curves).
    static double elasticIn(double t);
    static double elasticOut(double t);
    static double elasticInOut(double t);
    static double elasticOutIn(double t);
    static double bounceIn(double t);
    static double bounceOut(double t);
    static double bounceInOut(double t);
    static double bounceOutIn(double t);

    // The curve a transition names: "linear"; "Family.curve" with the families Back, Bounce, Circ
    // (also Circular), Cubic, Elastic, Expo, Quad, Quart, Quint, Sine and the curves easeIn, easeOut,
    // easeInOut, easeOutIn; the family Linear with any curve; and the short names "easeInOutCirc",
    // "easeOutCirc", "easeOutInCirc", "easeInQuad", "easeInOutQuad", "easeInCubic", "easeInOutCubic".
    // A family with a curve it lacks, and any other text, give linear.
    static EasingFunction fromTransition(std::string_view transition);
};

} // namespace runtime::tween
