// Level, board and option definitions read from level documents: the registry, every key's default,
// the house style, custom options, fill kinds, lock levels and the tile aliases.
#include "Match3TestSupport.hpp"
#include "core/display/ImageResource.hpp"
#include "support/TestSupport.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace modules::match3::testing {
namespace {

using core::display::ImageResource;

// Feeds short JSON texts through level definitions and checks what each reader answers for good,
// missing and malformed values. A test gets a level from levelOf, then goes on to its parts
// through boardDef, optionsDef or getCustomOption. A bad value reads as that key's default, so
// most tests pair odd input with the default expected. Registered levels and image aliases are
// reached through static calls and are not tied to one definition, so the order in which boards
// are read matters to the alias tests. The scripted random belongs to the fixture and lasts for
// one test.
class Match3LevelDefTest : public ::testing::Test {
protected:
    void scriptRandom(std::vector<double> draws) { random.script(std::move(draws)); }
    test_support::ScopedScriptedRandom random;
};

// Builds the JSON text of a rows by cols grid of ones, putting the comma before every element
// except the first. For 2 rows and 3 columns it gives [[1,1,1],[1,1,1]].
std::string rowsOfOnes(int rows, int cols) {
    std::string text = "[";
    for (int row = 0; row < rows; ++row) {
        text += row == 0 ? "[" : ",[";
        for (int col = 0; col < cols; ++col) {
            text += col == 0 ? "1" : ",1";
        }
        text += "]";
    }
    return text + "]";
}

TEST_F(Match3LevelDefTest, RegistryAnswersRegisteredDocumentsAndNullOtherwise) {
    const auto id = registerLevel(R"({"mode": "hunt", "---": null})");
    ASSERT_NE(Match3LevelResource::getMatch3LevelObject(id), nullptr);
    EXPECT_EQ(Match3LevelResource::getMatch3LevelObject(id)->value("mode", ""), "hunt");
    EXPECT_EQ(Match3LevelResource::getMatch3LevelObject("test/never-registered"), nullptr);
    // The newest registration is listed last, so this has to run before anything else is
    // registered.
    EXPECT_EQ(Match3LevelResource::getRegisteredMatch3Levels().back(), id);

    const auto resource = Match3LevelResource::resourceNamed(id);
    EXPECT_EQ(resource->defaultOverrideUrl(), "levels/match3/" + id + ".match3level");
    EXPECT_EQ(resource->match3LevelObject(), Match3LevelResource::getMatch3LevelObject(id));
}

// Documents that carry nothing the engine reads give every default.
TEST_F(Match3LevelDefTest, UnregisteredUnreadableOrEmptyDocumentsReadAsAllDefaults) {
    // The inputs fail at different depths: an id nobody registered, text that does not parse, a
    // root that is not an object, an object with no usable key, and keys whose values have the
    // wrong type.
    std::vector<Match3LevelDefPtr> levels = {
        runtime::memory::create<Match3LevelDef>("test/not-registered"),
        levelOf("{ not json"),
        levelOf("[1, 2, 3]"),
        levelOf(R"({"---": null})"),
        // Values of the wrong type, and nulls, count as absent.
        levelOf(R"({"mode": 3, "help": true, "objective": null, "objectiveGoal": "16", "time": "60",
                    "board": 7, "options": [], "---": null})"),
    };
    for (const auto& level : levels) {
        SCOPED_TRACE(level->id());
        EXPECT_EQ(level->mode(), "");
        EXPECT_EQ(level->help(), std::nullopt);
        EXPECT_EQ(level->startCutscene(), std::nullopt);
        EXPECT_EQ(level->backdrop(), std::nullopt);
        EXPECT_EQ(level->objective(), "score");
        // The text "16" is not converted to a number, so the goal stays 0.
        EXPECT_EQ(level->objectiveGoal(), 0);
        // Absent limits read as NaN, which is unequal even to itself, so an equality check could
        // not be used here.
        EXPECT_TRUE(std::isnan(level->time()));
        EXPECT_TRUE(std::isnan(level->swapLimit()));
        EXPECT_EQ(level->progressMin(), 0);
        EXPECT_EQ(level->progressMax(), 0);
        const auto board = level->boardDef();
        EXPECT_EQ(board->numRows(), 1);
        EXPECT_EQ(board->numCols(), 1);
        EXPECT_EQ(board->backgroundImage(), std::nullopt);
        // The list of kinds is never empty: one placeholder kind stands in, so a draw still has
        // something to return.
        EXPECT_EQ(board->fillTokens(), std::vector<std::string>{"__missing__"});
        EXPECT_EQ(board->numFillTokens(), 1);
        EXPECT_EQ(board->getFillToken(), "__missing__");
        EXPECT_TRUE(board->tileLockImages().empty());
        const auto options = level->optionsDef();
        EXPECT_TRUE(options->allowInitialMatches());
        EXPECT_EQ(options->gravity().row, 999);
        // The blob is an object even where "options" is missing or, as in the last document, an
        // array.
        EXPECT_TRUE(level->optionsBlob()->is_object());
    }
}

