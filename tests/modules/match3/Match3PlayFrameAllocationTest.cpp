// Once the pools are warm, the play frame allocates nothing: on an 8 x 8 board in the benchmark's
// steady cascade (every resting token of the bottom row destroyed each frame, with its score floater),
// tokens, floaters, their listeners, movement types and moves all come back from earlier use. Not
// counted under the sanitizers.
#include "Match3GameTestSupport.hpp"
#include "core/memory/IPoolable.hpp"
#include "core/memory/Pool.hpp"
#include "support/CountedAllocations.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace modules::match3::testing {
namespace {

// A letter token pooled by its kind, as the game's own tokens are.
class PooledLetterToken : public LetterToken, public core::memory::IPoolable {
public:
    std::optional<std::string_view> poolKey() const override { return _key; }
    std::string description() const override { return _key; }
    void reset() override { LetterToken::reset(); }
    void shutdown() override { LetterToken::shutdown(); }
    void release() override { core::memory::Pool::release(sharedAs<PooledLetterToken>()); }

protected:
    friend class runtime::memory::Construction;
    explicit PooledLetterToken(std::string_view key)
        : _key(key) {
        kind = _key.front();
    }

private:
    std::string _key;
};

// Fills and refills with pooled tokens whose kinds cycle through seven letters.
class PooledLetterGame : public LetterGame {
public:
    TokenPtr getFillToken(int, int) override {
        static constexpr std::array<std::string_view, 7> KINDS = {"Q", "R", "S", "T", "U", "V", "W"};
        const std::string_view key = KINDS[_next++ % KINDS.size()];
        return core::memory::Pool::acquire<PooledLetterToken>(key, key);
    }

protected:
    friend class runtime::memory::Construction;
    using LetterGame::LetterGame;

private:
    std::size_t _next = 0;
};

// The benchmark switch, off again whatever the test's end.
struct PerformanceTestOn {
    PerformanceTestOn() { Match3Game::PerformanceTest = true; }
    ~PerformanceTestOn() { Match3Game::PerformanceTest = false; }
    PerformanceTestOn(const PerformanceTestOn&) = delete;
    PerformanceTestOn& operator=(const PerformanceTestOn&) = delete;
};

using PlayFrameAllocation = GameTest;

TEST_F(PlayFrameAllocation, ASteadyCascadeAllocatesNothingOnceThePoolsAreWarm) {
#if !SNOUTWICK_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the sanitizers count allocations their own way";
#endif
    game = runtime::memory::create<PooledLetterGame>(levelOf(levelText(8, R"("objective": "endless")")),
                                                     LetterGameSetup{});
    startPlaying();
    const PerformanceTestOn cascade;
    // Ten seconds of play: every kind has been on the board as often at once as it will be again.
    for (int i = 0; i < 600; ++i) {
        frame();
    }
    const double scoreBefore = game->score();
    const long before = test_support::allocationsOnThisThread;
    for (int i = 0; i < 300; ++i) {
        frame();
    }
    EXPECT_EQ(test_support::allocationsOnThisThread - before, 0);
    EXPECT_GT(game->score(), scoreBefore) << "the cascade went on scoring";
    EXPECT_EQ(game->currentState(), Match3Game::STATE_GAME);
}

} // namespace
} // namespace modules::match3::testing
