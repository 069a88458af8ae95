/*
 * Forwards both calls to the registry base class, adding no checks of its own.
 */
#include "story/StoryResource.hpp"

namespace story {

std::vector<std::string> StoryResource::getRegisteredStories() {
    return registeredNames();
}

core::resource::JsonDocument StoryResource::getStoryObject(const std::string& name) {
    return documentNamed(name);
}

} // namespace story
