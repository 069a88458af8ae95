// What the match-3 rules of play cost on an 8 x 8 board: the valid-move search on a board where no
// swap makes a streak (it tries every cell, both swaps, and declares the board stuck), against one
// scan of the same board for matches; and the fill of a new board without matches at 3 to 7 token
// kinds, against a plain fill of the same board. A play frame has 0.5 ms for all its work.
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/resource/ResourceObject.hpp"
#include "modules/match3/IMatch3Play.hpp"
#include "modules/match3/Match3Board.hpp"
#include "modules/match3/Match3BoardFiller.hpp"
#include "modules/match3/Match3Cells.hpp"
#include "modules/match3/Match3Hint.hpp"
#include "modules/match3/Match3LevelDef.hpp"
#include "modules/match3/Match3LevelResource.hpp"
#include "modules/match3/Match3StreakFinder.hpp"
#include "modules/match3/Match3TokenRemover.hpp"
#include "runtime/random/Random.hpp"
#include "runtime/random/SeededRandom.hpp"
#include "support/CallTiming.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using modules::match3::Match3Board;
using modules::match3::Match3Cells;
using modules::match3::Match3Square;
using modules::match3::Match3Token;
using modules::match3::Match3TokenPtr;

// Times two pairs of operations on the rules classes, driven through BenchPlay, a bare game that
// answers their questions with fixed settings and hands out tokens from its own spares. Each
// benchmark builds a fresh play and the rule objects around it, then times just the call under
// study into namespace-level totals. After the library has finished its runs, main turns those
// totals into summary lines, so the benchmarks have to run before anything is printed. The two
// fill benchmarks share the kind count as their key, which is how a fill finds its baseline.
constexpr int SIDE = 8;
constexpr double FRAME_BUDGET_MS = 0.5;

class BenchPlay;

// A token of a kind that goes back to its game's spares instead of being shut down, as the game's own
// tokens go back to their pool.
class KindToken : public Match3Token {
public:
    int kind = 0;
    // Not owned, and dereferenced by release() without a check: a token must get its owner before
    // it can be released, and must not be released after its play is gone.
    BenchPlay* owner = nullptr;

    bool isMatch(const Match3Token& other) const override {
        // The cast gives null for a token of another class, which then counts as no match.
        const auto* same = dynamic_cast<const KindToken*>(&other);
        return same != nullptr && same->kind == kind;
    }
    void release() override;

protected:
    friend class runtime::memory::Construction;
    KindToken() = default;
};

// The game as the rules see it, with the engine's options and nothing shown.
class BenchPlay : public modules::match3::IMatch3Play {
public:
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    // Registers a small level definition under an id of its own, then builds the level and its
    // board from it. The serial is static because the benchmark library may call one function
    // several times, and every play made registers another level. A kindCount of 4 ends the text
    // with "numFillTokens": 4}}.
    explicit BenchPlay(int kindCount)
        : kinds(kindCount) {
        static int serial = 0;
        const std::string id = "bench/level-" + std::to_string(++serial);
        const std::string text =
            R"({"board": {"numRows": 8, "numCols": 8, "fillTokens": ["A", "B", "C", "D", "E", "F", "G"], "numFillTokens": )" +
            std::to_string(kindCount) + "}}";
        modules::match3::Match3LevelResource::register_(
            id,
            core::resource::ResourceClass(
                "bench level",
                [text] {
                    // The bytes belong to the lambda's own copy of the text, so they outlast the
                    // constructor's local string.
                    const auto* begin = reinterpret_cast<const std::byte*>(text.data());
                    return core::resource::ResourceObject(
                        std::make_shared<const core::resource::ByteArray>(begin, begin + text.size()));
                }),
            std::string(core::resource::Resource::NO_OVERRIDE_URL));
        level = runtime::memory::create<modules::match3::Match3LevelDef>(id);
        board = runtime::memory::create<Match3Board>(level->boardDef());
        board->resize(64 * SIDE, 64 * SIDE);
    }
    ~BenchPlay() override {
        // Tokens released by the clearing land in spares, so it has to come before the loop that
        // shuts the spares down.
        board->clearPieces();
        board->shutdown();
        for (const auto& token : spares) {
            token->shutdown();
        }
    }
    BenchPlay(const BenchPlay&) = delete;
    BenchPlay& operator=(const BenchPlay&) = delete;

