#include "core/cutscene/CutsceneElementDef.hpp"

#include "core/cutscene/DocumentValue.hpp"

namespace core::cutscene {

using Json = nlohmann::ordered_json;

std::shared_ptr<const CutsceneElementDef> CutsceneElementDef::read(std::shared_ptr<const Json> document) {
    auto definition = std::make_shared<CutsceneElementDef>();
    if (!document) {
        return definition;
    }
    const Json& root = *document;
    if (const Json* states = DocumentValue::object(root, "states")) {
        for (const auto& [name, record] : states->items()) {
            if (record.is_object()) {
                definition->_states.emplace_back(name, PictureRecord::read(record));
            }
        }
    }
    definition->_scaleX = DocumentValue::number(root, "scaleX").value_or(definition->_scaleX);
    definition->_scaleY = DocumentValue::number(root, "scaleY").value_or(definition->_scaleY);
    definition->_layer = DocumentValue::string(root, "layer").value_or(std::string(LAYER_DEFAULT));
    if (const Json* marks = DocumentValue::member(root, "marks")) {
        definition->_marks = MarkTable::read(*marks);
    }
    if (const Json* caption = DocumentValue::member(root, "caption")) {
        definition->_caption =
            caption->is_null() ? std::nullopt : std::optional<CaptionRecord>(CaptionRecord::read(*caption));
    }
    definition->_document = std::move(document);
    return definition;
}

std::shared_ptr<const CutsceneElementDef> CutsceneElementDef::empty() {
    static const auto definition = std::make_shared<const CutsceneElementDef>();
    return definition;
}

Json CutsceneElementDef::getUserProp(std::string_view name) const {
    if (!_document) {
        return nullptr;
    }
    const Json* value = DocumentValue::member(*_document, name);
    return value != nullptr ? *value : Json();
}

} // namespace core::cutscene
