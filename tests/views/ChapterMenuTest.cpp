// The chapter menu: its rows at two screen sizes and what each row shows, the opening position, taps,
// drags and flings with their limits, the keys, rows handed on by rotation as the list scrolls, and a
// box picture with no height, which leaves no room for rows rather than dividing by it.
#include "views/ChapterMenu.hpp"

#include "StoryScreenTestSupport.hpp"
#include "core/display/ImageResource.hpp"
#include "modules/match3/Match3LevelResource.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/memory/Object.hpp"
#include "story/ChapterDef.hpp"
#include "story/StoryDef.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace views::testing {
namespace {

using runtime::display::Rectangle;
using runtime::events::Keyboard;

constexpr const char* STORY = "screens-menu-story";
constexpr const char* SHORT_STORY = "screens-menu-short";
constexpr const char* CLOSE = "~Back~";

// Chapter 0: an icon of its own and no level; chapters 1 to 9 unlocked, 1 a dig level, 2 a level that
// is not registered, 3 a level without a mode; from chapter 10 on locked.
std::string storyDocument(int chapters) {
    std::string list;
    for (int number = 0; number < chapters; ++number) {
        const std::string id = "m" + std::to_string(number);
        std::string chapter =
            R"({"id": ")" + id + R"(", "title": "Chapter )" + std::to_string(number) + R"(")";
        if (number == 0) {
            chapter += R"(, "icon": "match3/icons/modes/newspaper")";
        } else {
            chapter += R"(, "levelId": "level-)" + std::to_string(number) + R"(")";
        }
        if (number < 10) {
            chapter += R"(, "locked": false)";
        }
        list += (number ? "," : "") + chapter + "}";
    }
    return R"({"chapters": [)" + list + "]}";
}

class ChapterMenuTest : public StoryScreenTest {
protected:
    void SetUp() override {
        StoryScreenTest::SetUp();
        registerStory(STORY, storyDocument(30));
        registerStory(SHORT_STORY, storyDocument(3));
        for (const auto& [level, document] :
             {std::pair{"level-1", R"({"mode": "dig"})"}, std::pair{"level-3", R"({"board": {}})"},
              std::pair{"level-4", R"({"mode": "hunt"})"}}) {
            for (const char* story : {STORY, SHORT_STORY}) {
                modules::match3::Match3LevelResource::register_(
                    std::string(story) + "/" + level, resource_test::textClass(document),
                    std::string(core::resource::Resource::NO_OVERRIDE_URL));
            }
        }
        drain();
    }
    void TearDown() override {
        if (menu) {
            menu->shutdown();
        }
        if (storyDef) {
            storyDef->shutdown();
        }
        // The registries outlive the test: the real box picture again.
        registerPictures();
        drain();
        StoryScreenTest::TearDown();
    }

    ChapterMenuPtr open(const char* story, int width = 1280, int height = 720, int currentChapter = 0) {
        resizeStage(width, height);
        storyDef = std::make_shared<story::StoryDef>(story);
        if (currentChapter > 0) {
            storyDef->setCurrentChapter(currentChapter);
        }
        menu = runtime::memory::create<ChapterMenu>(storyDef);
        menu->setCloseAsOption(CLOSE);
        listen(*menu);
        stage->addChild(menu);
        menu->resize(width, height);
        frame(*menu, 0);
        return menu;
    }

    // The chapter numbers the rows show, first row first; -1 for none.
    std::vector<int> shownChapters() const {
        std::vector<int> numbers;
        for (const auto& item : menu->items()) {
            numbers.push_back(item->chapterDef() ? item->chapterDef()->number() : -1);
        }
        return numbers;
    }
    double rowHeight() const { return menu->itemSize()->y; }

    void press(double y) { input.pointerDown(stage->stageWidth() / 2.0, y); }
    void drag(double y, double milliseconds) {
        clock->advance(milliseconds);
        input.pointerMove(stage->stageWidth() / 2.0, y);
    }
    void release(double y, double milliseconds = 0) {
        clock->advance(milliseconds);
        input.pointerUp(stage->stageWidth() / 2.0, y);
    }
    // Apart enough in time that each tap's sound plays.
    void tap(double y) {
        clock->advance(300);
        press(y);
        release(y, 50);
    }