// A key that starts with "-- " is switched off, so startCutscene reads as absent although its text
// is there. The closing "---": null holds no data and lets every line above it end in a comma.
TEST_F(Match3LevelDefTest, BaseKeysInTheHouseStyle) {
    // The scene has to be registered before the backdrop is read, or the name would be dropped as
    // it is at the end of this test.
    registerScene("match3/backdrops/cave", R"({"script": ["end"]})");
    const auto level = levelOf(R"({
        "mode": "reveal",
        "help": "reveal-help",
        "-- startCutscene": "reveal-intro",
        "backdrop": "match3/backdrops/cave",
        "objective": "maxLockedSquares",
        "objectiveGoal": 16,
        "time": 90.5,
        "swapLimit": 40,
        "initialDropPieces": true,
        "---": null
    })");
    EXPECT_EQ(level->mode(), "reveal");
    EXPECT_EQ(level->help(), "reveal-help");
    EXPECT_EQ(level->startCutscene(), std::nullopt);
    EXPECT_EQ(level->backdrop(), "match3/backdrops/cave");
    EXPECT_EQ(level->objective(), "maxLockedSquares");
    EXPECT_EQ(level->objectiveGoal(), 16);
    EXPECT_EQ(level->time(), 90.5);
    EXPECT_EQ(level->swapLimit(), 40);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // test for the prefix.
    EXPECT_EQ(level->id().rfind("test/level-", 0), 0u);
    // A backdrop that names a scene nothing registered is dropped.
    EXPECT_EQ(levelOf(R"({"backdrop": "match3/backdrops/nowhere"})")->backdrop(), std::nullopt);
}

// With maxLockedSquares the maximum is the number of locked squares less the goal: 64 - 16 = 48 on
// the full board. In the last case only the levels 1 and 2 lie on the 2 by 2 board and above 0, so
// it is 2 - 1 = 1. A score objective, also when none is named, uses the goal itself; the other
// objectives listed give 0.
TEST_F(Match3LevelDefTest, ProgressMaxByObjective) {
    const std::string lockedBoard =
        R"("board": {"numRows": 8, "numCols": 8, "tileLockLevels": )" + rowsOfOnes(8, 8) + "}";
    // clang-format off
    const std::vector<std::pair<std::string, double>> cases = {
        {R"({"mode": "reveal", "objective": "maxLockedSquares", "objectiveGoal": 16, )" + lockedBoard + "}", 48},
        {R"({"objectiveGoal": 1200})", 1200},
        {R"({"objective": "score", "objectiveGoal": 300})", 300},
        {R"({"objective": "endless", "objectiveGoal": 300})", 0},
        {R"({"objective": "dig", "objectiveGoal": 300})", 0},
        // Only the squares of the board count, and only levels above 0.
        {R"({"objective": "maxLockedSquares", "objectiveGoal": 1, "board": {"numRows": 2, "numCols": 2,
             "tileLockLevels": [[1, 0, 5], [-1, 2], [3, 3]]}})", 1},
    };
    // clang-format on
    for (const auto& [document, expected] : cases) {
        EXPECT_EQ(levelOf(document)->progressMax(), expected) << document;
    }
}

