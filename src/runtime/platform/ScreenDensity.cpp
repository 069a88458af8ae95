/*
 * Converts millimetres to pixels with the display's density, asked from SDL on each call, or with
 * a given one.
 */
#include "runtime/platform/ScreenDensity.hpp"

#include <SDL.h>
#include <cmath>

namespace runtime::platform {

namespace {

constexpr double MILLIMETRES_PER_INCH = 25.4;

bool usable(double dotsPerInch) {
    return std::isfinite(dotsPerInch) && dotsPerInch > 0;
}

} // namespace

double ScreenDensity::dpi() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return FALLBACK_DPI;
    }
    float diagonal = 0;
    float horizontal = 0;
    float vertical = 0;
    // A non-zero result is SDL's failure; a driver may also succeed with a useless value.
    if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0 || !usable(horizontal)) {
        return FALLBACK_DPI;
    }
    return horizontal;
}

double ScreenDensity::millimetresToPixels(double millimetres) {
    return millimetresToPixels(millimetres, dpi());
}

double ScreenDensity::millimetresToPixels(double millimetres, double dotsPerInch) {
    // At 96 dots per inch, 50.8 mm is two inches and gives 192 pixels.
    return millimetres * (usable(dotsPerInch) ? dotsPerInch : FALLBACK_DPI) / MILLIMETRES_PER_INCH;
}

} // namespace runtime::platform
