// The hunt: its goal, items and display, the pan that brings each patch of grass (and keeps to the
// game's area), a find from the search to the next patch, bombs kept across a pan, and the win and
// the losses.
#include "games/HFMatch3HuntGame.hpp"

#include "HFMatch3ModeTestSupport.hpp"
#include "core/display/Delivery.hpp"
#include "gamegui/MarksProgressBar.hpp"
#include "games/HFMatch3GameFactory.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace games::testing {
namespace {

using modules::match3::Match3Square;

// Plays hunts on an eight by eight board and follows them from the first view over the pan to a
// patch of grass, the find, the delivery and the next pan, until the hunt is won or lost. makeHunt
// only builds the level, while startHunt also stages it and runs it to the first patch, which is
// needed before any square hides an item. A find is brought about by unlocking the hiding square,
// which moves the game to its next state at once. The tests then step frames and wait for named
// states, so the order of those waits matters.
class HFMatch3HuntGameTest : public HFMatch3ModeTest<HFMatch3HuntGame> {
protected:
    // The extra text is put after a comma, so it has to be one or more complete JSON members with
    // no comma in front.
    std::shared_ptr<HFMatch3HuntGame> makeHunt(const std::string& extra = R"("objects": ["slobber"])") {
        return makeMode(levelText("hunt", R"("protagonist": "mac", )" + extra));
    }
    // Staged and played up to the first patch.
    void startHunt(const std::string& extra = R"("objects": ["slobber"])") {
        makeHunt(extra);
        stageMode();
        ASSERT_TRUE(runModeUntilState(HFMatch3Game::STATE_GAME));
    }
    // The square hiding the item, or null.
    HFMatch3SquarePtr hidingSquare() const {
        // Goes through the whole board and stops at the first match. After a find the square no
        // longer names its item, so the result is null until the next patch is in place.
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                if (squareAt(row, col)->searchObject() == HFMatch3HuntGame::HUNT_OBJECT) {
                    return squareAt(row, col);
                }
            }
        }
        return nullptr;
    }
    std::vector<HFMatch3SquarePtr> grass() const {
        std::vector<HFMatch3SquarePtr> squares;
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                if (squareAt(row, col)->isLocked()) {
                    squares.push_back(squareAt(row, col));
                }
            }
        }
        return squares;
    }
    // Searches the hiding square, then plays the find out to the next patch (or the end).
    void find() {
        const auto square = hidingSquare();
        ASSERT_NE(square, nullptr);
        // Unlocking leaves STATE_GAME at once, so the wait below cannot be met by the state from
        // before the find.
        square->setLockLevel(0);
        ASSERT_TRUE(runModeUntil([&] {
            // Either another patch is ready to play or the hunt is ending, which happens after the
            // last item.
            return mode->gameOver() || mode->currentState() == HFMatch3Game::STATE_GAME ||
                   mode->currentState() == HFMatch3Game::STATE_WAIT_FOR_GAME_OVER;
        }));
    }
};

TEST_F(HFMatch3HuntGameTest, AFirstPlayHuntsNineItemsInSixtyFiveMovesWithTheSniffingProtagonist) {
    makeHunt();
    EXPECT_EQ(mode->goalAmount(), 9);
    EXPECT_EQ(mode->goalMeterAmount(), 65);
    EXPECT_EQ(mode->patchWidth(), HFMatch3HuntGame::PATCH_WIDTH_ANY);
    const std::vector<std::string> items = mode->pendingObjectNames();
    // Nine names for a goal of 9: eight clues and then the level's one object, which comes last.
    ASSERT_EQ(items.size(), 9U);
    EXPECT_EQ(items.back(), "slobber");
    // Leaves out the last name; a set with a single member shows that the other eight are all the
    // same clue.
    EXPECT_EQ(std::set<std::string>(items.begin(), items.end() - 1), std::set<std::string>{"question-mark"});
    // No "huntOptions" in the document: the reader stands in with an empty object.
    ASSERT_NE(mode->huntOptions(), nullptr);
    EXPECT_TRUE(mode->huntOptions()->object().empty());

    EXPECT_EQ(mode->musicCategory(), "sleuth");
    EXPECT_EQ(mode->failureMessage(), "LOST THE SCENT...");
    EXPECT_EQ(mode->successMessage(), "FOUND IT!");
    EXPECT_FALSE(mode->initialDropTokens());
    EXPECT_TRUE(mode->settleBeforeGameOver());
    // The hunt is counted in moves, so there has to be a meter for the swaps.
    EXPECT_NE(mode->swapMeter(), nullptr);
    EXPECT_EQ(mode->progressMeter()->smoothRate(), 0.5);
    const auto bar = std::dynamic_pointer_cast<gamegui::MarksProgressBar>(mode->progressBar());
    ASSERT_NE(bar, nullptr);
    const auto* mark = bar->mark(gamegui::MarksProgressBar::PROTAGONIST);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(modules::match3::testing::layerName(mark->image), "match3/progressbar/actors/sniff/mac");
    EXPECT_EQ(mark->image, mode->playerProgressMark());
    EXPECT_EQ(mark->meter, mode->progressMeter());
    // The first view shows the field only: every square outside the play, on the base tiles.
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(squareAt(row, 3)->lockLevel(), Match3Square::LOCK_LEVEL_OUTSIDE);
        // The base tiles alternate by row down this column: row 0 has a, row 1 has b, row 2 has a
        // again.
        EXPECT_EQ(tileOf(*squareAt(row, 3)),
                  std::string("match3/tiles/hunt/base-") + (row % 2 == 0 ? "a" : "b"));
    }
}

