#pragma once

#include "runtime/display/BitmapData.hpp"

#include <cstdint>
#include <vector>

namespace core::display {

// The coverage of a picture (its alpha, 0 to 1) that glows, shadows and bevels are made from, with
// the box blur they soften it by. Everything outside the picture counts as transparent.
class AlphaMask {
public:
    AlphaMask(int width, int height);
    static AlphaMask of(const runtime::display::BitmapData& picture);

    int width() const { return _width; }
    int height() const { return _height; }
    // 0 outside the mask.
    float at(int x, int y) const;
    // Bilinear between pixel centres, so that shadows can fall a fraction of a pixel away.
    float sample(double x, double y) const;

    // A box blur blurX pixels wide and blurY high (fractions weigh the outermost pixels in part),
    // repeated `passes` times: more passes round the edge off toward a gaussian.
    void blur(double blurX, double blurY, int passes);

    // Draws `color` (0xRRGGBB) behind the picture wherever this mask, moved by (dx, dy) and multiplied
    // by strength (capped at full cover) and by alpha, covers it: outer glows and drop shadows.
    void drawBehind(runtime::display::BitmapData& picture, double dx, double dy, std::uint32_t color,
                    double alpha, double strength) const;

private:
    void blurLines(double radius, bool rows);

    int _width;
    int _height;
    std::vector<float> _alpha;
};

} // namespace core::display
