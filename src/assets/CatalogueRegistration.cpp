#include "assets/CatalogueRegistration.hpp"

#include "core/cutscene/CutsceneElementResource.hpp"
#include "core/cutscene/CutsceneResource.hpp"
#include "core/display/ImageResource.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/resource/SoundResource.hpp"

#include <optional>

namespace assets {

using core::resource::ResourceClass;

void CatalogueRegistration::registerImages(std::span<const Image> images) {
    for (const Image& image : images) {
        if (!image.aliasOf.empty()) {
            core::display::ImageResource::registerAlias(std::string(image.name), std::string(image.aliasOf));
            continue;
        }
        std::optional<std::string> overrideUrl;
        if (image.noOverride) {
            overrideUrl = std::string(core::resource::Resource::NO_OVERRIDE_URL);
        }
        core::display::ImageResource::register_(std::string(image.name),
                                                ResourceClass::embedded(imageContent(image.name)),
                                                image.expandBounds, std::move(overrideUrl));
    }
}

void CatalogueRegistration::registerSounds(std::span<const Sound> sounds) {
    for (const Sound& sound : sounds) {
        core::resource::SoundResource::register_(std::string(sound.name),
                                                 ResourceClass::embedded(soundContent(sound.recording)));
    }
}

void CatalogueRegistration::registerCutscenes(std::span<const std::string_view> names) {
    for (const std::string_view name : names) {
        core::cutscene::CutsceneResource::register_(std::string(name),
                                                    ResourceClass::embedded(cutsceneContent(name)));
    }
}

void CatalogueRegistration::registerCutsceneElements(std::span<const std::string_view> names) {
    for (const std::string_view name : names) {
        core::cutscene::CutsceneElementResource::register_(
            std::string(name), ResourceClass::embedded(cutsceneElementContent(name)));
    }
}

std::string CatalogueRegistration::imageContent(std::string_view name) {
    return "images/" + std::string(name) + ".svg";
}

std::string CatalogueRegistration::soundContent(std::string_view recording) {
    return "sounds/" + std::string(recording) + ".wav";
}

std::string CatalogueRegistration::cutsceneContent(std::string_view name) {
    return "cutscenes/" + std::string(name) + ".cutscene";
}

std::string CatalogueRegistration::cutsceneElementContent(std::string_view name) {
    return "cutscene-elements/" + std::string(name) + ".cutsceneelement";
}

} // namespace assets
