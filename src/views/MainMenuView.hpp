#pragma once

#include "core/display/Image.hpp"
#include "core/display/Sprite.hpp"
#include "core/display/Text.hpp"
#include "core/gui/Button.hpp"
#include "core/gui/ButtonEvent.hpp"
#include "core/gui/Menu.hpp"
#include "core/gui/MenuEvent.hpp"
#include "views/BottomBar.hpp"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace views {

// The main menu: drifting clouds over the sky, the dog group with the game's title over its lower
// half, a ladder of three large buttons over the title (story, endless, more games), the about-us
// button in the top-left corner, the build text and the bottom bar. It reports the player's choice as
// "optionSelect" ("Story", "Endless", "Credits", and the bottom bar's options unchanged); closing it
// with the keys that leave a screen reports the close option. More games opens the advertising
// network's offer wall and leaves the menu on screen.
//
// Make it with runtime::memory::create<MainMenuView>(); it starts the menu music.
class MainMenuView : public core::gui::Menu {
public:
    // A button of the menu. The ladder's geometry is in fractions of the title's size: the button's
    // centre across and its width, its top and its height.
    struct ButtonEntry {
        std::string_view key;
        std::string_view upImage;
        std::string_view downImage;
        // What a click sends; empty for none.
        std::string_view option;
        double centerX = 0;
        double width = 0;
        double topY = 0;
        double height = 0;
    };

    static constexpr std::string_view STORY = "story";
    static constexpr std::string_view ARCADE = "arcade";
    static constexpr std::string_view ENDLESS = "endless";
    static constexpr std::string_view MORE_GAMES = "moregames";
    static constexpr std::string_view ABOUT_US = "aboutus";

    static constexpr std::string_view BACKGROUND_SCENE = "main-menu-background";
    static constexpr std::string_view DOG_GROUP_IMAGE = "gui/mainmenu/dog-group";
    static constexpr std::string_view TITLE_IMAGE = "gui/mainmenu/title";
    static constexpr std::string_view MUSIC = "gui/music/menu";
    static constexpr std::string_view BUILD_DATE = "1/1/2014";
    static constexpr std::string_view BUILD_TEXT_STYLE =
        "align:right;autoSize:left;embeddedFont;font:Qarmic Sans;textColor:0xffffff;outlineColor:0x472c14";

    // The title's bound, in shares of the menu's width and height; the dog group's width in shares of
    // the title's; the bottom bar's height in shares of the menu's.
    static constexpr double TITLE_MAX_WIDTH = 1.21;
    static constexpr double TITLE_MAX_HEIGHT = 0.8;
    static constexpr double DOG_GROUP_MAX_WIDTH = 0.95;
    static constexpr double BOTTOM_BAR_MAX_HEIGHT = 0.1125;
    // The about-us button's margin, as a share of the bottom bar's height.
    static constexpr double ADBAR_BUTTON_BUFFER_RATIO = 0.075;
    // The build text's box, in shares of the menu's width and of the bottom bar's height.
    static constexpr double BUILD_TEXT_WIDTH = 0.25;
    static constexpr double BUILD_TEXT_HEIGHT = 0.25;

    // Every button the menu knows. The arcade levels are reached from the development menu only, so
    // the menu leaves the "arcade" entry out of what it shows.
    static std::span<const ButtonEntry> Buttons();
    static constexpr std::string_view LADDER_BUTTONS[] = {STORY, ARCADE, ENDLESS, MORE_GAMES};
    static constexpr std::string_view REMOVED_BUTTON = ARCADE;

    // The build text, the buttons, the background, the title, the dog group and the bottom bar go,
    // then the menu's shutdown.
    void shutdown() override;

    // Directly after itself, each in turn: the buttons, the bottom bar, the title, the dog group, the
    // build text and the background; so from the bottom: background, build text, dog group, title,
    // bottom bar, buttons.
    void addedToStageHandler(Event* event = nullptr) override;
    void removedFromStageHandler(Event* event = nullptr) override;
    // The background's clouds move; nothing else needs frames.
    void enterFrameHandler(Event* event = nullptr) override;
    void stage_keyDownHandler(KeyboardEvent& event) override;
    void stage_keyUpHandler(KeyboardEvent& event) override;

    void resizeChildren() override;
    void repositionChildren() override;

    const core::display::SpritePtr& background() const { return _background; }
    const core::display::ImagePtr& dogGroup() const { return _dogGroup; }
    const core::display::ImagePtr& title() const { return _title; }
    const BottomBarPtr& bottomBar() const { return _bottomBar; }
    const core::display::TextPtr& buildText() const { return _buildText; }
    // The button under a key, or null ("arcade" never has one).
    core::gui::ButtonPtr button(std::string_view key) const;
    // The ladder as shown, from the top.
    std::vector<std::string_view> ladder() const;
    // The build text as shown: "v", the version number, a space and the build date.
    static std::string buildTextString();

protected:
    friend class runtime::memory::Construction;

    MainMenuView();
    // The menu base, then the music, the background, the dog group, the title, the bottom bar, the
    // buttons and the build text.
    void initialize() override;

    virtual void button_clickHandler(core::gui::ButtonEvent& event);
    // The bottom bar's options are the menu's own.
    virtual void bottomBar_optionSelectHandler(core::gui::MenuEvent& event);

private:
    bool canLayOut() const;
    static const ButtonEntry* entry(std::string_view key);
    std::vector<core::display::SpritePtr> parts() const;

    core::display::SpritePtr _background;
    core::display::ImagePtr _dogGroup;
    core::display::ImagePtr _title;
    BottomBarPtr _bottomBar;
    std::map<std::string, core::gui::ButtonPtr, std::less<>> _buttons;
    core::display::TextPtr _buildText;
};

using MainMenuViewPtr = std::shared_ptr<MainMenuView>;

} // namespace views
