// The game's layout for stages of every shape, its stage order, and its feedback: floaters, long-match
// words, their styles and deliveries.
#include "Match3GameTestSupport.hpp"
#include "core/display/Delivery.hpp"
#include "core/display/Floater.hpp"

#include <gtest/gtest.h>

namespace modules::match3::testing {
namespace {

using Match3GameLayoutTest = GameTest;
using Rect = runtime::display::Rectangle;

// One stage size and level kind with the boxes the parts must take in it, as x, y, width and
// height in stage coordinates. A box left empty says that the game must not make that part at all.
struct LayoutCase {
    int width;
    int height;
    bool specialMovesBar;
    bool endless;
    Rect board;
    // Empty for none.
    Rect specialMovesBarBox;
    // Empty for an endless level. Otherwise the progress meter must have this same box.
    Rect progressBar;
    // Half as wide as the board and flush with its left edge, such as 224 of 448.
    Rect scoreCounter;
    // Both buttons are squares centred in the height of the score row, placed back from the
    // board's right edge in steps of 1.1 sides: 464 - 1.1 * 59 = 399.1 for this one, 464 - 2.2 *
    // 59 = 334.2 for the help button.
    Rect settingsButton;
    Rect helpButton;
};

// Checks one part against its box. The fatal assertion on a missing part leaves only this
// function, so the caller goes on to the other parts.
void expectBox(const core::display::Sprite* part, const Rect& expected, std::string_view name) {
    SCOPED_TRACE(name);
    // The width alone marks an empty box, so a part that is expected must have a width other than
    // 0.
    if (expected.width == 0) {
        EXPECT_EQ(part, nullptr);
        return;
    }
    ASSERT_NE(part, nullptr);
    const Rect& box = part->staticBounds();
    // Positions get a tolerance because the button offsets are fractions; sizes are whole numbers
    // and must match exactly.
    EXPECT_NEAR(box.x, expected.x, 0.01);
    EXPECT_NEAR(box.y, expected.y, 0.01);
    EXPECT_EQ(box.width, expected.width);
    EXPECT_EQ(box.height, expected.height);
}

TEST_F(Match3GameLayoutTest, TheBoardSitsAtTheBottomWithTheBarsAndTheScoreRowAboveIt) {
    // clang-format off
    const std::vector<LayoutCase> cases = {
        // A tall phone: B = 448, the bar 0.2 of the 352 left (70), the score row as high; 212 stay free.
        {480, 800, false, false, {16, 352, 448, 448}, {}, {16, 282, 448, 70}, {16, 212, 224, 70},
         {16 + 448 - 1.1 * 59, 212 + 5.5, 59, 59}, {16 + 448 - 2.2 * 59, 212 + 5.5, 59, 59}},
        // Lying down: 448 leaves 14 too few, so the board shrinks to 384.
        {800, 480, false, false, {208, 96, 384, 384}, {}, {208, 77, 384, 19}, {208, 53, 192, 24},
         {208 + 384 - 1.1 * 20, 55, 20, 20}, {208 + 384 - 2.2 * 20, 55, 20, 20}},
        // A desktop window: 704 leaves too little, 640 fits.
        {1280, 720, false, false, {320, 80, 640, 640}, {}, {320, 54, 640, 26}, {320, 14, 320, 40},
         {320 + 640 - 1.1 * 34, 17, 34, 34}, {320 + 640 - 2.2 * 34, 17, 34, 34}},
        // Endless with a special-moves bar: no progress bar, the score row 0.75 of the bar's 105.
        {480, 800, true, true, {16, 352, 448, 448}, {16, 247, 448, 105}, {}, {16, 169, 224, 78},
         {16 + 448 - 1.1 * 66, 169 + 6, 66, 66}, {16 + 448 - 2.2 * 66, 169 + 6, 66, 66}},
    };
    // clang-format on
    for (const LayoutCase& layout : cases) {
        SCOPED_TRACE(std::to_string(layout.width) + "x" + std::to_string(layout.height));
        const std::string objective =
            layout.endless ? R"("objective": "endless")" : R"("objectiveGoal": 1000)";
        // The level text makes the board 8 by 8, so a cell is 56 wide on a board of 448. Without
        // it makeGame would take the size from the two layout rows.
        makeGame({.layout = {"AB", "BA"}, .withSpecialMovesBar = layout.specialMovesBar},
                 levelText(8, objective));
        // No frame runs after this, so the boxes must be right as soon as the game has its size.
        stageGame(layout.width, layout.height);
        expectBox(game->gameBoard().get(), layout.board, "board");
        expectBox(game->specialMovesBar().get(), layout.specialMovesBarBox, "special-moves bar");
        expectBox(game->progressBar().get(), layout.progressBar, "progress bar");
        if (game->progressBar()) {
            expectBox(game->progressMeter().get(), layout.progressBar, "progress meter");
        }
        expectBox(game->scoreMeter().get(), layout.scoreCounter, "score counter");
        expectBox(game->settingsButton().get(), layout.settingsButton, "settings button");
        expectBox(game->helpButton().get(), layout.helpButton, "help button");
        expectBox(game->backdrop().get(),
                  {0, 0, static_cast<double>(layout.width), static_cast<double>(layout.height)}, "backdrop");
        // TearDown shuts down only the game held last, so each pass has to end its own before
        // makeGame replaces it.
        game->shutdown();
        game.reset();
    }
}

TEST_F(Match3GameLayoutTest, ThePartsStandBetweenTheGameAndItsEndMarkerInTheirOrder) {
    // The special-moves bar is switched on, and the default level has a score goal, so that each
    // part in the list exists.
    makeGame({.layout = {"AB", "BA"}, .withSpecialMovesBar = true});
    stageGame();
    const std::vector<const runtime::display::DisplayObject*> order = {
        game.get(),
        game->backdrop().get(),
        game->gameBoard().get(),
        game->progressBar().get(),
        game->progressMeter().get(),
        game->specialMovesBar().get(),
        game->scoreMeter().get(),
        game->settingsButton().get(),
        game->helpButton().get(),
        game->endSprite().get(),
    };
    int last = -1;
    for (const auto* part : order) {
        const int index = indexOf(part);
        // Strictly greater, so two parts can't share an index. Other children may stand between
        // them.
        EXPECT_GT(index, last);
        last = index;
    }
    // What comes later goes directly below the end marker.
    const auto floaterCount = stage->numChildren();
    game->addImageFloater("match3/tokens/overlays/hint",
                          *std::dynamic_pointer_cast<Match3Square>(game->gameBoard()->getGridCell(0, 0)));
    EXPECT_GT(stage->numChildren(), floaterCount);
    // Something must now stand between the two. With the button at 8 and the marker at 9, 8 < 8
    // fails; a floater between them moves the marker to 10, and 8 < 9 holds.
    EXPECT_LT(indexOf(game->helpButton().get()), indexOf(game->endSprite().get()) - 1);
}

TEST_F(Match3GameLayoutTest, FloatersShowTheirPointsAndWordsInTheirColoursAndTimes) {
    makeGame({.layout = {"AABC", "BCAD", "CDBA", "DBCD"}});
    startPlaying();
    std::vector<Match3TokenPtr> streak;
    // Row 0 reads AABC and is no real match: the word depends on the number of tokens, four here,
    // and not on their kinds.
    for (int col = 0; col < 4; ++col) {
        streak.push_back(game->tokenAt(0, col));
    }
    EXPECT_EQ(game->getSpecialFloaterTextString(streak), "GOOD!");
    EXPECT_NE(game->getSpecialFloaterTextStyle(streak).find("textColor:0xFFFF00"), std::string::npos);
    // Clearing the cascade flags is the only change between the two style checks, so it alone must
    // change the colour.
    for (const auto& token : streak) {
        token->cascade = false;
    }
    EXPECT_NE(game->getSpecialFloaterTextStyle(streak).find("textColor:0xDC1D09"), std::string::npos);
    EXPECT_NE(game->getScoreFloaterTextStyle(*streak[0], 40).find("align:left"), std::string::npos);
    // The first token goes in twice to make five entries; repeats count towards the longer word.
    streak.push_back(streak[0]);
    EXPECT_EQ(game->getSpecialFloaterTextString(streak), "GREAT!");

    // A token whose floater is suppressed scores without one.
    const bool floating = core::display::Floater::floatersInProgress();
    // Asking for words and styles must not start a floater, or the checks below would prove
    // nothing.
    EXPECT_FALSE(floating);
    game->tokenAt(1, 0)->suppressFloater = true;
    game->addScoreFloater(*game->tokenAt(1, 0), 30);
    EXPECT_FALSE(core::display::Floater::floatersInProgress());
    game->tokenAt(1, 1)->cascade = false;
    game->addScoreFloater(*game->tokenAt(1, 1), 30);
    EXPECT_TRUE(core::display::Floater::floatersInProgress());
    // Not a cascade: one second, then the floater returns to its pool.
    frame(990);
    EXPECT_TRUE(core::display::Floater::floatersInProgress());
    // Brings the total to 1010 ms, just past the one second; the check before it stood at 990.
    frame(20);
    EXPECT_FALSE(core::display::Floater::floatersInProgress());
}

TEST_F(Match3GameLayoutTest, ADeliveryCentresTheSourcesSizeOnItsTarget) {
    makeGame({.layout = {"AB", "BA"}});
    stageGame();
    // Source and target are never put on the stage; they only supply a size and a place.
    auto from = runtime::memory::create<core::display::Sprite>();
    from->resize(64, 64);
    from->reposition(10, 20);
    auto to = runtime::memory::create<core::display::Sprite>();
    to->resize(100, 40);
    to->reposition(300, 400);
    auto cargo = runtime::memory::create<core::display::Sprite>();
    cargo->resize(64, 64);
    bool arrived = false;
    game->addDeliverySprite(
        cargo, *from, *to, [&] { arrived = true; }, core::display::Delivery::MOVEMENT_ELASTIC, 0.5);
    EXPECT_TRUE(core::display::Delivery::deliveriesInProgress());
    // One frame longer than the 0.5 s flight, so the delivery lands and calls back within it.
    frame(600);
    EXPECT_TRUE(arrived);
    // The 64 by 64 source centred on the 100 by 40 target gives (100 - 64) / 2 = 18 across and (40
    // - 64) / 2 = -12 down, so the cargo stands out above and below the target.
    EXPECT_EQ(cargo->x(), 300 + 18);
    EXPECT_EQ(cargo->y(), 400 - 12);
    EXPECT_FALSE(core::display::Delivery::deliveriesInProgress());

    // Deliveries still flying when the game goes are cancelled without their callbacks.
    bool late = false;
    game->addDeliverySprite(
        runtime::memory::create<core::display::Sprite>(), *from, *to, [&] { late = true; },
        core::display::Delivery::MOVEMENT_ELASTIC, 0.5);
    game->shutdown();
    game.reset();
    // With the game gone, frame still ticks the tweens and timeouts past the 0.5 s, so a delivery
    // left running would set the flag.
    frame(600);
    EXPECT_FALSE(late);
}

} // namespace
} // namespace modules::match3::testing
