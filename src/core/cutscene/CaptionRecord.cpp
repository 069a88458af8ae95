/*
 * Turns one JSON value into a caption's settings. Each optional typing setting is taken only after
 * a check of its JSON type, so one of the wrong type counts as left out.
 */
#include "core/cutscene/CaptionRecord.hpp"

#include "core/utils/JsonRead.hpp"

namespace core::cutscene {

CaptionRecord CaptionRecord::read(const nlohmann::ordered_json& record) {
    using utils::JsonRead;
    CaptionRecord caption;
    caption.typed = JsonRead::boolAt(record, "typed");
    // Settings a record leaves out keep the typed text's own defaults.
    if (const auto& delay = JsonRead::member(record, "typingDelay"); delay.is_number()) {
        caption.typingDelay = JsonRead::asNumber(delay);
    }
    // The type test also turns away a quoted number: with "typingRate": "5" the value is a string,
    // so typingRate stays empty.
    if (const auto& rate = JsonRead::member(record, "typingRate"); rate.is_number()) {
        caption.typingRate = JsonRead::asNumber(rate);
    }
    if (const auto& variable = JsonRead::member(record, "typingRateVariable"); variable.is_boolean()) {
        caption.typingRateVariable = JsonRead::asBool(variable);
    }
    if (const auto& byWord = JsonRead::member(record, "typingByWord"); byWord.is_boolean()) {
        caption.typingByWord = JsonRead::asBool(byWord);
    }
    caption.style = JsonRead::stringAt(record, "style", DEFAULT_STYLE);
    caption.gutter = JsonRead::numberAt(record, "gutter", 0);
    caption.forceSize = JsonRead::boolAt(record, "forceSize");
    return caption;
}

} // namespace core::cutscene
