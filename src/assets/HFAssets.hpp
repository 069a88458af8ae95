#pragma once

#include <string_view>

namespace assets {

// The application-wide content: the main menu's pictures, music and animated background, the loading
// logo, the shared button, cutscene-control and sound pictures, the button sounds, the fonts and the
// credits. Registered once, by the main menu's state, which the game starts in.
//
// The catalogue's registrars are classes with static members only: registerAll is their one entry
// point; its first call registers their groups in a fixed order (here cutscenes, pictures, fonts,
// sounds) and every later call returns at once. Registering only queues the loads, which a loading
// screen then works off.
class HFAssets {
public:
    static constexpr std::string_view CREDITS = "credits";
    static constexpr std::string_view MAIN_MENU_BACKGROUND = "main-menu-background";
    // Loaded at registration, so that the loading screen can show it while the rest is queued.
    static constexpr std::string_view LOADING_LOGO = "gui/loading/snoutwick";
    static constexpr std::string_view MENU_MUSIC = "gui/music/menu";

    HFAssets() = delete;

    static void registerAll();
    static bool isRegistered() { return _registered; }

    // The groups, called only by registerAll.
    static void registerCutscenes();
    static void registerImages();
    // The three font families ("Cookies", "Qarmic Sans", "SF Cartoonist Hand") are built into the
    // executable and reached by name in text styles: nothing to register.
    static void registerFonts() {}
    static void registerSounds();

protected:
    static inline bool _registered = false;
};

} // namespace assets
