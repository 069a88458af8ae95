// Steady acquiring and releasing makes no allocation: the play frame takes tokens, overlays, floaters
// and signal records from pools every frame. Not counted under the sanitizers.
#include "core/display/Floater.hpp"
#include "core/memory/Pool.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/tween/TweenSystem.hpp"
#include "support/CountedAllocations.hpp"
#include "support/TestSupport.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace core::memory {
namespace {

// Longer than any string kept inside its own object, so that a copy of it would allocate.
constexpr std::string_view LONG_KEY = "match3/tokens/overlays/a-key-longer-than-small-strings";

class KeyedRecord : public IPoolable {
public:
    explicit KeyedRecord(std::string_view key)
        : _key(key) {}
    std::optional<std::string_view> poolKey() const override { return _key; }
    std::string description() const override { return "KeyedRecord"; }
    void reset() override {}
    void shutdown() override {}

private:
    std::string _key;
};

// Allocations made by `cycle` run many times over, after one warm-up run.
template <class Cycle>
long steadyAllocations(Cycle cycle) {
    cycle();
    const long before = test_support::allocationsOnThisThread;
    for (int i = 0; i < 100; ++i) {
        cycle();
    }
    return test_support::allocationsOnThisThread - before;
}

TEST(PoolAllocation, SteadyAcquireAndReleaseAllocateNothing) {
#if !SNOUTWICK_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the sanitizers count allocations their own way";
#endif
    EXPECT_EQ(steadyAllocations([] {
                  auto record = Pool::acquire<KeyedRecord>(LONG_KEY, LONG_KEY);
                  Pool::release(record);
              }),
              0);
    // A floater is made from its pooling id only when none is free under it.
    EXPECT_EQ(steadyAllocations([] {
                  auto floater = display::Floater::acquire(LONG_KEY);
                  floater->release();
              }),
              0);
}

// However many objects a peak of demand made, giving them all back finds room for them in the pool.
TEST(PoolAllocation, ReleasingEveryObjectMadeAllocatesNothing) {
#if !SNOUTWICK_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the sanitizers count allocations their own way";
#endif
    constexpr std::string_view key = "records/released-after-a-peak";
    std::vector<std::shared_ptr<KeyedRecord>> held;
    for (int i = 0; i < 100; ++i) {
        held.push_back(Pool::acquire<KeyedRecord>(key, key));
    }
    const long before = test_support::allocationsOnThisThread;
    for (const auto& record : held) {
        Pool::release(record);
    }
    EXPECT_EQ(test_support::allocationsOnThisThread - before, 0);
}

// A score floater's whole life in play: taken from its pool with its view, put on the stage, risen and
// back in the pool on arrival. Its listeners, movement types and move come and go on every use.
TEST(PoolAllocation, AFloaterThatRisesOnTheStageAllocatesNothingOnceUsed) {
#if !SNOUTWICK_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the sanitizers count allocations their own way";
#endif
    test_support::ScopedManualClock clock;
    const auto stage = std::make_shared<runtime::display::Stage>(800, 600);
    EXPECT_EQ(steadyAllocations([&] {
                  auto floater = display::Floater::acquire(LONG_KEY);
                  floater->resize(40, 20);
                  floater->reposition(100, 200);
                  if (!floater->hasImage()) {
                      floater->setImage(runtime::memory::create<display::Sprite>());
                  }
                  stage->addChild(floater);
                  floater->startFloating(0.5);
                  for (int frame = 0; frame < 40 && floater->isFloating(); ++frame) {
                      clock->advance(1000.0 / 60);
                      runtime::tween::TweenSystem::tick();
                  }
                  ASSERT_FALSE(floater->isFloating());
              }),
              0);
    display::Floater::cancelFloaters();
    runtime::tween::TweenSystem::stopAll();
}

} // namespace
} // namespace core::memory
