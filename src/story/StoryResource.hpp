#pragma once

#include "core/resource/JsonResourceRegistry.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace story {

// The registry of story documents, built into the application and registered by name ("arcade",
// "endless", "quarry-stone-paw"). Development builds may override one with the file
// "stories/<name>.story" (each "." of the name a "/") in the override folder.
//
// A document read before it has finished loading is cached as an empty one, so a StoryDef is made
// only after the story's loading has been stepped to its end.
class StoryResource : public core::resource::JsonResourceRegistry<StoryResource> {
public:
    static constexpr std::string_view KIND_NAME = "StoryResource";
    static constexpr std::string_view OVERRIDE_FOLDER = "stories/";
    static constexpr std::string_view OVERRIDE_EXTENSION = ".story";
    static constexpr std::string_view DEFAULT_NAME = "default";

    // The registered names, in order of first registration.
    static std::vector<std::string> getRegisteredStories();
    // The parsed document; none when the name is not registered.
    static core::resource::JsonDocument getStoryObject(const std::string& name = std::string(DEFAULT_NAME));

    core::resource::JsonDocument storyObject() { return jsonObject(); }

private:
    friend class runtime::memory::Construction;
    using JsonResourceRegistry::JsonResourceRegistry;
};

} // namespace story
