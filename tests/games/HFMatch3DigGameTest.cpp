// The dig game: the goal and HUD of a first play, the digger placed at the hold row beside the centre
// (and held on the board at every difficulty), rows dug as the digger sinks with the goal band coming
// into view, the win only at the goal depth once the bar shows it, the loss on the clock that a recorded
// win brings, a refill that keeps the depth, and a level without dig options.
#include "games/HFMatch3DigGame.hpp"

#include "HFMatch3GameTestSupport.hpp"
#include "core/storage/SaveGame.hpp"
#include "gamegui/DigProgressBar.hpp"
#include "gamegui/TrickBar.hpp"
#include "games/HFMatch3GameFactory.hpp"
#include "games/HFMatch3GoalCache.hpp"
#include "games/HFMatch3Square.hpp"
#include "modules/match3/Match3Cells.hpp"
#include "runtime/random/Random.hpp"
#include "state/HFTreatsState.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace games::testing {
namespace {

using modules::match3::Match3Cells;
using modules::match3::Match3Token;
using Json = nlohmann::ordered_json;

constexpr const char* DIG_OPTIONS = R"("protagonist": "mac", "digOptions": {"goalTileImage": "brown"})";

// The game's random source fixed for one scope; the system's again afterwards.
class SeededRun {
public:
    explicit SeededRun(std::uint64_t seed) { runtime::random::Random::fixSeed(seed); }
    ~SeededRun() { runtime::random::Random::setCurrent(nullptr); }
    SeededRun(const SeededRun&) = delete;
    SeededRun& operator=(const SeededRun&) = delete;
};

class HFMatch3DigGameTest : public HFMatch3GameTest {
protected:
    void TearDown() override {
        shutdownDig();
        HFMatch3GoalCache::clear(levelId);
        HFMatch3GameTest::TearDown();
    }

    // A goal as the cache keeps it: the next game of the level gets it, as a quick retry does.
    struct Goal {
        std::string difficulty;
        int amount;
        double seconds = 300;
    };

    // The dig game of a level, made as the level view makes it.
    void makeDigGame(const std::string& extra = DIG_OPTIONS, std::optional<Goal> goal = std::nullopt) {
        shutdownDig();
        HFMatch3GoalCache::clear(levelId);
        levelId = modules::match3::testing::registerLevel(levelText("dig", extra));
        if (goal) {
            HFMatch3GoalCache::write(levelId,
                                     {goal->difficulty, goal->amount, goal->seconds,
                                      goal->amount / goal->seconds, clock->millisecondsSinceStart()});
        }
        auto made =
            HFMatch3GameFactory::newGame(runtime::memory::create<gameoptions::HFMatch3LevelDef>(levelId));
        dig = std::dynamic_pointer_cast<HFMatch3DigGame>(made);
        ASSERT_NE(dig, nullptr);
        results.clear();
        for (const std::string_view type : {HFMatch3Game::GAME_OVER_WIN, HFMatch3Game::GAME_OVER_LOSE}) {
            dig->addEventListener(
                type, [this](runtime::events::Event& event) { results.emplace_back(event.type()); });
        }
    }
    void stageDig(double width = 480, double height = 800) {
        stage->addChild(dig);
        dig->resize(width, height);
        dig->reposition(0, 0);
        ASSERT_TRUE(runDigUntil([&] { return dig->currentState() == HFMatch3Game::STATE_GAME; }));
    }
    void shutdownDig() {
        if (dig) {
            dig->shutdown();
            dig.reset();
        }
        runtime::memory::ReleaseQueue::drain();
    }
    void digFrame() {
        clock->advance(FRAME_MS);
        runtime::tween::TweenSystem::tick();
        runtime::time::Timeouts::tick();
        if (dig) {
            const auto held = dig;
            held->enterFrameHandler();
        }
        runtime::memory::ReleaseQueue::drain();
    }
    bool runDigUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            digFrame();
        }
        return condition();
    }
    // Takes the token under the digger off the board, so that it sinks, and waits for the row dug and
    // the board at rest again (or the game over, after which the board no longer moves up).
    bool digOneRow() {
        const auto& board = dig->gameBoard();
        const auto rested = [&] {
            const auto& digger = dig->diggerToken();
            return dig->gameOver() || (digger && digger->square() && !digger->isMoving() &&
                                       digger->square()->row() <= dig->effectiveHoldRow() &&
                                       !board->piecesMoving() && !dig->tokensMatched());
        };
        if (!runDigUntil(rested) || dig->gameOver()) {
            return false;
        }
        const int depth = dig->runningDepth();
        const auto& digger = dig->diggerToken();
        const auto below = Match3Cells::tokenAt(*board, digger->square()->row() + 1, digger->square()->col());
        if (!below) {
            return false;
        }
        board->removePiece(below, true);
        return runDigUntil([&] { return dig->runningDepth() > depth && rested(); });
    }
    std::string tileAt(int row, int col) const {
        const auto square =
            std::dynamic_pointer_cast<HFMatch3Square>(dig->gameBoard()->getGridCell(row, col));
        return square ? square->imageName() : std::string();
    }
    // The first row whose squares all show the goal tile; the row count when none does.
    int goalBandTop() const {
        const int rows = dig->gameBoard()->numRows();
        int top = rows;
        for (int row = rows - 1; row >= 0; --row) {
            for (int col = 0; col < dig->gameBoard()->numCols(); ++col) {
                if (tileAt(row, col) != "dig/goal") {
                    return top;
                }
            }
            top = row;
        }
        return top;
    }

    std::string levelId;
    HFMatch3DigGamePtr dig;
};