    std::shared_ptr<story::StoryDef> storyDef;
    ChapterMenuPtr menu;
};

struct MenuSize {
    int width;
    int height;
    int rows;
};

TEST_F(ChapterMenuTest, RowsFillTheScreenUnderTheTitleWithTheLastOneFadedOut) {
    for (const MenuSize size : {MenuSize{1280, 720, 4}, MenuSize{480, 800, 11}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        resizeStage(size.width, size.height);
        dimStage();
        open(STORY, size.width, size.height);
        EXPECT_EQ(music(), ChapterMenu::MUSIC);
        const double W = size.width;
        const double H = size.height;
        const double h = rowHeight();
        EXPECT_LE(menu->itemSize()->x, 0.875 * W);
        EXPECT_LE(h, 0.2 * H);
        const int fit = static_cast<int>(H / h);
        const double spare = std::floor(H - fit * h);
        EXPECT_EQ(menu->numItems(), spare > 0 ? fit : fit - 1);
        EXPECT_EQ(menu->numItems(), size.rows);
        EXPECT_DOUBLE_EQ(menu->staticChapterOffset(), spare / h / 2 + 1);

        const Rectangle& title = menu->headerImage()->staticBounds();
        EXPECT_EQ(title.y, 0);
        EXPECT_NEAR(title.x + title.width / 2, W / 2, 1);
        EXPECT_LE(title.height, H / 8);
        const Rectangle& trap = menu->mousetrap()->staticBounds();
        EXPECT_EQ(trap.width, W);
        EXPECT_EQ(trap.height, H);

        double top = h * menu->staticChapterOffset();
        for (std::size_t index = 0; index < menu->items().size(); ++index) {
            const auto& item = menu->items()[index];
            const Rectangle& row = item->staticBounds();
            EXPECT_NEAR(row.x + row.width / 2, W / 2, 1);
            EXPECT_DOUBLE_EQ(row.y, top);
            EXPECT_GE(row.y, title.y + title.height) << index;
            top += h;
            // The icon in the square at the row's right end, the texts on the rest.
            EXPECT_TRUE(inside(item->titleText()->staticBounds(), row));
            EXPECT_TRUE(inside(item->scoreText()->staticBounds(), row));
            if (item->modeIcon()) {
                const Rectangle& icon = item->modeIcon()->staticBounds();
                EXPECT_GE(icon.x, row.x + row.width - row.height);
                EXPECT_TRUE(inside(icon, row));
                EXPECT_LE(icon.height, std::floor(0.8 * row.height));
                EXPECT_FALSE(overlap(item->titleText()->staticBounds(), icon));
            }
            EXPECT_DOUBLE_EQ(item->alpha(), index + 1 == menu->items().size() ? 0 : 1);
        }
        // Only the faded last row reaches past the bottom.
        const Rectangle& lastSeen = menu->items()[menu->items().size() - 2]->staticBounds();
        EXPECT_LE(lastSeen.y + lastSeen.height, H);

        // The title above the rows, the end marker after it, each row's parts after the row.
        const auto index = [&](const runtime::display::DisplayObject* part) {
            return stage->getChildIndex(part);
        };
        for (const auto& item : menu->items()) {
            EXPECT_LT(index(menu.get()), index(item.get()));
            EXPECT_LT(index(item.get()), index(menu->headerImage().get()));
            EXPECT_EQ(index(item->boxImage().get()), index(item.get()) + 1);
            EXPECT_LT(index(item->boxImage().get()), index(item->titleText().get()));
            if (item->modeIcon()) {
                EXPECT_LT(index(item->modeIcon().get()), index(item->titleText().get()));
            }
            EXPECT_LT(index(item->titleText().get()), index(item->scoreText().get()));
        }
        screenshotNamed(std::to_string(size.width) + "x" + std::to_string(size.height));
        menu->shutdown();
        menu.reset();
    }
}

TEST_F(ChapterMenuTest, EachRowShowsItsChaptersStateAndScore) {
    open(STORY, 480, 800);
    storyDef->getChapterByNumber(5)->setHighScore(1200);
    // clang-format off
    struct Case { int chapter; const char* box; const char* icon; const char* title; const char* score; };
    const Case cases[] = {
        {0,  "gui/chaptermenu/chapter-box01",      "match3/icons/modes/newspaper", "Chapter 0",  ""},
        {1,  "gui/chaptermenu/chapter-box02",      "match3/icons/modes/dig",       "Chapter 1",  "New!"},
        {2,  "gui/chaptermenu/chapter-box01",      "",                             "Chapter 2",  "New!"},
        {3,  "gui/chaptermenu/chapter-box02",      "",                             "Chapter 3",  "New!"},
        {4,  "gui/chaptermenu/chapter-box01",      "match3/icons/modes/hunt",      "Chapter 4",  "New!"},
        {5,  "gui/chaptermenu/chapter-box02",      "",                             "Chapter 5",  "Best Score: 1200"},
        {10, "gui/chaptermenu/chapter-box-locked", "match3/icons/modes/locked",    "???",        ""},
        {-1, "gui/chaptermenu/chapter-box-locked", "empty",                        "",           ""},
    };
    // clang-format on
    auto row = runtime::memory::create<ChapterMenuItem>();
    stage->addChild(row);
    row->resize(420, 68);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.chapter);
        row->setChapterDef(each.chapter >= 0 ? storyDef->getChapterByNumber(each.chapter) : nullptr);
        EXPECT_EQ(row->boxImage()->imageName(), each.box);
        EXPECT_EQ(row->modeIcon() ? row->modeIcon()->imageName() : std::string(), each.icon);
        EXPECT_EQ(row->titleText()->text(), each.title);
        EXPECT_EQ(row->scoreText()->text(), each.score);
    }
    // The pictures stay while their names do: a row handed the next chapter of the same kind keeps
    // its icon view.
    row->setChapterDef(storyDef->getChapterByNumber(10));
    const auto lockedIcon = row->modeIcon();
    row->setChapterDef(storyDef->getChapterByNumber(11));
    EXPECT_EQ(row->modeIcon(), lockedIcon);
    row->shutdown();
}