TEST_F(Match3LevelDefTest, OptionsAnswerTheirKeysOrTheirDefaults) {
    // One key is given, and the rest must keep their own defaults: all true apart from
    // matchDiagonally.
    const auto some = levelOf(R"({"options": {"allowInitialMatches": false, "---": null}})")->optionsDef();
    EXPECT_FALSE(some->allowInitialMatches());
    EXPECT_TRUE(some->initialDropTokens());
    EXPECT_TRUE(some->finalDropTokens());
    EXPECT_TRUE(some->finalDropSquares());
    EXPECT_TRUE(some->matchHorizontally());
    EXPECT_TRUE(some->matchVertically());
    EXPECT_FALSE(some->matchDiagonally());
    EXPECT_EQ(some->gravity().row, 999);

    const auto drops = levelOf(R"({"options": {"finalDropTokens": false, "matchDiagonally": true,
                                              "matchVertically": "no", "gravity": {"row": -1}}})")
                           ->optionsDef();
    EXPECT_FALSE(drops->finalDropTokens());
    // The two final drops are separate options; switching off the tokens does not switch off the
    // squares.
    EXPECT_TRUE(drops->finalDropSquares());
    EXPECT_TRUE(drops->matchDiagonally());
    // The text "no" is not a boolean, so the default of true holds.
    EXPECT_TRUE(drops->matchVertically());
    EXPECT_EQ(drops->gravity().row, -1);

    // Defaults apply inside nested objects too: gravity is present, but its only key is switched
    // off.
    EXPECT_EQ(levelOf(R"({"options": {"gravity": {"-- row": 3}}})")->optionsDef()->gravity().row, 999);
}

// Two mode readers of one member, as the game's option classes are.
class DigOptions : public Match3Definition {
public:
    // Names the level member that getCustomOption reads when the caller passes no key.
    static constexpr std::string_view OPTION_KEY = "digOptions";
    // The fallback of -1 differs from the 3 used in the test, so it shows when the data behind the
    // object is gone.
    int holdRow() const { return readInt("holdRow", -1); }

protected:
    // Friendship is not inherited in C++, so a grant in the base class would not cover this one.
    friend class runtime::memory::Construction;
    using Match3Definition::Match3Definition;
};

class ChaseOptions : public Match3Definition {
public:
    // No document here has this member, so a ChaseOptions comes back only when the caller names
    // another key.
    static constexpr std::string_view OPTION_KEY = "chaseOptions";
    bool fast() const { return readBool("fast", false); }

protected:
    friend class runtime::memory::Construction;
    using Match3Definition::Match3Definition;
};

TEST_F(Match3LevelDefTest, CustomOptionsAreMadeOncePerKeyAndTypeAndShutDownWithTheLevel) {
    const auto without = levelOf(R"({"mode": "dig"})");
    EXPECT_EQ(without->getCustomOption<DigOptions>(), nullptr);
    // Asked a second time, a missing member still gives null; the first miss leaves no empty
    // object behind.
    EXPECT_EQ(without->getCustomOption<DigOptions>(), nullptr);

    const auto level = levelOf(R"({"digOptions": {"holdRow": 3, "fast": true}})");
    const auto dig = level->getCustomOption<DigOptions>();
    ASSERT_NE(dig, nullptr);
    EXPECT_EQ(dig->holdRow(), 3);
    // Compares pointers, not contents: the default key and the same key spelled out both lead to
    // the one stored object.
    EXPECT_EQ(level->getCustomOption<DigOptions>(), dig);
    EXPECT_EQ(level->getCustomOption<DigOptions>("digOptions"), dig);
    // Another type asking for the same member gets an object of its own type.
    const auto chase = level->getCustomOption<ChaseOptions>("digOptions");
    ASSERT_NE(chase, nullptr);
    EXPECT_TRUE(chase->fast());
    // Making the ChaseOptions for this member must not displace the DigOptions already stored for
    // it.
    EXPECT_EQ(level->getCustomOption<DigOptions>()->holdRow(), 3);
    // A ChaseOptions already exists, but under "digOptions"; the lookup goes by key as well as by
    // type, so the default key finds nothing.
    EXPECT_EQ(level->getCustomOption<ChaseOptions>(), nullptr);

    level->shutdown();
    // The test still holds the pointer, so the object is alive after the shutdown, but it has lost
    // its data and answers the default instead of 3.
    EXPECT_EQ(dig->holdRow(), -1);
    EXPECT_EQ(level->mode(), "");
    EXPECT_EQ(level->getCustomOption<DigOptions>(), nullptr);
}