TEST_F(HFMatch3DigGameTest, AFirstPlayDigsFortyRowsInFiveMinutesWithTheDiggerOnATunnelBar) {
    makeDigGame();
    EXPECT_EQ(dig->goalDifficulty(), "1");
    EXPECT_EQ(dig->goalAmount(), 40);
    EXPECT_EQ(dig->goalMeterAmount(), 300);
    EXPECT_EQ(dig->numFillTokens(), 5);
    EXPECT_EQ(dig->diggerHoldRow(), 3);
    EXPECT_EQ(dig->diggerColDiff(), 0);
    EXPECT_EQ(dig->progressDriver(), "dig");
    EXPECT_FALSE(dig->initialDropTokens());
    EXPECT_FALSE(dig->finalDropTokens());
    EXPECT_EQ(dig->musicCategory(), "casual");
    EXPECT_EQ(dig->failureMessage(), "NOT DEEP ENOUGH...");
    EXPECT_EQ(dig->successMessage(), "SUCCESS!");
    EXPECT_EQ(dig->digOptions().goalTileImage(), "dig/goal");

    const auto bar = std::dynamic_pointer_cast<gamegui::DigProgressBar>(dig->progressBar());
    ASSERT_NE(bar, nullptr);
    const auto* mark = bar->mark(gamegui::MarksProgressBar::PROTAGONIST);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(modules::match3::testing::layerName(mark->image), "match3/progressbar/actors/dig/mac");
    EXPECT_EQ(mark->meter, dig->progressMeter());
    // No dig game was won yet: no clock, and nothing to lose on time.
    EXPECT_EQ(dig->timer(), nullptr);
    EXPECT_EQ(dig->statusBar(), nullptr);
    EXPECT_EQ(dig->swapMeter(), nullptr);
    ASSERT_NE(dig->trickBar(), nullptr);
    EXPECT_FALSE(dig->trickBar()->freezable());
}

TEST_F(HFMatch3DigGameTest, TheDiggerStartsAtTheHoldRowBesideTheCentreAndNeverMatches) {
    std::set<int> columns;
    for (std::uint64_t seed = 1; seed <= 12 && columns.size() < 2; ++seed) {
        const SeededRun run(seed);
        makeDigGame();
        stageDig();
        const auto digger = dig->diggerToken();
        ASSERT_NE(digger, nullptr);
        ASSERT_NE(digger->square(), nullptr);
        EXPECT_EQ(digger->square()->row(), 3);
        columns.insert(digger->square()->col());
        EXPECT_EQ(digger->type(), "dig/mac");
        EXPECT_EQ(digger->matchType(), Match3Token::MATCH_TYPE_NONE);
        EXPECT_EQ(modules::match3::testing::layerName(digger->backgroundLayer()),
                  "match3/tokens/backgrounds/digger");
        // A bomb or a streak passes it by.
        digger->setMatched(true);
        EXPECT_FALSE(digger->matched());
    }
    EXPECT_EQ(columns, (std::set<int>{3, 4}));
}

TEST_F(HFMatch3DigGameTest, ABombThroughTheDiggersRowAndColumnLeavesTheDiggerInPlace) {
    makeDigGame();
    stageDig();
    const auto digger = dig->diggerToken();
    const int row = digger->square()->row();
    const int col = digger->square()->col();
    const auto bomb = Match3Cells::tokenAt(*dig->gameBoard(), row, col == 0 ? 1 : col - 1);
    ASSERT_NE(bomb, nullptr);
    bomb->setMatchEffect(std::string(Match3Token::MATCH_EFFECT_BOMB_CROSS));
    dig->registerMatchedToken(*bomb);
    EXPECT_TRUE(bomb->matched());
    EXPECT_FALSE(digger->matched());
    const auto sameRow = Match3Cells::tokenAt(*dig->gameBoard(), row, col == 7 ? 6 : col + 1);
    EXPECT_TRUE(sameRow == nullptr || sameRow->matched());
    ASSERT_TRUE(runDigUntil([&] { return !dig->gameBoard()->piecesMoving() && !dig->tokensMatched(); }));
    EXPECT_EQ(dig->diggerToken(), digger);
    EXPECT_EQ(digger->square()->col(), col);
}