    // Takes the most recently returned spare, or makes a token when there is none. Spares already
    // carry this play as owner, as release() files a token with its own owner.
    Match3TokenPtr tokenOfKind(int kind) {
        std::shared_ptr<KindToken> token;
        if (spares.empty()) {
            token = runtime::memory::create<KindToken>();
            token->owner = this;
        } else {
            token = std::move(spares.back());
            spares.pop_back();
        }
        // Needed on both paths, since a reused token still has the kind of its last use.
        token->kind = kind;
        // Counts tokens handed out, reused ones included, so it measures draws and not
        // allocations.
        ++tokensMade;
        return token;
    }
    void layOut(int (*kindAt)(int row, int col)) {
        board->clearPieces();
        for (int row = 0; row < SIDE; ++row) {
            for (int col = 0; col < SIDE; ++col) {
                board->addPiece(tokenOfKind(kindAt(row, col)), board->getGridCell(row, col));
            }
        }
    }

    const std::shared_ptr<Match3Board>& gameBoard() const override { return board; }
    // With this length and the three directions below, a streak is three in a row or column; the
    // stripes of noMoveKind count on that.
    int minStreakLength() const override { return 3; }
    bool matchHorizontally() const override { return true; }
    bool matchVertically() const override { return true; }
    bool matchDiagonally() const override { return false; }
    double scoreBonusToken() const override { return 10; }
    double scoreBonusTokenSpecialMove() const override { return 99; }
    std::span<const TokenPtr> swappedTokens() const override { return {}; }
    bool firingTokenEffectsAtWin() const override { return false; }
    bool firesTokenEffectAtWin(const Match3Square&, const Match3Token&) const override { return false; }
    void onMatchLong(std::span<const TokenPtr>) override {}
    void onMatchCross(Match3Token&) override {}
    void onMatchBoth(Match3Token&, Match3Token&) override {}
    std::string progressDriver() const override { return "score"; }
    void addScoreDue(double) override {}
    void requestMatchedScores() override {}
    void trackProgressInAutotune(std::string_view, double) override {}
    void increaseProgress(double) override {}
    void addScoreFloater(Match3Token&, double) override {}
    std::optional<int> gravityRow() const override { return 999; }
    std::string_view dropMovementType() const override { return Match3Token::MOVEMENT_FALL; }
    TokenPtr getFillToken(int, int) override {
        // The cast cuts off the fraction: with 4 kinds a draw of 0.7 gives 2.8 and so kind 2.
        // Draws in [0, 1) keep the kind within 0 to kinds - 1.
        return tokenOfKind(static_cast<int>(runtime::random::Random::next() * kinds));
    }
    bool allowInitialMatches() const override { return false; }
    std::string levelId() const override { return level->id(); }
    bool hintFromTop() const override { return false; }
    bool aggressiveHints() const override { return false; }
    double autoplayRate() const override { return NaN; }
    double autohintDelay() const override { return NaN; }
    void calculateValidMovesHintPriorities() override {
        // Null in the benchmarks that build no hint.
        if (hint) {
            hint->calculateBasePriorities();
        }
    }
    void updateShowValidMovesHint(bool) override {}
    void noValidMoves() override { ++stuck; }

    int kinds;
    modules::match3::Match3LevelDefPtr level;
    std::shared_ptr<Match3Board> board;
    std::vector<std::shared_ptr<KindToken>> spares;
    // Borrowed, and set after construction because Match3Hint itself takes the play.
    modules::match3::Match3Hint* hint = nullptr;
    long stuck = 0;
    long tokensMade = 0;
};

void KindToken::release() {
    reset();
    owner->spares.push_back(sharedAs<KindToken>());
}

// Four kinds in diagonal stripes: no streak, and no swap of neighbours makes one.
int noMoveKind(int row, int col) {
    return (row + col) % 4;
}

using Timing = bench_support::CallTiming;
// These totals add up over every call the library makes to a benchmark, its trial runs for
// choosing an iteration count included.
Timing noMoveSearch;
Timing noMoveScan;
std::map<int, Timing> fills;
std::map<int, Timing> plainFills;
std::map<int, double> drawsPerFill;

