#pragma once

// Counts the allocations of the thread that runs the tests, by replacing the global allocation
// functions: include it in exactly one file of a test program. The sanitizers bring their own
// allocation functions, so there SNOUTWICK_COUNTS_ALLOCATIONS is 0 and nothing is counted.

#include <cstdlib>
#include <new>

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

namespace test_support {
// Per thread, so that nothing another thread does enters a count.
inline thread_local long allocationsOnThisThread = 0;
} // namespace test_support

#if SNOUTWICK_COUNTS_ALLOCATIONS
// GCC pairs the inlined replacement delete with the library's new and reports a mismatch that isn't there.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    ++test_support::allocationsOnThisThread;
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
