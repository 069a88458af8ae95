// The collect game: the goal and HUD of a first play, payloads on the first token of every fill and
// never more than three on the board, a matched payload flying to the searcher's mark and counting
// when it lands, payloads lost by a refill, a level without objects, and the win and the loss.
#include "games/HFMatch3CollectGame.hpp"

#include "HFMatch3GameTestSupport.hpp"
#include "core/display/ImageResource.hpp"
#include "gamegui/MarksProgressBar.hpp"
#include "gamegui/SwapMeter.hpp"
#include "gamegui/TrickBar.hpp"
#include "games/HFMatch3GameFactory.hpp"
#include "modules/match3/Match3Cells.hpp"

#include <functional>
#include <string>
#include <vector>

namespace games::testing {
namespace {

using modules::match3::Match3Cells;
using modules::match3::Match3Token;

// JSON members without surrounding braces, to be set into the level text that levelText builds.
// The order of the two names matters to the test that compares objectNames() with the same list.
constexpr const char* OBJECTS = R"("protagonist": "junior", "objects": ["coin01", "jerky01"])";

// Notes whether the first token each fill makes carries a payload.
class RecordingCollectGame : public HFMatch3CollectGame {
public:
    // The flag is set before the base class fills the board, because getFillToken is called while
    // that fill runs. Set afterwards, it would record a token of the following fill instead.
    void fillBoard() override {
        _firstOfFill = true;
        HFMatch3CollectGame::fillBoard();
    }
    TokenPtr getFillToken(int row, int col) override {
        TokenPtr token = HFMatch3CollectGame::getFillToken(row, col);
        // A null token leaves the flag set, so the entry goes to the first token the fill really
        // makes.
        if (_firstOfFill && token) {
            _firstOfFill = false;
            // Asks only whether a payload is set; payloadTokens() below also leaves out empty
            // ones.
            firstTokens.push_back({row, col, token->payload().has_value()});
        }
        return token;
    }

    struct First {
        int row;
        int col;
        bool carried;
    };
    // Gets at most one entry per fill, so its size also tells how many fills have made tokens.
    std::vector<First> firstTokens;

protected:
    // Inherited constructors keep the access they have in the base class, whatever section the
    // using line stands in.
    friend class runtime::memory::Construction;
    using HFMatch3CollectGame::HFMatch3CollectGame;

private:
    bool _firstOfFill = false;
};

class HFMatch3CollectGameTest : public HFMatch3GameTest {
protected:
    // The collect game goes first, while everything the base fixture takes down is still there.
    void TearDown() override {
        shutdownCollect();
        HFMatch3GameTest::TearDown();
    }

    // Goes through the factory, so the cast also proves that the mode "collect" yields this class.
    // Any earlier game is shut down first, which lets one test make several in turn.
    void makeCollectGame(const std::string& extra = OBJECTS) {
        shutdownCollect();
        auto made = HFMatch3GameFactory::newGame(runtime::memory::create<gameoptions::HFMatch3LevelDef>(
            modules::match3::testing::registerLevel(levelText("collect", extra))));
        collect = std::dynamic_pointer_cast<HFMatch3CollectGame>(made);
        ASSERT_NE(collect, nullptr);
        listenForResults();
    }
    // Creates the recording subclass directly, since the factory would make the plain game. The
    // returned pointer and collect share one object, so the other helpers work on the recording
    // game too.
    std::shared_ptr<RecordingCollectGame> makeRecordingGame() {
        shutdownCollect();
        auto recording = runtime::memory::create<RecordingCollectGame>(
            runtime::memory::create<gameoptions::HFMatch3LevelDef>(
                modules::match3::testing::registerLevel(levelText("collect", OBJECTS))));
        collect = recording;
        listenForResults();
        return recording;
    }
    void listenForResults() {
        // Results of an earlier game in the same test must not count for the new one.
        results.clear();
        for (const std::string_view type : {HFMatch3Game::GAME_OVER_WIN, HFMatch3Game::GAME_OVER_LOSE}) {
            collect->addEventListener(
                type, [this](runtime::events::Event& event) { results.emplace_back(event.type()); });
        }
    }
    // Needs a game made beforehand. It returns once play has begun, so the first fill is done and
    // tests can read the board at once.
    void stageCollect() {
        stage->addChild(collect);
        collect->resize(480, 800);
        collect->reposition(0, 0);
        ASSERT_TRUE(runCollectUntil([&] { return collect->currentState() == HFMatch3Game::STATE_GAME; }));
    }
    // May be called without a game, and then only drains the queue. The drain comes after the
    // reset, so that releases put off by the shutdown are finished before the next game is made.
    void shutdownCollect() {
        if (collect) {
            collect->shutdown();
            collect.reset();
        }
        runtime::memory::ReleaseQueue::drain();
    }
    // The clock moves first, so that tweens, timeouts and the game all see the same new time
    // within a frame.
    void collectFrame() {
        clock->advance(FRAME_MS);
        runtime::tween::TweenSystem::tick();
        runtime::time::Timeouts::tick();
        if (collect) {
            // This second reference keeps the game alive until its handler returns, even if
            // something called from it resets collect.
            const auto held = collect;
            held->enterFrameHandler();
        }
        runtime::memory::ReleaseQueue::drain();
    }
    // The condition is asked before each frame and once more after the last: one that already
    // holds costs no frame, and maxFrames of 200 means up to 201 checks.
    bool runCollectUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            collectFrame();
        }
        return condition();
    }
    // The tokens on the board that carry a payload.
    std::vector<modules::match3::Match3TokenPtr> payloadTokens() const {
        std::vector<modules::match3::Match3TokenPtr> tokens;
        Match3Cells::forEachToken(*collect->gameBoard(), [&](Match3Token& token) {
            if (token.payload() && !token.payload()->empty()) {
                tokens.push_back(token.sharedAs<Match3Token>());
            }
        });
        return tokens;
    }

