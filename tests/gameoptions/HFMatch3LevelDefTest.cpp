// The game's level definitions: the mode table (game, board, public name, pressure), the game's
// document keys and their defaults, the board definitions' tiles by mode, and the tuner's qualifiers.
#include "gameoptions/HFMatch3LevelDef.hpp"

#include "gameoptions/HFMatch3BoardDef.hpp"
#include "gameoptions/HFMatch3ChaseBoardDef.hpp"
#include "gameoptions/HFMatch3CollectBoardDef.hpp"
#include "gameoptions/HFMatch3DigBoardDef.hpp"
#include "gameoptions/HFMatch3ExtractBoardDef.hpp"
#include "gameoptions/HFMatch3FightBoardDef.hpp"
#include "gameoptions/HFMatch3FollowBoardDef.hpp"
#include "gameoptions/HFMatch3HuntBoardDef.hpp"
#include "gameoptions/HFMatch3RevealBoardDef.hpp"
#include "gameoptions/HFMatch3SearchBoardDef.hpp"
#include "modules/match3/Match3TestSupport.hpp"

#include <cmath>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

namespace gameoptions {
namespace {

using modules::match3::testing::registerLevel;
using Game = HFMatch3ModeTable::GameClass;
using Strings = std::vector<std::string>;

// A level whose backdrop scenes are those the test names as registered.
class SceneAwareLevelDef : public HFMatch3LevelDef {
public:
    // Tests may add scenes after the level is built: the backdrop test inserts a name between two
    // calls of backdrop() and expects the second answer to differ. The set starts empty, so a test
    // that inserts nothing sees no scene as registered.
    std::set<std::string> registeredScenes;

protected:
    friend class runtime::memory::Construction;
    using HFMatch3LevelDef::HFMatch3LevelDef;
    // Answers from the set alone, which keeps backdrop() independent of whatever scenes the test
    // binary happens to have registered.
    bool isBackdropAvailable(const std::string& sceneName) const override {
        return registeredScenes.contains(sceneName);
    }
};

// The document goes in first because the level is built from what registerLevel returns, not from
// the text itself.
std::shared_ptr<SceneAwareLevelDef> levelOf(const std::string& document) {
    return runtime::memory::create<SceneAwareLevelDef>(registerLevel(document));
}

// For "dig" this gives {"mode": "dig", "---": null}. The mode is spliced in unescaped, so a name
// with a quote or a backslash in it would break the document.
std::string withMode(std::string_view mode) {
    return R"({"mode": ")" + std::string(mode) + R"(", "---": null})";
}

// One mode with the answers expected for it. The rows fill these fields by position, so a field
// added or moved here shifts every row of the table.
struct ModeRow {
    std::string mode;
    Game game;
    // A std::type_index because the std::type_info that typeid yields cannot be copied into a row.
    std::type_index boardDef;
    std::string publicName;
    bool pressure;
    // Compared as a whole list, so the order of the images counts as well as their names.
    Strings tileLockImages;
    std::string tileBaseImage;
};

// The first eleven rows are the modes the table knows. The last four are not among them and get
// the plain game and board without pressure: "matching", the empty mode, the unknown "tug", and
// "Fight", which shows that the lookup minds case. An unknown mode still gets a public name by
// capitalizing it, so "tug" gives "Tug", while "extract", "hunt" and "matching" have names of
// their own: "Investigate", "Search" and "Match".
TEST(HFMatch3ModeTableTest, EachModeGivesItsGameBoardNamePressureAndTiles) {
    // clang-format off
    const std::vector<ModeRow> rows = {
        {"catch",    Game::HFMatch3CatchGame,   typeid(HFMatch3ChaseBoardDef),   "Catch",       true,  {"chase/base-*"},   "chase/base-*"},
        {"collect",  Game::HFMatch3CollectGame, typeid(HFMatch3CollectBoardDef), "Collect",     false, {"collect/base-*"}, "collect/base-*"},
        {"dig",      Game::HFMatch3DigGame,     typeid(HFMatch3DigBoardDef),     "Dig",         false, {"dig/base-|"},     "dig/base-|"},
        {"escape",   Game::HFMatch3EscapeGame,  typeid(HFMatch3ChaseBoardDef),   "Escape",      true,  {"chase/base-*"},   "chase/base-*"},
        {"extract",  Game::HFMatch3ExtractGame, typeid(HFMatch3ExtractBoardDef), "Investigate", false, {"extract/base-*"}, "extract/base-*"},
        {"fight",    Game::HFMatch3FightGame,   typeid(HFMatch3FightBoardDef),   "Fight",       true,  {"fight/base-*"},   "fight/base-*"},
        {"follow",   Game::HFMatch3FollowGame,  typeid(HFMatch3FollowBoardDef),  "Follow",      false, {"follow/base-*"},  "follow/base-*"},
        {"hunt",     Game::HFMatch3HuntGame,    typeid(HFMatch3HuntBoardDef),    "Search",      false, {"hunt/searched", "hunt/grass"}, "hunt/base--"},
        {"null",     Game::HFMatch3NullGame,    typeid(HFMatch3BoardDef),        "Null",        false, {"match/base-*"},   "match/base-*"},
        {"reveal",   Game::HFMatch3RevealGame,  typeid(HFMatch3RevealBoardDef),  "Reveal",      false, {"reveal/revealed", "reveal/lock-1"}, "reveal/base-*"},
        {"search",   Game::HFMatch3SearchGame,  typeid(HFMatch3SearchBoardDef),  "Search",      false, {"brown", "green"}, "brown"},
        {"matching", Game::HFMatch3Game,        typeid(HFMatch3BoardDef),        "Match",       false, {"match/base-*"},   "match/base-*"},
        {"",         Game::HFMatch3Game,        typeid(HFMatch3BoardDef),        "",            false, {"match/base-*"},   "match/base-*"},
        {"tug",      Game::HFMatch3Game,        typeid(HFMatch3BoardDef),        "Tug",         false, {"match/base-*"},   "match/base-*"},
        {"Fight",    Game::HFMatch3Game,        typeid(HFMatch3BoardDef),        "Fight",       false, {"match/base-*"},   "match/base-*"},
    };
    // clang-format on
    for (const ModeRow& row : rows) {
        // The rows share the same assertions, so a failure would not say which mode it belongs to
        // without this trace.
        SCOPED_TRACE(row.mode);
        const auto level = levelOf(withMode(row.mode));
        EXPECT_EQ(level->mode(), row.mode);
        EXPECT_EQ(level->gameClass(), row.game);
        const auto board = level->hfBoardDef();
        // Must stop the test rather than just note the failure, because the next check
        // dereferences the board, and typeid of a dereferenced null pointer throws.
        ASSERT_NE(board, nullptr);
        // Taken through the dereferenced pointer, typeid gives the object's own class and not the
        // pointer's declared one. The match is exact: a class derived from the expected one fails.
        EXPECT_EQ(std::type_index(typeid(*board)), row.boardDef);
        EXPECT_EQ(HFMatch3LevelDef::publicNameForMode(row.mode), row.publicName);
        // The prompt is the public name with an exclamation mark, so the empty mode, whose name is
        // empty, is left with "!" alone.
        EXPECT_EQ(level->readyPrompt(), row.publicName + "!");
        EXPECT_EQ(level->autotunePressure(), row.pressure);
        EXPECT_EQ(board->tileLockImages(), row.tileLockImages);
        EXPECT_EQ(board->tileBaseImage(), row.tileBaseImage);
        // The icon path takes the mode as written, not its public name: "hunt" gives
        // "match3/icons/modes/hunt", not "search", and "Fight" keeps its capital.
        EXPECT_EQ(HFMatch3LevelDef::iconForMode(row.mode), "match3/icons/modes/" + row.mode);
    }
    // Matches the first eleven rows. A mode added to the table fails here until this count is
    // raised, which is the reminder to give it a row above.
    EXPECT_EQ(HFMatch3ModeTable::modes().size(), 11u);
    // Capitalizing also lowers the rest of the word. "HUNT" is not the known mode "hunt", so it
    // becomes "Hunt" and not "Search".
    EXPECT_EQ(HFMatch3LevelDef::publicNameForMode("HUNT"), "Hunt");
}

// A level nothing registered, and documents that carry none of the game's keys, read as the 8 by 8
// matching board with the game's seven kinds and no characters.
TEST(HFMatch3LevelDefTest, AbsentKeysGiveTheGamesDefaults) {
    // Three ways to have no usable value: an id with no document behind it, a document without the
    // keys, and keys whose values cannot be used. In the last one, zero rows and -2 columns count
    // as unusable too and give 8, the text "5" is not turned into a number, and the lone text
    // "meat" is not taken for a list of one.
    std::vector<std::shared_ptr<SceneAwareLevelDef>> levels = {
        runtime::memory::create<SceneAwareLevelDef>("test/not-a-level"),
        levelOf(R"({"---": null})"),
        // Nulls and values of the wrong type count as absent.
        levelOf(R"({"protagonist": null, "antagonist": 3, "objects": "bone", "readyPrompt": [],
                    "autohintDelay": "5", "progressHintPercent": null,
                    "board": {"numRows": 0, "numCols": -2, "fillTokens": "meat", "tileLockImages": null,
                              "tileBaseImage": ""},
                    "---": null})"),
    };
    for (const auto& level : levels) {
        SCOPED_TRACE(level->id());
        EXPECT_EQ(level->mode(), "");
        EXPECT_EQ(level->gameClass(), Game::HFMatch3Game);
        EXPECT_EQ(level->protagonist(), "");
        EXPECT_EQ(level->antagonist(), "");
        EXPECT_TRUE(level->objects().empty());
        EXPECT_EQ(level->readyPrompt(), "!");
        // An absent delay is NaN, which sets it apart from a delay of 0. NaN equals nothing,
        // itself included, so EXPECT_EQ could not test for it.
        EXPECT_TRUE(std::isnan(level->autohintDelay()));
        EXPECT_EQ(level->progressHintPercent(), 0);
        const auto board = level->hfBoardDef();
        EXPECT_EQ(board->numRows(), 8);
        EXPECT_EQ(board->numCols(), 8);
        EXPECT_EQ(board->fillTokens(), (Strings{"meat", "fire-hydrant", "dog-collar", "tennis-ball",
                                                "paw-print", "leash", "dog-brush"}));
        // With no count given, all seven default kinds are in play.
        EXPECT_EQ(board->numFillTokens(), 7);
        EXPECT_EQ(board->tileLockImages(), Strings{"match/base-*"});
        EXPECT_EQ(board->tileBaseImage(), "match/base-*");
        // No background is an empty optional, not the backgrounds folder with nothing after it.
        EXPECT_EQ(board->backgroundImage(), std::nullopt);
    }
}

// The key "-- autohintDelay" is a different key from "autohintDelay", so its 9 is ignored and the
// delay stays 7. The 25 percent is read as 25, not 0.25.
TEST(HFMatch3LevelDefTest, GivenKeysAreReadAsTheyStand) {
    const auto level = levelOf(R"({
        "mode": "hunt",
        "protagonist": "zevuv",
        "antagonist": "dized",
        "objects": ["bone", 7, "bone", "slipper"],
        "readyPrompt": "Sniff it out!",
        "autohintDelay": 7,
        "progressHintPercent": 25,
        "-- autohintDelay": 9,
        "board": {"numRows": 6, "numCols": 9, "fillTokens": ["meat", "leash"], "numFillTokens": 1,
                  "backgroundImage": "grass"},
        "---": null
    })");
    EXPECT_EQ(level->protagonist(), "zevuv");
    EXPECT_EQ(level->antagonist(), "dized");
    // Texts only, in order, repeats kept; each call hands out its own list.
    EXPECT_EQ(level->objects(), (Strings{"bone", "bone", "slipper"}));
    auto objects = level->objects();
    objects.clear();
    EXPECT_EQ(level->objects().size(), 3u);
    EXPECT_EQ(level->readyPrompt(), "Sniff it out!");
    EXPECT_EQ(level->autohintDelay(), 7);
    EXPECT_EQ(level->progressHintPercent(), 25);
    const auto board = level->hfBoardDef();
    EXPECT_EQ(board->numRows(), 6);
    EXPECT_EQ(board->numCols(), 9);
    EXPECT_EQ(board->fillTokens(), (Strings{"meat", "leash"}));
    // The count is kept apart from the list: a count of 1 leaves both kinds in fillTokens().
    EXPECT_EQ(board->numFillTokens(), 1);
    // The document gives a bare name and the getter puts the folder before it, whereas tile images
    // come back just as written.
    EXPECT_EQ(board->backgroundImage(), "match3/backgrounds/grass");
}