TEST_F(HFMatch3DigGameTest, EveryDifficultyStartsTheDiggerOnTheBoardTheOffsetOfFourIncluded) {
    struct Case {
        const char* difficulty;
        int holdRow;
        std::set<int> columns;
    };
    for (const Case& c :
         {Case{"8", 4, {0, 7}}, Case{"9", 4, {0, 7}}, Case{"12", 5, {0, 7}}, Case{"10", 5, {2, 5}}}) {
        SCOPED_TRACE(c.difficulty);
        std::set<int> columns;
        for (std::uint64_t seed = 1; seed <= 12 && columns.size() < 2; ++seed) {
            const SeededRun run(seed);
            makeDigGame(DIG_OPTIONS, Goal{c.difficulty, 40});
            EXPECT_EQ(dig->goalDifficulty(), c.difficulty);
            stageDig();
            ASSERT_NE(dig->diggerToken(), nullptr);
            EXPECT_EQ(dig->diggerToken()->square()->row(), c.holdRow);
            columns.insert(dig->diggerToken()->square()->col());
        }
        EXPECT_EQ(columns, c.columns);
    }
}

TEST_F(HFMatch3DigGameTest, ASinkingDiggerDigsARowThatLiftsTheBoardAndCountsOnce) {
    makeDigGame();
    stageDig();
    const auto digger = dig->diggerToken();
    const auto& board = dig->gameBoard();
    const auto below = Match3Cells::tokenAt(*board, 4, digger->square()->col());
    ASSERT_NE(below, nullptr);
    board->removePiece(below, true);
    ASSERT_TRUE(runDigUntil([&] { return dig->runningDepth() > 0; }));
    // Counted once it stood still in row 4; the board moves up at the next frame.
    EXPECT_EQ(dig->runningDepth(), 1);
    EXPECT_EQ(dig->rawProgress(), 1);
    EXPECT_EQ(digger->square()->row(), 4);
    digFrame();
    EXPECT_EQ(digger->square()->row(), 3);
    EXPECT_TRUE(digger->isMoving());
    // While it rises back to its hold row it is not counted again.
    ASSERT_TRUE(runDigUntil([&] { return !digger->isMoving(); }));
    EXPECT_EQ(dig->runningDepth(), 1);
    EXPECT_EQ(dig->diggerToken(), digger);
    EXPECT_EQ(digger->square()->row(), 3);
    // Far from the goal, no goal tile shows.
    EXPECT_EQ(goalBandTop(), 8);
}

TEST_F(HFMatch3DigGameTest, TheGoalBandGrowsFromTheBottomAndTheWinWaitsForTheDepthAndTheBar) {
    makeDigGame(DIG_OPTIONS, Goal{"1", 6});
    stageDig();
    ASSERT_EQ(dig->goalAmount(), 6);
    // Hold row 3 on 8 rows: the band first shows with 4 rows to go (row 7), then grows a row per row
    // dug, up to the hold row at the goal and above it for rows dug while the bar catches up.
    const auto bandTopAt = [](int depth) { return depth < 2 ? 8 : std::max(0, 3 + 6 - depth); };
    while (dig->runningDepth() < 6 && !dig->gameOver()) {
        ASSERT_TRUE(digOneRow()) << dig->runningDepth();
        EXPECT_EQ(goalBandTop(), bandTopAt(dig->runningDepth())) << dig->runningDepth() << " rows dug";
        if (dig->runningDepth() < 6) {
            EXPECT_FALSE(dig->checkWinConditions());
        }
    }
    EXPECT_TRUE(runDigUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<std::string>{"win"});
    EXPECT_GE(dig->runningDepth(), 6);
    EXPECT_EQ(goalBandTop(), bandTopAt(dig->runningDepth()));
}

TEST_F(HFMatch3DigGameTest, ProgressAtTheTopWithoutTheDepthIsNoWin) {
    makeDigGame(DIG_OPTIONS, Goal{"1", 12});
    stageDig();
    dig->increaseProgress(12);
    EXPECT_TRUE(runDigUntil([&] { return dig->progressMeter()->smoothedReadingAsPercent() >= 100; }));
    for (int i = 0; i < 10; ++i) {
        digFrame();
    }
    EXPECT_FALSE(dig->checkWinConditions());
    EXPECT_FALSE(dig->gameOver());
}

