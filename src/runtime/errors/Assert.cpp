/*
 * Writes a failed assertion to stderr and flushes it before abort, which need not flush streams,
 * ends the process.
 */
#include "runtime/errors/Assert.hpp"

#include <cstdio>
#include <cstdlib>

namespace runtime::errors {

void failAssertion(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "snoutwick: programming error at %s:%d: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

} // namespace runtime::errors
