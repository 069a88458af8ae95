/*
 * Checks the chapter select, pictures, sounds and stories that HFStoryAssets registers, and above
 * all its table of match-3 levels. That table is the reference between three other sources: the
 * built-in level documents, the level registry and the chapters of the stories, each of which is
 * compared with it. A level may stand in the table without being written, and then it must be
 * neither built in nor registered. The fixture registers the shell's content first, as some
 * aliases lead to its pictures, and drains the loading before the tests look at any picture.
 */
#include "assets/HFStoryAssets.hpp"

#include "assets/CatalogueTestSupport.hpp"
#include "assets/HFAssets.hpp"
#include "runtime/content/EmbeddedContent.hpp"

#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using assets::CatalogueRegistration;
using assets::HFStoryAssets;
using core::display::ImageResource;
using modules::match3::Match3LevelResource;
using runtime::content::EmbeddedContent;
using story::StoryResource;

// Folder and extension are what the last loop over the built-in names cuts off to get a level id;
// they have to agree with the paths that match3LevelContent builds.
constexpr std::string_view LEVEL_FOLDER = "levels/match3/";
constexpr std::string_view LEVEL_EXTENSION = ".match3level";

class HFStoryAssetsTest : public assets_test::CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // Two of the aliases lead to the shell's pictures.
        assets::HFAssets::registerAll();
        HFStoryAssets::registerAll();
        drain();
    }
};

TEST_F(HFStoryAssetsTest, RegistersTheChapterSelectThePicturesSoundsAndStories) {
    EXPECT_TRUE(HFStoryAssets::isRegistered());
    EXPECT_TRUE(core::cutscene::CutsceneResource::isRegisteredCutscene("gui/chapter-select"));

    const auto images = HFStoryAssets::images();
    // The table has 47 rows: 38 pictures and 9 aliases.
    EXPECT_EQ(images.size() - assets_test::aliasCount(images), 38u);
    EXPECT_EQ(assets_test::aliasCount(images), 9u);
    for (const auto& image : images) {
        EXPECT_TRUE(assets_test::showsAPicture(std::string(image.name))) << image.name;
        EXPECT_TRUE(image.expandBounds) << image.name;
    }

    EXPECT_EQ(HFStoryAssets::sounds().size(), 8u);
    for (const auto& sound : HFStoryAssets::sounds()) {
        EXPECT_NE(core::resource::SoundResource::getSoundResource(std::string(sound.name)), nullptr)
            << sound.name;
    }

    // clang-format off
    const std::vector<std::pair<std::string, std::size_t>> stories = {
        {"arcade", 10}, {"endless", 1}, {"quarry-stone-paw", 79},
    };
    // clang-format on
    ASSERT_EQ(HFStoryAssets::stories().size(), stories.size());
    // The chapters add up to 10 + 1 + 79 = 90, the number of levels the table is expected to hold.
    for (const auto& [name, chapters] : stories) {
        const auto document = StoryResource::getStoryObject(name);
        ASSERT_NE(document, nullptr) << name;
        // A document without "chapters" counts as an empty array, so it fails on the number 0 and
        // not with an exception.
        EXPECT_EQ(document->value("chapters", nlohmann::ordered_json::array()).size(), chapters) << name;
    }
}

TEST_F(HFStoryAssetsTest, AliasesLeadToTheirPictures) {
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> aliases = {
        {"actors/police/lose", "actors/zevuv/lose"},
        {"actors/police/win", "actors/zevuv/win"},
        {"gui/backgrounds/chapter-select", "gui/mainmenu/bg"},
        {"gui/chaptermenu/back", "gui/buttons/back"},
        {"match3/icons/modes/extract", "match3/icons/modes/investigate"},
        {"match3/icons/modes/hunt", "match3/icons/modes/search"},
        {"match3/icons/modes/catch", "match3/icons/modes/race"},
        {"match3/icons/modes/escape", "match3/icons/modes/race"},
        {"match3/icons/modes/follow", "match3/icons/modes/race"},
    };
    // clang-format on
    for (const auto& [alias, target] : aliases) {
        EXPECT_EQ(ImageResource::getAliasSource(alias), target);
        // Several aliases may share a target: catch, escape and follow all give the one image of
        // "match3/icons/modes/race".
        EXPECT_EQ(ImageResource::getImageResource(alias), ImageResource::getImageResource(target)) << alias;
        EXPECT_TRUE(assets_test::showsAPicture(alias)) << alias;
    }
    // The results screen shows every protagonist of the levels winning and losing.
    for (const std::string protagonist :
         {"zevuv", "mac", "psycho", "junior", "misty", "princess", "police"}) {
        // Gives names such as "actors/mac/win". Those of "police" have no pictures of their own
        // and are reached through the two aliases to "zevuv" above.
        for (const std::string outcome : {"/win", "/lose"}) {
            EXPECT_TRUE(assets_test::showsAPicture("actors/" + protagonist + outcome))
                << protagonist << outcome;
        }
    }
}