TEST_F(HFMatch3DigGameTest, AfterARecordedWinTheClockRunsAndRunningOutLoses) {
    Json record = {
        {"timestamp", 1},
        {"qualifiers",
         {{"level", {{"id", "arcade/dig"}, {"mode", "dig"}, {"board", {{"tokens", 7}}}, {"pressure", false}}},
          {"difficulty", "1"},
          {"gameOver", "win"}}},
        {"time", 200},
        {"amounts", {{"played", 1}, {"dig", 30}}}};
    core::storage::SaveGame::setData("Autotune/Match3Game", "records", Json::array({record}), true);
    makeDigGame();
    ASSERT_NE(dig->timer(), nullptr);
    ASSERT_NE(dig->statusBar(), nullptr);
    EXPECT_EQ(dig->goalAmount(), 22);
    EXPECT_EQ(dig->goalMeterAmount(), 150);
    stageDig();
    EXPECT_TRUE(runDigUntil([&] { return !results.empty(); }, 60 * 160));
    EXPECT_EQ(results, std::vector<std::string>{"lose"});
}

TEST_F(HFMatch3DigGameTest, RowsDugSoonAfterATrickGoUntrackedForThreeSeconds) {
    // Treats were spent on tricks, so progress made with them does not count.
    state::HFTreatsState::instance()->addTreats(10, state::HFTreatsState::AWARDED, false);
    makeDigGame();
    stageDig();
    dig->addCurrency(-5);
    ASSERT_FALSE(dig->trackSpecialMove());
    for (int i = 0; i < 6 * 60; ++i) {
        digFrame();
    }
    // The jump asks for 1.5 s; the dig mode holds progress off the record for 3 s.
    dig->setTrackProgressInAutotuneMultiplierSM(0, 1500);
    for (int i = 0; i < 2 * 60; ++i) {
        digFrame();
    }
    dig->trackProgressInAutotune(HFMatch3DigGame::GOAL_TYPE, 1);
    for (int i = 0; i < 90; ++i) {
        digFrame();
    }
    dig->trackProgressInAutotune(HFMatch3DigGame::GOAL_TYPE, 2);
    // Nothing was swapped, so the board dug nothing by itself.
    ASSERT_EQ(dig->runningDepth(), 0);
    dig->setGameOver(std::string(HFMatch3Game::GAME_OVER_ABORT));
    const auto record = lastRecord();
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["amounts"]["dig"], 2);
}

TEST_F(HFMatch3DigGameTest, ARefillForWantOfMovesPlacesANewDiggerAndKeepsTheDepth) {
    makeDigGame();
    stageDig();
    ASSERT_TRUE(digOneRow());
    const int depth = dig->runningDepth();
    dig->noValidMoves();
    ASSERT_TRUE(runDigUntil([&] { return dig->currentState() != HFMatch3Game::STATE_GAME; }));
    ASSERT_TRUE(runDigUntil([&] { return dig->currentState() == HFMatch3Game::STATE_GAME; }));
    ASSERT_NE(dig->diggerToken(), nullptr);
    EXPECT_EQ(dig->diggerToken()->square()->row(), 3);
    EXPECT_EQ(dig->runningDepth(), depth);
    int diggers = 0;
    Match3Cells::forEachToken(*dig->gameBoard(), [&](Match3Token& token) {
        diggers += token.matchType() == Match3Token::MATCH_TYPE_NONE ? 1 : 0;
    });
    EXPECT_EQ(diggers, 1);
}

TEST_F(HFMatch3DigGameTest, ALevelWithoutDigOptionsReadsTheDefaultsAndStillDigs) {
    for (const std::string& extra : {std::string(R"("protagonist": "zevuv")"),
                                     std::string(R"("protagonist": "zevuv", "digOptions": null)"),
                                     std::string(R"("protagonist": "zevuv", "digOptions": [1, 2])")}) {
        SCOPED_TRACE(extra);
        makeDigGame(extra, Goal{"1", 4});
        EXPECT_EQ(dig->digOptions().goalTileImage(), "null");
        EXPECT_EQ(dig->digOptions().diggerHoldRow(), 0);
        stageDig();
        ASSERT_TRUE(digOneRow());
        // From hold row 3 with 4 rows to dig the band of the placeholder tile starts at row 6 after one
        // row, a row higher for each row a cascade dug on.
        const int bandTop = std::max(0, 3 + 4 - dig->runningDepth());
        EXPECT_EQ(tileAt(7, 0), "null");
        EXPECT_EQ(tileAt(bandTop, 5), "null");
        if (bandTop > 0) {
            EXPECT_NE(tileAt(bandTop - 1, 5), "null");
        }
    }
}

} // namespace
} // namespace games::testing
