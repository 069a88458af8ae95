// The extraction: its goal, items, options and display, object tokens entering at the bottom and
// leaving from the top, their cells kept through a stuck board's refill, bombs passing over them, and
// the win and the loss.
#include "games/HFMatch3ExtractGame.hpp"

#include "HFMatch3ModeTestSupport.hpp"
#include "core/display/Delivery.hpp"
#include "gamegui/MarksProgressBar.hpp"
#include "games/HFMatch3GameFactory.hpp"

#include <string>
#include <vector>

namespace games::testing {
namespace {

using modules::match3::Match3Token;

// Tests that look only at the configured mode stop at makeExtract. Tests that need tokens on the
// board go through startExtract, which also stages the mode and steps it into STATE_GAME.
class HFMatch3ExtractGameTest : public HFMatch3ModeTest<HFMatch3ExtractGame> {
protected:
    // The text in extra is spliced into the level's JSON behind the protagonist, so it has to be a
    // run of members without outer braces. A caller's own text replaces the default "objects"
    // completely.
    std::shared_ptr<HFMatch3ExtractGame> makeExtract(const std::string& extra = R"("objects": ["crowbar"])") {
        return makeMode(levelText("extract", R"("protagonist": "zevuv", )" + extra));
    }
    // A failing ASSERT returns from this helper only, and the calling test goes on, so a caller
    // still has to check the token it fetches for null.
    void startExtract(const std::string& extra = R"("objects": ["crowbar"])") {
        makeExtract(extra);
        stageMode();
        ASSERT_TRUE(runModeUntilState(HFMatch3Game::STATE_GAME));
    }
    // Lifts the object token to the top row at once, as if everything above it had been cleared.
    void lift(const HFMatch3TokenPtr& token) {
        const auto& board = mode->gameBoard();
        // The token must have a cell when this is called. From row 7 it takes seven swaps to reach
        // row 0; in row 0 the loop does nothing.
        const int col = token->cell()->col();
        for (int row = token->cell()->row(); row > 0; --row) {
            const auto below = board->getGridCell(row, col);
            // movePiece hands back the piece that the token pushed out, and that piece goes into
            // the cell the token has just left. Without the second move each step would drop a
            // piece and leave a hole in the column.
            if (const auto displaced = board->movePiece(token, board->getGridCell(row - 1, col))) {
                board->movePiece(displaced, below);
            }
        }
    }
    // The front entry can be a different token once the first has left, so a test that follows one
    // token keeps its own pointer.
    HFMatch3TokenPtr firstObjectToken() const {
        return mode->activeObjectTokens().empty() ? nullptr : mode->activeObjectTokens().front().token;
    }
};

TEST_F(HFMatch3ExtractGameTest, AFirstPlayBringsUpFourItemsInSixtyFiveMovesWithTheSniffingProtagonist) {
    makeExtract();
    EXPECT_EQ(mode->goalAmount(), 4);
    EXPECT_EQ(mode->goalMeterAmount(), 65);
    // The named object comes last, with question marks in front of it up to the goal: 3 + 1 = 4.
    // With no object named, all 4 are question marks.
    EXPECT_EQ(mode->pendingObjectNames(),
              (std::vector<std::string>{"question-mark", "question-mark", "question-mark", "crowbar"}));
    ASSERT_NE(mode->extractOptions(), nullptr);
    EXPECT_EQ(mode->maxActiveObjectTokens(), 2);
    // A row step of -1 points toward row 0, which is why object tokens come in at row 7 and leave
    // from row 0.
    EXPECT_EQ(mode->gravity()->row, -1);
    EXPECT_TRUE(mode->initialDropTokens());
    EXPECT_FALSE(mode->finalDropTokens());
    EXPECT_EQ(mode->musicCategory(), "sleuth");
    EXPECT_EQ(mode->failureMessage(), "CAME UP EMPTY...");
    EXPECT_EQ(mode->successMessage(), "FOUND SOMETHING!");
    EXPECT_NE(mode->swapMeter(), nullptr);
    const auto bar = std::dynamic_pointer_cast<gamegui::MarksProgressBar>(mode->progressBar());
    ASSERT_NE(bar, nullptr);
    const auto* mark = bar->mark(gamegui::MarksProgressBar::PROTAGONIST);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(modules::match3::testing::layerName(mark->image), "match3/progressbar/actors/sniff/zevuv");
    // The pointers are compared, not the readings: the mark has to follow the same meter that the
    // mode's progress moves.
    EXPECT_EQ(mark->meter, mode->progressMeter());

    // The cast shows that the mode name "extract" leads the factory to this class. This game is
    // held only by a local variable, so the test shuts it down itself.
    auto made = HFMatch3GameFactory::newGame(runtime::memory::create<gameoptions::HFMatch3LevelDef>(
        modules::match3::testing::registerLevel(levelText("extract"))));
    EXPECT_NE(std::dynamic_pointer_cast<HFMatch3ExtractGame>(made), nullptr);
    made->shutdown();
}

TEST_F(HFMatch3ExtractGameTest, TheLimitOfObjectTokensFollowsTheOptionsAndNeverFallsBelowOne) {
    makeExtract(R"("objects": [], "extractOptions": {"maxActiveObjectTokens": 3})");
    EXPECT_EQ(mode->maxActiveObjectTokens(), 3);
    EXPECT_EQ(mode->pendingObjectNames(), std::vector<std::string>(4, "question-mark"));
    // A limit of 0 would keep object tokens off the board and the goal out of reach, so it is read
    // as 1. Null options give the same limit of 2 as a level without any.
    makeExtract(R"("extractOptions": {"maxActiveObjectTokens": 0})");
    EXPECT_EQ(mode->maxActiveObjectTokens(), 1);
    makeExtract(R"("extractOptions": null)");
    EXPECT_EQ(mode->maxActiveObjectTokens(), 2);
}

TEST(HFMatch3ExtractPlacingTest, ANewObjectTokenEntersOnlyWhenDue) {
    struct Case {
        int pending;
        int active;
        bool due;
    };
    // A draw of 0.5 in 16 is 8, not 0, so chance lets nothing in here. What remains are the
    // counts: nothing pending places nothing, an empty board is due at once, and two active tokens
    // fill the limit of 2.
    test_support::ScopedScriptedRandom random({0.5});
    // clang-format off
    for (const Case& c : {Case{0, 0, false}, Case{1, 0, true}, Case{3, 0, true}, Case{1, 1, false},
                          Case{3, 2, false}, Case{3, 1, false}}) {
        // clang-format on
        EXPECT_EQ(HFMatch3ExtractGame::placingDue(c.pending, c.active, 2, 8, 8), c.due)
            << c.pending << " pending, " << c.active << " on the board";
    }
    // With one on the board, a draw of 0 in 16 lets another in.
    random.script({0.01});
    // 0.01 * 16 is 0.16, which counts as 0 once cut to a whole number.
    EXPECT_TRUE(HFMatch3ExtractGame::placingDue(3, 1, 2, 8, 8));
    // 1.0 / 16 * 16 is exactly 1, the smallest draw that no longer counts as 0.
    random.script({1.0 / 16});
    EXPECT_FALSE(HFMatch3ExtractGame::placingDue(3, 1, 2, 8, 8));
}

TEST_F(HFMatch3ExtractGameTest, AFreshFillPutsAnObjectTokenInTheBottomRowsSecondColumn) {
    startExtract();
    // The empty board makes the first token due, while a second one depends on the random draw, so
    // the count is a range up to the default limit.
    ASSERT_GE(mode->numActiveObjectTokens(), 1);
    ASSERT_LE(mode->numActiveObjectTokens(), 2);
    const auto token = tokenAt(7, 1);
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token, firstObjectToken());
    EXPECT_EQ(token->type(), "search/question-mark");
    EXPECT_EQ(token->matchType(), Match3Token::MATCH_TYPE_NONE);
    EXPECT_EQ(modules::match3::testing::layerName(token->backgroundLayer()),
              "match3/tokens/backgrounds/search-object");
    // Placing takes a name off the pending list as its token enters, so before a token leaves the
    // two counts add up to the goal: 3 + 1 or 2 + 2.
    EXPECT_EQ(mode->pendingObjectNames().size() + mode->numActiveObjectTokens(), 4U);
    for (const auto& active : mode->activeObjectTokens()) {
        EXPECT_EQ(active.row, 7);
    }
    for (int col : {0, 7}) {
        EXPECT_NE(tokenAt(7, col)->matchType(), Match3Token::MATCH_TYPE_NONE);
    }
}

TEST_F(HFMatch3ExtractGameTest, AnObjectTokenAtRestInTheTopRowLeavesAndCountsWhenItsFlightLands) {
    startExtract();
    const auto token = firstObjectToken();
    ASSERT_NE(token, nullptr);
    lift(token);
    ASSERT_EQ(token->cell()->row(), 0);
    // No frame has run since the lift, so the entry's row follows the token's moves directly.
    EXPECT_EQ(mode->activeObjectTokens().front().row, 0);
    // One frame is enough to take a resting token out of row 0: it loses its cell and its entry in
    // the active list, but progress stays at 0 while the delivery is in flight.
    modeFrame();
    for (const auto& active : mode->activeObjectTokens()) {
        EXPECT_NE(active.token, token);
    }
    EXPECT_EQ(token->cell(), nullptr);
    EXPECT_TRUE(core::display::Delivery::deliveriesInProgress());
    EXPECT_EQ(mode->rawProgress(), 0);
    ASSERT_TRUE(runModeUntil([&] { return mode->rawProgress() == 1; }, 400));
}

TEST_F(HFMatch3ExtractGameTest, AnObjectTokenKeepsItsCellThroughAStuckBoardsRefill) {
    startExtract();
    const auto token = firstObjectToken();
    ASSERT_NE(token, nullptr);
    mode->noValidMoves();
    // This check gives the later one its meaning: a token that had never left its cell would also
    // be found at row 7, column 1.
    EXPECT_EQ(token->cell(), nullptr);
    ASSERT_TRUE(runModeUntilState(HFMatch3Game::STATE_DROP_TOKENS_ON));
    ASSERT_TRUE(runModeUntilState(HFMatch3Game::STATE_GAME));
    // Pointers are compared, so a new token of the same type in this cell would not do.
    EXPECT_EQ(tokenAt(7, 1), token);
    EXPECT_EQ(mode->activeObjectTokens().front().token, token);
}

TEST_F(HFMatch3ExtractGameTest, ABombPassesOverAnObjectToken) {
    startExtract();
    const auto token = firstObjectToken();
    ASSERT_NE(token, nullptr);
    // Row 7 now holds the bomb in column 0, the object token in column 1 and an ordinary token in
    // column 2, so the blast has to cross the object token to match column 2.
    const auto bomb = tokenAt(7, 0);
    bomb->setMatchEffect(std::string(Match3Token::MATCH_EFFECT_BOMB_HORIZONTAL));
    mode->registerMatchedToken(*bomb);
    EXPECT_TRUE(tokenAt(7, 2)->matched());
    EXPECT_FALSE(token->matched());
    ASSERT_TRUE(
        runModeUntil([&] { return !mode->tokensMatched() && !mode->gameBoard()->piecesMoving(); }, 600));
    EXPECT_NE(token->cell(), nullptr);
    EXPECT_EQ(firstObjectToken(), token);
}

TEST_F(HFMatch3ExtractGameTest, BringingUpEveryItemWinsAndRunningOutOfMovesFirstLoses) {
    startExtract();
    for (int item = 0; item < 4 && !mode->gameOver(); ++item) {
        // lift needs a token that has a cell and has stopped, and the next one may still have to
        // enter the board, so each round waits for all three conditions.
        ASSERT_TRUE(runModeUntil(
            [&] {
                return firstObjectToken() && firstObjectToken()->cell() && !firstObjectToken()->isMoving();
            },
            6000))
            << "item " << item;
        lift(firstObjectToken());
        modeFrame();
    }
    // The last item still has to land and the end of the level has to play out before the result
    // is reported.
    ASSERT_TRUE(runModeUntil([&] { return !results.empty(); }, 6000));
    EXPECT_EQ(results, std::vector<std::string>{"win"});
    EXPECT_EQ(mode->rawProgress(), 4);

    startExtract();
    // With the moves at 0 and no item brought up, the play ends as lost. The list checked below
    // holds "lose" alone, so the earlier win must not carry over into the second play.
    mode->swapMeter()->setReading(0);
    ASSERT_TRUE(runModeUntil([&] { return !results.empty(); }, 6000));
    EXPECT_EQ(results, std::vector<std::string>{"lose"});
    // Nothing drops at the end.
    EXPECT_NE(tokenAt(4, 4), nullptr);
}

} // namespace
} // namespace games::testing
