/*
 * Pins down what HFCutsceneAssets brings: the sizes of its tables, the registration of their rows,
 * and the special cases among them, such as aliases, a recording used twice, ids with a capital
 * and name tag texts. Each check goes from a table or a list written out here to the registry that
 * should answer for it. The fixture registers this catalogue and drains the loading first, because
 * the picture checks need decoded images and not the placeholder.
 */
#include "assets/HFCutsceneAssets.hpp"

#include "assets/CatalogueTestSupport.hpp"

#include <map>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using assets::HFCutsceneAssets;
using core::cutscene::CutsceneElementResource;
using core::cutscene::CutsceneResource;
using core::display::ImageResource;
using core::resource::SoundResource;

class HFCutsceneAssetsTest : public assets_test::CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        HFCutsceneAssets::registerAll();
        drain();
    }
};

TEST_F(HFCutsceneAssetsTest, RegistersTheElementsScenesPicturesAndSoundsOfTheStory) {
    EXPECT_TRUE(HFCutsceneAssets::isRegistered());

    EXPECT_EQ(HFCutsceneAssets::cutsceneElements().size(), 17u);
    for (const std::string_view name : HFCutsceneAssets::cutsceneElements()) {
        EXPECT_TRUE(CutsceneElementResource::isRegistered(std::string(name))) << name;
    }

    const auto scenes = HFCutsceneAssets::cutscenes();
    // An assertion and not an expectation, since the first two rows are read by index right after
    // it.
    ASSERT_EQ(scenes.size(), 85u);
    EXPECT_EQ(scenes[0].name, "title");
    EXPECT_EQ(scenes[1].name, "quarry-stone-paw/teaser");
    for (const auto& scene : scenes) {
        EXPECT_TRUE(CutsceneResource::isRegisteredCutscene(std::string(scene.name))) << scene.name;
        // An empty documentOf means that the scene reads the document of its own name.
        // ContentCatalogueTest counts on it too, as it expects adjacency-help to be the only scene
        // that shares.
        EXPECT_TRUE(scene.documentOf.empty()) << scene.name << " has a document of its own";
    }

    // The Part's 69 pictures and the title scene's picture, beside one alias per character.
    const auto images = HFCutsceneAssets::images();
    // Aliases are rows of the same table, so the pictures are what is left: 82 rows less 12
    // aliases make 70.
    EXPECT_EQ(images.size() - assets_test::aliasCount(images), 70u);
    EXPECT_EQ(assets_test::aliasCount(images), 12u);
    int places = 0;
    for (const auto& image : images) {
        const std::string name(image.name);
        // An alias is not asked for as a registered image of its own, but like every other row it
        // must show a picture.
        if (image.aliasOf.empty()) {
            EXPECT_TRUE(assets_test::isRegisteredImage(name)) << name;
        }
        EXPECT_TRUE(assets_test::showsAPicture(name)) << name;
        // Only the places keep their authored frame.
        EXPECT_EQ(image.expandBounds, !name.starts_with("backdrops/")) << name;
        // Counting the backdrops guards the check above: if their prefix changed, that check would
        // have no places left to tell apart.
        places += name.starts_with("backdrops/") ? 1 : 0;
    }
    EXPECT_EQ(places, 13);

    EXPECT_EQ(HFCutsceneAssets::sounds().size(), 16u);
    // One less than the names, because the jail and the lair share a recording.
    EXPECT_EQ(assets_test::recordingCount(HFCutsceneAssets::sounds()), 15u);
    for (const auto& sound : HFCutsceneAssets::sounds()) {
        EXPECT_NE(SoundResource::getSoundResource(std::string(sound.name)), nullptr) << sound.name;
    }
}