TEST_F(ChapterMenuTest, TheMenuOpensWithTheCurrentChapterNearTheMiddle) {
    open(STORY, 480, 800, 12);
    EXPECT_EQ(menu->scrollTopChapter(), 12 - 11 / 2);
    EXPECT_EQ(shownChapters().front(), 7);
    menu->shutdown();
    storyDef->shutdown();

    open(STORY, 480, 800, 2);
    EXPECT_DOUBLE_EQ(menu->scrollChapterOffset(), 0);
    menu->shutdown();
    storyDef->shutdown();

    // Near the end the list stops with the last chapter in the last seen row and no chapter after.
    open(STORY, 480, 800, 29);
    EXPECT_DOUBLE_EQ(menu->scrollChapterOffset(), 30 - 11 + 1);
    EXPECT_EQ(shownChapters()[9], 29);
    EXPECT_EQ(shownChapters()[10], -1);
    EXPECT_EQ(menu->items()[10]->boxImage()->imageName(), "gui/chaptermenu/chapter-box-locked");
}

TEST_F(ChapterMenuTest, AShortStoryHasARowPerChapterAndItsLastOneIsSeenAfterScrollingOneRow) {
    open(SHORT_STORY, 480, 800);
    EXPECT_EQ(menu->numItems(), 3);
    EXPECT_EQ(shownChapters(), (std::vector<int>{0, 1, 2}));
    EXPECT_DOUBLE_EQ(menu->items()[2]->alpha(), 0);
    menu->setScrollChapterOffset(5);
    EXPECT_DOUBLE_EQ(menu->scrollChapterOffset(), 1);
    EXPECT_EQ(shownChapters(), (std::vector<int>{1, 2, -1}));
    EXPECT_DOUBLE_EQ(menu->items()[1]->alpha(), 1);
}

