// The play frame of a match-3 game on an 8 x 8 board in a steady cascade: the benchmark run destroys the
// resting tokens of the bottom row every frame, so every column falls and refills without end. Measured:
// one frame's logic (the tweens that move the pieces, the timeouts and the game's frame, no drawing),
// against a budget of 0.5 ms, and the allocations a frame makes once the pools are warm, against a budget
// of none. Prints the figures after the runs.
//
// Warm pools: the game leaves loading with 24 tokens of every fill kind in the pool, and here each of them
// has also spent one life on the board (its listeners, movement types and move made once). The pool hands
// out the token released last, so a kind that is on the board more often at once than ever before takes
// one that has never played; without that life it would make them during the count.
#include "FrameTimeReporter.hpp"
#include "core/gamegrid/GameGridCell.hpp"
#include "core/resource/ByteArray.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/resource/ResourcePlatform.hpp"
#include "gameoptions/HFMatch3LevelDef.hpp"
#include "games/HFMatch3Game.hpp"
#include "games/HFMatch3GameFactory.hpp"
#include "games/HFMatch3Token.hpp"
#include "modules/match3/Match3Board.hpp"
#include "modules/match3/Match3BoardDef.hpp"
#include "modules/match3/Match3LevelDef.hpp"
#include "modules/match3/Match3LevelResource.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/memory/ReleaseQueue.hpp"
#include "runtime/random/Random.hpp"
#include "runtime/time/Clock.hpp"
#include "runtime/time/Timeouts.hpp"
#include "runtime/tween/TweenSystem.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// Every allocation of the program is counted, so that a frame's share can be read. The replacements
// pair malloc with free; the optimiser, seeing the library's own new inlined beside them, would warn of
// a mismatch that is not there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

using modules::match3::Match3Game;

constexpr int WIDTH = 480;
constexpr int HEIGHT = 800;
constexpr double FRAME_MS = 1000.0 / 60;
constexpr double FRAME_GOAL_MS = 0.5;
// Frames played before measuring: the pools and the bitmap cache hold what a cascade needs by then.
constexpr int WARM_UP_FRAMES = 600;
constexpr int COUNTED_FRAMES = 1800;
constexpr int POOLED_TOKENS_PER_KIND = 24;

constexpr std::string_view LEVEL = R"({
    "mode": "matching",
    "objective": "endless",
    "board": {"numRows": 8, "numCols": 8,
              "fillTokens": ["meat", "fire-hydrant", "dog-collar", "tennis-ball", "paw-print", "leash"]}
})";

struct Cascade {
    std::shared_ptr<runtime::time::ManualClock> clock = std::make_shared<runtime::time::ManualClock>();
    runtime::display::StagePtr stage = std::make_shared<runtime::display::Stage>(WIDTH, HEIGHT);
    std::shared_ptr<Match3Game> game;

    Cascade() {
        runtime::time::Clock::setCurrent(clock);
        runtime::random::Random::fixSeed(1);
        const std::string text(LEVEL);
        modules::match3::Match3LevelResource::register_(
            "bench/cascade",
            core::resource::ResourceClass(
                "bench level",
                [text] {
                    const auto* begin = reinterpret_cast<const std::byte*>(text.data());
                    return core::resource::ResourceObject(
                        std::make_shared<const core::resource::ByteArray>(begin, begin + text.size()));
                }),
            std::string(core::resource::Resource::NO_OVERRIDE_URL));
        for (int step = 0; step < 1000 && core::resource::Resource::loadingCount() > 0; ++step) {
            core::resource::ResourcePlatform::current()->deliverEvents();
            core::resource::Resource::stepLoading();
        }
        game = games::HFMatch3GameFactory::newGame(
            runtime::memory::create<gameoptions::HFMatch3LevelDef>(std::string("bench/cascade")));
        stage->addChild(game);
        game->resize(WIDTH, HEIGHT);
        game->reposition(0, 0);
        while (game->currentState() != Match3Game::STATE_GAME) {
            frame();
        }
        playPooledTokens();
        Match3Game::PerformanceTest = true;
        for (int index = 0; index < WARM_UP_FRAMES; ++index) {
            frame();
        }
    }

    // Each pooled token comes onto the top-left square in place of the token resting there, starts a
    // fall and leaves again; then all of them go back to the pool, and the resting token to its square.
    void playPooledTokens() {
        modules::match3::Match3Board& board = *game->gameBoard();
        const auto square = board.getGridCell(0, 0);
        const auto resting = square->piece();
        board.removePiece(resting, false);
        std::vector<std::shared_ptr<games::HFMatch3Token>> tokens;
        for (const std::string& kind : game->levelDef()->boardDef()->fillTokens()) {
            for (int index = 0; index < POOLED_TOKENS_PER_KIND; ++index) {
                auto token = games::HFMatch3Token::acquire(kind);
                board.addPiece(token, square);
                token->approachFromNearbyCell(-1, 0, modules::match3::Match3Token::MOVEMENT_FALL, 1);
                board.removePiece(token, false);
                tokens.push_back(std::move(token));
            }
        }
        for (const auto& token : tokens) {
            token->release();
        }
        board.addPiece(resting, square);
    }

    void frame() {
        clock->advance(FRAME_MS);
        runtime::time::Timeouts::tick();
        runtime::tween::TweenSystem::tick();
        game->enterFrameHandler();
        runtime::memory::ReleaseQueue::drain();
    }
};

Cascade& cascade() {
    static Cascade instance;
    return instance;
}

double allocationsPerFrame = 0;
int framesThatAllocated = 0;

void PlayFrameSteadyCascade(benchmark::State& state) {
    Cascade& c = cascade();
    for (auto _ : state) {
        c.frame();
    }
    state.counters["score"] = c.game->score();
}

void AllocationsPerFrame(benchmark::State& state) {
    Cascade& c = cascade();
    for (auto _ : state) {
        const long long before = allocations.load();
        framesThatAllocated = 0;
        for (int index = 0; index < COUNTED_FRAMES; ++index) {
            const long long frameStart = allocations.load();
            c.frame();
            framesThatAllocated += allocations.load() != frameStart ? 1 : 0;
        }
        allocationsPerFrame = static_cast<double>(allocations.load() - before) / COUNTED_FRAMES;
    }
    state.counters["allocs/frame"] = allocationsPerFrame;
    state.counters["frames allocating"] = framesThatAllocated;
}

BENCHMARK(PlayFrameSteadyCascade)->Unit(benchmark::kMicrosecond);
BENCHMARK(AllocationsPerFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FrameTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (const auto found = reporter.secondsPerFrame.find("PlayFrameSteadyCascade");
        found != reporter.secondsPerFrame.end()) {
        const double ms = found->second * 1000;
        std::printf("play frame logic, 8x8 steady cascade: %.3f ms (budget %.1f ms): %s\n", ms, FRAME_GOAL_MS,
                    ms <= FRAME_GOAL_MS ? "within" : "over");
    }
    if (reporter.secondsPerFrame.contains("AllocationsPerFrame/iterations:1")) {
        std::printf(
            "allocations per frame after warm-up: %.2f over %d frames, %d of them allocating (budget 0): "
            "%s\n",
            allocationsPerFrame, COUNTED_FRAMES, framesThatAllocated,
            allocationsPerFrame == 0 ? "within" : "over");
    }
    return 0;
}
