#pragma once

// SNOUTWICK_ASSERT(condition, message): a programming error (code breaking a contract, never bad
// outside input) stops a debug build at once, naming the message, the condition and the place.
// Optimised builds go on. The macro's value is the condition, so a guard that must still hold in
// optimised builds reads
//
//     if (!SNOUTWICK_ASSERT(child != nullptr, "a container holds no empty child")) {
//         return nullptr;
//     }

namespace runtime::errors {

[[noreturn]] void failAssertion(const char* condition, const char* message, const char* file, int line);

// The condition's value as a call, so that an assertion used as a statement is no unused value.
constexpr bool holds(bool condition) {
    return condition;
}

} // namespace runtime::errors

#ifdef NDEBUG
#define SNOUTWICK_ASSERT(condition, message) (::runtime::errors::holds(static_cast<bool>(condition)))
#else
#define SNOUTWICK_ASSERT(condition, message)                                                                 \
    (static_cast<bool>(condition)                                                                            \
         ? true                                                                                              \
         : (::runtime::errors::failAssertion(#condition, message, __FILE__, __LINE__), false))
#endif