TEST_F(ChapterMenuTest, ATapSelectsTheChapterUnderItByHeightAndScrollAlone) {
    open(STORY, 1280, 720);
    const double h = rowHeight();
    ASSERT_EQ(h, 144);
    tap(h + 10);
    tap(3 * h + 10);
    // Below the last seen row: the faded last row's chapter.
    tap(4 * h + 10);
    // Above the place of chapter 0: nothing.
    tap(h - 10);
    EXPECT_EQ(options, (std::vector<std::string>{"m0", "m2", "m3"}));
    EXPECT_EQ(started(ChapterMenu::CLICK_SOUND), 3);

    // Scrolled by two, a tap in the title band selects the chapter whose place lies under the title.
    options.clear();
    menu->setScrollChapterOffset(2);
    tap(10);
    EXPECT_EQ(options, (std::vector<std::string>{"m1"}));

    // Locked chapters are reported too, with the sound.
    options.clear();
    menu->setScrollChapterOffset(10);
    clock->advance(500);
    tap(h + 10);
    EXPECT_EQ(options, (std::vector<std::string>{"m10"}));
    EXPECT_EQ(started(ChapterMenu::CLICK_SOUND), 5);

    // Past the last chapter nothing is reported.
    options.clear();
    menu->setScrollChapterOffset(30);
    tap(4 * h + 10);
    EXPECT_TRUE(options.empty());
}

TEST_F(ChapterMenuTest, ALongDragAHeldPressOrATouchThatStopsAFlingSelectsNothing) {
    open(STORY, 1280, 720);
    const double h = rowHeight();
    // More than a quarter row away from where it began, even when it comes back part of the way.
    press(2 * h);
    drag(2 * h - 0.3 * h, 100);
    drag(2 * h - 0.2 * h, 100);
    release(2 * h - 0.2 * h, 10);
    // Held too long.
    menu->setScrollChapterVelocity(0);
    press(2 * h);
    release(2 * h, ChapterMenu::MOUSE_CLICK_MAX_INTERVAL_MS + 1);
    // A touch that stops a fling.
    menu->setScrollChapterVelocity(0.01);
    press(2 * h);
    EXPECT_EQ(menu->scrollChapterVelocity(), 0);
    release(2 * h, 10);
    EXPECT_TRUE(options.empty());
    // A short drag still taps.
    press(2 * h);
    drag(2 * h - 0.2 * h, 50);
    release(2 * h - 0.2 * h, 50);
    EXPECT_EQ(options.size(), 1u);
}

TEST_F(ChapterMenuTest, DraggingScrollsByTheRowsMovedAndFadesTheEdgeRows) {
    open(STORY, 1280, 720);
    const double h = rowHeight();
    const auto firstRow = menu->items()[0];
    const auto secondRow = menu->items()[1];
    press(3 * h);
    drag(2.5 * h, 20);
    EXPECT_DOUBLE_EQ(menu->scrollChapterOffset(), 0.5);
    EXPECT_DOUBLE_EQ(menu->items().front()->alpha(), 0.75);
    EXPECT_DOUBLE_EQ(menu->items().back()->alpha(), 0.25);
    EXPECT_DOUBLE_EQ(menu->items()[0]->staticBounds().y, h * (1 - 0.5));

    // A whole row on: the rows are rotated, so the row that showed chapter 1 is now the first and
    // keeps its chapter, and the old first row comes round to the end with a new one.
    drag(1.5 * h, 20);
    EXPECT_DOUBLE_EQ(menu->scrollChapterOffset(), 1.5);
    EXPECT_EQ(menu->scrollTopChapter(), 1);
    EXPECT_EQ(menu->items()[0], secondRow);
    EXPECT_EQ(secondRow->chapterDef()->number(), 1);
    EXPECT_EQ(menu->items().back(), firstRow);
    EXPECT_EQ(firstRow->chapterDef()->number(), 4);
    EXPECT_EQ(shownChapters(), (std::vector<int>{1, 2, 3, 4}));

    // Dragging down past the start stops at the start.
    drag(700, 20);
    EXPECT_DOUBLE_EQ(menu->scrollChapterOffset(), 0);
    release(700, 5000);
    EXPECT_TRUE(options.empty());

    // Moves without the button held do nothing.
    input.pointerMove(100, 100);
    input.pointerMove(100, 10);
    EXPECT_DOUBLE_EQ(menu->scrollChapterOffset(), 0);
}

