#pragma once

#include <optional>
#include <string_view>

namespace core::memory {

// Moments at which the game would like memory handed back. Memory here is freed as soon as the last
// reference goes, so there is nothing to collect, and the debugging records are kept nowhere.
class Garbage {
public:
    Garbage() = delete;

    // A full collection, twice in a row.
    static void collect();
    // Collects first when asked to; reports nothing.
    static void report(bool collectFirst = true);
    // Records nothing: views whose trackGarbage says so are handed here.
    static void track(const void* object, std::optional<std::string_view> description = std::nullopt);
};

} // namespace core::memory
