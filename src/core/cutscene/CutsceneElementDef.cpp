/*
 * Turns a JSON document into an immutable definition that many elements can share. read() starts
 * from the member defaults and replaces what the document gives, so a null document yields the
 * same content as empty(). The document is kept beside the parsed values to answer getUserProp().
 */
#include "core/cutscene/CutsceneElementDef.hpp"

#include "core/utils/JsonRead.hpp"

namespace core::cutscene {

using Json = nlohmann::ordered_json;
using utils::JsonRead;

std::shared_ptr<const CutsceneElementDef> CutsceneElementDef::read(std::shared_ptr<const Json> document) {
    auto definition = std::make_shared<CutsceneElementDef>();
    if (!document) {
        return definition;
    }
    const Json& root = *document;
    for (const auto& [name, record] : JsonRead::objectAt(root, "states").items()) {
        // A state whose record is not an object is left out, so setting it later blanks the
        // element.
        if (record.is_object()) {
            definition->_states.emplace_back(name, PictureRecord::read(record));
        }
    }
    definition->_scaleX = JsonRead::numberAt(root, "scaleX", definition->_scaleX);
    definition->_scaleY = JsonRead::numberAt(root, "scaleY", definition->_scaleY);
    definition->_layer = JsonRead::stringAt(root, "layer", LAYER_DEFAULT);
    definition->_marks = MarkTable::read(JsonRead::member(root, "marks"));
    // An absent key keeps the default caption record, while an explicit null removes the caption.
    if (JsonRead::has(root, "caption")) {
        const Json& caption = JsonRead::member(root, "caption");
        definition->_caption =
            caption.is_null() ? std::nullopt : std::optional<CaptionRecord>(CaptionRecord::read(caption));
    }
    definition->_document = std::move(document);
    return definition;
}

// One instance, made on the first call, serves every caller; it is const, so none can change it
// for the others.
std::shared_ptr<const CutsceneElementDef> CutsceneElementDef::empty() {
    static const auto definition = std::make_shared<const CutsceneElementDef>();
    return definition;
}

Json CutsceneElementDef::getUserProp(std::string_view name) const {
    if (!_document) {
        return nullptr;
    }
    return JsonRead::member(*_document, name);
}

} // namespace core::cutscene
