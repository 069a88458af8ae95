/*
 * Holds the tables of the application-wide content and hands them to CatalogueRegistration.
 * registerAll is the way in: it checks and sets the _registered flag, then runs the groups, each
 * of which passes one constant table on. A new item needs only a new table row, as long as its
 * file lies at the path that CatalogueRegistration builds from its name.
 */
#include "assets/HFAssets.hpp"

#include "assets/CatalogueRegistration.hpp"

namespace assets {

namespace {

using Image = CatalogueRegistration::Image;
using Sound = CatalogueRegistration::Sound;

// Plain names, so registerCutscenes picks the overload that takes string views, and each scene
// uses the document of its own name.
constexpr std::string_view CUTSCENES[] = {HFAssets::CREDITS, HFAssets::MAIN_MENU_BACKGROUND};

// Each alias stands where the pictures it belongs with are registered.
constexpr Image IMAGES[] = {
    {.name = "etc/empty"},
    {.name = "empty", .aliasOf = "etc/empty"},
    {.name = HFAssets::LOADING_LOGO, .noOverride = true},
    {.name = "gui/mainmenu/bg"},
    {.name = "gui/mainmenu/dog-group"},
    {.name = "gui/mainmenu/title"},
    {.name = "gui/mainmenu/story-up"},
    {.name = "gui/mainmenu/story-down"},
    {.name = "gui/mainmenu/arcade-up"},
    {.name = "gui/mainmenu/arcade-down"},
    {.name = "gui/mainmenu/endless-up"},
    {.name = "gui/mainmenu/endless-down"},
    {.name = "gui/mainmenu/more-games-up"},
    {.name = "gui/mainmenu/more-games-down"},
    {.name = "gui/mainmenu/about-us"},
    {.name = "gui/mainmenu/ad-bar"},
    {.name = "gui/mainmenu/facebook"},
    {.name = "gui/mainmenu/twitter"},
    {.name = "gui/mainmenu/star"},
    {.name = "gui/mainmenu/cloud-01"},
    {.name = "gui/mainmenu/cloud-02"},
    {.name = "gui/audio/sound-on", .aliasOf = "symbolic/sound"},
    {.name = "gui/audio/sound-mute", .aliasOf = "symbolic/sound-mute"},
    {.name = "gui/buttons/back"},
    {.name = "gui/buttons/highlight-rounded"},
    {.name = "gui/buttons/settings-gears"},
    {.name = "gui/buttons/settings", .aliasOf = "gui/buttons/settings-gears"},
    {.name = "gui/cutscene/next"},
    {.name = "gui/cutscene/pause"},
    {.name = "gui/cutscene/resume"},
    {.name = "gui/cutscene/rewind"},
    {.name = "symbolic/null"},
    {.name = "symbolic/sound"},
    {.name = "symbolic/sound-mute"},
};

// Name first, then recording; here the two are the same in each row.
constexpr Sound SOUNDS[] = {
    {"gui/button/down", "gui/button/down"},
    {"gui/button/up", "gui/button/up"},
    {HFAssets::MENU_MUSIC, HFAssets::MENU_MUSIC},
};

} // namespace

void HFAssets::registerAll() {
    if (_registered) {
        return;
    }
    // Set before the groups run, so a call made while they are still registering returns at once.
    // It also means that a group that fails with an exception is not tried again by a later call.
    _registered = true;
    registerCutscenes();
    registerImages();
    registerFonts();
    registerSounds();
}

void HFAssets::registerCutscenes() {
    // The class name is needed: the bare name would find this class's own registerCutscenes, which
    // takes no arguments.
    CatalogueRegistration::registerCutscenes(CUTSCENES);
}

void HFAssets::registerImages() {
    CatalogueRegistration::registerImages(IMAGES);
}

void HFAssets::registerSounds() {
    CatalogueRegistration::registerSounds(SOUNDS);
}

} // namespace assets
