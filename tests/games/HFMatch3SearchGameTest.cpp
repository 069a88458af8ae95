// The search mode: items hidden under covered squares as many as the goal (never more than there are
// covered squares, so the level can be won), each counted when its flight to the protagonist lands.
#include "games/HFMatch3SearchGame.hpp"

#include "HFMatch3ModeGameTestSupport.hpp"
#include "core/display/Delivery.hpp"
#include "gamegui/MarksProgressBar.hpp"
#include "games/HFMatch3Square.hpp"

#include <map>
#include <string>
#include <vector>

namespace games::testing {
namespace {

using modules::match3::testing::layerName;

// Runs a real search mode on levels built as JSON text. The fixed seed makes the randomly chosen
// hiding places the same on each run, so the counts below don't vary.
class HFMatch3SearchGameTest : public ModeGameTest<HFMatch3SearchGame> {
protected:
    void SetUp() override {
        ModeGameTest::SetUp();
        runtime::random::Random::fixSeed(3);
    }
    // Splices extra in as raw JSON members after the protagonist. It must hold complete members
    // without outer braces or a leading comma; an empty string adds no comma, so the text still
    // parses.
    static std::string searchLevel(const std::string& extra) {
        return R"({"mode": "search", "protagonist": "zevuv")" + (extra.empty() ? "" : ", " + extra) + "}";
    }
    // Gives the "board" member for searchLevel, not a whole document: eight rows of eight, the
    // first coveredRows of them at lock level 1 and the others at 0. coveredBoard(2) thus covers
    // 16 squares.
    static std::string coveredBoard(int coveredRows) {
        std::string rows;
        for (int row = 0; row < 8; ++row) {
            rows += std::string(row == 0 ? "" : ", ") +
                    (row < coveredRows ? "[1, 1, 1, 1, 1, 1, 1, 1]" : "[0, 0, 0, 0, 0, 0, 0, 0]");
        }
        return R"("board": {"tileLockLevels": [)" + rows + "]}";
    }
    // Collects the squares that do, or don't, hold an item, row by row. The list is a snapshot: a
    // square stays in it after its item has left, so a caller can unlock squares while going
    // through it.
    std::vector<HFMatch3SquarePtr> squares(bool withItem) const {
        std::vector<HFMatch3SquarePtr> found;
        const auto& board = mode->gameBoard();
        for (int row = 0; row < board->numRows(); ++row) {
            for (int col = 0; col < board->numCols(); ++col) {
                auto square = std::dynamic_pointer_cast<HFMatch3Square>(board->getGridCell(row, col));
                if (square->searchObject().has_value() == withItem) {
                    found.push_back(square);
                }
            }
        }
        return found;
    }
    // Counts the hidden items by object name and checks on the way that each lies under a locked
    // square, since an item on an open square could not be uncovered.
    std::map<std::string, int> itemCounts() const {
        std::map<std::string, int> counts;
        for (const auto& square : squares(true)) {
            EXPECT_TRUE(square->isLocked());
            ++counts[*square->searchObject()];
        }
        return counts;
    }
};

TEST_F(HFMatch3SearchGameTest, TheGoalsItemsLieUnderCoveredSquaresWithTheObjectsInTurn) {
    makeMode(searchLevel(R"("objects": ["rope", "coin", "oil"])"));
    // Ten items shared among three objects in turn give 10 = 3 * 3 + 1, so the first object, rope,
    // gets the extra one.
    EXPECT_EQ(mode->goalAmount(), 10);
    EXPECT_EQ(mode->goalMeterAmount(), 300);
    EXPECT_EQ(mode->progressMax(), 10);
    EXPECT_EQ(mode->hiddenItems(), 10);
    EXPECT_EQ(mode->progressDriver(), "search");
    // The level covers no square: the hiding places are covered for it.
    EXPECT_EQ(itemCounts(), (std::map<std::string, int>{{"rope", 4}, {"coin", 3}, {"oil", 3}}));
    // As many locked squares as items: the mode covers just the places it uses and leaves the rest
    // of the board open.
    EXPECT_EQ(mode->gameBoard()->numLockedSquares(), 10);
    EXPECT_EQ(mode->musicCategory(), "sleuth");
    EXPECT_EQ(mode->failureMessage(), "OUT OF TIME...");
    EXPECT_EQ(mode->successMessage(), "YOU DID IT!");
    EXPECT_EQ(mode->timer(), nullptr) << "no win of the mode yet, so no clock";
    EXPECT_FALSE(mode->initialDropTokens());
    // The level has no search options: the reader reads an empty object.
    ASSERT_NE(mode->searchOptions(), nullptr);

    const auto bar = std::dynamic_pointer_cast<gamegui::MarksProgressBar>(mode->progressBar());
    ASSERT_NE(bar, nullptr);
    const auto* sniffer = bar->mark(gamegui::MarksProgressBar::PROTAGONIST);
    ASSERT_NE(sniffer, nullptr);
    EXPECT_EQ(layerName(sniffer->image), "match3/progressbar/actors/sniff/zevuv");
    EXPECT_EQ(sniffer->image, mode->playerProgressMark());
}

TEST_F(HFMatch3SearchGameTest, ABoardWithFewerCoveredSquaresThanTheGoalHidesAndAsksForThatMany) {
    // Three squares have a lock level above 0, and the one at level 2 counts as one hiding place
    // like the others.
    makeMode(searchLevel(R"("board": {"tileLockLevels": [[0, 1, 0], [0, 0, 1], [2, 0, 0]]})"));
    // The goal itself stays at 10; what shrinks to 3 is the number hidden and the progress needed,
    // which keeps the level winnable.
    EXPECT_EQ(mode->goalAmount(), 10);
    EXPECT_EQ(mode->hiddenItems(), 3);
    EXPECT_EQ(mode->progressMax(), 3);
    EXPECT_EQ(itemCounts(), (std::map<std::string, int>{{"question-mark", 3}})) << "a level without objects";
}

TEST_F(HFMatch3SearchGameTest, AnItemCountsWhenItsFlightLandsAndAnEmptySquareCountsNothing) {
    makeMode(searchLevel(R"("objects": ["rope"], )" + coveredBoard(8)));
    stageMode();
    ASSERT_TRUE(stepUntilState(HFMatch3Game::STATE_GAME));
    const auto empty = squares(false);
    // The board has 64 squares, all covered, and 10 of them hide an item, which leaves 54.
    ASSERT_EQ(empty.size(), 54U);
    // Unlocking a covered square without an item must not move the meter, even after enough time
    // for a flight to land.
    empty.front()->setLockLevel(0);
    play(2);
    EXPECT_EQ(mode->progressMeter()->reading(), 0);

    // Taken before the unlock, because squares(true) no longer finds this square once its item has
    // left.
    const auto hiding = squares(true).front();
    hiding->setLockLevel(0);
    EXPECT_FALSE(hiding->searchObject()) << "the item left its square";
    EXPECT_EQ(mode->progressMeter()->reading(), 0) << "counted before it landed";
    // The two plays bracket the landing: nothing is counted after 1.4, and the item is counted by
    // 1.6.
    play(1.4);
    EXPECT_EQ(mode->progressMeter()->reading(), 0);
    play(0.2);
    EXPECT_EQ(mode->progressMeter()->reading(), 1);
}

TEST_F(HFMatch3SearchGameTest, FindingEveryItemWins) {
    // Sixteen covered squares are more than the goal of 10, so the full ten items are hidden.
    makeMode(searchLevel(coveredBoard(2)));
    stageMode();
    ASSERT_TRUE(stepUntilState(HFMatch3Game::STATE_GAME));
    // A timed play shorter than 5 s is not recorded.
    play(6);
    // The ten squares are gathered once, before the first unlock, so items leaving during the loop
    // don't disturb it.
    for (const auto& square : squares(true)) {
        square->setLockLevel(0);
    }
    ASSERT_TRUE(stepUntil([&] { return mode->gameOver().has_value(); }, 60 * 30));
    EXPECT_EQ(*mode->gameOver(), "win");
    // The outcome is set on the mode first and reported to the results afterwards, so each is
    // waited for on its own.
    ASSERT_TRUE(stepUntil([&] { return !results.empty(); }, 60 * 30));
    EXPECT_EQ(results, std::vector<std::string>{"win"});
    EXPECT_EQ(lastRecord()["amounts"]["search"], 10);
}

TEST_F(HFMatch3SearchGameTest, OnceTheModeWasWonTheClockRunsAndRunningOutLoses) {
    // The earlier win has to be stored before the mode is made, as the goal and the clock are
    // already settled when makeMode returns: 12 items in 180 instead of 10 in 300, and a timer
    // where there was none.
    storePlay("search", "win", "search", 20, 300);
    makeMode(searchLevel(R"("objects": ["rope"])"));
    EXPECT_EQ(mode->goalAmount(), 12);
    EXPECT_EQ(mode->goalMeterAmount(), 180);
    ASSERT_NE(mode->timer(), nullptr);
    stageMode();
    ASSERT_TRUE(stepUntilState(HFMatch3Game::STATE_GAME));
    // Stops 10 short of the 180 allowed, to show that the clock doesn't end the game early. No
    // item is found, so running out then loses.
    play(170);
    EXPECT_FALSE(mode->gameOver());
    ASSERT_TRUE(stepUntil([&] { return mode->gameOver().has_value(); }, 60 * 20));
    EXPECT_EQ(*mode->gameOver(), "lose");
}

} // namespace
} // namespace games::testing
