// The game's match-3 game as a level view builds it: the goal fixed while it is built, the parts it
// makes for the level's meter, the game class a level's mode picks, and a matching level played to a
// win.
#include "HFMatch3GameTestSupport.hpp"
#include "core/gui/Button.hpp"
#include "gamegui/MatchProgressBar.hpp"
#include "gamegui/ScoreMeter.hpp"
#include "gamegui/StatusBar.hpp"
#include "gamegui/SwapMeter.hpp"
#include "gamegui/TrickBar.hpp"
#include "gameoptions/HFMatch3ModeTable.hpp"
#include "games/HFMatch3Board.hpp"
#include "games/HFMatch3GameFactory.hpp"

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace games::testing {
namespace {

TEST_F(HFMatch3GameTest, AFirstMatchingPlayGetsTheBaseGoalAndTheMatchingHudWithoutAClock) {
    // SetUp has emptied the save store and no storePlay call comes before this, so the level is
    // built as a player's first go at the mode, with nothing from earlier plays to draw on.
    makeGame(levelText("matching", R"("protagonist": "rufus")"));
    EXPECT_EQ(game->goalDifficulty(), "1");
    EXPECT_EQ(game->goalAmount(), 107);
    EXPECT_EQ(game->goalMeterAmount(), 300);
    EXPECT_EQ(game->numFillTokens(), 5);
    // The bar's maximum is the goal amount, 107, and not the meter amount of 300; the two figures
    // are separate and must not be swapped.
    EXPECT_EQ(game->progressMax(), 107);
    EXPECT_EQ(game->progressDriver(), "token");
    EXPECT_FALSE(game->allowInitialMatches());
    EXPECT_FALSE(game->settleBeforeGameOver());

    // The game hands its parts out under more general types, so a cast shows which class was
    // really built; a null result means either no part or one of another class.
    EXPECT_NE(std::dynamic_pointer_cast<HFMatch3Board>(game->gameBoard()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<gamegui::ScoreMeter>(game->scoreMeter()), nullptr);
    const auto bar = std::dynamic_pointer_cast<gamegui::MatchProgressBar>(game->progressBar());
    ASSERT_NE(bar, nullptr);
    const auto* runner = bar->mark(gamegui::MarksProgressBar::PROTAGONIST);
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(modules::match3::testing::layerName(runner->image), "match3/progressbar/actors/run/rufus");
    EXPECT_EQ(runner->meter, game->progressMeter());
    // No win of the mode is stored yet: nothing can be lost on time.
    EXPECT_EQ(game->timer(), nullptr);
    EXPECT_EQ(game->statusBar(), nullptr);
    EXPECT_EQ(game->swapMeter(), nullptr);
    ASSERT_NE(game->trickBar(), nullptr);
    EXPECT_FALSE(game->trickBar()->freezable());
    // The first element names std::pair and so fixes the element type; the second is a bare brace
    // list that relies on it, so the first must stay a typed pair.
    for (const auto& [button, name] :
         {std::pair{game->settingsButton(), "settings"}, {game->helpButton(), "help"}}) {
        const auto asButton = std::dynamic_pointer_cast<core::gui::Button>(button);
        ASSERT_NE(asButton, nullptr);
        EXPECT_EQ(asButton->buttonName(), name);
    }
}

TEST_F(HFMatch3GameTest, ASwapCountedModeGetsAMovesCounterAndSettlesBeforeItsResult) {
    makeGame(levelText("hunt"));
    EXPECT_TRUE(game->settleBeforeGameOver());
    const auto moves = std::dynamic_pointer_cast<gamegui::SwapMeter>(game->swapMeter());
    ASSERT_NE(moves, nullptr);
    // No swap has been made yet, so the counter stands full: its reading and its maximum are both
    // the goal's meter amount.
    EXPECT_EQ(moves->reading(), game->goalMeterAmount());
    EXPECT_EQ(moves->maxReading(), game->goalMeterAmount());
    EXPECT_EQ(game->timer(), nullptr);
    EXPECT_TRUE(game->trickBar()->includeMoveMeter());
    EXPECT_EQ(game->failureMessage(), "OUT OF MOVES...");
    // The counter sits on the right part of the trick bar.
    stageGame();
    const auto& bar = *game->trickBar();
    // With a bar of no width the proportions below could hold as zero against zero, so a real
    // layout is required first.
    ASSERT_GT(bar.staticWidth(), 0);
    // The counter lays itself out on whole pixels.
    EXPECT_NEAR(moves->staticWidth(), 0.15 * bar.staticWidth(), 1);
    EXPECT_NEAR(moves->staticHeight(), 0.525 * bar.staticHeight(), 1);
    // The counter is placed by its right edge, at 93.5% of the bar's width. For a bar at x 0 that
    // is 400 wide, the counter is 60 wide, ends at 374 and so starts at 314.
    EXPECT_NEAR(moves->x() + moves->staticWidth(), bar.x() + 0.935 * bar.staticWidth(), 1);
    // The height left over is split, with 72.5% of it above the counter: a bar 100 high and a
    // counter 52.5 high leave 47.5, which puts the counter about 34.4 below the bar's top.
    EXPECT_NEAR(moves->y(), bar.y() + 0.725 * (bar.staticHeight() - moves->staticHeight()), 1);
}

TEST_F(HFMatch3GameTest, TheFactoryGivesEveryModeAGameOfItsOwnClass) {
    std::set<std::string> gameClasses;
    std::set<gameoptions::HFMatch3ModeTable::GameClass> tableClasses;
    // The empty mode adds no class to the table's set, so it has to share a class that is already
    // counted; a class of its own would make the sizes differ.
    std::vector<std::string> modes = {"matching", ""};
    for (const auto& row : gameoptions::HFMatch3ModeTable::modes()) {
        modes.emplace_back(row.mode);
        tableClasses.insert(row.gameClass);
    }
    // The matching mode is looked up by name as well as through the rows; if a row names the same
    // class, the set keeps it once.
    tableClasses.insert(gameoptions::HFMatch3ModeTable::find("matching").gameClass);
    for (const std::string& mode : modes) {
        SCOPED_TRACE(mode);
        auto made = HFMatch3GameFactory::newGame(runtime::memory::create<gameoptions::HFMatch3LevelDef>(
            modules::match3::testing::registerLevel(levelText(mode))));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->mode(), mode);
        // The pointer is dereferenced so that typeid gives the class of the object built; the
        // pointer's own type would be the same for every mode.
        gameClasses.insert(typeid(*made).name());
        // These games are not the fixture's own, so TearDown does not reach them and each is shut
        // down here.
        made->shutdown();
    }
    EXPECT_EQ(gameClasses.size(), tableClasses.size());
    const auto byId =
        HFMatch3Game::newGame(modules::match3::testing::registerLevel(levelText("matching")), 3);
    EXPECT_EQ(byId->tryCount(), 3);
    byId->shutdown();
}

TEST_F(HFMatch3GameTest, AMatchingLevelPlaysToAWinAndRecordsThePlay) {
    makeGame(levelText("matching"));
    stageGame();
    // playHintedSwap refuses to act outside this state, so the opening has to run out before any
    // swap counts.
    ASSERT_TRUE(runUntilState(HFMatch3Game::STATE_GAME));
    const int swaps = playToTheEnd();
    ASSERT_TRUE(game->gameOver());
    EXPECT_EQ(*game->gameOver(), "win");
    EXPECT_GT(swaps, 0);
    // The result event may come some frames after gameOver is set, so frames go on until the
    // listener has heard it. The exact list below then shows that one result was sent and no
    // other.
    EXPECT_TRUE(runUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<std::string>{"win"});
    ASSERT_EQ(storedRecords(), 1U);
    const auto record = lastRecord();
    EXPECT_EQ(record["qualifiers"]["difficulty"], "1");
    EXPECT_EQ(record["amounts"]["played"], 1);
    // The last match can carry the amount past the goal, for example from 105 to 108, so this is a
    // lower bound and not an equality.
    EXPECT_GE(record["amounts"]["token"].get<double>(), 107);
}

} // namespace
} // namespace games::testing