TEST(HFMatch3LevelDefTest, TheDocumentsTilesReplaceTheClasssOwn) {
    // A list of the document's is the list in force, so its first entry is also the base...
    const auto endless = levelOf(R"({"mode": "matching", "board": {"tileLockImages": ["endless/base-*"]}})");
    EXPECT_EQ(endless->hfBoardDef()->tileLockImages(), Strings{"endless/base-*"});
    EXPECT_EQ(endless->hfBoardDef()->tileBaseImage(), "endless/base-*");
    // ...unless the class has a base of its own, or the document names one.
    const auto hunt = levelOf(R"({"mode": "hunt", "board": {"tileLockImages": ["a", "b"]}})");
    // "hunt" has a base separate from its lock images, so the document's first entry "a" does not
    // become the base as it did for "matching".
    EXPECT_EQ(hunt->hfBoardDef()->tileBaseImage(), "hunt/base--");
    const auto named = levelOf(R"({"mode": "dig", "board": {"tileBaseImage": "dig/rock"}})");
    // The override works one way only: naming a base leaves the class's lock images in force.
    EXPECT_EQ(named->hfBoardDef()->tileLockImages(), Strings{"dig/base-|"});
    EXPECT_EQ(named->hfBoardDef()->tileBaseImage(), "dig/rock");
    // An empty list names no tile: every level shows the base, which falls back to the class's.
    const auto bare = levelOf(R"({"mode": "follow", "board": {"tileLockImages": []}})");
    // An empty list is a value, unlike the null in the defaults test, which brought the class's
    // own list back.
    EXPECT_TRUE(bare->hfBoardDef()->tileLockImages().empty());
    EXPECT_EQ(bare->hfBoardDef()->tileBaseImage(), "follow/base-*");
    // A fill list that names no kind fills with the placeholder, as the engine's does.
    EXPECT_EQ(levelOf(R"({"board": {"fillTokens": [1, 2]}})")->hfBoardDef()->fillTokens(),
              Strings{"__missing__"});
}

