/*
 * Passes token overlays through the shared pool by name, so that a released one can serve the next
 * request.
 */
#include "games/HFMatch3TokenOverlay.hpp"

#include "core/memory/Pool.hpp"

namespace games {

std::shared_ptr<HFMatch3TokenOverlay> HFMatch3TokenOverlay::acquire(std::string_view name) {
    return core::memory::Pool::acquire<HFMatch3TokenOverlay>(name, name);
}

void HFMatch3TokenOverlay::release() {
    core::memory::Pool::release(sharedAs<HFMatch3TokenOverlay>());
}

} // namespace games
