/*
 * Turns tables of names into registry entries. Each register function walks its span and passes on
 * the item's name with an embedded ResourceClass for a path; a picture alias passes on two names
 * and no path. The content functions at the end build those paths by adding a folder and a file
 * extension for their kind. No state is kept here, so a second call with the same table hands its
 * items over again; HFAssets::registerAll and its like guard against that with a flag.
 */
#include "assets/CatalogueRegistration.hpp"

#include "core/cutscene/CutsceneElementResource.hpp"
#include "core/cutscene/CutsceneResource.hpp"
#include "core/display/ImageResource.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/resource/SoundResource.hpp"
#include "modules/match3/Match3LevelResource.hpp"
#include "story/StoryResource.hpp"

#include <optional>

namespace assets {

using core::resource::ResourceClass;

void CatalogueRegistration::registerImages(std::span<const Image> images) {
    for (const Image& image : images) {
        // An alias is passed on as two names and skips the rest of the loop, so expandBounds and
        // noOverride have no effect on it. Nothing here checks that the other picture is already
        // registered: HFAssets lists "gui/audio/sound-on" before its target "symbolic/sound".
        if (!image.aliasOf.empty()) {
            core::display::ImageResource::registerAlias(std::string(image.name), std::string(image.aliasOf));
            continue;
        }
        // Stays without a value for an ordinary picture; only noOverride fills it, with the marker
        // NO_OVERRIDE_URL.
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
        // The name is what the sound is registered under, while the path comes from the recording,
        // so several names can share one file.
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

void CatalogueRegistration::registerCutscenes(std::span<const Cutscene> cutscenes) {
    for (const Cutscene& cutscene : cutscenes) {
        // Without documentOf the scene's own name picks the file: "title" gives
        // "cutscenes/title.cutscene". With it, only the path changes and the entry is still
        // registered under its own name.
        const std::string_view document = cutscene.documentOf.empty() ? cutscene.name : cutscene.documentOf;
        core::cutscene::CutsceneResource::register_(std::string(cutscene.name),
                                                    ResourceClass::embedded(cutsceneContent(document)));
    }
}

void CatalogueRegistration::registerCutsceneElements(std::span<const std::string_view> names) {
    for (const std::string_view name : names) {
        core::cutscene::CutsceneElementResource::register_(
            std::string(name), ResourceClass::embedded(cutsceneElementContent(name)));
    }
}

void CatalogueRegistration::registerMatch3Levels(std::span<const std::string_view> levelIds) {
    for (const std::string_view levelId : levelIds) {
        modules::match3::Match3LevelResource::register_(std::string(levelId),
                                                        ResourceClass::embedded(match3LevelContent(levelId)));
    }
}

void CatalogueRegistration::registerStories(std::span<const std::string_view> names) {
    for (const std::string_view name : names) {
        story::StoryResource::register_(std::string(name), ResourceClass::embedded(storyContent(name)));
    }
}

// Slashes in the name become folders: "gui/mainmenu/bg" gives "images/gui/mainmenu/bg.svg".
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

std::string CatalogueRegistration::match3LevelContent(std::string_view levelId) {
    return "levels/match3/" + std::string(levelId) + ".match3level";
}

std::string CatalogueRegistration::storyContent(std::string_view name) {
    return "stories/" + std::string(name) + ".story";
}

} // namespace assets
