// Any bytes as a scene or element definition document: reading never crashes or throws, colours stay
// colours, and every mark the document names answers a point on any box.
#include "core/cutscene/CutsceneDef.hpp"
#include "core/cutscene/CutsceneElementDef.hpp"
#include "core/cutscene/MarkTable.hpp"
#include "core/cutscene/ScriptLine.hpp"
#include "core/resource/JsonResource.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace core::cutscene;

// Traps instead of using assert, so a broken rule stops the fuzzer even in builds that define
// NDEBUG.
void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// Looks each mark up by name with the document's own table ahead of the built-in one, so an own
// mark must win over a base mark of the same name. A mark may set only one coordinate, and the
// point must then lack the other one too, even when mirrored.
void checkMarks(const MarkTable& own) {
    for (const auto& [name, mark] : own.marks()) {
        const MarkDefinition found = MarkTable::lookup(name, own, MarkTable::base());
        check(found == mark);
        const MarkPoint point = found.pointOn(640, 480, true);
        check(point.x.has_value() == mark.x.has_value() && point.y.has_value() == mark.y.has_value());
    }
}

void checkLook(const PictureRecord& look) {
    check(look.color.rgb <= 0xFFFFFF);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = std::as_bytes(std::span(data, size));
    const auto document =
        std::make_shared<const nlohmann::ordered_json>(core::resource::JsonResource::parseDocument(bytes));

    // The scene reader takes the JSON by reference, while the element reader below takes the
    // shared pointer; both get the same parsed document, whatever its shape.
    const CutsceneDef scene = CutsceneDef::read(*document);
    check(scene.stage().color <= 0xFFFFFF);
    checkMarks(scene.stage().marks);
    for (const auto& [key, backdrop] : scene.backdrops()) {
        // Backdrops and actors that show nothing must have been dropped by the reader. Element
        // states are not held to this below, because a blank state is a legal one.
        check(backdrop.showsSomething());
        checkLook(backdrop);
    }
    for (const auto& [key, actor] : scene.actors()) {
        check(actor.look.showsSomething());
        checkLook(actor.look);
        checkMarks(actor.marks);
    }
    // Both buffers are reused for every line. The words are views, so they must be read before the
    // text they were split from goes away.
    std::vector<std::string_view> words;
    std::string substituted;
    for (const std::string& line : scene.script()) {
        ScriptLine::split(line, words);
        // Holds for blank lines too, which the reader produces for script entries that are not
        // text.
        check(!words.empty());
        ScriptLine::substitute(
            line, [](std::string_view) { return std::string("var(x)"); }, substituted);
        static_cast<void>(ScriptLine::cueDefinedBy(line));
    }

    const auto element = CutsceneElementDef::read(document);
    for (const auto& [state, look] : element->states()) {
        checkLook(look);
    }
    checkMarks(element->marks());
    static_cast<void>(element->getUserProp("nametagName"));
    return 0;
}
