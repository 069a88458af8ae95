#pragma once

namespace runtime::platform {

// Physical sizes on the screen.
class ScreenDensity {
public:
    ScreenDensity() = delete;

    // Assumed when the display does not tell (no video, or a driver without the information).
    static constexpr double FALLBACK_DPI = 96;

    // The first display's horizontal dots per inch, or FALLBACK_DPI.
    static double dpi();
    static double millimetresToPixels(double millimetres);
    // With a given density; one that is not a positive number counts as FALLBACK_DPI.
    static double millimetresToPixels(double millimetres, double dotsPerInch);
};

} // namespace runtime::platform