TEST_F(HFMatch3HuntGameTest, TheFactoryPlaysHuntLevelsWithTheHunt) {
    auto made = HFMatch3GameFactory::newGame(runtime::memory::create<gameoptions::HFMatch3LevelDef>(
        modules::match3::testing::registerLevel(levelText("hunt"))));
    EXPECT_NE(std::dynamic_pointer_cast<HFMatch3HuntGame>(made), nullptr);
    // The game was made by the factory and is held only here, so the test shuts it down itself.
    made->shutdown();
}

TEST_F(HFMatch3HuntGameTest, ALevelWithoutObjectsHuntsCluesOnly) {
    makeHunt(R"("objects": [])");
    EXPECT_EQ(mode->pendingObjectNames(), std::vector<std::string>(9, "question-mark"));
    // The level has no list of objects at all this time, where the first had an empty one; the
    // goal of nine is filled in both.
    makeHunt(R"("antagonist": "thug1")");
    EXPECT_EQ(mode->pendingObjectNames().size(), 9U);
}

TEST_F(HFMatch3HuntGameTest, TheFirstPanBringsOnePatchOfGrassHidingOneItemAwayFromTheEdges) {
    startHunt();
    const auto patch = grass();
    // From 3 x 3 to 4 x 4 squares.
    ASSERT_GE(patch.size(), 9U);
    ASSERT_LE(patch.size(), 16U);
    std::set<int> rows;
    std::set<int> cols;
    for (const auto& square : patch) {
        rows.insert(square->row());
        cols.insert(square->col());
        EXPECT_EQ(tileOf(*square), "match3/tiles/hunt/grass");
    }
    // Shows that the patch is a full block: 3 rows and 4 columns must hold 12 grass squares, and
    // an L shape over the same rows and columns would have fewer.
    EXPECT_EQ(rows.size() * cols.size(), patch.size());
    // Rows and columns run from 0 to 7, so 1 to 6 leaves a free square on every side.
    EXPECT_GE(*rows.begin(), 1);
    EXPECT_LE(*rows.rbegin(), 6);
    EXPECT_GE(*cols.begin(), 1);
    EXPECT_LE(*cols.rbegin(), 6);
    const auto hiding = hidingSquare();
    ASSERT_NE(hiding, nullptr);
    EXPECT_TRUE(hiding->isLocked());
    EXPECT_TRUE(mode->oldSquares().empty());
    // Every square holds a token again, shown in full.
    EXPECT_EQ(tokenAt(0, 0)->alpha(), 1);
}

