#pragma once

#include "core/display/Image.hpp"
#include "core/gui/Button.hpp"
#include "core/gui/ButtonEvent.hpp"
#include "core/gui/Menu.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace views {

// The strip of small buttons under the main menu and under a level's pause and results panels: on its
// picture, links to the maker's and the game's social pages and to the game's page in the store on the
// left; the mute toggle and, in development builds, the development button on the right. The links
// open their pages and send nothing; the development button sends "optionSelect" with "Dev".
//
// Make it with runtime::memory::create<BottomBar>(); its owner listens for "optionSelect" and lays it
// out in stage coordinates.
class BottomBar : public core::gui::Menu {
public:
    static constexpr std::string_view BACKGROUND_IMAGE = "gui/mainmenu/ad-bar";
    static constexpr std::string_view FACEBOOK = "facebook";
    static constexpr std::string_view TWITTER = "twitter";
    static constexpr std::string_view RATE = "rate";
    static constexpr std::string_view MUTE = "mute";
    static constexpr std::string_view DEV = "dev";
    static constexpr std::string_view OPTION_DEV = "Dev";
    static constexpr std::string_view DEV_IMAGE = "gui/cutscene/rewind";
    // The left group, from the left.
    static constexpr std::string_view BOTTOMBAR_BUTTONS[] = {FACEBOOK, TWITTER, RATE};
    // The margin around the buttons, as a share of the bar's picture height.
    static constexpr double BOTTOMBAR_BUTTON_BUFFER_RATIO = 0.075;

    // The buttons and the picture go, then the menu's shutdown.
    void shutdown() override;

    // The buttons, then the picture, directly after the bar (so the picture lies below them).
    void addedToStageHandler(Event* event = nullptr) override;
    void removedFromStageHandler(Event* event = nullptr) override;

    // The picture's preferred size within the bounds, so the bar keeps its proportions.
    const Point& getPreferredSizeBounded(double maxWidth = Infinity, double maxHeight = Infinity,
                                         double aspect = NaN) override;
    // The picture fitted to the bar's bottom edge, the buttons on it two thirds of the way down.
    void resizeChildren() override;
    void repositionChildren() override;

    const core::display::ImagePtr& background() const { return _background; }
    // The button under a key of the bar ("facebook", "twitter", "rate", "mute", "dev"), or null.
    core::gui::ButtonPtr button(std::string_view key) const;

protected:
    friend class runtime::memory::Construction;

    BottomBar();
    void initialize() override;

    virtual void button_clickHandler(core::gui::ButtonEvent& event);

private:
    bool canLayOut() const;
    // The right group, from the right.
    std::vector<core::gui::ButtonPtr> rightGroup() const;

    core::display::ImagePtr _background;
    std::map<std::string, core::gui::ButtonPtr, std::less<>> _buttons;
};

using BottomBarPtr = std::shared_ptr<BottomBar>;

} // namespace views
