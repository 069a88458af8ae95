#include "core/cutscene/CutsceneDef.hpp"

#include "core/cutscene/DocumentValue.hpp"

namespace core::cutscene {

namespace {

using Json = nlohmann::ordered_json;

// Every member of a table whose value is an object, in document order.
template <class Read>
void forEachRecord(const Json& document, std::string_view key, Read read) {
    const Json* table = DocumentValue::object(document, key);
    if (table == nullptr) {
        return;
    }
    for (const auto& [name, record] : table->items()) {
        if (record.is_object()) {
            read(name, record);
        }
    }
}

StageRecord readStage(const Json& document) {
    StageRecord stage;
    const Json* record = DocumentValue::object(document, "stage");
    if (record == nullptr) {
        return stage;
    }
    if (const Json* color = DocumentValue::member(*record, "color")) {
        // The stage's opacity is its "alpha"; a fourth entry of the colour list does not count here.
        stage.color = CutsceneColor::read(*color).value_or(CutsceneColor{}).rgb;
    }
    stage.alpha = DocumentValue::number(*record, "alpha").value_or(1);
    if (const Json* marks = DocumentValue::member(*record, "marks")) {
        stage.marks = MarkTable::read(*marks);
    }
    return stage;
}

} // namespace

CutsceneDef CutsceneDef::read(const Json& document) {
    CutsceneDef definition;
    definition._stage = readStage(document);
    forEachRecord(document, "backdrops", [&](const std::string& key, const Json& record) {
        PictureRecord look = PictureRecord::read(record);
        if (look.showsSomething()) {
            definition._backdrops.emplace_back(key, std::move(look));
        }
    });
    forEachRecord(document, "actors", [&](const std::string& key, const Json& record) {
        ActorRecord actor;
        actor.look = PictureRecord::read(record);
        if (!actor.look.showsSomething()) {
            return;
        }
        actor.scaleX = DocumentValue::number(record, "scaleX").value_or(1);
        actor.scaleY = DocumentValue::number(record, "scaleY").value_or(1);
        if (const Json* marks = DocumentValue::member(record, "marks")) {
            actor.marks = MarkTable::read(*marks);
        }
        definition._actors.emplace_back(key, std::move(actor));
    });
    forEachRecord(document, "elements", [&](const std::string& key, const Json& record) {
        ElementRecord element;
        element.elementName = DocumentValue::string(record, "elementName").value_or("");
        element.reflectX = DocumentValue::boolean(record, "reflectX").value_or(false);
        definition._elements.emplace_back(key, std::move(element));
    });
    if (const Json* script = DocumentValue::member(document, "script");
        script != nullptr && script->is_array()) {
        definition._script.reserve(script->size());
        for (const Json& line : *script) {
            definition._script.push_back(line.is_string() ? line.get<std::string>() : std::string());
        }
    }
    return definition;
}

std::shared_ptr<const CutsceneDef> CutsceneDef::empty() {
    static const auto definition = std::make_shared<const CutsceneDef>();
    return definition;
}

} // namespace core::cutscene