void validMoveSearchOnABoardWithNoMove(benchmark::State& state) {
    BenchPlay play(4);
    modules::match3::Match3StreakFinder streaks(play);
    modules::match3::Match3Hint hint(play, streaks);
    play.hint = &hint;
    play.layOut(noMoveKind);
    hint.initValidMovesHintOrdering();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        hint.checkForValidMoves();
        noMoveSearch.add(start);
    }
    // Each search must report the stuck board exactly once; otherwise the timing belongs to a
    // different path through the search.
    if (play.stuck != state.iterations() || !hint.hintTokens().empty()) {
        state.SkipWithError("the board was expected to have no valid move");
    }
}
BENCHMARK(validMoveSearchOnABoardWithNoMove)->Unit(benchmark::kMicrosecond);

// The baseline: one registering scan of the same board, finding nothing.
void matchScanOfTheSameBoard(benchmark::State& state) {
    BenchPlay play(4);
    modules::match3::Match3StreakFinder streaks(play);
    play.layOut(noMoveKind);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(streaks.checkForMatches());
        noMoveScan.add(start);
    }
}
BENCHMARK(matchScanOfTheSameBoard)->Unit(benchmark::kMicrosecond);

void fillWithoutMatches(benchmark::State& state) {
    const int kinds = static_cast<int>(state.range(0));
    // Seeding by kind count restarts the same sequence on each call, so runs of one kind count are
    // comparable.
    runtime::random::Random::setCurrent(std::make_shared<runtime::random::SeededRandom>(kinds));
    BenchPlay play(kinds);
    modules::match3::Match3StreakFinder streaks(play);
    modules::match3::Match3TokenRemover remover(play);
    modules::match3::Match3BoardFiller filler(play, streaks, remover);
    long count = 0;
    for (auto _ : state) {
        // Outside the printed timing, but inside the library's own time per iteration.
        play.board->clearPieces();
        const auto start = std::chrono::steady_clock::now();
        const bool free = filler.fillBoard();
        fills[kinds].add(start);
        ++count;
        if (!free) {
            state.SkipWithError("a fill kept a match");
            break;
        }
    }
    // The maximum guards against dividing by zero. For example, 6400 tokens over 80 fills give
    // 80.0, which is 16 more than the board's 64 cells.
    drawsPerFill[kinds] = static_cast<double>(play.tokensMade) / static_cast<double>(std::max(1L, count));
    state.counters["tokens drawn"] = drawsPerFill[kinds];
    // Keeps later benchmarks from drawing on this seeded sequence.
    runtime::random::Random::setCurrent(nullptr);
}
BENCHMARK(fillWithoutMatches)->DenseRange(3, 7)->Unit(benchmark::kMicrosecond);

// The baseline: the board filled once as it comes.
void plainFill(benchmark::State& state) {
    const int kinds = static_cast<int>(state.range(0));
    BenchPlay play(kinds);
    modules::match3::Match3StreakFinder streaks(play);
    modules::match3::Match3TokenRemover remover(play);
    modules::match3::Match3BoardFiller filler(play, streaks, remover);
    for (auto _ : state) {
        play.board->clearPieces();
        const auto start = std::chrono::steady_clock::now();
        filler.fillWithRandomTokens();
        plainFills[kinds].add(start);
    }
}
BENCHMARK(plainFill)->DenseRange(3, 7)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A filter on the command line can leave either benchmark out, and the ratio needs both. A
    // mean of 0.05 ms would print as 10% of the frame.
    if (noMoveSearch.calls > 0 && noMoveScan.calls > 0) {
        std::printf("valid-move search on an 8 x 8 board with no move: %.4f ms, %.1f x one scan for matches, "
                    "%.0f%% of a play frame's %.1f ms\n",
                    noMoveSearch.mean(), noMoveSearch.mean() / noMoveScan.mean(),
                    100 * noMoveSearch.mean() / FRAME_BUDGET_MS, FRAME_BUDGET_MS);
    }
    for (const auto& [kinds, timing] : fills) {
        // Looked up with find, so a missing baseline just drops the ratio from the line.
        const auto plain = plainFills.find(kinds);
        std::printf("fill of an 8 x 8 board without matches, %d kinds: %.4f ms, %.1f tokens drawn", kinds,
                    timing.mean(), drawsPerFill[kinds]);
        if (plain != plainFills.end() && plain->second.calls > 0) {
            std::printf(", %.1f x a plain fill", timing.mean() / plain->second.mean());
        }
        std::printf("\n");
    }
    return 0;
}
