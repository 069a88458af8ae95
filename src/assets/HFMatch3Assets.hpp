#pragma once

#include "assets/CatalogueRegistration.hpp"

#include <span>
#include <string_view>

namespace assets {

// The content of the match-3 levels: the ready-prompt element, the prompt, help, tutorial and progress
// scenes that the games play over the board, the default level backdrop, every tile, token, overlay,
// payload, board background, progress bar, trick bar and icon picture, and the level sounds and music.
// Its help scenes stage the cutscene catalogue's dialog, characters and pictures: every road to a
// level registers that catalogue first.
class HFMatch3Assets {
public:
    HFMatch3Assets() = delete;

    // The first call registers scenes (the element first), pictures and sounds in that order; every
    // later call returns at once.
    static void registerAll();
    static bool isRegistered() { return _registered; }

    // The groups, called only by registerAll; called again, a group replaces its entries by name.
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
