/*
 * Reads marks from JSON arrays or from bracketed text and turns their fractions into points on a
 * box of a given size. An axis that could not be read stays empty all the way through to the
 * point.
 */
#include "core/cutscene/MarkDefinition.hpp"

#include "core/display/TextStyle.hpp"
#include "core/utils/JsonRead.hpp"

#include <cmath>

namespace core::cutscene {

MarkDefinition MarkDefinition::read(const nlohmann::ordered_json& value) {
    MarkDefinition mark;
    if (!value.is_array()) {
        return mark;
    }
    // The index is checked first, so a short array such as [0.5] gives x and leaves y
    // undetermined.
    const auto axis = [&value](std::size_t index) -> std::optional<double> {
        if (index >= value.size() || !value[index].is_number()) {
            return std::nullopt;
        }
        return utils::JsonRead::asNumber(value[index]);
    };
    mark.x = axis(0);
    mark.y = axis(1);
    mark.mirror = value.size() > 2 && value[2].is_boolean() && value[2].get<bool>();
    return mark;
}

std::optional<MarkDefinition> MarkDefinition::literal(std::string_view name) {
    // The length check comes first because front() and back() need a character and size() - 2
    // below must not wrap around.
    if (name.size() < 2 || name.front() != '[' || name.back() != ']') {
        return std::nullopt;
    }
    const std::string_view inside = name.substr(1, name.size() - 2);
    const std::size_t comma = inside.find(',');
    // Exactly one comma is accepted: "[1,2]" passes, "[1,2,3]" and "[1]" do not.
    if (comma == std::string_view::npos || inside.find(',', comma + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    // The mirror flag stays false, so pointOn() never flips a literal mark.
    MarkDefinition mark;
    mark.x = display::TextStyle::readNumber(inside.substr(0, comma));
    mark.y = display::TextStyle::readNumber(inside.substr(comma + 1));
    return mark;
}

MarkPoint MarkDefinition::pointOn(double width, double height, bool mirrored) const {
    MarkPoint point;
    if (x && !std::isnan(width)) {
        point.x = *x * width;
        if (mirrored && mirror) {
            // With x 0.25 on a width of 200 the point is 50, and mirrored it is 200 - 50 = 150.
            // The height is never mirrored.
            point.x = width - *point.x;
        }
    }
    if (y && !std::isnan(height)) {
        point.y = *y * height;
    }
    return point;
}

} // namespace core::cutscene