TEST(HFMatch3LevelDefTest, ReadyPromptsFollowThePublicNames) {
    EXPECT_EQ(levelOf(withMode("extract"))->readyPrompt(), "Investigate!");
    EXPECT_EQ(levelOf(withMode("hunt"))->readyPrompt(), "Search!");
    EXPECT_EQ(levelOf(withMode("matching"))->readyPrompt(), "Match!");
    // The static form needs only the mode's name, with no level or document.
    EXPECT_EQ(HFMatch3LevelDef::readyPromptForMode("follow"), "Follow!");
}

TEST(HFMatch3LevelDefTest, WithoutTheKeyTheBackdropIsTheSkyWhenThatSceneIsRegistered) {
    const auto absent = levelOf(R"({"mode": "dig"})");
    EXPECT_EQ(absent->backdrop(), std::nullopt);
    // The same level must now answer differently, so a backdrop() that kept its first answer would
    // fail the next line.
    absent->registeredScenes.insert("match3/backdrops/sky-with-clouds");
    EXPECT_EQ(absent->backdrop(), "match3/backdrops/sky-with-clouds");

    // A named backdrop is shown only when registered, and never falls back to the sky.
    const auto named = levelOf(R"({"backdrop": "match3/backdrops/cave"})");
    // The sky is registered before the cave, so a wrong fallback to it would show up in the next
    // check.
    named->registeredScenes.insert("match3/backdrops/sky-with-clouds");
    EXPECT_EQ(named->backdrop(), std::nullopt);
    named->registeredScenes.insert("match3/backdrops/cave");
    EXPECT_EQ(named->backdrop(), "match3/backdrops/cave");
}

