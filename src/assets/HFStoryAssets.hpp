#pragma once

#include "assets/CatalogueRegistration.hpp"

#include <span>
#include <string_view>

namespace assets {

// What the story side needs beyond the shell, the match-3 content and the scenes: the chapter select's
// background scene, the chapter menu's and the results screen's pictures, the characters' win and
// lose pictures, the mode icons, the results screen's sounds and music, every level document and the
// three stories.
class HFStoryAssets {
public:
    // The background behind the chapter menu; it pauses for good and never ends by itself.
    static constexpr std::string_view CHAPTER_SELECT = "gui/chapter-select";

    // A level id, and whether its document is written yet: one that is not stays unregistered, so
    // its chapter finds no level rather than an empty one.
    struct Match3Level {
        std::string_view id;
        bool written;
    };

    HFStoryAssets() = delete;

    // The first call registers scenes, pictures, sounds, levels and stories in that order; every later
    // call returns at once.
    static void registerAll();
    static bool isRegistered() { return _registered; }

    // The groups, called only by registerAll; called again, a group replaces its entries by name.
    static void registerCutscenes();
    static void registerImages();
    static void registerSounds();
    static void registerMatch3Levels();
    static void registerStories();

    // What each group registers, in its order (the levels with those not written yet).
    static std::span<const std::string_view> cutscenes();
    static std::span<const CatalogueRegistration::Image> images();
    static std::span<const CatalogueRegistration::Sound> sounds();
    static std::span<const Match3Level> match3Levels();
    static std::span<const std::string_view> stories();

protected:
    static inline bool _registered = false;
};

} // namespace assets
