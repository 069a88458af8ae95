#pragma once

#include "core/cutscene/MarkTable.hpp"
#include "core/cutscene/PictureRecord.hpp"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace core::cutscene {

// The stage fill under everything of a scene, and the scene's own stage marks.
struct StageRecord {
    std::uint32_t color = 0x000000;
    double alpha = 1;
    MarkTable marks;
};

// A plain picture or colour box that the script moves, shows and hides, sized as fractions of the scene.
struct ActorRecord {
    PictureRecord look;
    double scaleX = 1;
    double scaleY = 1;
    // Own anchor marks, fractions of the actor's own size.
    MarkTable marks;
};

// An instance of a registered element definition.
struct ElementRecord {
    std::string elementName;
    bool reflectX = false;
};

// A scene definition document as the player reads it, with the document's key order kept: backdrops and
// actors are put on the stage in that order. Entries that are no objects, and backdrops and actors that
// show nothing, are left out, so that no script line can reach them.
class CutsceneDef {
public:
    template <class Record>
    using Entries = std::vector<std::pair<std::string, Record>>;

    static CutsceneDef read(const nlohmann::ordered_json& document);
    // The definition of a scene that nothing registered: a black stage and no script.
    static std::shared_ptr<const CutsceneDef> empty();

    const StageRecord& stage() const { return _stage; }
    const Entries<PictureRecord>& backdrops() const { return _backdrops; }
    const Entries<ActorRecord>& actors() const { return _actors; }
    const Entries<ElementRecord>& elements() const { return _elements; }
    // Entries that are no text read as empty lines, so that every line keeps its index.
    const std::vector<std::string>& script() const { return _script; }

private:
    StageRecord _stage;
    Entries<PictureRecord> _backdrops;
    Entries<ActorRecord> _actors;
    Entries<ElementRecord> _elements;
    std::vector<std::string> _script;
};

} // namespace core::cutscene
