#pragma once

#include "core/cutscene/CutsceneElementDef.hpp"
#include "core/resource/JsonResourceRegistry.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core::cutscene {

// The element definition documents by element name ("quarry-stone/speech-bubble").
class CutsceneElementResource : public resource::JsonResourceRegistry<CutsceneElementResource> {
public:
    static constexpr std::string_view KIND_NAME = "CutsceneElementResource";
    static constexpr std::string_view OVERRIDE_FOLDER = "cutscene-elements/";
    static constexpr std::string_view OVERRIDE_EXTENSION = ".cutsceneelement";

    static const std::vector<std::string>& getRegisteredCutsceneElements() { return registeredNames(); }
    static bool isRegisteredCutsceneElement(const std::string& name) { return isRegistered(name); }
    // The parsed document, the same one on every call; null when the name is not registered.
    static resource::JsonDocument getCutsceneElementObject(const std::string& name) {
        return documentNamed(name);
    }
    // The definition read from that document, once; null when the name is not registered.
    static std::shared_ptr<const CutsceneElementDef> getCutsceneElementDefinition(const std::string& name);

    resource::JsonDocument cutsceneObject() { return jsonObject(); }
    std::shared_ptr<const CutsceneElementDef> definition();

    void dispose() override;

private:
    friend class runtime::memory::Construction;
    using JsonResourceRegistry::JsonResourceRegistry;

    std::shared_ptr<const CutsceneElementDef> _definition;
};

} // namespace core::cutscene
