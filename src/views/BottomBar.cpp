/*
 * Builds a bar with a background picture, link buttons on its left and a mute button on its right,
 * joined by one more button in development builds. The buttons live in one map by key, and that
 * key is also the button name the click handler compares. Parts are made in initialize, inserted
 * when the bar reaches the stage and kept when it leaves, until shutdown drops them. Layout takes
 * two passes: resizeChildren sets the sizes that repositionChildren then reads.
 */
#include "views/BottomBar.hpp"

#include "core/display/Document.hpp"
#include "core/gui/MenuEvent.hpp"
#include "core/gui/MuteButton.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/registry/Registry.hpp"
#include "views/WebPages.hpp"

#include <cmath>

namespace views {

using core::display::Image;
using core::gui::Button;
using core::gui::ButtonEvent;
using core::gui::ButtonPtr;

namespace {

struct LinkButton {
    std::string_view key;
    std::string_view image;
};

// Each key becomes both the map key and the button's name, so a new entry also needs a branch in
// button_clickHandler to do anything.
constexpr LinkButton LINK_BUTTONS[] = {
    {BottomBar::FACEBOOK, "gui/mainmenu/facebook"},
    {BottomBar::TWITTER, "gui/mainmenu/twitter"},
    {BottomBar::RATE, "gui/mainmenu/star"},
};

core::display::ImagePtr picture(std::string_view name) {
    return runtime::memory::create<Image>(std::string(name), Image::SCALE_MODE_FIT, false);
}

bool isDevelopmentBuild() {
    const auto root =
        runtime::registry::Registry::object<core::display::Document>(core::display::Document::REGISTRY_DOC);
    // With no document registered the build counts as a normal one, and the extra button is not
    // made.
    return root && root->isDevBuild();
}

} // namespace

BottomBar::BottomBar() = default;

void BottomBar::initialize() {
    Menu::initialize();
    _background = picture(BACKGROUND_IMAGE);
    for (const LinkButton& link : LINK_BUTTONS) {
        _buttons.emplace(std::string(link.key),
                         runtime::memory::create<Button>(std::string(link.key), picture(link.image)));
    }
    _buttons.emplace(std::string(MUTE), runtime::memory::create<core::gui::MuteButton>());
    if (isDevelopmentBuild()) {
        _buttons.emplace(std::string(DEV),
                         runtime::memory::create<Button>(std::string(DEV), picture(DEV_IMAGE)));
    }
    for (const auto& [key, button] : _buttons) {
        // The mute button gets no listener here, as button_clickHandler has no branch for it.
        if (key != MUTE) {
            button->addEventListener(ButtonEvent::BUTTON_CLICK, this, &BottomBar::button_clickHandler);
        }
    }
}

ButtonPtr BottomBar::button(std::string_view key) const {
    const auto found = _buttons.find(key);
    // Null for an absent key, which is how rightGroup leaves out the development button in other
    // builds.
    return found == _buttons.end() ? nullptr : found->second;
}

void BottomBar::shutdown() {
    for (const auto& [key, button] : _buttons) {
        button->removeEventListener(ButtonEvent::BUTTON_CLICK, this, &BottomBar::button_clickHandler);
        button->shutdown();
    }
    _buttons.clear();
    if (_background) {
        _background->shutdown();
        // Without a background canLayOut is false, so a later layout call returns before it looks
        // up the buttons just cleared.
        _background.reset();
    }
    Menu::shutdown();
}

void BottomBar::button_clickHandler(ButtonEvent& event) {
    const std::string& name = event.buttonName();
    if (name == FACEBOOK) {
        WebPages::open(WebPages::facebookAddress());
    } else if (name == TWITTER) {
        WebPages::open(WebPages::twitterAddress());
    } else if (name == RATE) {
        WebPages::open(WebPages::storeAddress());
    } else if (name == DEV) {
        // Holds a reference to the bar during the event, since a listener may release the last
        // other one while this method is still running.
        const auto keep = sharedAs<BottomBar>();
        sendMenuEvent(core::gui::MenuEvent::OPTION_SELECT, std::string(OPTION_DEV));
    }
}

void BottomBar::addedToStageHandler(Event* event) {
    Menu::addedToStageHandler(event);
    for (const auto& [key, button] : _buttons) {
        insertPartAfter(button);
    }
    if (_background) {
        insertPartAfter(_background);
    }
    // Lays out the newly inserted parts at the size the bar already has.
    resize(staticWidth(), staticHeight());
}

void BottomBar::removedFromStageHandler(Event* event) {
    for (const auto& [key, button] : _buttons) {
        // Only detached: the map still owns the buttons, so the bar can be added to the stage
        // again.
        button->removeFromParent();
    }
    if (_background) {
        _background->removeFromParent();
    }
    Menu::removedFromStageHandler(event);
}

const BottomBar::Point& BottomBar::getPreferredSizeBounded(double maxWidth, double maxHeight, double aspect) {
    if (!_background) {
        return Menu::getPreferredSizeBounded(maxWidth, maxHeight, aspect);
    }
    const Point& wanted = _background->getPreferredSizeBounded(maxWidth, maxHeight, aspect);
    Point& point = preferredSizePoint();
    // Copied, so that the reference returned is not the background's own point.
    point = wanted;
    return point;
}

bool BottomBar::canLayOut() const {
    return _background && staticWidth() > 0 && staticHeight() > 0;
}

std::vector<ButtonPtr> BottomBar::rightGroup() const {
    std::vector<ButtonPtr> group;
    // The order matters: repositionChildren places the group from the right edge inwards, so the
    // mute button is outermost.
    for (const std::string_view key : {MUTE, DEV}) {
        if (const ButtonPtr found = button(key)) {
            group.push_back(found);
        }
    }
    return group;
}

void BottomBar::resizeChildren() {
    if (!canLayOut()) {
        return;
    }
    const Point background = _background->getPreferredSizeBounded(staticWidth(), staticHeight());
    _background->resize(background.x, background.y);
    const double height = _background->staticHeight();
    const double margin = std::floor(height * BOTTOMBAR_BUTTON_BUFFER_RATIO);
    // With a background 100 high and a margin of 10, buttons may be 70 high, which leaves 30 to
    // share above and below them.
    const double side = height - 3 * margin;
    for (const std::string_view key : BOTTOMBAR_BUTTONS) {
        // Used without a null check, so every key in BOTTOMBAR_BUTTONS must have been made in
        // initialize.
        const ButtonPtr link = button(key);
        const Point size = link->getPreferredSizeBounded(side, side);
        link->resize(size.x, size.y);
    }
    for (const ButtonPtr& right : rightGroup()) {
        // Only the height is bounded here, so these buttons may be wider than they are high,
        // unlike the links, which must fit a square.
        const Point size = right->getPreferredSizeBounded(Infinity, side);
        right->resize(size.x, size.y);
    }
}

void BottomBar::repositionChildren() {
    if (!canLayOut()) {
        return;
    }
    const double width = _background->staticWidth();
    const double height = _background->staticHeight();
    // The background is centred across and sits on the bottom edge. In a bar of 1000 by 200 at (0,
    // 0), a background of 800 by 100 gets left 100 and top 100.
    const double left = x() + std::floor((staticWidth() - width) / 2);
    const double top = y() + staticHeight() - height;
    _background->reposition(left, top);
    const double margin = std::floor(height * BOTTOMBAR_BUTTON_BUFFER_RATIO);
    // Two thirds of the way down the free space, not centred.
    const auto buttonTop = [&](const ButtonPtr& each) {
        // A button 70 high on a background of 100 leaves 30 free: 20 go above it and 10 below.
        return top + std::floor(2 * (height - each->staticHeight()) / 3);
    };
    // With left 100 and margin 10, a first button 70 wide stands at 110 and the next at 190.
    double next = left + margin;
    for (const std::string_view key : BOTTOMBAR_BUTTONS) {
        const ButtonPtr link = button(key);
        link->reposition(next, buttonTop(link));
        next += link->staticWidth() + margin;
    }
    double rightEdge = left + width - margin;
    for (const ButtonPtr& right : rightGroup()) {
        // A button's own width is subtracted because positions name its left side. From a right
        // edge of 890, a button 70 wide stands at 820, and the next one ends at 810.
        right->reposition(rightEdge - right->staticWidth(), buttonTop(right));
        rightEdge -= right->staticWidth() + margin;
    }
}

} // namespace views