    HFMatch3CollectGamePtr collect;
};

TEST_F(HFMatch3CollectGameTest, AFirstPlayCollectsTwentyInFortyFiveMovesOnTheSearchersBar) {
    makeCollectGame();
    EXPECT_EQ(collect->goalDifficulty(), "1");
    EXPECT_EQ(collect->goalAmount(), 20);
    EXPECT_EQ(collect->goalMeterAmount(), 45);
    EXPECT_EQ(collect->progressDriver(), "collect");
    EXPECT_TRUE(collect->settleBeforeGameOver());
    EXPECT_FALSE(collect->initialDropTokens());
    EXPECT_EQ(collect->musicCategory(), "casual");
    EXPECT_EQ(collect->failureMessage(), "NOT ENOUGH...");
    EXPECT_EQ(collect->successMessage(), "GOT 'EM!");
    EXPECT_EQ(collect->objectNames(), (std::vector<std::string>{"coin01", "jerky01"}));

    const auto bar = std::dynamic_pointer_cast<gamegui::MarksProgressBar>(collect->progressBar());
    ASSERT_NE(bar, nullptr);
    const auto* mark = bar->mark(gamegui::MarksProgressBar::PROTAGONIST);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(modules::match3::testing::layerName(mark->image), "match3/progressbar/actors/sniff/junior");
    // The mark has to follow the very meter that counts the goal, not one with an equal reading.
    EXPECT_EQ(mark->meter, collect->progressMeter());
    const auto moves = std::dynamic_pointer_cast<gamegui::SwapMeter>(collect->swapMeter());
    ASSERT_NE(moves, nullptr);
    EXPECT_EQ(moves->reading(), 45);
    // The moves are the limit in this mode, so there is no timer.
    EXPECT_EQ(collect->timer(), nullptr);
    ASSERT_NE(collect->trickBar(), nullptr);
    EXPECT_TRUE(collect->trickBar()->includeMoveMeter());
    // Each object's payload picture is its collect picture.
    EXPECT_EQ(core::display::ImageResource::getAliasSource("match3/tokens/payloads/coin01"),
              "match3/tokens/collect/coin01");
}

TEST_F(HFMatch3CollectGameTest, EveryFillStartsWithAPayloadTopLeftAndHoldsAtMostThree) {
    const auto recording = makeRecordingGame();
    stageCollect();
    ASSERT_FALSE(recording->firstTokens.empty());
    EXPECT_EQ(recording->firstTokens.front().row, 0);
    EXPECT_EQ(recording->firstTokens.front().col, 0);
    EXPECT_TRUE(recording->firstTokens.front().carried);
    const auto carried = payloadTokens();
    for (const auto& token : carried) {
        EXPECT_TRUE(*token->payload() == "coin01" || *token->payload() == "jerky01");
    }
    EXPECT_GE(carried.size(), 1U);
    EXPECT_LE(carried.size(), 3U);
    EXPECT_EQ(collect->numObjectsOnBoard(), static_cast<int>(carried.size()));

    // Clear rows again and again: the refills bring new payloads, never more than three at once, and
    // the count follows the board.
    for (int round = 0; round < 15; ++round) {
        for (int col = 0; col < 8; ++col) {
            // A cell may have no token at that moment; it is passed over.
            if (const auto token = Match3Cells::tokenAt(*collect->gameBoard(), 7, col)) {
                token->setMatched(true);
            }
        }
        for (int i = 0; i < 60; ++i) {
            collectFrame();
            // Checked after every frame, 60 in each of 15 rounds, so that a fourth payload showing
            // only briefly during a refill is noticed too.
            ASSERT_LE(collect->numObjectsOnBoard(), 3);
        }
        EXPECT_EQ(collect->numObjectsOnBoard(), static_cast<int>(payloadTokens().size())) << round;
    }
    EXPECT_GT(collect->rawProgress(), 0);
}

