/*
 * Checks the scenes, pictures, sounds and aliases that HFMatch3Assets registers, and which
 * optional scenes exist at all. The fixture registers the shell's and the cutscene catalogue's
 * content as well, since some aliases and help scenes lead there, and drains the loading once for
 * all three. Sizes come from the tables, while presence is asked of the registries. Missing names
 * are tested as deliberately as registered ones, because the games choose their optional scenes by
 * looking names up.
 */
#include "assets/HFMatch3Assets.hpp"

#include "assets/CatalogueTestSupport.hpp"
#include "assets/HFAssets.hpp"
#include "assets/HFCutsceneAssets.hpp"

#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using assets::HFMatch3Assets;
using core::cutscene::CutsceneResource;
using core::display::ImageResource;

class HFMatch3AssetsTest : public assets_test::CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // As on every road to a level: the help scenes stage the cutscene catalogue's elements, and two
        // aliases lead to the shell's and the cutscene catalogue's pictures.
        assets::HFAssets::registerAll();
        assets::HFCutsceneAssets::registerAll();
        HFMatch3Assets::registerAll();
        drain();
    }
};

TEST_F(HFMatch3AssetsTest, RegistersThePromptHelpAndProgressScenesPicturesAndSounds) {
    EXPECT_TRUE(HFMatch3Assets::isRegistered());
    ASSERT_EQ(HFMatch3Assets::cutsceneElements().size(), 1u);
    EXPECT_TRUE(core::cutscene::CutsceneElementResource::isRegistered("match3/prompts/ready"));

    std::set<std::string_view> sceneDocuments;
    for (const auto& scene : HFMatch3Assets::cutscenes()) {
        EXPECT_TRUE(CutsceneResource::isRegisteredCutscene(std::string(scene.name))) << scene.name;
        // Puts each scene down under the document it reads. Two scenes over one document fall
        // together in the set, so 28 scenes give 27 documents.
        sceneDocuments.insert(scene.documentOf.empty() ? scene.name : scene.documentOf);
    }
    EXPECT_EQ(HFMatch3Assets::cutscenes().size(), 28u);
    EXPECT_EQ(sceneDocuments.size(), 27u);

    const auto images = HFMatch3Assets::images();
    // The table has 173 rows, 16 of them aliases, which leaves 157 pictures with content of their
    // own.
    const std::size_t pictures = images.size() - assets_test::aliasCount(images);
    EXPECT_EQ(pictures, 157u);
    EXPECT_EQ(assets_test::aliasCount(images), 16u);
    for (const auto& image : images) {
        EXPECT_TRUE(assets_test::showsAPicture(std::string(image.name))) << image.name;
        // This holds for every row, aliases included; unlike the cutscene catalogue, this one has
        // no pictures that keep their authored frame.
        EXPECT_TRUE(image.expandBounds && !image.noOverride) << image.name;
    }

    // These 35 enter the sum at the end of the test: 1 element, 27 documents, 157 pictures and 35
    // sounds make 220, which is 231 less 11. Aliases and the second name of a shared document add
    // no embedded item and stay out of it, so a new item changes the total as well as its own
    // count.
    EXPECT_EQ(HFMatch3Assets::sounds().size(), 35u);
    for (const auto& sound : HFMatch3Assets::sounds()) {
        EXPECT_NE(core::resource::SoundResource::getSoundResource(std::string(sound.name)), nullptr)
            << sound.name;
    }

    // The 231 embedded items less the eleven tile pictures that no name reaches.
    EXPECT_EQ(HFMatch3Assets::cutsceneElements().size() + sceneDocuments.size() + pictures +
                  HFMatch3Assets::sounds().size(),
              231u - 11u);
}

TEST_F(HFMatch3AssetsTest, TheAdjacencyTipIsTwoScenesOverOneDocument) {
    const auto dummies = CutsceneResource::resourceNamed("adjacency-for-dummies");
    const auto help = CutsceneResource::resourceNamed("adjacency-help");
    ASSERT_NE(dummies, nullptr);
    ASSERT_NE(help, nullptr);
    EXPECT_NE(dummies, help);

    const auto dummiesDocument = CutsceneResource::getCutsceneObject("adjacency-for-dummies");
    const auto helpDocument = CutsceneResource::getCutsceneObject("adjacency-help");
    ASSERT_NE(helpDocument, nullptr);
    EXPECT_TRUE(helpDocument->contains("script"));
    // The first comparison looks at the contents, the next at the pointers: the two scenes hold
    // equal documents, but each has an object of its own.
    EXPECT_EQ(*helpDocument, *dummiesDocument);
    EXPECT_NE(helpDocument, dummiesDocument);
}

TEST_F(HFMatch3AssetsTest, AliasesLeadToPicturesOfAnyCatalogue) {
    for (const auto& image : HFMatch3Assets::images()) {
        // Rows without a target are pictures themselves and have nothing to be compared with.
        if (image.aliasOf.empty()) {
            continue;
        }
        const std::string alias(image.name);
        EXPECT_EQ(ImageResource::getImageResource(alias),
                  ImageResource::getImageResource(std::string(image.aliasOf)))
            << alias;
    }
    // One example for each place an alias can lead to: the cutscene catalogue, the shell, and this
    // catalogue itself.
    EXPECT_EQ(ImageResource::getAliasSource("match3/tokens/search/junior"), "actors/junior/default");
    EXPECT_EQ(ImageResource::getAliasSource("match3/trickbar/cancel"), "symbolic/null");
    EXPECT_EQ(ImageResource::getAliasSource("match3/tokens/actors/misty"), "match3/tokens/actors/misty-head");
}

// The games look their optional scenes up by name and skip the ones that are not registered.
TEST_F(HFMatch3AssetsTest, HelpScenesForEveryModeButSearchAndNullAndOnlyTheJumpTrick) {
    for (const std::string mode :
         {"catch", "collect", "dig", "escape", "extract", "fight", "follow", "hunt", "matching", "reveal"}) {
        EXPECT_TRUE(CutsceneResource::isRegisteredCutscene(mode + "-help")) << mode;
    }
    // An unregistered scene is skipped without an error, so a help scene registered under one of
    // these names would start to show in the game with nothing else to point it out.
    EXPECT_FALSE(CutsceneResource::isRegisteredCutscene("search-help"));
    EXPECT_FALSE(CutsceneResource::isRegisteredCutscene("null-help"));

    EXPECT_TRUE(CutsceneResource::isRegisteredCutscene("fetch-help"));
    for (const std::string trick : {"down", "playdead", "sit", "sniff"}) {
        EXPECT_FALSE(CutsceneResource::isRegisteredCutscene(trick + "-help")) << trick;
    }

    std::set<std::string_view> progress;
    for (const auto& scene : HFMatch3Assets::cutscenes()) {
        // Searches the whole name and not just its end, so that "dig-progress-bottom" is found
        // too. The set makes the order of the table irrelevant.
        if (scene.name.find("-progress") != std::string_view::npos) {
            progress.insert(scene.name);
        }
    }
    EXPECT_EQ(progress, (std::set<std::string_view>{"dig-progress", "dig-progress-bottom", "hunt-progress",
                                                    "matching-progress"}));
}

} // namespace
