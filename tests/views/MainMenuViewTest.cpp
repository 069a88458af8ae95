// The main menu: its layout at phone, landscape and desktop sizes and on a screen too short for the
// dog group, its stacking in the stage list, its buttons, its keys and its background's frames.
#include "views/MainMenuView.hpp"

#include "ShellViewTestSupport.hpp"
#include "core/audio/Sound.hpp"
#include "core/cutscene/Cutscene.hpp"
#include "core/display/ImageResource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/utils/VersionUtils.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/memory/Object.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace views::testing {
namespace {

using runtime::display::Rectangle;
using runtime::events::Keyboard;

const std::string TALL_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="400">)"
                             R"(<rect width="100" height="400" fill="#885522"/></svg>)";

bool overlap(const Rectangle& a, const Rectangle& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class MainMenuViewTest : public ShellViewTest {
protected:
    void TearDown() override {
        if (menu) {
            menu->shutdown();
        }
        core::audio::Sound::stopMusic();
        ShellViewTest::TearDown();
    }

    MainMenuViewPtr open(int width, int height) {
        resizeStage(width, height);
        menu = runtime::memory::create<MainMenuView>();
        menu->setCloseAsOption("Quit");
        listen(*menu);
        stage->addChild(menu);
        menu->resize(width, height);
        return menu;
    }

    int indexOf(const runtime::display::DisplayObject* object) const { return stage->getChildIndex(object); }

    MainMenuViewPtr menu;
};

struct MenuSize {
    int width;
    int height;
    bool dogsShown;
};

TEST_F(MainMenuViewTest, TheLayoutFollowsTheTitleAndKeepsEveryPartOnScreenAndApart) {
    for (const MenuSize size : {MenuSize{480, 800, true}, MenuSize{800, 480, true}, MenuSize{1280, 720, true},
                                MenuSize{1280, 720, false}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        if (!size.dogsShown) {
            // A dog group too tall for the room above the title.
            core::display::ImageResource::register_(std::string(MainMenuView::DOG_GROUP_IMAGE),
                                                    resource_test::contentClass("tall.svg", TALL_SVG));
            drain();
        }
        open(size.width, size.height);
        const double W = size.width;
        const double H = size.height;
        const Rectangle& title = menu->title()->staticBounds();
        const Rectangle& bar = menu->bottomBar()->staticBounds();
        const Rectangle& dogs = menu->dogGroup()->staticBounds();

        EXPECT_EQ(menu->background()->staticBounds(), (Rectangle{0, 0, W, H}));

        // The title is as large as 1.21 W by 0.8 H allows, centred across.
        EXPECT_LE(title.width, std::floor(1.21 * W));
        EXPECT_LE(title.height, std::floor(0.8 * H));
        EXPECT_TRUE(title.width == std::floor(1.21 * W) || title.height == std::floor(0.8 * H));
        EXPECT_NEAR(title.x + title.width / 2, W / 2, 1);

        // The bar sits on the bottom edge, centred, no wider than the title or the screen.
        EXPECT_EQ(bar.y + bar.height, H);
        EXPECT_NEAR(bar.x + bar.width / 2, W / 2, 1);
        EXPECT_LE(bar.width, std::min(title.width, W));
        EXPECT_LE(bar.height, 0.1125 * H);

        // The build text is right-aligned to the bar and stands on it.
        const Rectangle& build = menu->buildText()->staticBounds();
        EXPECT_EQ(build.x + build.width, bar.x + bar.width);
        EXPECT_EQ(build.y + build.height, bar.y);
        EXPECT_EQ(build.height, std::floor(0.25 * bar.height));

        // The about-us button in the top-left corner, as tall as the bar less three margins.
        const Rectangle& about = menu->button(MainMenuView::ABOUT_US)->staticBounds();
        EXPECT_EQ(about.x, 0);
        EXPECT_EQ(about.y, 0);
        EXPECT_LE(about.height, bar.height - 3 * std::floor(0.075 * bar.height));

        // The dog group peeks out above the title, which covers its lower half; on a screen too short
        // for that the title is centred above the bar instead.
        const double free = H - bar.height - title.height;
        const double halfDogs = std::floor(dogs.height / 2);
        EXPECT_EQ(menu->dogGroup()->visible(), size.dogsShown);
        if (size.dogsShown) {
            EXPECT_NEAR(dogs.y, (free - halfDogs) / 3, 0.5);
            EXPECT_NEAR(title.y, dogs.y + halfDogs, 0.5);
            EXPECT_NEAR(dogs.x + dogs.width / 2, W / 2, 1);
            EXPECT_LE(dogs.width, std::floor(0.95 * title.width) + 1);
        } else {
            EXPECT_LE(free, halfDogs);
            EXPECT_NEAR(title.y, free / 2, 0.5);
        }
        EXPECT_LE(title.y + title.height, bar.y);

        // The ladder stands on the title at its fractions, each button inside its own cell, none over
        // another or over the bar.
        std::vector<Rectangle> ladder;
        for (const std::string_view key : menu->ladder()) {
            const auto button = menu->button(key);
            const auto entry = std::find_if(MainMenuView::Buttons().begin(), MainMenuView::Buttons().end(),
                                            [&](const auto& each) { return each.key == key; });
            const Rectangle& box = button->staticBounds();
            EXPECT_NEAR(box.x + box.width / 2, title.x + title.width * entry->centerX, 1) << key;
            EXPECT_NEAR(box.y, title.y + title.height * entry->topY, 0.5) << key;
            EXPECT_LE(box.width, std::floor(title.width * entry->width)) << key;
            EXPECT_LE(box.height, std::floor(title.height * entry->height)) << key;
            EXPECT_GT(box.width * box.height, 0) << key;
            EXPECT_FALSE(overlap(box, bar)) << key;
            for (const Rectangle& above : ladder) {
                EXPECT_FALSE(overlap(box, above)) << key;
            }
            ladder.push_back(box);
        }
        menu->shutdown();
        menu.reset();
    }
    core::display::ImageResource::register_(
        std::string(MainMenuView::DOG_GROUP_IMAGE),
        core::resource::ResourceClass::embedded(std::string("images/") +
                                                std::string(MainMenuView::DOG_GROUP_IMAGE) + ".svg"));
    drain();
}

TEST_F(MainMenuViewTest, ThePartsStackFromTheBackgroundUpToTheButtons) {
    open(800, 480);
    const int background = indexOf(menu->background().get());
    const int build = indexOf(menu->buildText().get());
    const int dogs = indexOf(menu->dogGroup().get());
    const int title = indexOf(menu->title().get());
    const int bar = indexOf(menu->bottomBar().get());
    const int story = indexOf(menu->button(MainMenuView::STORY).get());
    EXPECT_EQ(background, indexOf(menu.get()) + 1);
    EXPECT_LT(background, build);
    EXPECT_LT(build, dogs);
    EXPECT_LT(dogs, title);
    EXPECT_LT(title, bar);
    EXPECT_LT(bar, story);

    // Its shutdown takes every part off the stage.
    menu->shutdown();
    menu.reset();
    EXPECT_EQ(stage->numChildren(), 1);
}

TEST_F(MainMenuViewTest, TheArcadeButtonNeverShowsAndTheLadderKeepsItsOrder) {
    for (int construction = 0; construction < 2; ++construction) {
        open(800, 480);
        EXPECT_EQ(menu->button(MainMenuView::ARCADE), nullptr);
        EXPECT_EQ(menu->ladder(), (std::vector<std::string_view>{"story", "endless", "moregames"}));
        menu->shutdown();
        menu.reset();
    }
}

TEST_F(MainMenuViewTest, ButtonsSendTheirOptionsAndMoreGamesOpensTheOfferWallEveryTime) {
    open(1280, 720);
    click(*menu->button(MainMenuView::STORY));
    click(*menu->button(MainMenuView::ENDLESS));
    click(*menu->button(MainMenuView::ABOUT_US));
    EXPECT_EQ(options, (std::vector<std::string>{"Story", "Endless", "Credits"}));

    options.clear();
    const std::string wall =
        "showOfferWall(" + modules::adverts::TapJoy::offerWallCurrencyId() + ", no selector)";
    click(*menu->button(MainMenuView::MORE_GAMES));
    click(*menu->button(MainMenuView::MORE_GAMES));
    EXPECT_EQ(network->count(wall), 2);
    EXPECT_TRUE(options.empty());
    EXPECT_EQ(menu->parent(), stage.get());
}

TEST_F(MainMenuViewTest, TheKeysThatLeaveAScreenSendTheCloseOption) {
    open(800, 480);
    EXPECT_FALSE(keyDown(*menu, Keyboard::BACK));
    EXPECT_FALSE(keyDown(*menu, Keyboard::MENU));
    EXPECT_FALSE(keyDown(*menu, Keyboard::SEARCH));
    EXPECT_EQ(options, (std::vector<std::string>{"Quit"}));
    // Escape, backspace and skip-backward count as they come up.
    for (const std::uint32_t key : {Keyboard::ESCAPE, Keyboard::BACKSPACE, Keyboard::SKIP_BACKWARD}) {
        keyDown(*menu, key);
        keyUp(*menu, key);
    }
    keyUp(*menu, Keyboard::SPACE);
    EXPECT_EQ(options, (std::vector<std::string>{"Quit", "Quit", "Quit", "Quit"}));
}

TEST_F(MainMenuViewTest, ItPlaysTheMenuMusicShowsTheBuildAndHandsFramesToItsBackground) {
    open(800, 480);
    ASSERT_NE(core::audio::Sound::music(), nullptr);
    EXPECT_EQ(MainMenuView::buildTextString(),
              "v" + core::utils::VersionUtils::versionNumber() + " 1/1/2014");
    const auto sky = std::dynamic_pointer_cast<core::cutscene::Cutscene>(menu->background());
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->sceneName(), "main-menu-background");
    // The scene loops for good, so its script moves on only while it is given frames.
    const int line = sky->currentLine();
    menu->enterFrameHandler();
    EXPECT_GT(sky->currentLine(), line);
    EXPECT_FALSE(sky->hasEnded());
}

} // namespace
} // namespace views::testing