TEST(HFMatch3LevelDefTest, AnalyticsIdAndQualifiersNameTheLevelModeBoardAndPressure) {
    // Nothing is registered for this id here, so the analytics id has to come from the id alone.
    // The part before the slash shrinks to its initials, "qsp", and the words after it are joined
    // with capitals: "OpenForBusiness".
    const auto chapter = runtime::memory::create<HFMatch3LevelDef>("quarry-stone-paw/open-for-business");
    EXPECT_EQ(chapter->analyticsId(), "qspOpenForBusiness");
    // Equal addresses mean the getter returns a reference to one stored string rather than
    // building a new one per call.
    EXPECT_EQ(&chapter->analyticsId(), &chapter->analyticsId());

    // The token count comes from numFillTokens where the document gives it, here 5. The "follow"
    // level below gives none and reports the default 7. Pressure follows the mode in both.
    const auto fight = levelOf(R"({"mode": "fight", "board": {"numFillTokens": 5}})");
    EXPECT_EQ(fight->autotuneQualifiers(),
              HFMatch3LevelDef::Json(
                  {{"id", fight->id()}, {"mode", "fight"}, {"board", {{"tokens", 5}}}, {"pressure", true}}));
    const auto follow = levelOf(withMode("follow"));
    EXPECT_EQ(
        follow->autotuneQualifiers(),
        HFMatch3LevelDef::Json(
            {{"id", follow->id()}, {"mode", "follow"}, {"board", {{"tokens", 7}}}, {"pressure", false}}));
}

} // namespace
} // namespace gameoptions
