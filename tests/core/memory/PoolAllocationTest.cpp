// Steady acquiring and releasing makes no allocation: the play frame takes tokens, overlays, floaters
// and signal records from pools every frame. Counted by replacing the global allocation functions for
// this test program; the sanitizers bring their own, so the count is left out there.
#include "core/display/Floater.hpp"
#include "core/memory/Pool.hpp"

#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <string_view>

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

} // namespace
} // namespace core::memory
