// The built-in level documents as the game reads them: written in the house style with only keys some
// reader knows, showing only registered pictures, holding what their mode needs, and spread over the
// modes as the catalogue's census has it.
#include "assets/CatalogueRegistration.hpp"
#include "assets/CatalogueTestSupport.hpp"
#include "assets/ContentCatalogue.hpp"
#include "assets/HFStoryAssets.hpp"
#include "gameoptions/HFMatch3ChaseOptionsDef.hpp"
#include "gameoptions/HFMatch3DigOptionsDef.hpp"
#include "gameoptions/HFMatch3FightOptionsDef.hpp"
#include "gameoptions/HFMatch3LevelDef.hpp"
#include "games/HFMatch3Square.hpp"
#include "runtime/content/EmbeddedContent.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

using assets::HFStoryAssets;
using gameoptions::HFMatch3LevelDef;
using Json = nlohmann::ordered_json;
using Keys = std::set<std::string_view>;

constexpr std::string_view OFF = "-- ";
constexpr std::string_view CLOSING = "---";

// The levels whose documents the catalogue leaves to us; the census counts the others.
const std::set<std::string_view> FREE_LEVELS = {
    "quarry-stone-paw/lost-puppy", "quarry-stone-paw/bowled-over", "quarry-stone-paw/penny-for-your-thoughts",
    "quarry-stone-paw/all-the-help", "quarry-stone-paw/no-plan-b"};

// What the readers read: the level's own keys, and those of each object it holds.
const Keys LEVEL_KEYS = {
    "mode",          "help",          "startCutscene", "backdrop",    "board",          "options",
    "objective",     "objectiveGoal", "time",          "swapLimit",   "protagonist",    "antagonist",
    "objects",       "readyPrompt",   "autohintDelay", "huntOptions", "extractOptions", "progressHintPercent",
    "searchOptions", "fightOptions",  "chaseOptions",  "digOptions"};
const std::map<std::string_view, Keys> OBJECT_KEYS = {
    {"board",
     {"backgroundImage", "numRows", "numCols", "fillTokens", "numFillTokens", "tileLockImages",
      "tileBaseImage", "tileLockLevels"}},
    {"options",
     {"allowInitialMatches", "initialDropTokens", "finalDropTokens", "finalDropSquares", "matchHorizontally",
      "matchVertically", "matchDiagonally", "gravity"}},
    {"fightOptions",
     {"objectImage", "startPercent", "winPercent", "losePercent", "antagonistActionPeriod",
      "antagonistActionEffectPercent", "antagonistFatiguePeriod", "antagonistFatigueEffectPercent"}},
    {"chaseOptions", {"chaserStartPercent", "chaseeStartPercent", "maxLagPercent"}},
    {"digOptions", {"goalTileImage", "diggerHoldRow", "buriedTokenImage"}},
    {"extractOptions", {"maxActiveObjectTokens"}},
    {"huntOptions", {}},
    {"searchOptions", {}},
};

std::vector<std::string> writtenLevels() {
    std::vector<std::string> ids;
    for (const auto& level : HFStoryAssets::match3Levels()) {
        if (level.written) {
            ids.emplace_back(level.id);
        }
    }
    return ids;
}

std::string_view withoutSwitch(std::string_view key) {
    return key.starts_with(OFF) ? key.substr(OFF.size()) : key;
}

// Each object closes with "---": null, null stands nowhere else, and every key (switched off or not)
// is one its reader knows.
void expectHouseStyle(const Json& object, const Keys& known, const std::string& where) {
    ASSERT_TRUE(object.is_object()) << where;
    ASSERT_FALSE(object.empty()) << where;
    EXPECT_EQ(std::prev(object.end()).key(), CLOSING) << where << " does not close with \"---\"";
    for (auto member = object.begin(); member != object.end(); ++member) {
        const std::string& key = member.key();
        const std::string inner = where + "." + key;
        if (key == CLOSING) {
            EXPECT_TRUE(member->is_null()) << inner;
            continue;
        }
        EXPECT_TRUE(known.contains(withoutSwitch(key))) << inner << " is read by no one";
        EXPECT_FALSE(member->is_null()) << inner;
        if (const auto nested = OBJECT_KEYS.find(key); nested != OBJECT_KEYS.end()) {
            expectHouseStyle(*member, nested->second, inner);
        } else if (member->is_object()) {
            ADD_FAILURE() << inner << " holds an object no reader reads";
        }
    }
}

