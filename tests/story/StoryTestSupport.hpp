/*
 * Puts a story under a name for a test, taken either from a fixture file or from text in the test
 * itself. Both helpers pass NO_OVERRIDE_URL, so the address derived from the story's name is not
 * used.
 */
#pragma once

#include "core/resource/Resource.hpp"
#include "state/PlayerStateTestSupport.hpp"
#include "story/StoryResource.hpp"

#include <filesystem>
#include <string>

namespace story_test {

inline const std::filesystem::path FIXTURES = std::filesystem::path(SNOUTWICK_TEST_DIR) / "story/fixtures";

// The story of the fixture file, registered (and loaded at once) under the name.
inline void registerFixtureStory(const std::string& name, const std::string& fixture) {
    // `fixture` is relative to FIXTURES; an absolute path would replace the folder.
    story::StoryResource::register_(name, player_test::fileClass(FIXTURES / fixture),
                                    std::string(core::resource::Resource::NO_OVERRIDE_URL));
}

// Registering a name again replaces its story.
inline void registerStoryText(const std::string& name, const std::string& text) {
    story::StoryResource::register_(name, player_test::textClass(text),
                                    std::string(core::resource::Resource::NO_OVERRIDE_URL));
}

} // namespace story_test