TEST_F(HFMatch3CollectGameTest, AMatchedPayloadFliesToTheMarkAndCountsWhenItLands) {
    makeCollectGame();
    stageCollect();
    const auto carried = payloadTokens();
    ASSERT_FALSE(carried.empty());
    const int before = collect->numObjectsOnBoard();
    // A bomb in its row matches it: the same as a streak.
    const int row = carried.front()->square()->row();
    const int col = carried.front()->square()->col();
    // A neighbour in the same row: column 5 takes 4, and column 0 takes 1, as there is nothing to
    // its left.
    const auto bomb = Match3Cells::tokenAt(*collect->gameBoard(), row, col == 0 ? 1 : col - 1);
    ASSERT_NE(bomb, nullptr);
    // The bomb matches its whole row, so other payloads there go as well: with 3 on the board and
    // 2 in the row, 1 is left.
    int inRow = 0;
    for (const auto& token : carried) {
        inRow += token->square()->row() == row ? 1 : 0;
    }
    bomb->setMatchEffect(std::string(Match3Token::MATCH_EFFECT_BOMB_HORIZONTAL));
    collect->registerMatchedToken(*bomb);
    EXPECT_TRUE(carried.front()->matched());
    EXPECT_EQ(collect->numObjectsOnBoard(), before - inRow);
    // The token gives up its payload when matched, yet progress stays at 0 while the delivery is
    // under way.
    EXPECT_FALSE(carried.front()->payload());
    EXPECT_TRUE(core::display::Delivery::deliveriesInProgress());
    EXPECT_EQ(collect->rawProgress(), 0);
    const double matchedAt = clock->millisecondsSinceStart();
    ASSERT_TRUE(runCollectUntil([&] { return collect->rawProgress() > 0; }, 200));
    // Counted as the flight of 1.5 s lands.
    EXPECT_NEAR(clock->millisecondsSinceStart() - matchedAt, 1500, 2 * FRAME_MS);
    EXPECT_GE(modules::match3::testing::lastPlayed("match3/collect/collected"), 0);
}

TEST_F(HFMatch3CollectGameTest, ARefillForWantOfMovesLosesThePayloadsAndStartsAgain) {
    const auto recording = makeRecordingGame();
    stageCollect();
    ASSERT_GT(collect->numObjectsOnBoard(), 0);
    collect->noValidMoves();
    // Waits for play to stop first. The state is still STATE_GAME right after noValidMoves(), so
    // the second wait alone could succeed before any refill.
    ASSERT_TRUE(runCollectUntil([&] { return collect->currentState() != HFMatch3Game::STATE_GAME; }));
    ASSERT_TRUE(runCollectUntil([&] { return collect->currentState() == HFMatch3Game::STATE_GAME; }));
    EXPECT_EQ(collect->rawProgress(), 0);
    // One entry from the opening fill and one from the refill.
    ASSERT_EQ(recording->firstTokens.size(), 2U);
    EXPECT_TRUE(recording->firstTokens.back().carried);
    EXPECT_EQ(collect->numObjectsOnBoard(), static_cast<int>(payloadTokens().size()));
}

TEST_F(HFMatch3CollectGameTest, ALevelWithoutObjectsCollectsRocks) {
    // No list, an empty list and a list without a single string must all lead to the same
    // fallback.
    for (const std::string& extra :
         {std::string(R"("protagonist": "mac")"), std::string(R"("protagonist": "mac", "objects": [])"),
          std::string(R"("protagonist": "mac", "objects": [3, null])")}) {
        SCOPED_TRACE(extra);
        makeCollectGame(extra);
        EXPECT_EQ(collect->objectNames(), std::vector<std::string>{"rock"});
        stageCollect();
        const auto carried = payloadTokens();
        // Without a payload on the board the loop below would check nothing and pass.
        ASSERT_FALSE(carried.empty());
        for (const auto& token : carried) {
            EXPECT_EQ(*token->payload(), "rock");
        }
    }
}

TEST_F(HFMatch3CollectGameTest, CollectingTheGoalWinsAndRunningOutOfMovesLoses) {
    makeCollectGame();
    stageCollect();
    // Exactly the goal of a first play, reached in one step without matching anything.
    collect->increaseProgress(20);
    EXPECT_TRUE(runCollectUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<std::string>{"win"});

    makeCollectGame();
    stageCollect();
    // Uses up all 45 moves at once while progress is still 0.
    collect->addSwaps(-45);
    EXPECT_TRUE(runCollectUntil([&] { return !results.empty(); }));
    // Comparing the whole list also shows that the loss is reported once and no win comes with it.
    EXPECT_EQ(results, std::vector<std::string>{"lose"});
}

} // namespace
} // namespace games::testing