TEST_F(HFMatch3HuntGameTest, ThePanTakesTwoAndAQuarterSecondsAndStaysWithinTheGamesArea) {
    makeHunt();
    stageMode(480, 800);
    ASSERT_TRUE(runModeUntilState(HFMatch3HuntGame::STATE_MOVE_BOARD));
    const double start = clock->millisecondsSinceStart();
    // The whole old board of 8 x 8 squares is kept beside the new one while the view moves.
    ASSERT_EQ(mode->oldSquares().size(), 64U);
    const runtime::display::Rectangle area{0, 0, 480, 800};
    for (const auto& old : mode->oldSquares()) {
        ASSERT_TRUE(old->image()->clipRect().has_value());
        EXPECT_EQ(old->image()->clipRect()->width, area.width);
        EXPECT_EQ(old->image()->clipRect()->height, area.height);
    }
    // The incoming squares are clipped as well, so they cannot show outside the game before they
    // arrive.
    ASSERT_TRUE(squareAt(0, 7)->image()->clipRect().has_value());
    // Half way, the old first column has left the game's area and draws nothing.
    runModeUntil([&] { return clock->millisecondsSinceStart() - start >= 1000; });
    const auto leaving = std::find_if(mode->oldSquares().begin(), mode->oldSquares().end(),
                                      [](const auto& square) { return square->col() == 0; });
    // The old squares may be gone by now, so the position is checked only if one of the first
    // column is still there.
    if (leaving != mode->oldSquares().end()) {
        EXPECT_LT((*leaving)->image()->x(), 0);
        EXPECT_TRUE((*leaving)->image()->getBounds(nullptr).isEmpty());
    }
    ASSERT_TRUE(runModeUntil([&] { return mode->currentState() != HFMatch3HuntGame::STATE_MOVE_BOARD; }));
    // The pan ends on a frame, so its length may be off by up to two frames.
    EXPECT_NEAR(clock->millisecondsSinceStart() - start, 2250, 2 * FRAME_MS);
    EXPECT_FALSE(squareAt(0, 7)->image()->clipRect().has_value());
    // Three cell widths from the board's left edge: no part of the pan's offset may be left over.
    EXPECT_EQ(squareAt(3, 3)->x(), mode->gameBoard()->x() + 3 * mode->gameBoard()->cellWidth());
}

TEST_F(HFMatch3HuntGameTest, AFindFliesTheItemCountsItOnLandingAndPansToTheNextPatch) {
    startHunt();
    const auto square = hidingSquare();
    ASSERT_NE(square, nullptr);
    square->setLockLevel(0);
    // Done by the unlocking itself, before any frame runs: the state changes, the item leaves the
    // list (9 to 8) and the square forgets it.
    EXPECT_EQ(mode->currentState(), HFMatch3HuntGame::STATE_ADVANCE_HUNT);
    EXPECT_EQ(mode->pendingObjectNames().size(), 8U);
    EXPECT_EQ(square->searchObject(), std::nullopt);
    modeFrame();
    EXPECT_EQ(square->imageName(), HFMatch3HuntGame::FOUND_SQUARE_IMAGE_NAME);
    EXPECT_EQ(mode->currentState(), HFMatch3HuntGame::STATE_AH_FADE_TOKENS_OUT);
    EXPECT_TRUE(core::display::Delivery::deliveriesInProgress());
    // The item is still flying here: the tokens have faded out, but the progress stays 0 until it
    // lands.
    ASSERT_TRUE(runModeUntilState(HFMatch3HuntGame::STATE_WAIT_FOR_DELIVERY));
    EXPECT_EQ(tokenAt(0, 0)->alpha(), 0);
    EXPECT_EQ(mode->rawProgress(), 0);
    ASSERT_TRUE(runModeUntilState(HFMatch3HuntGame::STATE_MOVE_BOARD));
    // Counted by the time the pan begins, so the next patch never arrives ahead of the progress.
    EXPECT_EQ(mode->rawProgress(), 1);
    ASSERT_TRUE(runModeUntilState(HFMatch3Game::STATE_GAME));
    EXPECT_NE(hidingSquare(), nullptr);
    // The test still holds the old square, so a new one cannot have taken over its address and the
    // comparison is sound.
    EXPECT_NE(hidingSquare(), square);
}

TEST_F(HFMatch3HuntGameTest, FindingEveryItemWins) {
    startHunt();
    // The game's end also stops the loop, as there is no square to find after that.
    for (int item = 0; item < 9 && !mode->gameOver(); ++item) {
        find();
    }
    ASSERT_TRUE(runModeUntil([&] { return !results.empty(); }, 6000));
    EXPECT_EQ(results, std::vector<std::string>{"win"});
    EXPECT_EQ(mode->rawProgress(), 9);
    EXPECT_TRUE(mode->pendingObjectNames().empty());
    // A win drops nothing.
    EXPECT_NE(tokenAt(4, 4), nullptr);
}

