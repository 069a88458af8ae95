#pragma once

namespace runtime::display {

// Channel multipliers applied to everything an object draws (its children included, multiplied along
// the way). The alpha multiplier is the object's opacity.
struct ColorTransform {
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;

    // This transform applied on top of `inner`.
    ColorTransform operator*(const ColorTransform& inner) const {
        return {redMultiplier * inner.redMultiplier, greenMultiplier * inner.greenMultiplier,
                blueMultiplier * inner.blueMultiplier, alphaMultiplier * inner.alphaMultiplier};
    }
    bool tintsColour() const { return redMultiplier != 1 || greenMultiplier != 1 || blueMultiplier != 1; }

    bool operator==(const ColorTransform&) const = default;
};

} // namespace runtime::display