TEST_F(ChapterMenuTest, AFlingGoesOnAfterTheReleaseSlowingEveryFrameUntilItStops) {
    open(STORY, 1280, 720);
    const double h = rowHeight();
    const double pages = menu->numItems();
    const double cap = ChapterMenu::VELOCITY_MAX_PAGES_PER_SECOND / 1000 * pages;
    const double floor = ChapterMenu::VELOCITY_MIN_PAGES_PER_SECOND / 1000 * pages;

    // Half a row in 10 ms is far beyond the cap toward later chapters.
    press(4 * h);
    drag(3.5 * h, 10);
    EXPECT_DOUBLE_EQ(menu->scrollChapterVelocity(), cap);
    // A sample in the same millisecond keeps the speed it had.
    drag(3.4 * h, 0);
    EXPECT_DOUBLE_EQ(menu->scrollChapterVelocity(), cap);
    release(3.4 * h, 10);
    frame(*menu, 30);
    const double afterRelease = 0.6 + 50 * cap;
    EXPECT_NEAR(menu->scrollChapterOffset(), afterRelease, 1e-9);
    EXPECT_DOUBLE_EQ(menu->scrollChapterVelocity(), cap * ChapterMenu::VELOCITY_DEGRADE_PER_FRAME);
    // The factor applies per frame, whatever the frame's length.
    frame(*menu, 100);
    EXPECT_NEAR(menu->scrollChapterOffset(), afterRelease + 100 * cap * 0.95, 1e-9);
    EXPECT_DOUBLE_EQ(menu->scrollChapterVelocity(), cap * 0.95 * 0.95);
    int frames = 0;
    while (menu->scrollChapterVelocity() != 0 && frames < 1000) {
        frame(*menu, 10);
        ++frames;
    }
    EXPECT_LT(frames, 1000);
    EXPECT_EQ(menu->scrollChapterVelocity(), 0);
    const double rest = menu->scrollChapterOffset();
    frame(*menu, 1000);
    EXPECT_DOUBLE_EQ(menu->scrollChapterOffset(), rest);

    // Toward earlier chapters the speed is not held back; below the floor it stops.
    menu->setScrollChapterOffset(20);
    press(h);
    drag(2 * h, 10);
    EXPECT_DOUBLE_EQ(menu->scrollChapterVelocity(), -0.1);
    release(2 * h, 10);
    menu->setScrollChapterVelocity(floor * 0.99);
    EXPECT_EQ(menu->scrollChapterVelocity(), 0);
    menu->setScrollChapterVelocity(-floor * 0.99);
    EXPECT_EQ(menu->scrollChapterVelocity(), 0);
    EXPECT_TRUE(options.empty());
}

