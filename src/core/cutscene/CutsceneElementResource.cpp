/*
 * Finds an element's resource by name and parses its document into a definition on first request.
 * Later requests share the cached definition until dispose() drops it.
 */
#include "core/cutscene/CutsceneElementResource.hpp"

namespace core::cutscene {

std::shared_ptr<const CutsceneElementDef>
CutsceneElementResource::getCutsceneElementDefinition(const std::string& name) {
    const std::shared_ptr<CutsceneElementResource> resource = resourceNamed(name);
    return resource ? resource->definition() : nullptr;
}

std::shared_ptr<const CutsceneElementDef> CutsceneElementResource::definition() {
    if (!_definition) {
        _definition = CutsceneElementDef::read(objectDocument());
    }
    return _definition;
}

void CutsceneElementResource::dispose() {
    // Holders of the definition keep theirs alive through the shared pointer.
    _definition.reset();
    JsonResourceRegistry::dispose();
}

} // namespace core::cutscene
