#pragma once

#include "runtime/errors/UncaughtError.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

namespace runtime::errors {

// Where exceptions thrown by game code end. Every place where the runtime calls into the game (event
// listeners, signal listeners, timeouts, tween steps, state callbacks, frame callbacks, resource
// notices, the host's frame steps) makes the call through guard(): an exception stops there, the rest
// of the dispatch and the game go on, and the error is reported: one line on the standard error stream
// naming its origin, then every listener (the root sends it to analytics).
//
// An error identical to one already reported (same origin and message, as from a handler that throws on
// every frame) is counted but not reported again; after MAX_DISTINCT different errors nothing more is
// reported. Used from the one thread that runs frames and events.
class UncaughtErrors {
public:
    using Listener = std::function<void(const UncaughtError&)>;
    using ListenerId = std::uint64_t; // 0 is never handed out
    using Log = std::function<void(std::string_view line)>;

    static constexpr std::size_t MAX_DISTINCT = 64;
    // Of an exception's own text, what a report keeps.
    static constexpr std::size_t MAX_MESSAGE_BYTES = 240;

    UncaughtErrors() = delete;

    // Runs the call; an exception it throws is reported as coming from `kind` (a listener of the event
    // type, the signal, the state ... named `name`, when there is one) and goes no further.
    template <class Call>
    static void guard(std::string_view kind, std::string_view name, Call&& call) noexcept {
        try {
            std::forward<Call>(call)();
        } catch (...) {
            reportCurrent(kind, name);
        }
    }

    // Reports the exception being handled; only from inside a catch block.
    static void reportCurrent(std::string_view kind, std::string_view name) noexcept;

    static ListenerId addListener(Listener listener);
    static bool removeListener(ListenerId id);

    // Every error caught, repeats included.
    static std::uint64_t caughtCount();

    // Tests: where report lines go (none: the standard error stream), and a clean slate of what was
    // reported already.
    static void setLog(Log log);
    static void forgetReported();
};

} // namespace runtime::errors