TEST_F(Match3LevelDefTest, BoardSizesBackgroundAndQualifiers) {
    const auto level = levelOf(R"({"mode": "hunt", "board": {"numRows": 6, "numCols": 9,
                                   "backgroundImage": "cave", "fillTokens": ["bone", "ball", "meat"],
                                   "numFillTokens": 2, "---": null}})");
    const auto board = level->boardDef();
    // Repeated calls give the same board object, not a fresh reading.
    EXPECT_EQ(level->boardDef(), board);
    EXPECT_EQ(board->numRows(), 6);
    EXPECT_EQ(board->numCols(), 9);
    // The document gives a bare name; the reader puts the backgrounds folder in front.
    EXPECT_EQ(board->backgroundImage(), "match3/backgrounds/cave");
    EXPECT_EQ(board->numFillTokens(), 2);
    // The qualifier carries the count in use, 2, not the 3 kinds listed.
    EXPECT_EQ(board->autotuneQualifiers(), Match3Definition::Json({{"tokens", 2}}));
    EXPECT_EQ(level->autotuneQualifiers(),
              Match3Definition::Json({{"id", level->id()}, {"mode", "hunt"}, {"board", {{"tokens", 2}}}}));
}

TEST_F(Match3LevelDefTest, BoardsOfNoRowsOrColumnsOrNegativeSizesReadAsTheDefaultSize) {
    // clang-format off
    const std::vector<std::string> boards = {
        R"({"numRows": 0, "numCols": 0})",
        R"({"numRows": -8, "numCols": -1})",
        R"({"numRows": "8", "numCols": null})",
        R"({"numRows": 0.5, "numCols": -0.5})",
    };
    // clang-format on
    for (const auto& board : boards) {
        // Fractions are cut before the check for size: 0.5 and -0.5 both become 0, which is no
        // valid size, and so read as 1.
        const auto definition = levelOf(R"({"board": )" + board + "}")->boardDef();
        EXPECT_EQ(definition->numRows(), 1) << board;
        EXPECT_EQ(definition->numCols(), 1) << board;
    }
    // Cut, not rounded: 7.9 gives 7.
    EXPECT_EQ(levelOf(R"({"board": {"numRows": 7.9}})")->boardDef()->numRows(), 7);
}

// A count above the list's length, or of 0 or less, falls back to the whole list. Entries that are
// not text are dropped, so [1, null, "b"] leaves one kind, and a list with nothing usable becomes
// the placeholder.
TEST_F(Match3LevelDefTest, FillKindsNeverReachPastTheList) {
    struct Case {
        std::string board;
        std::vector<std::string> kinds;
        int numFillTokens;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {R"({"fillTokens": ["a", "b", "c"], "numFillTokens": 7})", {"a", "b", "c"}, 3},
        {R"({"fillTokens": ["a", "b", "c"], "numFillTokens": 0})", {"a", "b", "c"}, 3},
        {R"({"fillTokens": ["a", "b", "c"], "numFillTokens": -2})", {"a", "b", "c"}, 3},
        {R"({"fillTokens": [], "numFillTokens": 5})", {"__missing__"}, 1},
        {R"({"fillTokens": [1, null, "b"]})", {"b"}, 1},
        {R"({"fillTokens": "a"})", {"__missing__"}, 1},
    };
    // clang-format on
    scriptRandom({0.999, 0, 0.5});
    for (const auto& [board, kinds, count] : cases) {
        SCOPED_TRACE(board);
        const auto definition = levelOf(R"({"board": )" + board + "}")->boardDef();
        EXPECT_EQ(definition->fillTokens(), kinds);
        EXPECT_EQ(definition->numFillTokens(), count);
        // The count passed in gets the same treatment as the one in the document: NaN, too large,
        // 0 and negative must all still land inside the list.
        for (const double asked : {Match3BoardDef::NaN, 1.0, 100.0, 0.0, -4.0}) {
            for (int draw = 0; draw < 3; ++draw) {
                const std::string kind = definition->getFillToken(asked);
                EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << asked;
            }
        }
        // A count of 1 always gives the first kind; a random near 1 gives the last asked for.
        EXPECT_EQ(definition->getFillToken(1), kinds.front());
    }
    scriptRandom({0.999});
    const auto board = levelOf(R"({"board": {"fillTokens": ["a", "b", "c", "d"]}})")->boardDef();
    // With a draw of 0.999, 2 kinds give 1.998, which falls in the second place, "b". Without a
    // count all 4 kinds take part, and 3.996 falls in the fourth, "d".
    EXPECT_EQ(board->getFillToken(2), "b");
    EXPECT_EQ(board->getFillToken(), "d");
}

