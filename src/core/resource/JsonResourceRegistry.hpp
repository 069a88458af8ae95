#pragma once

#include "core/resource/JsonResource.hpp"
#include "core/resource/ResourceRegistry.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::resource {

// The pattern of the JSON document registries (levels, scenes, elements, stories, reward items):
// a registry names its override folder and extension and its kind, and gets its own map by name.
// It never requires its override file. A registry reads:
//
//     class CutsceneResource : public JsonResourceRegistry<CutsceneResource> {
//     public:
//         static constexpr std::string_view KIND_NAME = "CutsceneResource";
//         static constexpr std::string_view OVERRIDE_FOLDER = "cutscenes/";
//         static constexpr std::string_view OVERRIDE_EXTENSION = ".cutscene";
//         static JsonDocument getCutsceneObject(const std::string& name) { return documentNamed(name); }
//     private:
//         friend class runtime::memory::Construction;
//         using JsonResourceRegistry::JsonResourceRegistry;
//     };
template <class Registry>
class JsonResourceRegistry : public JsonResource {
public:
    // Creates the resource (queued, or loaded at once for "null://") and stores it under its name,
    // replacing an earlier one.
    static std::shared_ptr<Registry> register_(const std::string& name, ResourceClass defaultClass = {},
                                               std::optional<std::string> overrideUrl = std::nullopt) {
        return registry().create(name, std::move(defaultClass), std::move(overrideUrl));
    }

    // In order of first registration.
    static const std::vector<std::string>& registeredNames() { return registry().names(); }
    static bool isRegistered(const std::string& name) { return registry().contains(name); }
    // Null when the name is not registered.
    static std::shared_ptr<Registry> resourceNamed(const std::string& name) { return registry().find(name); }
    // The parsed document, an object (see objectDocument); null when the name is not registered.
    static JsonDocument documentNamed(const std::string& name) {
        auto resource = registry().find(name);
        return resource ? resource->objectDocument() : nullptr;
    }

    std::string kindName() const override { return std::string(Registry::KIND_NAME); }

protected:
    JsonResourceRegistry(std::string name, ResourceClass defaultClass = {},
                         std::optional<std::string> overrideUrl = std::nullopt)
        : JsonResource(std::move(name), std::move(defaultClass), std::move(overrideUrl), false) {}

    std::string defaultOverrideUrlFolder() const override { return std::string(Registry::OVERRIDE_FOLDER); }
    std::string defaultOverrideUrlExtension() const override {
        return std::string(Registry::OVERRIDE_EXTENSION);
    }

private:
    static ResourceRegistry<Registry>& registry() {
        static ResourceRegistry<Registry> resources;
        return resources;
    }
};

} // namespace core::resource