TEST_F(HFStoryAssetsTest, LevelIdsKeepTheirCapital) {
    std::set<std::string_view> ids;
    for (const auto& level : HFStoryAssets::match3Levels()) {
        ids.insert(level.id);
    }
    EXPECT_TRUE(ids.contains("quarry-stone-paw/royal-assistance-iI"));
    EXPECT_FALSE(ids.contains("quarry-stone-paw/royal-assistance-ii"));
    // The id goes into the path unchanged, so its capital must stand in the name of the built-in
    // document as well.
    EXPECT_EQ(CatalogueRegistration::match3LevelContent("quarry-stone-paw/royal-assistance-iI"),
              "levels/match3/quarry-stone-paw/royal-assistance-iI.match3level");
}

// The table names every level once; a level is registered exactly when its document is written and
// built in, and no built-in level document is left out of the table.
TEST_F(HFStoryAssetsTest, EveryWrittenLevelAndOnlyThoseAreRegistered) {
    std::set<std::string_view> ids;
    int arcade = 0;
    int endless = 0;
    int story = 0;
    for (const auto& level : HFStoryAssets::match3Levels()) {
        // insert() reports false for an id that is already in the set, which is how a second
        // listing is noticed.
        EXPECT_TRUE(ids.insert(level.id).second) << level.id << " is listed twice";
        // The prefixes exclude one another, so a level is counted once at most. As 10 + 1 + 79
        // gives the 90 ids expected below, no level lies outside these three groups.
        arcade += level.id.starts_with("arcade/") ? 1 : 0;
        endless += level.id.starts_with("endless/") ? 1 : 0;
        story += level.id.starts_with("quarry-stone-paw/") ? 1 : 0;
        const bool builtIn =
            EmbeddedContent::find(CatalogueRegistration::match3LevelContent(level.id)).has_value();
        // With the next check this ties three things together: the table's written flag, the
        // built-in document and the registration are all true or all false for a level. Changing
        // one of them alone fails here under the level's id.
        EXPECT_EQ(level.written, builtIn) << level.id;
        EXPECT_EQ(Match3LevelResource::isRegistered(std::string(level.id)), level.written) << level.id;
    }
    EXPECT_EQ(ids.size(), 90u);
    EXPECT_EQ(arcade, 10);
    EXPECT_EQ(endless, 1);
    EXPECT_EQ(story, 79);

    // The other direction: the loop above starts from the table and cannot see a document that the
    // table does not list.
    for (const std::string_view path : EmbeddedContent::names()) {
        if (path.starts_with(LEVEL_FOLDER) && path.ends_with(LEVEL_EXTENSION)) {
            // "levels/match3/endless/matching.match3level" has 42 characters: less 14 for the
            // folder and 12 for the extension, the 16 of "endless/matching" remain. The slash
            // inside the id is kept.
            const std::string_view id =
                path.substr(LEVEL_FOLDER.size(), path.size() - LEVEL_FOLDER.size() - LEVEL_EXTENSION.size());
            EXPECT_TRUE(ids.contains(id)) << path << " is built in but names no level of the table";
        }
    }
}

TEST_F(HFStoryAssetsTest, EveryChapterNamesALevelOfTheTable) {
    std::set<std::string> ids;
    for (const auto& level : HFStoryAssets::match3Levels()) {
        ids.insert(std::string(level.id));
    }
    for (const std::string_view name : HFStoryAssets::stories()) {
        const auto document = StoryResource::getStoryObject(std::string(name));
        ASSERT_NE(document, nullptr) << name;
        for (const auto& chapter : document->value("chapters", nlohmann::ordered_json::array())) {
            // A chapter without a "levelId" gives an empty string and is passed over.
            const std::string levelId = chapter.value("levelId", "");
            if (!levelId.empty()) {
                // Chapters name their level without the story, so the story's name goes in front:
                // "quarry-stone-paw" and "royal-assistance-iI" make
                // "quarry-stone-paw/royal-assistance-iI". Being in the table is enough here;
                // whether the level is written is not asked.
                EXPECT_TRUE(ids.contains(std::string(name) + "/" + levelId)) << name << ": " << levelId;
            }
        }
    }
}

} // namespace