TEST_F(Match3LevelDefTest, LockLevelsWhereTheDocumentGivesThemAndZeroElsewhere) {
    const auto board = levelOf(R"({"board": {"numRows": 8, "numCols": 3, "tileLockLevels":
                                   [[1, 2], [0, "x", 3], 4, [], [-1, 2.7]]}})")
                           ->boardDef();
    EXPECT_EQ(board->getTileLockLevel(0, 0), 1);
    EXPECT_EQ(board->getTileLockLevel(0, 1), 2);
    // The row in the document is shorter than the board, so the missing square reads as 0.
    EXPECT_EQ(board->getTileLockLevel(0, 2), 0);
    EXPECT_EQ(board->getTileLockLevel(1, 1), 0);
    EXPECT_EQ(board->getTileLockLevel(1, 2), 3);
    // Row 2 is the number 4 instead of a list, so the whole row reads as 0.
    EXPECT_EQ(board->getTileLockLevel(2, 0), 0);
    // A negative level is kept as written, although the counts below leave it out.
    EXPECT_EQ(board->getTileLockLevel(4, 0), -1);
    EXPECT_EQ(board->getTileLockLevel(4, 1), 2);
    EXPECT_EQ(board->getTileLockLevel(8, 0), 0);
    EXPECT_EQ(board->getTileLockLevel(-1, 0), 0);
    // Counts squares, not different levels: 1, 2, 3 and 2 are above 0, which makes 4 although 2
    // occurs twice.
    EXPECT_EQ(board->getTileLockCountUnique(), 4);
    // Sums the same four levels, 1 + 2 + 3 + 2 = 8; including the -1 would give 7.
    EXPECT_EQ(board->getTileLockCountTotal(), 8);

    const auto eight =
        levelOf(R"({"board": {"numRows": 8, "numCols": 8, "tileLockLevels": )" + rowsOfOnes(8, 8) + "}}")
            ->boardDef();
    // The rows run from 0 to 7, so row 8 is off the board and reads as 0 even though every square
    // is locked.
    EXPECT_EQ(eight->getTileLockLevel(8, 0), 0);
    const auto none = levelOf(R"({"board": {"numRows": 8, "numCols": 8}})")->boardDef();
    EXPECT_EQ(none->getTileLockLevel(3, 3), 0);
    EXPECT_EQ(none->getTileLockCountUnique(), 0);
}

TEST_F(Match3LevelDefTest, TileLockImagesRegisterOneAliasPerLevel) {
    // The board itself is not needed: reading it registers the aliases as a side effect.
    levelOf(R"({"board": {"tileLockImages": ["endless/base-*"]}})")->boardDef();
    EXPECT_EQ(ImageResource::getAliasSource("match3/tiles/locklevel-0"), "match3/tiles/endless/base-*");

    const auto board =
        levelOf(R"({"board": {"tileLockImages": ["reveal/free", 5, "reveal/locked"]}})")->boardDef();
    // The entry that is not text becomes an empty name instead of being removed. An image's index
    // is its lock level, so removing it would move "reveal/locked" from level 2 to level 1.
    EXPECT_EQ(board->tileLockImages(), (std::vector<std::string>{"reveal/free", "", "reveal/locked"}));
    EXPECT_EQ(ImageResource::getAliasSource("match3/tiles/locklevel-0"), "match3/tiles/reveal/free");
    EXPECT_EQ(ImageResource::getAliasSource("match3/tiles/locklevel-2"), "match3/tiles/reveal/locked");

    // Null or an empty list registers nothing, and leaves the last board's aliases.
    levelOf(R"({"board": {"tileLockImages": null}})")->boardDef();
    levelOf(R"({"board": {"tileLockImages": []}})")->boardDef();
    EXPECT_EQ(ImageResource::getAliasSource("match3/tiles/locklevel-0"), "match3/tiles/reveal/free");
}

TEST_F(Match3LevelDefTest, LockLevelAliasesThatLoopShowThePlaceholderInsteadOfHanging) {
    // Each level's picture names another level's alias, so the names lead round in a circle.
    levelOf(R"({"board": {"tileLockImages": ["locklevel-1", "locklevel-0", "locklevel-2"]}})")->boardDef();
    // Level 0 leads to level 1 and level 1 back to level 0, so following the names would never
    // reach a picture.
    EXPECT_EQ(ImageResource::getAliasSource("match3/tiles/locklevel-0"), "__missing__");
    // The shortest circle: level 2 names itself.
    EXPECT_EQ(ImageResource::getAliasSource("match3/tiles/locklevel-2"), "__missing__");
    // Fetching the image has to come to an end as well, not just looking up the alias.
    EXPECT_NE(ImageResource::getImageResource("match3/tiles/locklevel-1"), nullptr);
}

} // namespace
} // namespace modules::match3::testing
