// The dig and collect games drawn in play at 1280 x 720 with the game's own pictures: the mode's bar
// with its mark, the score and the trick bar each show in their boxes, the dig board's goal band shows
// the goal tile, and the collect board's payload pictures show on their tokens. With
// SNOUTWICK_SCREENSHOT_DIR set, the frames are written there.
#include "HFMatch3GameTestSupport.hpp"
#include "assets/HFAssets.hpp"
#include "assets/HFMatch3Assets.hpp"
#include "core/cutscene/CutsceneEvent.hpp"
#include "core/display/ImageTestSupport.hpp"
#include "core/gui/MeterTestSupport.hpp"
#include "core/resource/Resource.hpp"
#include "gamegui/MarksProgressBar.hpp"
#include "gamegui/TrickBar.hpp"
#include "games/HFMatch3CollectGame.hpp"
#include "games/HFMatch3DigGame.hpp"
#include "games/HFMatch3GameFactory.hpp"
#include "games/HFMatch3GoalCache.hpp"
#include "modules/match3/Match3Cells.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace games::testing {
namespace {

using core::display::testing::nearColor;
using modules::match3::Match3Cells;
using runtime::display::BitmapData;

class HFMatch3DigCollectHudScreenshotTest : public HFMatch3GameTest {
protected:
    void SetUp() override {
        HFMatch3GameTest::SetUp();
        // The pictures only: the scenes would stay registered for the suite's later tests, whose games
        // then stop under help and progress scenes.
        assets::HFAssets::registerImages();
        assets::HFMatch3Assets::registerImages();
        drain();
    }
    void TearDown() override {
        if (played) {
            played->shutdown();
            played.reset();
        }
        HFMatch3GoalCache::clear(levelId);
        HFMatch3GameTest::TearDown();
    }

    void drain() {
        for (int round = 0; round < 200 && core::resource::Resource::loadingCount() > 0; ++round) {
            core::resource::Resource::stepLoading();
            clock->advance(core::resource::Resource::LOAD_TIMEOUT_MS + 1);
        }
        core::resource::Resource::stepLoading();
    }
    // The level's game in play on the 1280 x 720 screen, with its goal taken from the cache.
    void play(const std::string& text, int goalAmount, double goalMeter) {
        levelId = modules::match3::testing::registerLevel(text);
        HFMatch3GoalCache::write(
            levelId, {"1", goalAmount, goalMeter, goalAmount / goalMeter, clock->millisecondsSinceStart()});
        played =
            HFMatch3GameFactory::newGame(runtime::memory::create<gameoptions::HFMatch3LevelDef>(levelId));
        screen.stage->addChild(played);
        played->resize(1280, 720);
        played->reposition(0, 0);
        ASSERT_TRUE(until([&] { return played->currentState() == HFMatch3Game::STATE_GAME; }));
        drain();
    }
    void step() {
        clock->advance(FRAME_MS);
        runtime::tween::TweenSystem::tick();
        runtime::time::Timeouts::tick();
        const auto held = played;
        // The help and progress scenes are closed as soon as they show: the frames are of play.
        if (const auto overlay = held->overlay()) {
            runtime::events::Event finish(core::cutscene::CutsceneEvent::FINISH);
            overlay->dispatchEvent(finish);
        }
        held->enterFrameHandler();
        runtime::memory::ReleaseQueue::drain();
    }
    bool until(const std::function<bool()>& condition, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !condition(); ++i) {
            step();
        }
        return condition();
    }
    // Pixels of the box that are not the backdrop's grey.
    static int drawnPixels(const BitmapData& shot, const core::display::Sprite& view) {
        int drawn = 0;
        const int left = static_cast<int>(std::floor(view.x()));
        const int top = static_cast<int>(std::floor(view.y()));
        const int right = static_cast<int>(std::ceil(view.x() + view.staticWidth()));
        const int bottom = static_cast<int>(std::ceil(view.y() + view.staticHeight()));
        for (int y = std::max(0, top); y < std::min(shot.height(), bottom); ++y) {
            for (int x = std::max(0, left); x < std::min(shot.width(), right); ++x) {
                drawn += nearColor(shot.pixel(x, y), core::gui::testing::OffscreenStage::BACKDROP, 4) ? 0 : 1;
            }
        }
        return drawn;
    }
    void expectHudDrawn(const BitmapData& shot) {
        const core::display::SpritePtr trickBar = played->specialMovesBar();
        for (const auto& [part, name] :
             {std::pair{played->progressBar(), "progress bar"}, std::pair{trickBar, "trick bar"}}) {
            ASSERT_NE(part, nullptr) << name;
            EXPECT_GT(part->staticWidth(), 0) << name;
            EXPECT_GT(drawnPixels(shot, *part), part->staticWidth() * part->staticHeight() / 4) << name;
        }
        const auto bar = std::dynamic_pointer_cast<gamegui::MarksProgressBar>(played->progressBar());
        ASSERT_NE(bar, nullptr);
        const auto* mark = bar->mark(gamegui::MarksProgressBar::PROTAGONIST);
        ASSERT_NE(mark, nullptr);
        EXPECT_GT(drawnPixels(shot, *mark->image), 0);
    }

