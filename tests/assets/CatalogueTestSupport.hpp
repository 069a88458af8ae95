#pragma once

#include "assets/CatalogueRegistration.hpp"
#include "core/cutscene/CutsceneElementResource.hpp"
#include "core/cutscene/CutsceneResource.hpp"
#include "core/display/ImageResource.hpp"
#include "core/display/ImageTestSupport.hpp"
#include "core/resource/SoundResource.hpp"
#include "modules/match3/Match3LevelResource.hpp"
#include "story/StoryResource.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace assets_test {

// Every resource that the registries hold, by kind and name, with the loading count: two snapshots
// differ when anything was registered (again) between them, since a registration makes a new resource.
struct RegistrySnapshot {
    std::map<std::string, const void*> resources;
    int loadingCount = 0;

    static RegistrySnapshot take() {
        RegistrySnapshot snapshot;
        const auto add = [&](std::string_view kind, const std::vector<std::string>& names, auto find) {
            for (const std::string& name : names) {
                snapshot.resources[std::string(kind) + ":" + name] = find(name).get();
            }
        };
        add("element", core::cutscene::CutsceneElementResource::getRegisteredCutsceneElements(),
            &core::cutscene::CutsceneElementResource::resourceNamed);
        add("scene", core::cutscene::CutsceneResource::getRegisteredCutscenes(),
            &core::cutscene::CutsceneResource::resourceNamed);
        add("image", core::display::ImageResource::getRegisteredImages(),
            &core::display::ImageResource::getImageResource);
        add("sound", core::resource::SoundResource::getRegisteredSounds(),
            &core::resource::SoundResource::getSoundResource);
        add("level", modules::match3::Match3LevelResource::getRegisteredMatch3Levels(),
            &modules::match3::Match3LevelResource::resourceNamed);
        add("story", story::StoryResource::getRegisteredStories(), &story::StoryResource::resourceNamed);
        snapshot.loadingCount = core::resource::Resource::loadingCount();
        return snapshot;
    }
    bool operator==(const RegistrySnapshot&) const = default;
};

// The catalogue's tests run on the resource tests' clean platform, which loads what they queue, with
// pictures registered to the kinds the application enables.
class CatalogueTest : public core::display::testing::ImageTest {};

inline bool isRegisteredImage(const std::string& name) {
    const auto names = core::display::ImageResource::getRegisteredImages();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The picture a name shows is a registered one, not the placeholder.
inline bool showsAPicture(const std::string& name) {
    return core::display::ImageResource::getImageResource(name) !=
           core::display::ImageResource::getImageResource(
               std::string(core::display::ImageResource::MISSING_IMAGE_NAME));
}

inline std::size_t aliasCount(std::span<const assets::CatalogueRegistration::Image> images) {
    return static_cast<std::size_t>(std::count_if(images.begin(), images.end(),
                                                  [](const auto& image) { return !image.aliasOf.empty(); }));
}

inline std::size_t recordingCount(std::span<const assets::CatalogueRegistration::Sound> sounds) {
    std::set<std::string_view> recordings;
    for (const auto& sound : sounds) {
        recordings.insert(sound.recording);
    }
    return recordings.size();
}

} // namespace assets_test
