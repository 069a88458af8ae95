/*
 * Holds the one shared platform in a function static, made as a LocalResourcePlatform on first
 * use.
 */
#include "core/resource/ResourcePlatform.hpp"

#include "core/resource/LocalResourcePlatform.hpp"

namespace core::resource {

namespace {

std::shared_ptr<ResourcePlatform>& currentPlatform() {
    static std::shared_ptr<ResourcePlatform> platform = std::make_shared<LocalResourcePlatform>();
    return platform;
}

} // namespace

// Returned by value, so a caller's platform stays alive even if setCurrent() replaces it
// meanwhile.
std::shared_ptr<ResourcePlatform> ResourcePlatform::current() {
    return currentPlatform();
}

void ResourcePlatform::setCurrent(std::shared_ptr<ResourcePlatform> platform) {
    currentPlatform() = platform ? std::move(platform) : std::make_shared<LocalResourcePlatform>();
}

} // namespace core::resource
