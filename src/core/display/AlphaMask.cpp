/*
 * Turns a picture's alpha into a grid of floats, softens it with a box blur and paints a colour
 * behind a picture through the result. The usual path is of() to read the alpha, blur() to spread
 * it in place, then sample() or drawBehind(), which samples the mask for each pixel. The grid is a
 * copy, so changing the picture after of() leaves the mask as it was. A blur cannot spread past
 * the grid's edges: a glow needs transparent margin inside the picture to show whole.
 */
#include "core/display/AlphaMask.hpp"

#include <algorithm>
#include <cmath>

namespace core::display {
namespace {

// The blur any filter may ask for; beyond it a blur only costs time.
constexpr double MAX_BLUR = 255;
constexpr int MAX_PASSES = 15;

// Pixels are packed as ARGB: shift 24 gives alpha, 16 red, 8 green and 0 blue.
std::uint32_t channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xffu;
}

// The clamp keeps a sum slightly over 255 from spilling into the neighbouring channel once the
// bytes are shifted together.
std::uint32_t toByte(double value) {
    return static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

// Members are initialised in the order they are declared, so the grid's size is computed from the
// sides already clamped to 0.
AlphaMask::AlphaMask(int width, int height)
    : _width(std::max(0, width))
    , _height(std::max(0, height))
    , _alpha(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0.0f) {}

AlphaMask AlphaMask::of(const runtime::display::BitmapData& picture) {
    AlphaMask mask(picture.width(), picture.height());
    const std::uint32_t* pixels = picture.pixels();
    for (std::size_t i = 0; i < mask._alpha.size(); ++i) {
        mask._alpha[i] = static_cast<float>(channel(pixels[i], 24)) / 255.0f;
    }
    return mask;
}

float AlphaMask::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return 0;
    }
    return _alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                  static_cast<std::size_t>(x)];
}

float AlphaMask::sample(double x, double y) const {
    // Positions between -1 and 0 pass, because they still blend the edge pixel with the
    // transparency outside. Rejecting the rest here also keeps the casts to int below in range.
    if (!std::isfinite(x) || !std::isfinite(y) || x <= -1 || y <= -1 || x >= _width || y >= _height) {
        return 0;
    }
    const double left = std::floor(x);
    const double top = std::floor(y);
    const auto fx = static_cast<float>(x - left);
    const auto fy = static_cast<float>(y - top);
    const int ix = static_cast<int>(left);
    const int iy = static_cast<int>(top);
    // At x = 2.25, column 2 weighs 0.75 and column 3 weighs 0.25. A neighbour past the edge reads
    // as 0 through at(), so the border fades out.
    const float upper = at(ix, iy) * (1 - fx) + at(ix + 1, iy) * fx;
    const float lower = at(ix, iy + 1) * (1 - fx) + at(ix + 1, iy + 1) * fx;
    return upper * (1 - fy) + lower * fy;
}

void AlphaMask::blur(double blurX, double blurY, int passes) {
    const int count = std::clamp(passes, 0, MAX_PASSES);
    const double radiusX = std::isfinite(blurX) ? std::clamp(blurX, 0.0, MAX_BLUR) / 2 : 0;
    const double radiusY = std::isfinite(blurY) ? std::clamp(blurY, 0.0, MAX_BLUR) / 2 : 0;
    for (int pass = 0; pass < count; ++pass) {
        // The mean over a rectangle splits into a mean along rows followed by one along columns,
        // which is far cheaper than visiting the whole rectangle for each pixel.
        blurLines(radiusX, true);
        blurLines(radiusY, false);
    }
}

// Each output pixel is the mean over [-radius, radius] around it: whole pixels up to floor(radius),
// the next ones weighed by the fraction left. Running sums keep it linear in the line's length.
void AlphaMask::blurLines(double radius, bool rows) {
    if (!(radius > 0) || _alpha.empty()) {
        return;
    }
    const int length = rows ? _width : _height;
    const int lines = rows ? _height : _width;
    const std::size_t step = rows ? 1 : static_cast<std::size_t>(_width);
    const auto whole = static_cast<int>(std::floor(radius));
    const double fraction = radius - whole;
    // The total weight of the window: a radius of 2.5 takes 5 whole pixels and 2 halves, 6 in all.
    // It is not reduced near the ends of a line, so what lies outside counts as transparent.
    const double norm = 2 * radius + 1;

    // sums[i] is the total of the line's first i pixels, hence the extra entry; sums[0] stays 0
    // for every line.
    std::vector<double> sums(static_cast<std::size_t>(length) + 1);
    // The sum of line[a, b), clamped to the line.
    const auto span = [&](long a, long b) {
        a = std::clamp(a, 0L, static_cast<long>(length));
        b = std::clamp(b, 0L, static_cast<long>(length));
        return b > a ? sums[static_cast<std::size_t>(b)] - sums[static_cast<std::size_t>(a)] : 0.0;
    };
    for (int line = 0; line < lines; ++line) {
        const std::size_t first = rows ? static_cast<std::size_t>(line) * static_cast<std::size_t>(_width)
                                       : static_cast<std::size_t>(line);
        for (int i = 0; i < length; ++i) {
            sums[static_cast<std::size_t>(i) + 1] =
                sums[static_cast<std::size_t>(i)] + _alpha[first + static_cast<std::size_t>(i) * step];
        }
        for (int i = 0; i < length; ++i) {
            const long centre = i;
            double total = span(centre - whole, centre + whole + 1);
            if (fraction > 0) {
                total += fraction * (span(centre - whole - 1, centre - whole) +
                                     span(centre + whole + 1, centre + whole + 2));
            }
            // Writing in place is possible because the windows read only sums, which was filled
            // from the whole line beforehand.
            _alpha[first + static_cast<std::size_t>(i) * step] = static_cast<float>(total / norm);
        }
    }
}

void AlphaMask::drawBehind(runtime::display::BitmapData& picture, double dx, double dy, std::uint32_t color,
                           double alpha, double strength) const {
    const double red = channel(color, 16);
    const double green = channel(color, 8);
    const double blue = channel(color, 0);
    const double opacity = std::clamp(std::isfinite(alpha) ? alpha : 0.0, 0.0, 1.0);
    const double gain = std::isfinite(strength) ? std::max(0.0, strength) : 0.0;
    std::uint32_t* pixels = picture.pixels();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Reading at x - dx moves the mask by +dx. Strength is capped before alpha applies, so
            // strength 4 with alpha 0.5 never covers more than half.
            const double cover = std::min(1.0, sample(x - dx, y - dy) * gain) * opacity;
            if (!(cover > 0)) {
                continue;
            }
            std::uint32_t& pixel =
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()) +
                       static_cast<std::size_t>(x)];
            // Premultiplied "picture over colour": the colour shows where the picture lets it through.
            const double through = cover * (1 - channel(pixel, 24) / 255.0);
            // With a pixel alpha of 51 and a cover of 0.5, through is 0.5 * 0.8 = 0.4 and the new
            // alpha 51 + 102 = 153. An opaque pixel stays unchanged.
            pixel = (toByte(channel(pixel, 24) + 255 * through) << 24) |
                    (toByte(channel(pixel, 16) + red * through) << 16) |
                    (toByte(channel(pixel, 8) + green * through) << 8) |
                    toByte(channel(pixel, 0) + blue * through);
        }
    }
    picture.markDirty();
}

} // namespace core::display
