/*
 * Checks the content of all registrars taken together: that running a registrar again changes
 * nothing, how many built-in documents of each kind have a registered name, and that names and
 * built-in documents match in both directions. The fixture registers the whole catalogue and
 * drains the loading before each test body, so the tests read loaded resources and not queued
 * ones. The counts pass the registered names through EmbeddedContent, which keeps names made up by
 * other tests of the same process out of the totals.
 */
#include "assets/ContentCatalogue.hpp"

#include "assets/CatalogueTestSupport.hpp"
#include "assets/HFCutsceneAssets.hpp"
#include "assets/HFMatch3Assets.hpp"
#include "assets/HFStoryAssets.hpp"
#include "runtime/content/EmbeddedContent.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

using assets::ContentCatalogue;
using core::cutscene::CutsceneElementResource;
using core::cutscene::CutsceneResource;
using core::resource::Resource;
using runtime::content::EmbeddedContent;

class ContentCatalogueTest : public assets_test::CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        ContentCatalogue::registerAll();
        drain();
    }
};

// The registered names that stand for built-in documents (as a test's own made-up documents do not):
// the document's path is the folder, the name and the extension, unless the name shares another's.
std::size_t builtInDocumentCount(const std::vector<std::string>& names, std::string_view folder,
                                 std::string_view extension, const std::set<std::string>& sharing = {}) {
    // For the folder "stories/" and the extension ".story" the name "arcade" is looked up as
    // "stories/arcade.story". A name in sharing is counted without a look-up, because nothing is
    // built in under its own path.
    return static_cast<std::size_t>(std::count_if(names.begin(), names.end(), [&](const std::string& name) {
        return sharing.contains(name) ||
               EmbeddedContent::find(std::string(folder) + name + std::string(extension)).has_value();
    }));
}

TEST_F(ContentCatalogueTest, ASecondRegisterAllOfAnyRegistrarRegistersNothing) {
    // The fixed count also keeps the loop below from passing without having checked anything.
    ASSERT_EQ(ContentCatalogue::registrars().size(), 4u);
    for (const auto& registrar : ContentCatalogue::registrars()) {
        // The snapshot is taken anew for each registrar, so a change is reported under the name of
        // the registrar that made it and does not carry over to the next.
        const auto before = assets_test::RegistrySnapshot::take();
        registrar.registerAll();
        EXPECT_TRUE(assets_test::RegistrySnapshot::take() == before) << registrar.name;
    }
}

TEST_F(ContentCatalogueTest, TheWholeCatalogueByKind) {
    std::set<std::string> sharing;
    for (const auto cutscenes :
         {assets::HFCutsceneAssets::cutscenes(), assets::HFMatch3Assets::cutscenes()}) {
        for (const auto& scene : cutscenes) {
            // A scene with documentOf set reads another scene's document, so a look-up by its own
            // name would miss it.
            if (!scene.documentOf.empty()) {
                sharing.insert(std::string(scene.name));
            }
        }
    }
    EXPECT_EQ(sharing, (std::set<std::string>{"adjacency-help"}));
    // The 116 are the 85 scenes of HFCutsceneAssets, the 28 of HFMatch3Assets, two of HFAssets and
    // the chapter select of HFStoryAssets. Without the sharing set, adjacency-help would drop out
    // and leave 115.
    EXPECT_EQ(
        builtInDocumentCount(CutsceneResource::getRegisteredCutscenes(), "cutscenes/", ".cutscene", sharing),
        116u);
    // 17 elements come from HFCutsceneAssets and one from HFMatch3Assets.
    EXPECT_EQ(builtInDocumentCount(CutsceneElementResource::getRegisteredCutsceneElements(),
                                   "cutscene-elements/", ".cutsceneelement"),
              18u);
    EXPECT_EQ(builtInDocumentCount(story::StoryResource::getRegisteredStories(), "stories/", ".story"), 3u);
    const auto& table = assets::HFStoryAssets::match3Levels();
    // The expected number follows the table's written flags, so a newly written level moves both
    // sides together.
    EXPECT_EQ(builtInDocumentCount(modules::match3::Match3LevelResource::getRegisteredMatch3Levels(),
                                   "levels/match3/", ".match3level"),
              static_cast<std::size_t>(std::count_if(table.begin(), table.end(),
                                                     [](const auto& level) { return level.written; })));
}

// What a registrar names loads from its built-in content, and no built-in scene, element or story is
// left unregistered.
TEST_F(ContentCatalogueTest, EveryNameLoadsItsContentAndEveryDocumentHasAName) {
    // The lambda has to return void, as ASSERT_NE leaves it with a bare return. The first name
    // without a resource therefore ends the check of its own kind only, and the kinds after it are
    // still checked.
    const auto expectLoaded = [](std::string_view kind, const std::vector<std::string>& names, auto find) {
        for (const std::string& name : names) {
            const auto resource = find(name);
            ASSERT_NE(resource, nullptr) << kind << " " << name;
            EXPECT_EQ(resource->source(), Resource::SOURCE_DEFAULTCLASS) << kind << " " << name;
            EXPECT_EQ(resource->loadFailure(), "") << kind << " " << name;
        }
    };
    expectLoaded("scene", CutsceneResource::getRegisteredCutscenes(), &CutsceneResource::resourceNamed);
    expectLoaded("element", CutsceneElementResource::getRegisteredCutsceneElements(),
                 &CutsceneElementResource::resourceNamed);
    expectLoaded("sound", core::resource::SoundResource::getRegisteredSounds(),
                 &core::resource::SoundResource::getSoundResource);
    expectLoaded("story", story::StoryResource::getRegisteredStories(), &story::StoryResource::resourceNamed);
    expectLoaded("level", modules::match3::Match3LevelResource::getRegisteredMatch3Levels(),
                 &modules::match3::Match3LevelResource::resourceNamed);
    // A picture that fails to load shows the placeholder.
    for (const std::string& name : core::display::ImageResource::getRegisteredImages()) {
        // The placeholder is a registered name too, but it is what a failed load shows, so it
        // cannot count as a picture here.
        if (name != core::display::ImageResource::MISSING_IMAGE_NAME) {
            EXPECT_TRUE(assets_test::showsAPicture(name)) << "image " << name;
        }
    }

    // For the way back from document to name: a path pattern and the function that tells whether
    // the name cut out of it is registered. Levels have no row, since HFStoryAssetsTest compares
    // them with its table.
    struct Folder {
        std::string_view prefix;
        std::string_view extension;
        bool (*registered)(const std::string&);
    };
    const Folder folders[] = {
        {"cutscenes/", ".cutscene", &CutsceneResource::isRegisteredCutscene},
        {"cutscene-elements/", ".cutsceneelement", &CutsceneElementResource::isRegistered},
        {"stories/", ".story", &story::StoryResource::isRegistered},
    };
    for (const std::string_view path : EmbeddedContent::names()) {
        for (const Folder& folder : folders) {
            // No prefix begins another, so a path matches one folder at most. A prefix ends in "/"
            // and no extension holds one, so the two cannot overlap and the length below cannot
            // wrap around.
            if (path.starts_with(folder.prefix) && path.ends_with(folder.extension)) {
                // "stories/arcade.story" has 20 characters: less 8 for the prefix and 6 for the
                // extension, the 6 of "arcade" remain.
                const std::string name(path.substr(folder.prefix.size(), path.size() - folder.prefix.size() -
                                                                             folder.extension.size()));
                EXPECT_TRUE(folder.registered(name)) << path << " is built in but registered by no registrar";
            }
        }
    }
}

} // namespace
