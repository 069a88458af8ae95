/*
 * Reads a colour from JSON, either as one packed number or as a list whose entries are clamped and
 * packed one by one.
 */
#include "core/cutscene/CutsceneColor.hpp"

#include "core/utils/JsonRead.hpp"
#include "core/utils/MathUtils.hpp"

#include <algorithm>
#include <cmath>

namespace core::cutscene {

namespace {

std::uint32_t channel(const nlohmann::ordered_json& list, std::size_t index) {
    if (index >= list.size()) {
        return 0;
    }
    const double value = utils::JsonRead::asNumber(list[index], 0);
    // Clamping before the cast keeps negative values from reaching an unsigned type: -5 gives 0,
    // 12.9 gives 12, 300 gives 255.
    return static_cast<std::uint32_t>(std::clamp(std::trunc(value), 0.0, 255.0));
}

} // namespace

std::optional<CutsceneColor> CutsceneColor::read(const nlohmann::ordered_json& value) {
    if (value.is_number()) {
        const double number = utils::JsonRead::asNumber(value);
        return CutsceneColor{static_cast<std::uint32_t>(utils::MathUtils::toInt32(number)) & 0xFFFFFF, 1};
    }
    if (!value.is_array()) {
        return std::nullopt;
    }
    CutsceneColor color;
    // For example, [255, 128, 0] gives 16711680 + 32768 + 0, which is 0xFF8000.
    color.rgb = channel(value, 0) * 65536 + channel(value, 1) * 256 + channel(value, 2);
    if (value.size() > 3) {
        color.opacity = utils::JsonRead::asNumber(value[3], 1);
    }
    return color;
}

} // namespace core::cutscene
