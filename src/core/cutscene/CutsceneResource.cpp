/*
 * Finds a scene's resource by name and parses its document once, sharing the definition until
 * dispose().
 */
#include "core/cutscene/CutsceneResource.hpp"

namespace core::cutscene {

std::shared_ptr<const CutsceneDef> CutsceneResource::getCutsceneDefinition(const std::string& name) {
    const std::shared_ptr<CutsceneResource> resource = resourceNamed(name);
    return resource ? resource->definition() : nullptr;
}

std::shared_ptr<const CutsceneDef> CutsceneResource::definition() {
    if (!_definition) {
        _definition = std::make_shared<const CutsceneDef>(CutsceneDef::read(*objectDocument()));
    }
    return _definition;
}

void CutsceneResource::dispose() {
    // Only the parsed definition is dropped here; _lastActorMarks is not touched by this class's
    // part.
    _definition.reset();
    JsonResourceRegistry::dispose();
}

} // namespace core::cutscene
