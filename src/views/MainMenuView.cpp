/*
 * Builds the menu's parts once, stages them as siblings directly after the menu, and sizes the
 * title first because the dog group and the ladder are measured from it. The parts are not
 * children of the menu, so staging, removal and shutdown each walk them by hand. Sizes must be set
 * before positions, which read back the sizes the parts really took. A click finds its row in the
 * button table and leaves as an option-select event, the same way the bottom bar's choices do.
 */
#include "views/MainMenuView.hpp"

#include "core/audio/Sound.hpp"
#include "core/cutscene/Cutscene.hpp"
#include "core/display/DeviceKeys.hpp"
#include "core/utils/VersionUtils.hpp"
#include "modules/adverts/TapJoy.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/memory/Object.hpp"

#include <algorithm>
#include <cmath>

namespace views {

using core::display::DeviceKeys;
using core::display::Image;
using core::display::SpritePtr;
using core::gui::Button;
using core::gui::ButtonEvent;
using core::gui::ButtonPtr;
using core::gui::MenuEvent;

namespace {

// clang-format off
constexpr MainMenuView::ButtonEntry BUTTONS[] = {
    // key                     up image                        down image                        option      x        width  top     height
    {MainMenuView::STORY,      "gui/mainmenu/story-up",        "gui/mainmenu/story-down",        "Story",    0.4775,  0.395, 0.43,   0.215},
    {MainMenuView::ARCADE,     "gui/mainmenu/arcade-up",       "gui/mainmenu/arcade-down",       "Arcade",   0.48625, 0.385, 0.6235, 0.2},
    {MainMenuView::ENDLESS,    "gui/mainmenu/endless-up",      "gui/mainmenu/endless-down",      "Endless",  0.48625, 0.385, 0.6235, 0.2},
    {MainMenuView::MORE_GAMES, "gui/mainmenu/more-games-up",   "gui/mainmenu/more-games-down",   "",         0.485,   0.39,  0.8175, 0.4},
    {MainMenuView::ABOUT_US,   "gui/mainmenu/about-us",        "",                               "Credits"},
};
// clang-format on

core::display::ImagePtr picture(std::string_view name) {
    return runtime::memory::create<Image>(std::string(name), Image::SCALE_MODE_FIT, false);
}

} // namespace

std::span<const MainMenuView::ButtonEntry> MainMenuView::Buttons() {
    return BUTTONS;
}

// Answers a pointer into the constant table, which stays valid for the whole run, or null for an
// unknown key. The click handler checks for null; the layout loops dereference at once, because
// each ladder key has a row.
const MainMenuView::ButtonEntry* MainMenuView::entry(std::string_view key) {
    for (const ButtonEntry& each : BUTTONS) {
        if (each.key == key) {
            return &each;
        }
    }
    return nullptr;
}

std::string MainMenuView::buildTextString() {
    return core::utils::VersionUtils::vVersionNumber() + " " + std::string(BUILD_DATE);
}

MainMenuView::MainMenuView() = default;

void MainMenuView::initialize() {
    Menu::initialize();
    core::audio::Sound::playMusic(std::string(MUSIC));
    _background = runtime::memory::create<core::cutscene::Cutscene>(std::string(BACKGROUND_SCENE));
    _dogGroup = picture(DOG_GROUP_IMAGE);
    _title = picture(TITLE_IMAGE);
    _bottomBar = runtime::memory::create<BottomBar>();
    _bottomBar->addEventListener(MenuEvent::OPTION_SELECT, this,
                                 &MainMenuView::bottomBar_optionSelectHandler);
    for (const ButtonEntry& each : BUTTONS) {
        // The removed row stays in the table but gets no button, so button() answers null for it.
        // Code that walks buttons has to leave that key out, as ladder() and parts() do.
        if (each.key == REMOVED_BUTTON) {
            continue;
        }
        // The key becomes the button's name, which the click handler later uses to find this row
        // again. A row with an empty down image, such as about-us, passes null instead of a
        // picture.
        const auto shown =
            runtime::memory::create<Button>(std::string(each.key), picture(each.upImage),
                                            each.downImage.empty() ? nullptr : picture(each.downImage));
        shown->addEventListener(ButtonEvent::BUTTON_CLICK, this, &MainMenuView::button_clickHandler);
        _buttons.emplace(std::string(each.key), shown);
    }
    _buildText = runtime::memory::create<core::display::Text>(false);
    _buildText->registerTextStyleDefinition(core::display::Text::STYLE_DEFAULT, BUILD_TEXT_STYLE);
    _buildText->setText(buildTextString());
}

ButtonPtr MainMenuView::button(std::string_view key) const {
    // The map's transparent comparison lets the string view be looked up without building a
    // string.
    const auto found = _buttons.find(key);
    return found == _buttons.end() ? nullptr : found->second;
}

// With "arcade" removed this gives story, endless, moregames. Endless has the same geometry as
// arcade, so the ladder shows no gap.
std::vector<std::string_view> MainMenuView::ladder() const {
    std::vector<std::string_view> keys;
    for (const std::string_view key : LADDER_BUTTONS) {
        if (key != REMOVED_BUTTON) {
            keys.push_back(key);
        }
    }
    return keys;
}

// Listeners come off before their sender is shut down. Each part is tested and then reset or
// cleared, so a second call finds none left here, and the null background makes later layout calls
// return early.
void MainMenuView::shutdown() {
    if (_buildText) {
        _buildText->shutdown();
        _buildText.reset();
    }
    for (const auto& [key, shown] : _buttons) {
        shown->removeEventListener(ButtonEvent::BUTTON_CLICK, this, &MainMenuView::button_clickHandler);
        shown->shutdown();
    }
    _buttons.clear();
    if (_background) {
        _background->shutdown();
        _background.reset();
    }
    if (_title) {
        _title->shutdown();
        _title.reset();
    }
    if (_dogGroup) {
        _dogGroup->shutdown();
        _dogGroup.reset();
    }
    if (_bottomBar) {
        _bottomBar->removeEventListener(MenuEvent::OPTION_SELECT, this,
                                        &MainMenuView::bottomBar_optionSelectHandler);
        _bottomBar->shutdown();
        _bottomBar.reset();
    }
    Menu::shutdown();
}

// Since each part goes in directly after the menu, it pushes the earlier ones up: story comes
// first and ends on top, the background comes last and ends lowest. Null parts are skipped. The
// list holds shared pointers, so the parts stay alive while a caller walks it.
std::vector<SpritePtr> MainMenuView::parts() const {
    // In the order they are inserted, each directly after the menu.
    std::vector<SpritePtr> inOrder;
    for (const std::string_view key : {STORY, ENDLESS, MORE_GAMES, ABOUT_US}) {
        if (const ButtonPtr shown = button(key)) {
            inOrder.push_back(shown);
        }
    }
    for (const SpritePtr& part :
         std::initializer_list<SpritePtr>{_bottomBar, _title, _dogGroup, _buildText, _background}) {
        if (part) {
            inOrder.push_back(part);
        }
    }
    return inOrder;
}

void MainMenuView::addedToStageHandler(Event* event) {
    Menu::addedToStageHandler(event);
    for (const SpritePtr& part : parts()) {
        insertPartAfter(part);
    }
    resize(staticWidth(), staticHeight());
}

void MainMenuView::removedFromStageHandler(Event* event) {
    for (const SpritePtr& part : parts()) {
        part->removeFromParent();
    }
    Menu::removedFromStageHandler(event);
}

void MainMenuView::enterFrameHandler(Event*) {
    // The local copy keeps the background alive through its own frame handler, even if the member
    // is reset meanwhile.
    if (const SpritePtr background = _background) {
        background->enterFrameHandler();
    }
}

void MainMenuView::stage_keyDownHandler(KeyboardEvent& event) {
    // The base keeps back, menu and search from their default action.
    Menu::stage_keyDownHandler(event);
    if (DeviceKeys::isLeaveKeyDown(event)) {
        // Closing reports to listeners, and one of them may drop the last other reference to the
        // menu; this reference keeps the object alive until the handler is done.
        const auto keep = sharedAs<MainMenuView>();
        close();
    }
}

// Unlike key down, a leave key here returns before the base handler sees it.
void MainMenuView::stage_keyUpHandler(KeyboardEvent& event) {
    if (DeviceKeys::isLeaveKeyUp(event)) {
        const auto keep = sharedAs<MainMenuView>();
        close();
        return;
    }
    Menu::stage_keyUpHandler(event);
}

// More games is handled before the option test and sends no event. Story, endless and about-us
// send the option of their row, so about-us reports "Credits". A name without a row is ignored.
void MainMenuView::button_clickHandler(ButtonEvent& event) {
    const ButtonEntry* clicked = entry(event.buttonName());
    if (clicked == nullptr) {
        return;
    }
    if (clicked->key == MORE_GAMES) {
        modules::adverts::TapJoy::viewOfferWall(modules::adverts::TapJoy::offerWallCurrencyId());
        return;
    }
    if (!clicked->option.empty()) {
        const auto keep = sharedAs<MainMenuView>();
        sendMenuEvent(MenuEvent::OPTION_SELECT, std::string(clicked->option));
    }
}

void MainMenuView::bottomBar_optionSelectHandler(MenuEvent& event) {
    const auto keep = sharedAs<MainMenuView>();
    sendMenuEvent(MenuEvent::OPTION_SELECT, event.option());
}

// The parts are made together in initialize, so the background stands for all of them here. A menu
// without area is not laid out either.
bool MainMenuView::canLayOut() const {
    return _background && staticWidth() > 0 && staticHeight() > 0;
}

void MainMenuView::resizeChildren() {
    if (!canLayOut()) {
        return;
    }
    const double width = staticWidth();
    const double height = staticHeight();
    _background->resize(width, height);

    // A menu of 1000 by 600 bounds the title to 1210 by 480, so it may be wider than the menu. The
    // size is read back after the resize because everything measured from the title must follow
    // what it really took.
    const Point title = _title->getPreferredSizeBounded(TITLE_MAX_WIDTH * width, TITLE_MAX_HEIGHT * height);
    _title->resize(title.x, title.y);
    const double titleWidth = _title->staticWidth();
    const double titleHeight = _title->staticHeight();

    const Point dogs = _dogGroup->getPreferredSizeBounded(DOG_GROUP_MAX_WIDTH * titleWidth, height);
    _dogGroup->resize(dogs.x, dogs.y);

    for (const std::string_view key : ladder()) {
        const ButtonEntry& geometry = *entry(key);
        const ButtonPtr shown = button(key);
        // For a title of 810 by 410, story is bounded by floor(319.95) = 319 by floor(88.15) = 88.
        const Point size = shown->getPreferredSizeBounded(std::floor(titleWidth * geometry.width),
                                                          std::floor(titleHeight * geometry.height));
        shown->resize(size.x, size.y);
    }

    // The title can be wider than the menu, so the smaller of the two widths keeps the bar within
    // the screen.
    const Point bar =
        _bottomBar->getPreferredSizeBounded(std::min(titleWidth, width), BOTTOM_BAR_MAX_HEIGHT * height);
    _bottomBar->resize(bar.x, bar.y);
    const double barHeight = _bottomBar->staticHeight();

    // A bar 90 high gives a margin of floor(6.75) = 6 and leaves about-us 90 - 18 = 72 of height;
    // its width is unbounded.
    const double margin = std::floor(ADBAR_BUTTON_BUFFER_RATIO * barHeight);
    const ButtonPtr aboutUs = button(ABOUT_US);
    const Point about = aboutUs->getPreferredSizeBounded(Infinity, barHeight - 3 * margin);
    aboutUs->resize(about.x, about.y);

    // Needs the bar's final height, so it comes after the bar's resize.
    _buildText->resize(BUILD_TEXT_WIDTH * width, BUILD_TEXT_HEIGHT * barHeight);
}

void MainMenuView::repositionChildren() {
    if (!canLayOut()) {
        return;
    }
    const double width = staticWidth();
    const double height = staticHeight();
    _background->reposition(x(), y());
    button(ABOUT_US)->reposition(x(), y());

    const double barWidth = _bottomBar->staticWidth();
    const double barHeight = _bottomBar->staticHeight();
    const double barLeft = x() + std::floor((width - barWidth) / 2);
    const double barTop = y() + height - barHeight;
    _bottomBar->reposition(barLeft, barTop);
    // The text's right edge meets the bar's right edge, and its foot rests on the bar's top.
    _buildText->reposition(barLeft + barWidth - _buildText->staticWidth(),
                           barTop - _buildText->staticHeight());

    // The dog group shows only when there is room for its upper half above the title; the title then
    // covers its lower half.
    const double titleWidth = _title->staticWidth();
    const double titleHeight = _title->staticHeight();
    // The height left over for spacing and dogs. With the title within 0.8 and the bar within
    // 0.1125 of the height, at least 0.0875 of it stays free.
    const double free = height - barHeight - titleHeight;
    const double halfDogs = std::floor(_dogGroup->staticHeight() / 2);
    double titleTop = 0;
    if (free > halfDogs) {
        // Shown again explicitly, because an earlier layout with less room may have hidden it.
        _dogGroup->setVisible(true);
        // A third of the spare room goes above the dogs, the rest below the title. With 240 free
        // and half the dogs 100 high, the dogs start 140 / 3 = 46.7 down, the title at 146.7, and
        // 93.3 remain above the bar.
        const double dogsTop = y() + (free - halfDogs) / 3;
        _dogGroup->reposition(x() + (width - _dogGroup->staticWidth()) / 2, dogsTop);
        titleTop = dogsTop + halfDogs;
    } else {
        _dogGroup->setVisible(false);
        // Without the dogs the title is centred in the space above the bar.
        titleTop = y() + free / 2;
    }
    const double titleLeft = x() + (width - titleWidth) / 2;
    _title->reposition(titleLeft, titleTop);

    for (const std::string_view key : ladder()) {
        const ButtonEntry& geometry = *entry(key);
        const ButtonPtr shown = button(key);
        // The table gives a centre, so half the button's real width is taken off. At title left
        // 100 and width 800, story is centred on 100 + 382 = 482. More games may reach below the
        // title, to at most 0.8175 + 0.4 = 1.2175 of its height.
        shown->reposition(titleLeft + titleWidth * geometry.centerX - shown->staticWidth() / 2,
                          titleTop + titleHeight * geometry.topY);
    }
}

} // namespace views
