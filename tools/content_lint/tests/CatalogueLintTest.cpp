// content_lint's checks: every kind of reference that can dangle is found, with its owner named, and
// the whole catalogue is clean.
#include "CatalogueLint.hpp"

#include "core/cutscene/CutsceneElementResource.hpp"
#include "core/cutscene/CutsceneResource.hpp"
#include "core/display/ImageResource.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/resource/ResourceObject.hpp"
#include "modules/match3/Match3LevelResource.hpp"
#include "story/StoryDef.hpp"
#include "story/StoryResource.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace contentlint {
namespace {

using core::resource::ResourceClass;

// The loader keeps its own copy of the text, so it can run long after the caller's string is gone.
// Each call builds a new byte array of exactly text.size() bytes, without a terminator.
ResourceClass document(std::string text) {
    return ResourceClass("test document", [text] {
        const auto* begin = reinterpret_cast<const std::byte*>(text.data());
        return core::resource::ResourceObject(
            std::make_shared<const core::resource::ByteArray>(begin, begin + text.size()));
    });
}

// Runs the whole check again on each call and keeps the findings in the order check() gives them.
// The exact comparisons below therefore depend on that order as well as on the wording.
std::vector<std::string> findingsAbout(std::string_view needle) {
    std::vector<std::string> found;
    for (const std::string& finding : CatalogueLint::check()) {
        if (finding.find(needle) != std::string::npos) {
            found.push_back(finding);
        }
    }
    return found;
}

class CatalogueLintTest : public ::testing::Test {
protected:
    // Runs once for the suite. Registrations are global to the process, so what one test registers
    // is still there for the tests after it.
    static void SetUpTestSuite() { CatalogueLint::loadCatalogue(); }

    // Stops as soon as nothing is loading. The limit of 100 rounds keeps a load that never
    // finishes from hanging the test.
    static void load() {
        for (int round = 0; round < 100 && core::resource::Resource::loadingCount() > 0; ++round) {
            core::resource::Resource::stepLoading();
        }
    }
};

TEST_F(CatalogueLintTest, TheWholeCatalogueIsClean) {
    std::vector<std::string> findings = CatalogueLint::check();
    // What the other tests register on purpose.
    std::erase_if(findings,
                  [](const std::string& finding) { return finding.find("\"test") != std::string::npos; });
    EXPECT_EQ(findings, std::vector<std::string>{});
}

TEST_F(CatalogueLintTest, EveryDanglingNameIsFoundWithItsOwner) {
    core::display::ImageResource::registerAlias("test/alias-to-nothing", "test/no-such-picture");
    // One dangling name in each place a scene can hold one here: a backdrop's image, an element
    // and a script command.
    core::cutscene::CutsceneResource::register_("test/scene", document(R"({
        "backdrops": {"Sky": {"imageName": "test/missing-sky"}},
        "elements": {"Box": {"elementName": "test/missing-element"}},
        "script": ["play sound test/missing-sound", "end"]})"));
    // The help name is looked up as written, while the background is a short name: "nowhere" is
    // reported as "match3/backgrounds/nowhere".
    modules::match3::Match3LevelResource::register_("test/level", document(R"({
        "mode": "matching", "help": "test/missing-help", "board": {"backgroundImage": "nowhere"}})"));
    // The level and intro are relative to the story, so "level" becomes "test-story/level"; the
    // icon and the reward are used as written. The second chapter repeats the id "one" and refers
    // to nothing, so it adds no chapter finding of its own.
    story::StoryResource::register_("test-story", document(R"({"chapters": [
        {"id": "one", "levelId": "level", "intro": "missing-intro", "icon": "test/missing-icon",
         "rewards": ["test-missing-reward"]},
        {"id": "one"}]})"));
    // The checks need the contents of the documents just registered, and the expected story line
    // below dereferences the loaded story object.
    load();

    EXPECT_EQ(
        findingsAbout("test/alias-to-nothing"),
        std::vector<std::string>{
            R"(alias "test/alias-to-nothing": leads to "test/no-such-picture", which is not registered)"});
    // Only the presence of each missing name matters here, so the scene findings may come in a
    // different order or wording.
    const auto scene = findingsAbout("scene \"test/scene\"");
    for (const std::string_view missing :
         {"test/missing-sky", "test/missing-element", "test/missing-sound"}) {
        EXPECT_TRUE(std::any_of(scene.begin(), scene.end(), [&](const std::string& finding) {
            return finding.find(missing) != std::string::npos;
        })) << missing;
    }
    EXPECT_EQ(findingsAbout("level \"test/level\""),
              (std::vector<std::string>{
                  R"(level "test/level": help scene "test/missing-help" is not registered)",
                  R"(level "test/level": board background "match3/backgrounds/nowhere" is not registered)"}));
    // The bare needle matches the story's own line and those of its chapter "test-story/one". The
    // story's message is taken from findProblems() so that its wording is not repeated here; at(0)
    // throws, and so fails the test, if no problem is found.
    EXPECT_EQ(
        findingsAbout("test-story"),
        (std::vector<std::string>{
            "story \"test-story\": " +
                story::StoryDef::findProblems(*story::StoryResource::getStoryObject("test-story")).at(0),
            R"(chapter "test-story/one": level "test-story/level" is not registered)",
            R"(chapter "test-story/one": intro "test-story/missing-intro" is not registered)",
            R"(chapter "test-story/one": icon "test/missing-icon" is not registered)",
            R"(chapter "test-story/one": reward item "test-missing-reward" is defined nowhere)"}));
}

TEST_F(CatalogueLintTest, ListsAreSortedAndKnowOnlyTheirKinds) {
    for (const std::string_view kind : CatalogueLint::kinds()) {
        const auto names = CatalogueLint::registeredNames(kind);
        // An assertion rather than an expectation, because the next line dereferences the
        // optional.
        ASSERT_TRUE(names) << kind;
        EXPECT_TRUE(std::is_sorted(names->begin(), names->end())) << kind;
    }
    // The binary searches below rely on the sorted order that the loop has just checked.
    const auto images = *CatalogueLint::registeredNames("images");
    EXPECT_TRUE(std::binary_search(images.begin(), images.end(), "gui/mainmenu/title"));
    EXPECT_FALSE(std::binary_search(images.begin(), images.end(), "__missing__"));
    const auto aliases = *CatalogueLint::registeredNames("aliases");
    EXPECT_TRUE(std::binary_search(aliases.begin(), aliases.end(), "gui/audio/sound-on"));
    // An unknown kind gives no list at all, which differs from a known kind with nothing
    // registered.
    EXPECT_FALSE(CatalogueLint::registeredNames("pictures"));
}

} // namespace
} // namespace contentlint