TEST_F(HFMatch3HuntGameTest, RunningOutOfMovesWithAnItemHiddenLosesAndTheTokensDrop) {
    startHunt();
    // No moves left while the first item is still hidden, which is all a loss needs.
    mode->swapMeter()->setReading(0);
    ASSERT_TRUE(runModeUntil([&] { return !results.empty(); }, 6000));
    EXPECT_EQ(results, std::vector<std::string>{"lose"});
    EXPECT_TRUE(mode->finalDropTokens());
    EXPECT_EQ(tokenAt(4, 4), nullptr);
    // Only the tokens fall; the squares under them stay on the board.
    EXPECT_NE(squareAt(4, 4), nullptr);
}

TEST_F(HFMatch3HuntGameTest, AFindWithTheLastMoveLosesAtOnceWhileAnotherItemIsHidden) {
    startHunt();
    const auto square = hidingSquare();
    ASSERT_NE(square, nullptr);
    // Three of a kind across the hiding square, found by the next play frame's match search.
    const int row = square->row();
    // The run of three must cover the hiding square and stay on the board: column 1 gives 1 to 3,
    // column 4 gives 3 to 5 and column 6 gives 5 to 7.
    const int col = square->col() == 1 ? 1 : square->col() - 1;
    for (int c = col; c < col + 3; ++c) {
        replaceToken(row, c, "leash");
    }
    // The moves are used up before the match is searched for, so the find and the lack of moves
    // meet in the same frame.
    mode->swapMeter()->setReading(0);
    mode->requestMatchCheck();
    modeFrame();
    // The item is taken off the list, yet it is not sent flying and so never counts: the progress
    // is still 0 at the end.
    EXPECT_EQ(mode->pendingObjectNames().size(), 8U);
    EXPECT_FALSE(core::display::Delivery::deliveriesInProgress());
    ASSERT_TRUE(runModeUntil([&] { return !results.empty(); }, 6000));
    EXPECT_EQ(results, std::vector<std::string>{"lose"});
    EXPECT_EQ(mode->rawProgress(), 0);
}

TEST_F(HFMatch3HuntGameTest, TheLastFindCannotLoseEvenWithoutMoves) {
    startHunt();
    // Eight of the nine items, which leaves a single one hidden.
    for (int item = 0; item < 8; ++item) {
        find();
    }
    ASSERT_FALSE(mode->gameOver());
    mode->swapMeter()->setReading(0);
    // Follows the emptied meter with no frame between, so the game has no chance to lose while the
    // item is still hidden. With the list empty, having no moves is no longer a loss.
    hidingSquare()->setLockLevel(0);
    EXPECT_FALSE(mode->checkLoseConditions());
    ASSERT_TRUE(runModeUntil([&] { return !results.empty(); }, 6000));
    EXPECT_EQ(results, std::vector<std::string>{"win"});
}

TEST_F(HFMatch3HuntGameTest, ABombComesBackAtItsCellAfterThePanButNotAfterAStuckBoardsRefill) {
    startHunt();
    const auto hiding = hidingSquare();
    // Patches keep to rows 1 to 6, so this picks row 7 and the bomb lies outside the grass.
    const int row = hiding->row() == 7 ? 0 : 7;
    const auto bomb = tokenAt(row, 2);
    // Remembered by name, because the pan brings new tokens and only the kind and the effect can
    // be compared.
    const std::string kind = bomb->type();
    bomb->setMatchEffect(std::string(modules::match3::Match3Token::MATCH_EFFECT_BOMB_HORIZONTAL));
    find();
    ASSERT_EQ(mode->currentState(), HFMatch3Game::STATE_GAME);
    // The list of bombs to bring back is used up by the pan, so a later refill finds nothing in
    // it.
    EXPECT_TRUE(mode->restorePowerBurstsTokens().empty());
    const auto back = tokenAt(row, 2);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->type(), kind);
    EXPECT_EQ(back->matchEffect(), modules::match3::Match3Token::MATCH_EFFECT_BOMB_HORIZONTAL);

    mode->noValidMoves();
    // The refill must be seen to start first; a wait for STATE_GAME alone could be met by the
    // state the board is already in.
    ASSERT_TRUE(runModeUntilState(HFMatch3Game::STATE_NO_VALID_MOVES));
    ASSERT_TRUE(runModeUntilState(HFMatch3Game::STATE_GAME));
    int bombs = 0;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            bombs += tokenAt(r, c)->matchEffect() ? 1 : 0;
        }
    }
    EXPECT_EQ(bombs, 0);
}

} // namespace
} // namespace games::testing
