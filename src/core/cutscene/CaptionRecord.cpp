#include "core/cutscene/CaptionRecord.hpp"

#include "core/cutscene/DocumentValue.hpp"

namespace core::cutscene {

CaptionRecord CaptionRecord::read(const nlohmann::ordered_json& record) {
    CaptionRecord caption;
    caption.typed = DocumentValue::boolean(record, "typed").value_or(false);
    caption.typingDelay = DocumentValue::number(record, "typingDelay");
    caption.typingRate = DocumentValue::number(record, "typingRate");
    caption.typingRateVariable = DocumentValue::boolean(record, "typingRateVariable");
    caption.typingByWord = DocumentValue::boolean(record, "typingByWord");
    caption.style = DocumentValue::string(record, "style").value_or(std::string(DEFAULT_STYLE));
    caption.gutter = DocumentValue::number(record, "gutter").value_or(0);
    caption.forceSize = DocumentValue::boolean(record, "forceSize").value_or(false);
    return caption;
}

} // namespace core::cutscene
