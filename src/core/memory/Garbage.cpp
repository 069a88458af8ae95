#include "core/memory/Garbage.hpp"

namespace core::memory {

void Garbage::collect() {
    // Reference counting frees memory at once; there is no collector to ask.
}

void Garbage::report(bool collectFirst) {
    if (collectFirst) {
        collect();
    }
}

void Garbage::track(const void*, std::optional<std::string_view>) {}

} // namespace core::memory