    core::gui::testing::OffscreenStage screen{1280, 720};
    std::string levelId;
    HFMatch3GamePtr played;
};

TEST_F(HFMatch3DigCollectHudScreenshotTest, DigInPlayShowsTheTunnelBarAndTheGoalBand) {
    play(R"({"mode": "dig", "protagonist": "mac", "digOptions": {"goalTileImage": "brown"}})", 5, 300);
    auto* dig = dynamic_cast<HFMatch3DigGame*>(played.get());
    ASSERT_NE(dig, nullptr);
    const auto& board = dig->gameBoard();
    // Dig until the band shows: with hold row 3 and 3 rows to go it covers rows 6 and 7.
    for (int attempt = 0; attempt < 10 && dig->runningDepth() < 2; ++attempt) {
        const auto digger = dig->diggerToken();
        ASSERT_NE(digger, nullptr);
        const int depth = dig->runningDepth();
        if (const auto below =
                Match3Cells::tokenAt(*board, digger->square()->row() + 1, digger->square()->col())) {
            board->removePiece(below, true);
        }
        until([&] { return dig->runningDepth() > depth && !board->piecesMoving(); }, 600);
    }
    ASSERT_GE(dig->runningDepth(), 2);
    ASSERT_TRUE(until([&] { return !board->piecesMoving() && !dig->tokensMatched(); }));
    // Cascades may have dug on: the band's top is the hold row plus the rows still to dig.
    const int bandTop = std::max(0, 3 + 5 - dig->runningDepth());
    drain();
    const BitmapData& shot = screen.render("-dig");
    expectHudDrawn(shot);
    // A tile's corner shows beside most tokens: the goal tile's grey-blue in the band, the earth above it.
    const auto goalCorners = [&](int row) {
        int corners = 0;
        for (int col = 0; col < board->numCols(); ++col) {
            const auto square = board->getGridCell(row, col);
            const std::uint32_t corner =
                shot.pixel(static_cast<int>(square->x()) + 3, static_cast<int>(square->y()) + 3);
            corners += nearColor(corner, 0xFFBDC3CE, 40) || nearColor(corner, 0xFF9AA3B4, 40) ? 1 : 0;
        }
        return corners;
    };
    EXPECT_GE(goalCorners(7), 6);
    EXPECT_GE(goalCorners(bandTop), 6);
    if (bandTop > 0) {
        EXPECT_LE(goalCorners(bandTop - 1), 2);
    }
    const auto digger = dig->diggerToken();
    EXPECT_GT(drawnPixels(shot, *digger), 0);
}

TEST_F(HFMatch3DigCollectHudScreenshotTest, CollectInPlayShowsTheSearchersBarMovesAndPayloads) {
    play(R"({"mode": "collect", "protagonist": "junior", "objects": ["coin01", "flower-3"]})", 20, 45);
    ASSERT_NE(played->swapMeter(), nullptr);
    const BitmapData& shot = screen.render("-collect");
    expectHudDrawn(shot);
    int payloads = 0;
    Match3Cells::forEachToken(*played->gameBoard(), [&](modules::match3::Match3Token& token) {
        if (token.payload() && token.payloadLayer()) {
            ++payloads;
            EXPECT_GT(drawnPixels(shot, *token.payloadLayer()), 0);
        }
    });
    EXPECT_GE(payloads, 1);
}

} // namespace
} // namespace games::testing
