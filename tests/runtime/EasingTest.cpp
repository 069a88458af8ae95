/*
 * Checks the easing curves and the choice of a curve by its transition name. The first test walks
 * the CASES table and evaluates each curve at four points of the unit range; the second passes
 * names to Easing::fromTransition and compares the function that comes back. A new curve needs a
 * row in CASES, and a new name a row in the second test's own table.
 */
#include "runtime/tween/Easing.hpp"

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace runtime::tween {
namespace {

struct EasingCase {
    const char* name;
    // Maps elapsed fraction to eased fraction. The result may leave the range 0 to 1: backIn gives
    // about -0.088 halfway and backOut about 1.088.
    EasingFunction curve;
    std::array<double, 4> expected; // at 0, 0.25, 0.5 and 1 of the duration
};

// Reference values from the classic (time, start, change, duration) equations, evaluated over a
// duration of 2 so that the normalised curves are checked against the unnormalised forms.
const EasingCase CASES[] = {
    {"linear", Easing::linear, {0.0, 0.25, 0.5, 1.0}},
    {"quadIn", Easing::quadIn, {0, 0.0625, 0.25, 1}},
    {"quadOut", Easing::quadOut, {0, 0.4375, 0.75, 1}},
    {"quadInOut", Easing::quadInOut, {0, 0.125, 0.5, 1}},
    {"quadOutIn", Easing::quadOutIn, {0, 0.375, 0.5, 1}},
    {"cubicIn", Easing::cubicIn, {0, 0.015625, 0.125, 1}},
    {"cubicOut", Easing::cubicOut, {0, 0.578125, 0.875, 1}},
    {"cubicInOut", Easing::cubicInOut, {0, 0.0625, 0.5, 1}},
    {"cubicOutIn", Easing::cubicOutIn, {0, 0.4375, 0.5, 1}},
    {"quartIn", Easing::quartIn, {0, 0.00390625, 0.0625, 1}},
    {"quartOut", Easing::quartOut, {0, 0.68359375, 0.9375, 1}},
    {"quartInOut", Easing::quartInOut, {0, 0.03125, 0.5, 1}},
    {"quartOutIn", Easing::quartOutIn, {0, 0.46875, 0.5, 1}},
    {"quintIn", Easing::quintIn, {0, 0.0009765625, 0.03125, 1}},
    {"quintOut", Easing::quintOut, {0, 0.7626953125, 0.96875, 1}},
    {"quintInOut", Easing::quintInOut, {0, 0.015625, 0.5, 1}},
    {"quintOutIn", Easing::quintOutIn, {0, 0.484375, 0.5, 1}},
    {"sineIn", Easing::sineIn, {0, 0.076120467488713262, 0.29289321881345243, 0.99999999999999989}},
    {"sineOut", Easing::sineOut, {0, 0.38268343236508978, 0.70710678118654746, 1}},
    {"sineInOut", Easing::sineInOut, {0, 0.14644660940672621, 0.49999999999999994, 1}},
    {"sineOutIn", Easing::sineOutIn, {0, 0.35355339059327373, 0.5, 1}},
    {"expoIn", Easing::expoIn, {0, 0.0055242717280199029, 0.03125, 1}},
    {"expoOut", Easing::expoOut, {0, 0.82322330470336313, 0.96875, 1}},
    {"expoInOut", Easing::expoInOut, {0, 0.015625, 0.5, 1}},
    {"expoOutIn", Easing::expoOutIn, {0, 0.484375, 0.5, 1}},
    {"circIn", Easing::circIn, {0, 0.031754163448145745, 0.1339745962155614, 1}},
    {"circOut", Easing::circOut, {0, 0.66143782776614768, 0.8660254037844386, 1}},
    {"circInOut", Easing::circInOut, {0, 0.066987298107780702, 0.5, 1}},
    {"circOutIn", Easing::circOutIn, {0, 0.4330127018922193, 0.5, 1}},
    {"backIn", Easing::backIn, {0, -0.064136562500000008, -0.087697500000000039, 0.99999999999999978}},
    {"backOut", Easing::backOut, {2.2204460492503131e-16, 0.81740968750000009, 1.0876975, 1}},
    {"backInOut", Easing::backInOut, {0, -0.099681843749999999, 0.5, 1}},
    {"backOutIn", Easing::backOutIn, {1.1102230246251565e-16, 0.54384874999999999, 0.5, 0.99999999999999989}},
    {"elasticIn", Easing::elasticIn, {0, -0.0055242717280199029, -0.015625000000000045, 1}},
    {"elasticOut", Easing::elasticOut, {0, 0.91161165235168151, 1.015625, 1}},
    {"elasticInOut", Easing::elasticInOut, {0, 0.011969444423734025, 0.5, 1}},
    {"elasticOutIn", Easing::elasticOutIn, {0, 0.5078125, 0.5, 1}},
    {"bounceIn", Easing::bounceIn, {0, 0.02734375, 0.234375, 1}},
    {"bounceOut", Easing::bounceOut, {0, 0.47265625, 0.765625, 1}},
    {"bounceInOut", Easing::bounceInOut, {0, 0.1171875, 0.5, 1}},
    {"bounceOutIn", Easing::bounceOutIn, {0, 0.3828125, 0.5, 1}},
};

TEST(EasingTest, CurvesMatchTheStandardEquations) {
    // Must stay in step with the order of the expected values. The point at 0.25 does most to tell
    // curves apart, since they meet at both ends and the InOut and OutIn rows also meet at 0.5.
    // For the quad family it gives 0.25 * 0.25 = 0.0625 for In, twice that, 0.125, for InOut, and
    // half of quadOut(0.5) = 0.75, so 0.375, for OutIn.
    constexpr std::array<double, 4> times{0, 0.25, 0.5, 1};
    for (const EasingCase& testCase : CASES) {
        for (std::size_t i = 0; i < times.size(); ++i) {
            // Exact equality would be too strict, as rounding leaves traces even at the ends:
            // backOut is listed as about 2.2e-16 at 0 and sineIn as just under 1 at 1.
            EXPECT_NEAR(testCase.curve(times[i]), testCase.expected[i], 1e-12)
                << testCase.name << " at " << times[i];
        }
    }
}

TEST(EasingTest, TransitionNamesPickTheirCurves) {
    // Two spellings are covered: the family first, as in "Quad.easeOut", and the family last, as
    // in "easeInQuad". The second form exists only for certain curves, so "easeOutQuad" falls back
    // to linear although "easeInQuad" does not. Case matters, as "quad.easeIn" shows, and "Circ"
    // and "Circular" mean the same family. An unknown name is no error: the tween would simply run
    // at an even pace.
    const std::pair<const char*, EasingFunction> names[] = {
        {"linear", Easing::linear},
        {"Quad.easeOut", Easing::quadOut},
        {"Quad.easeInOut", Easing::quadInOut},
        {"Back.easeIn", Easing::backIn},
        {"Bounce.easeOutIn", Easing::bounceOutIn},
        {"Circ.easeOut", Easing::circOut},
        {"Circular.easeOut", Easing::circOut},
        {"Cubic.easeIn", Easing::cubicIn},
        {"Elastic.easeInOut", Easing::elasticInOut},
        {"Expo.easeIn", Easing::expoIn},
        {"Quart.easeOut", Easing::quartOut},
        {"Quint.easeInOut", Easing::quintInOut},
        {"Sine.easeOutIn", Easing::sineOutIn},
        {"easeInOutCirc", Easing::circInOut},
        {"easeOutCirc", Easing::circOut},
        {"easeOutInCirc", Easing::circOutIn},
        {"easeInQuad", Easing::quadIn},
        {"easeInOutQuad", Easing::quadInOut},
        {"easeInCubic", Easing::cubicIn},
        {"easeInOutCubic", Easing::cubicInOut},
        // Linear whatever the curve, and linear for anything the table does not name.
        {"Linear.linear", Easing::linear},
        {"Linear.easeNone", Easing::linear},
        {"Linear.easeInOut", Easing::linear},
        {"Quad.easeNone", Easing::linear},
        {"Quad", Easing::linear},
        {"quad.easeIn", Easing::linear},
        {"easeOutQuad", Easing::linear},
        {"", Easing::linear},
        {"Wobble.easeIn", Easing::linear},
    };
    for (const auto& [name, curve] : names) {
        // Compares the functions themselves, not values they return, so a name cannot pass by
        // picking a curve that merely agrees at some points.
        EXPECT_EQ(Easing::fromTransition(name), curve) << name;
    }
}

} // namespace
} // namespace runtime::tween