class LevelDocumentsTest : public assets_test::CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        assets::ContentCatalogue::registerAll();
        drain();
    }

    static std::shared_ptr<HFMatch3LevelDef> levelDef(const std::string& id) {
        return runtime::memory::create<HFMatch3LevelDef>(id);
    }

    static void expectPicture(const std::string& name, const std::string& id, std::string_view what) {
        EXPECT_TRUE(assets_test::showsAPicture(name)) << id << ": " << what << " " << name;
    }

    // Both variants of a tile that alternates over the board.
    static void expectTile(const std::string& tile, const std::string& id) {
        for (const auto& [row, col] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}}) {
            expectPicture(std::string(games::HFMatch3Square::TILES_FOLDER) +
                              games::HFMatch3Square::tileVariant(tile, row, col),
                          id, "tile");
        }
    }
};

TEST_F(LevelDocumentsTest, EveryDocumentIsInTheHouseStyle) {
    for (const std::string& id : writtenLevels()) {
        const auto text = runtime::content::EmbeddedContent::findText(
            assets::CatalogueRegistration::match3LevelContent(id));
        ASSERT_TRUE(text) << id;
        const Json document = Json::parse(*text, nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << id << " is no JSON";
        expectHouseStyle(document, LEVEL_KEYS, id);
    }
}

// What the level's game, progress bar, board and results screen show, by the level's mode.
TEST_F(LevelDocumentsTest, EveryLevelShowsOnlyRegisteredPictures) {
    for (const std::string& id : writtenLevels()) {
        const auto level = levelDef(id);
        const std::string mode = level->mode();
        const std::string protagonist = level->protagonist();
        const std::string antagonist = level->antagonist();
        for (const std::string outcome : {"/win", "/lose"}) {
            expectPicture("actors/" + protagonist + outcome, id, "results picture");
        }
        const auto board = level->hfBoardDef();
        if (mode != "null") {
            const std::vector<std::string> kinds = board->fillTokens();
            for (const std::string& kind : kinds) {
                expectPicture("match3/tokens/" + kind, id, "fill token");
            }
            const std::vector<std::string> tiles = board->tileLockImages();
            for (const std::string& tile : tiles) {
                expectTile(tile, id);
            }
            // A square shows the base tile at a lock level without a tile of its own, as the hunt's
            // squares outside the grass do.
            int highestLock = 0;
            for (int row = 0; row < board->numRows(); ++row) {
                for (int col = 0; col < board->numCols(); ++col) {
                    highestLock = std::max(highestLock, board->getTileLockLevel(row, col));
                }
            }
            if (mode == "hunt" || static_cast<std::size_t>(highestLock) >= tiles.size()) {
                expectTile(board->tileBaseImage(), id);
            }
        }
        if (const auto background = board->backgroundImage()) {
            expectPicture(*background, id, "board background");
        }

        if (mode == "matching" && level->objective() != "endless") {
            expectPicture("match3/progressbar/actors/run/" + protagonist, id, "runner");
        } else if (mode == "hunt" || mode == "extract" || mode == "collect" || mode == "reveal") {
            expectPicture("match3/progressbar/actors/sniff/" + protagonist, id, "sniffer");
        } else if (mode == "dig") {
            expectPicture("match3/progressbar/actors/dig/" + protagonist, id, "digger mark");
            expectPicture("match3/tokens/dig/" + protagonist, id, "digger");
            expectTile(level->modeOptions<gameoptions::HFMatch3DigOptionsDef>()->goalTileImage(), id);
        } else if (mode == "fight") {
            const std::string tug = "match3/progressbar/actors/tug/";
            expectPicture(tug + protagonist, id, "fighter");
            expectPicture(tug + antagonist, id, "rival");
            expectPicture(tug + level->modeOptions<gameoptions::HFMatch3FightOptionsDef>()->objectImage(), id,
                          "fight object");
        } else if (mode == "follow" || mode == "escape" || mode == "catch") {
            expectPicture("match3/progressbar/actors/run/" + protagonist, id, "runner");
            expectPicture("match3/progressbar/actors/run/" + antagonist, id, "rival");
        }

        const std::string objectFolder =
            mode == "collect" ? "match3/tokens/collect/" : "match3/tokens/search/";
        for (const std::string& object : level->objects()) {
            expectPicture(objectFolder + object, id, "object");
        }
        level->shutdown();
    }
}

TEST_F(LevelDocumentsTest, EveryLevelHoldsWhatItsModeNeeds) {
    for (const std::string& id : writtenLevels()) {
        const auto level = levelDef(id);
        const std::string mode = level->mode();
        const auto& row = level->modeRow();
        EXPECT_TRUE(row.mode == mode || mode == "matching") << id << ": mode \"" << mode << "\"";
        EXPECT_FALSE(level->protagonist().empty()) << id;
        EXPECT_EQ(level->objective() == "endless", id == "endless/matching") << id;

        const bool hiding = mode == "hunt" || mode == "extract" || mode == "collect";
        EXPECT_EQ(!level->objects().empty(), hiding) << id << ": objects";
        const bool rival = mode == "fight" || mode == "follow" || mode == "escape" || mode == "catch";
        EXPECT_EQ(!level->antagonist().empty(), rival) << id << ": antagonist";
        const bool chase = mode == "follow" || mode == "escape" || mode == "catch";
        // The rival runs to the end of the bar in the level's time.
        EXPECT_EQ(std::isfinite(level->time()) && level->time() > 0, chase) << id << ": time";
        EXPECT_EQ(level->getCustomOption<gameoptions::HFMatch3ChaseOptionsDef>() != nullptr, chase) << id;
        if (chase) {
            const auto options = level->modeOptions<gameoptions::HFMatch3ChaseOptionsDef>();
            EXPECT_GE(options->chaseeStartPercent(), 0) << id;
            EXPECT_GE(options->chaserStartPercent(), 0) << id;
            // A follow level with no lag allowed is lost on its first frame.
            if (mode == "follow") {
                EXPECT_GT(options->maxLagPercent(), 0) << id;
            }
        }
        EXPECT_EQ(level->getCustomOption<gameoptions::HFMatch3FightOptionsDef>() != nullptr, mode == "fight")
            << id;
        if (mode == "fight") {
            const auto options = level->modeOptions<gameoptions::HFMatch3FightOptionsDef>();
            // At 0 the first frame loses, at 100 the first frame wins.
            EXPECT_GT(options->startPercent(), 0) << id;
            EXPECT_LT(options->startPercent(), 100) << id;
            EXPECT_GT(options->antagonistActionPeriodSeconds(), 0) << id;
        }
        EXPECT_EQ(level->getCustomOption<gameoptions::HFMatch3DigOptionsDef>() != nullptr, mode == "dig")
            << id;

        const auto board = level->hfBoardDef();
        // Every mode is laid out for the 8 x 8 board, and the hardest difficulties fill it with 7 kinds;
        // the pictures of the reveal levels show through four kinds, from the corners in, and the collect
        // levels fill theirs with 4 at every difficulty, so that streaks come often enough to match the
        // few payload tokens on the board.
        EXPECT_EQ(board->numRows(), 8) << id;
        EXPECT_EQ(board->numCols(), 8) << id;
        if (mode == "reveal" || mode == "collect") {
            EXPECT_EQ(board->fillTokens().size(), 4u) << id;
        } else {
            EXPECT_GE(board->fillTokens().size(), 7u) << id;
        }
        // A reveal level covers every square but the corners once.
        EXPECT_EQ(board->getTileLockCountUnique() == 60 && board->getTileLockCountTotal() == 60,
                  mode == "reveal")
            << id;
        EXPECT_EQ(board->backgroundImage().has_value(), mode == "reveal") << id;
        level->shutdown();
    }
}

// The census counts the documents by mode, less the five left to us; each arcade level plays the mode
// it is named after.
TEST_F(LevelDocumentsTest, TheLevelsFollowTheCensus) {
    std::map<std::string, int> census;
    for (const std::string& id : writtenLevels()) {
        const auto level = levelDef(id);
        const std::string mode = level->mode();
        if (!FREE_LEVELS.contains(id)) {
            ++census[mode];
        }
        if (id.starts_with("arcade/")) {
            EXPECT_EQ(mode, id.substr(std::string_view("arcade/").size()));
        }
        level->shutdown();
    }
    const std::map<std::string, int> expected = {{"follow", 17},  {"hunt", 13},  {"extract", 9}, {"dig", 9},
                                                 {"reveal", 8},   {"escape", 8}, {"collect", 8}, {"fight", 7},
                                                 {"matching", 3}, {"catch", 2},  {"null", 1}};
    EXPECT_EQ(census, expected);
}

} // namespace