TEST_F(ChapterMenuTest, KeysScrollTheListAtOnceOrLeaveIt) {
    open(STORY, 1280, 720, 12);
    ASSERT_EQ(menu->numItems(), 4);
    // clang-format off
    struct Case { double from; std::uint32_t key; bool down; double to; bool prevented; };
    const Case cases[] = {
        {3,  Keyboard::SEARCH,    true,  12, true},
        {3,  Keyboard::SPACE,     false, 12, false},
        {7,  Keyboard::HOME,      false, 0,  false},
        {2,  Keyboard::END,       false, 27, false},
        {9,  Keyboard::PAGE_UP,   false, 5,  false},
        {2,  Keyboard::PAGE_UP,   false, 0,  false},
        {9,  Keyboard::PAGE_DOWN, false, 13, false},
        {25, Keyboard::PAGE_DOWN, false, 27, false},
        {9,  Keyboard::DOWN,      false, 9,  false},
        {9,  Keyboard::HOME,      true,  9,  false},
    };
    // clang-format on
    for (const Case& each : cases) {
        SCOPED_TRACE(std::to_string(each.key) + (each.down ? " down" : " up"));
        menu->setScrollChapterOffset(each.from);
        if (each.down) {
            EXPECT_EQ(keyDown(*menu, each.key), !each.prevented);
        } else {
            keyUp(*menu, each.key);
        }
        EXPECT_DOUBLE_EQ(menu->scrollChapterOffset(), each.to);
    }
    EXPECT_TRUE(options.empty());

    // A running fling goes on from where a key put the list.
    menu->setScrollChapterOffset(5);
    menu->setScrollChapterVelocity(0.001);
    keyUp(*menu, Keyboard::HOME);
    frame(*menu, 100);
    EXPECT_NEAR(menu->scrollChapterOffset(), 0.1, 1e-9);

    EXPECT_FALSE(keyDown(*menu, Keyboard::BACK));
    EXPECT_FALSE(keyDown(*menu, Keyboard::MENU));
    keyUp(*menu, Keyboard::ESCAPE);
    keyUp(*menu, Keyboard::BACKSPACE);
    keyUp(*menu, Keyboard::SKIP_BACKWARD);
    keyUp(*menu, Keyboard::BACK);
    EXPECT_EQ(options, std::vector<std::string>(5, CLOSE));
}

TEST_F(ChapterMenuTest, ResizingChangesTheRowCountAndKeepsTheListWithinItsEnds) {
    open(STORY, 480, 800, 29);
    ASSERT_EQ(menu->numItems(), 11);
    resizeStage(1280, 720);
    menu->resize(1280, 720);
    EXPECT_EQ(menu->numItems(), 4);
    EXPECT_EQ(shownChapters(), (std::vector<int>{20, 21, 22, 23}));
    resizeStage(480, 800);
    menu->resize(480, 800);
    EXPECT_EQ(menu->numItems(), 11);
    EXPECT_DOUBLE_EQ(menu->scrollChapterOffset(), 20);
    EXPECT_EQ(shownChapters().back(), -1);
}

// A box picture that draws nothing (an override file left empty, say) has no height to size rows by:
// the menu shows no row, rather than dividing the screen by it, and pointer input finds no row to
// divide by.
TEST_F(ChapterMenuTest, ABoxWithoutHeightGivesNoRowsAndPointerInputDoesNothing) {
    core::display::ImageResource::register_(
        std::string(ChapterMenuItem::BOX_IMAGES[0]),
        resource_test::contentClass(
            "nothing.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="160"></svg>)"));
    drain();
    open(STORY, 1280, 720, 12);
    EXPECT_EQ(menu->numItems(), 0);
    EXPECT_TRUE(std::isfinite(menu->staticChapterOffset()));
    press(300);
    drag(100, 20);
    release(100, 20);
    tap(300);
    frame(*menu);
    EXPECT_TRUE(options.empty());
    EXPECT_TRUE(std::isfinite(menu->scrollChapterOffset()));
    EXPECT_EQ(menu->scrollChapterVelocity(), 0);
    keyUp(*menu, Keyboard::END);
    EXPECT_TRUE(std::isfinite(menu->scrollChapterOffset()));
}

TEST_F(ChapterMenuTest, AStoryWithoutChaptersShowsNoRowsAndCanOnlyBeLeft) {
    open("screens-menu-no-such-story", 1280, 720);
    EXPECT_EQ(menu->numItems(), 0);
    tap(300);
    keyUp(*menu, Keyboard::PAGE_DOWN);
    keyUp(*menu, Keyboard::ESCAPE);
    EXPECT_EQ(options, (std::vector<std::string>{CLOSE}));
}

TEST_F(ChapterMenuTest, ShuttingDownTakesEveryPartOffTheStage) {
    open(STORY, 480, 800);
    ASSERT_GT(stage->numChildren(), 40);
    menu->shutdown();
    menu.reset();
    EXPECT_EQ(stage->numChildren(), 1); // the backdrop alone
}

} // namespace
} // namespace views::testing
