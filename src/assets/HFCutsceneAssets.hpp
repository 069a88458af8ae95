#pragma once

#include "assets/CatalogueRegistration.hpp"

#include <span>
#include <string_view>

namespace assets {

// The story's scenes and what they are staged with: the characters' and the dialogue furniture's
// element definitions (speech bubbles, name tag, information dialog, tap tip), the title scene, the
// teaser, the chapter scenes with the prologue, epilogue and closing scene, two level start scenes,
// the places, the characters' moods and the scene music and effects. The match-3 help scenes and the
// credits use its dialog, characters and pictures, so it is registered before the match-3 catalogue.
class HFCutsceneAssets {
public:
    HFCutsceneAssets() = delete;

    // The first call registers element definitions, scenes, pictures and sounds in that order; every
    // later call returns at once.
    static void registerAll();
    static bool isRegistered() { return _registered; }

    // The groups, called only by registerAll; called again, a group replaces its entries by name.
    static void registerCutsceneElements();
    static void registerCutscenes();
    static void registerImages();
    static void registerSounds();

    // What each group registers, in its order.
    static std::span<const std::string_view> cutsceneElements();
    static std::span<const CatalogueRegistration::Cutscene> cutscenes();
    static std::span<const CatalogueRegistration::Image> images();
    static std::span<const CatalogueRegistration::Sound> sounds();

protected:
    static inline bool _registered = false;
};

} // namespace assets
