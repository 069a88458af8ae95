/*
 * Turns a parsed scene document into the definition that players read. The stage comes first, then
 * backdrops, actors and elements through one shared loop that passes over entries that are no
 * objects, then the script lines. Backdrops and actors must have something to show before they are
 * stored; elements are stored without such a test.
 */
#include "core/cutscene/CutsceneDef.hpp"

#include "core/utils/JsonRead.hpp"

namespace core::cutscene {

namespace {

using Json = nlohmann::ordered_json;
using utils::JsonRead;

// Every member of a table whose value is an object, in document order.
template <class Read>
void forEachRecord(const Json& document, std::string_view key, Read read) {
    for (const auto& [name, record] : JsonRead::objectAt(document, key).items()) {
        if (record.is_object()) {
            read(name, record);
        }
    }
}

StageRecord readStage(const Json& document) {
    StageRecord stage;
    const Json& record = JsonRead::objectAt(document, "stage");
    // The stage's opacity is its "alpha"; a fourth entry of the colour list does not count here.
    stage.color = CutsceneColor::read(JsonRead::member(record, "color")).value_or(CutsceneColor{}).rgb;
    stage.alpha = JsonRead::numberAt(record, "alpha", 1);
    stage.marks = MarkTable::read(JsonRead::member(record, "marks"));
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
        // Leaves only this callback, so the loop goes on with the next actor.
        if (!actor.look.showsSomething()) {
            return;
        }
        actor.scaleX = JsonRead::numberAt(record, "scaleX", 1);
        actor.scaleY = JsonRead::numberAt(record, "scaleY", 1);
        actor.marks = MarkTable::read(JsonRead::member(record, "marks"));
        definition._actors.emplace_back(key, std::move(actor));
    });
    // The element name isn't checked here, so an entry without a usable one is still stored under
    // its key.
    forEachRecord(document, "elements", [&](const std::string& key, const Json& record) {
        ElementRecord element;
        element.elementName = JsonRead::stringAt(record, "elementName");
        element.reflectX = JsonRead::boolAt(record, "reflectX");
        definition._elements.emplace_back(key, std::move(element));
    });
    const Json& script = JsonRead::listAt(document, "script");
    definition._script.reserve(script.size());
    for (const Json& line : script) {
        // Adds one line per entry whatever its type: in ["a", 5, "b"] the last line keeps index 2,
        // and cues are held as line indexes.
        definition._script.push_back(JsonRead::asString(line));
    }
    return definition;
}

std::shared_ptr<const CutsceneDef> CutsceneDef::empty() {
    // Built on the first call and handed to every later caller; one object can serve them all
    // because it is const.
    static const auto definition = std::make_shared<const CutsceneDef>();
    return definition;
}

} // namespace core::cutscene
