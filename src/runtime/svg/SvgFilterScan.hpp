#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime::svg {

// What a picture's filters cost, read from its text before librsvg sees it. librsvg runs every filter
// on offscreen surfaces as large as the area drawn (also while a picture is only measured), so a few
// bytes of filter can ask for gigabytes and minutes; and it aborts the process on a convolution
// kernel above about 500 entries.
//
// The cost is an upper estimate in passes over each pixel drawn: each filter primitive counts by what
// it does per pixel (a blur, whatever its size, one; a turbulence four per octave; a morphology 200,
// what librsvg's grows to at a radius of ten pixels and beyond; a convolution a third of its kernel),
// a filter function of a style (blur(), ...) one, and the sum counts once for every use of a filter,
// since any use may run every primitive, and once more for every <use> element, which may draw a
// filtered element again. The picture's owner keeps the area it measures or draws at within its
// budget for that cost.
class SvgFilterScan {
public:
    // Beyond these a primitive is refused, whatever the area.
    static constexpr int MAX_TURBULENCE_OCTAVES = 10;
    static constexpr int MAX_CONVOLVE_ORDER = 16;

    struct Result {
        // Passes over each pixel; 0 for a picture without filters.
        double passesPerPixel = 0;
        // Why the picture's filters are refused outright; none when they are not.
        std::optional<std::string> refusal;
    };

    static Result scan(std::string_view text);
};

} // namespace runtime::svg