TEST_F(HFCutsceneAssetsTest, ACharactersShortNameShowsItsDefaultMood) {
    // These are the twelve aliases counted in the test above; a new character has to be added in
    // both places.
    for (const std::string character : {"dized", "vovizer", "zevuv", "junior", "mac", "misty", "princess",
                                        "psycho", "slim", "thug1", "thug2", "tiny"}) {
        const std::string alias = "actors/" + character;
        EXPECT_EQ(ImageResource::getAliasSource(alias), alias + "/default");
        // Both names must give the same image object. Two failed loads would both give the
        // placeholder and be equal as well, which is why the picture itself is checked after this.
        EXPECT_EQ(ImageResource::getImageResource(alias),
                  ImageResource::getImageResource(alias + "/default"));
        EXPECT_TRUE(assets_test::showsAPicture(alias)) << alias;
    }
}

TEST_F(HFCutsceneAssetsTest, TheJailPlaysTheLairsRecordingUnderANameOfItsOwn) {
    std::map<std::string_view, std::string_view> recordings;
    for (const auto& sound : HFCutsceneAssets::sounds()) {
        recordings[sound.name] = sound.recording;
    }
    // A name that is not in the table gets an empty recording from operator[], so it fails the
    // comparison and does not stop the test.
    EXPECT_EQ(recordings["cutscene/music/jail"], "cutscene/music/lair");
    EXPECT_EQ(recordings["cutscene/music/lair"], "cutscene/music/lair");
    const auto jail = SoundResource::getSoundResource("cutscene/music/jail");
    ASSERT_NE(jail, nullptr);
    // The recording is shared but the resource is not: each name has a sound resource of its own.
    EXPECT_NE(jail, SoundResource::getSoundResource("cutscene/music/lair"));
}

TEST_F(HFCutsceneAssetsTest, SceneIdsKeepTheirCapitalAndOnlyTwoLevelsHaveAStartScene) {
    // Names are compared by exact case, so "iI" and "ii" are two different ids and only the first
    // is registered.
    const auto royal = CutsceneResource::getCutsceneObject("quarry-stone-paw/royal-assistance-iI");
    ASSERT_NE(royal, nullptr);
    EXPECT_TRUE(royal->contains("script"));
    EXPECT_FALSE(CutsceneResource::isRegisteredCutscene("quarry-stone-paw/royal-assistance-ii"));

    std::vector<std::string_view> startScenes;
    for (const auto& scene : HFCutsceneAssets::cutscenes()) {
        if (scene.name.ends_with("-start")) {
            startScenes.push_back(scene.name);
        }
    }
    // Comparing vectors also fixes the order, which is that of the table.
    EXPECT_EQ(startScenes, (std::vector<std::string_view>{"quarry-stone-paw/dumpster-diving-start",
                                                          "quarry-stone-paw/misunderstood-start"}));
    EXPECT_FALSE(CutsceneResource::isRegisteredCutscene("quarry-stone-paw/first-big-case-start"));
}

// A character without a name tag text shows the key a scene declares it under.
TEST_F(HFCutsceneAssetsTest, CharactersCarryTheirNameTagTexts) {
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"dized", ""}, {"vovizer", "Vo Vizer"}, {"zevuv", ""}, {"junior", ""}, {"mac", "Rezozevav"},
        {"misty", ""}, {"princess", "Princess IV"}, {"psycho", ""}, {"slim", ""}, {"thug1", "Voz"},
        {"thug2", "Zeraz"}, {"tiny", ""},
    };
    // clang-format on
    for (const auto& [character, nametag] : cases) {
        // The elements lie under "quarry-stone/", while the scenes lie under "quarry-stone-paw/".
        const auto element = CutsceneElementResource::documentNamed("quarry-stone/" + character);
        ASSERT_NE(element, nullptr) << character;
        // A missing key and an empty text both come out as "", so an empty entry in the list
        // covers either case.
        EXPECT_EQ(element->value("nametagName", ""), nametag) << character;
        EXPECT_EQ(element->value("layer", ""), "actors") << character;
    }
}

} // namespace
