#pragma once

#include "core/cutscene/CutsceneDef.hpp"
#include "core/cutscene/CutsceneMark.hpp"
#include "core/resource/JsonResourceRegistry.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core::cutscene {

// The scene definition documents by scene name ("quarry-stone-paw/teaser", "match3/prompts/ready").
class CutsceneResource : public resource::JsonResourceRegistry<CutsceneResource> {
public:
    static constexpr std::string_view KIND_NAME = "CutsceneResource";
    static constexpr std::string_view OVERRIDE_FOLDER = "cutscenes/";
    static constexpr std::string_view OVERRIDE_EXTENSION = ".cutscene";

    // Every registered name once.
    static const std::vector<std::string>& getRegisteredCutscenes() { return registeredNames(); }
    static bool isRegisteredCutscene(const std::string& name) { return isRegistered(name); }
    // The parsed document, the same one on every call; null when the name is not registered.
    static resource::JsonDocument getCutsceneObject(const std::string& name) { return documentNamed(name); }
    // The definition read from that document, once; null when the name is not registered.
    static std::shared_ptr<const CutsceneDef> getCutsceneDefinition(const std::string& name);

    resource::JsonDocument cutsceneObject() { return jsonObject(); }
    std::shared_ptr<const CutsceneDef> definition();

    // Where each actor of the scene was last placed, by actor key: an actor stands there at the start of
    // the next play until the script moves it. Players keep their own display objects; only this memory
    // is shared between plays.
    std::map<std::string, CutsceneMark, std::less<>>& lastActorMarks() { return _lastActorMarks; }

    void dispose() override;

private:
    friend class runtime::memory::Construction;
    using JsonResourceRegistry::JsonResourceRegistry;

    std::shared_ptr<const CutsceneDef> _definition;
    std::map<std::string, CutsceneMark, std::less<>> _lastActorMarks;
};

} // namespace core::cutscene
