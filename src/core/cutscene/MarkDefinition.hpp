#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace core::cutscene {

// A point of a box as fractions of its width and height: 0 is the left or top edge, 1 the right or
// bottom edge. An axis without a number is undetermined: a placement leaves that coordinate alone.
struct MarkPoint {
    std::optional<double> x;
    std::optional<double> y;

    bool operator==(const MarkPoint&) const = default;
};

// A named mark as a document writes it: [x, y], or [x, y, mirror] for an element's own marks.
struct MarkDefinition {
    std::optional<double> x;
    std::optional<double> y;
    // Set: x is measured from the right edge while the element is mirrored.
    bool mirror = false;

    // Any value: entries that are absent or not numbers leave their axis undetermined, and only a true
    // third entry sets the mirror flag.
    static MarkDefinition read(const nlohmann::ordered_json& value);
    // A literal mark "[x,y]": exactly two parts between the brackets, each a number or undetermined.
    // None for any other text, three parts included.
    static std::optional<MarkDefinition> literal(std::string_view name);

    // The point on a box of that size relative to its top-left corner, mirrored when asked and the
    // mark allows it. A box whose size is not known yet (not a number) determines nothing.
    MarkPoint pointOn(double width, double height, bool mirrored = false) const;

    bool operator==(const MarkDefinition&) const = default;
};

} // namespace core::cutscene
