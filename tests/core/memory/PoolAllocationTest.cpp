// Steady acquiring and releasing makes no allocation: the play frame takes tokens, overlays, floaters
// and signal records from pools every frame. Counted by replacing the global allocation functions for
// this test program; the sanitizers bring their own, so the count is left out there.
#include "core/display/Floater.hpp"
#include "core/memory/Pool.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/tween/TweenSystem.hpp"
#include "support/TestSupport.hpp"

#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define SNOUTWICK_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SNOUTWICK_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef SNOUTWICK_COUNTS_ALLOCATIONS
#define SNOUTWICK_COUNTS_ALLOCATIONS 1
#endif

#if SNOUTWICK_COUNTS_ALLOCATIONS
namespace {
// Per thread, so that nothing another thread does enters a count.
thread_local long allocationsOnThisThread = 0;
} // namespace

// GCC pairs the inlined replacement delete with the library's new and reports a mismatch that isn't there.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    ++allocationsOnThisThread;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#endif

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
#if SNOUTWICK_COUNTS_ALLOCATIONS
    const long before = allocationsOnThisThread;
    for (int i = 0; i < 100; ++i) {
        cycle();
    }
    return allocationsOnThisThread - before;
#else
    return 0;
#endif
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
#if SNOUTWICK_COUNTS_ALLOCATIONS
    const long before = allocationsOnThisThread;
    for (const auto& record : held) {
        Pool::release(record);
    }
    EXPECT_EQ(allocationsOnThisThread - before, 0);
#endif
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
