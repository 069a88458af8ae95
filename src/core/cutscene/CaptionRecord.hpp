#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace core::cutscene {

// How an element shows its caption: plain or typed out, in which style, with what margin.
struct CaptionRecord {
    // Commas, not ";", separate its entries, so the style language reads it as one entry and only the
    // black text colour takes effect. Kept as it is: shipped captions rely on how it looks.
    static constexpr std::string_view DEFAULT_STYLE = "textColor:0x000000,align:center,autoSize:left";

    bool typed = false;
    // Typing settings of a typed caption; absent ones keep the typed text's own defaults.
    std::optional<double> typingDelay;
    std::optional<double> typingRate;
    std::optional<bool> typingRateVariable;
    std::optional<bool> typingByWord;
    std::string style{DEFAULT_STYLE};
    // Margin on each side, as a fraction of the element's width and of its height.
    double gutter = 0;
    // A caption that overflows widens its element.
    bool forceSize = false;

    // Any value; what is no object reads as the empty record.
    static CaptionRecord read(const nlohmann::ordered_json& record);
};

} // namespace core::cutscene
