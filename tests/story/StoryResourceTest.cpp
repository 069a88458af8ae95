/*
 * Registers stories and looks them up again through StoryResource's static functions, which share
 * one set of names. The first test goes through the text helper, which passes NO_OVERRIDE_URL,
 * while the second calls register_ directly and so gets the default override address.
 */
#include "story/StoryResource.hpp"

#include "story/StoryTestSupport.hpp"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace {

using story::StoryResource;

TEST(StoryResourceTest, StoriesAreFoundByTheNameTheyWereRegisteredUnder) {
    story_test::registerStoryText("resource-first", R"({"chapters": [{"id": "one"}]})");
    story_test::registerStoryText("resource-second", R"({"chapters": []})");

    // The names are searched for one by one, so stories registered elsewhere in the same program
    // don't matter.
    const auto names = StoryResource::getRegisteredStories();
    EXPECT_NE(std::find(names.begin(), names.end(), "resource-first"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "resource-second"), names.end());
    // Fatal on null, because the next line dereferences the result.
    ASSERT_NE(StoryResource::getStoryObject("resource-first"), nullptr);
    EXPECT_EQ((*StoryResource::getStoryObject("resource-first"))["chapters"][0]["id"], "one");
    EXPECT_EQ(StoryResource::getStoryObject("resource-never"), nullptr);

    // A second registration replaces the first.
    story_test::registerStoryText("resource-first", R"({"reminder": "again"})");
    EXPECT_EQ((*StoryResource::getStoryObject("resource-first"))["reminder"], "again");
    // Compares pointers: both ways to the story must lead to the same object, not to equal copies.
    EXPECT_EQ(StoryResource::resourceNamed("resource-first")->storyObject(),
              StoryResource::getStoryObject("resource-first"));
}

TEST(StoryResourceTest, OverrideFilesAreStoriesByNameWithTheirPointsAsFolders) {
    const auto resource = StoryResource::register_("resource.override", {});
    // The dot in the name becomes a folder separator: "resource.override" gives
    // resource/override.story under stories/.
    EXPECT_EQ(resource->defaultOverrideUrl(), "stories/resource/override.story");
    core::resource::Resource::stepLoading();
}

} // namespace
