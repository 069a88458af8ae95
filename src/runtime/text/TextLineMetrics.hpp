#pragma once

namespace runtime::text {

// One laid-out line, in the coordinates of the text's box (its top-left corner is the origin).
struct TextLineMetrics {
    // Left edge of the line after alignment, and its top.
    double x = 0;
    double y = 0;
    double width = 0;
    // ascent + descent: what the line's fonts reserve above and below the baseline.
    double height = 0;
    double ascent = 0;
    double descent = 0;
    // Space added below the line before the next one.
    double leading = 0;

    double baseline() const { return y + ascent; }
};

} // namespace runtime::text
