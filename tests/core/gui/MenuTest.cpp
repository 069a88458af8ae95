/*
 * Checks how Menu normalises its options and closes, and how MenuArcade turns them into text
 * views, fits those into columns and answers keys and the pointer. The fixture builds a TestMenu
 * on the stage and writes its events into one string, so the order of highlights and choices is
 * compared as well as their number. Keys go straight to the menu's handlers, while the pointer
 * goes through the stage input and needs views that are laid out. Views exist only once the menu
 * has been given a size.
 */
#include "core/gui/Menu.hpp"

#include "ButtonTestSupport.hpp"
#include "core/gui/MenuArcade.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/events/KeyboardEvent.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::gui {
namespace {

using runtime::events::Keyboard;
using runtime::events::KeyboardEvent;

// A text menu whose 7 mm minimum the test chooses, so that the column fit does not depend on the
// screen.
class TestMenu : public MenuArcade {
public:
    // The fit compares font sizes with this number. At 1 any size will do, so one column is
    // enough; 1000 is out of reach and drives the fit to the most columns allowed. Set it before
    // the menu is laid out.
    int minimum = 1;
    int minFontSize() const override { return minimum; }
    using MenuArcade::textStyleFor;

protected:
    friend class runtime::memory::Construction;
    using MenuArcade::MenuArcade;
};

// A plain string serves as both the name and the value of its option, so events for these menus
// report the text itself.
std::vector<MenuOptionEntry> names(const std::vector<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

// Counting starts at 1 so that O3 is the option digit key 3 chooses.
std::vector<std::string> numbered(int count) {
    std::vector<std::string> texts;
    for (int i = 1; i <= count; ++i) {
        texts.push_back("O" + std::to_string(i));
    }
    return texts;
}

class MenuTest : public testing::WidgetTest {
protected:
    // The order matters: recording starts first so that nothing sent during setup is lost, and the
    // minimum and column limit are in place before resize lays the menu out. Some tests pass sizes
    // larger than the 320 x 240 stage, which is fine as long as they look at no pixels and send no
    // pointer there.
    std::shared_ptr<TestMenu> makeMenu(const std::vector<std::string>& texts, double width, double height,
                                       int maxColumns = 1, int minimum = 1, double x = 20, double y = 10) {
        auto menu = runtime::memory::create<TestMenu>();
        record(*menu);
        stage->addChild(menu);
        menu->minimum = minimum;
        menu->reposition(x, y);
        menu->setMaxColumns(maxColumns);
        menu->setOptions(names(texts));
        menu->resize(width, height);
        return menu;
    }

    // Every menu event as "kind:option", separated by blanks.
    void record(Menu& menu) {
        for (const std::string_view type : {MenuEvent::OPTION_SELECT, MenuEvent::OPTION_HIGHLIGHT,
                                            MenuEvent::OPTION_UNHIGHLIGHT, MenuEvent::CLOSE}) {
            menu.addEventListener(type, [this](runtime::events::Event& event) {
                const auto& sent = dynamic_cast<const MenuEvent&>(event);
                EXPECT_FALSE(sent.bubbles());
                EXPECT_FALSE(sent.cancelable());
                // Four types are listened to, so whatever is not one of the first three is an
                // unhighlight.
                std::string kind = sent.type() == MenuEvent::OPTION_SELECT      ? "select"
                                   : sent.type() == MenuEvent::OPTION_HIGHLIGHT ? "highlight"
                                   : sent.type() == MenuEvent::CLOSE            ? "close"
                                                                                : "unhighlight";
                // A close without a close option carries no option and is logged as plain "close".
                if (sent.option()) {
                    kind += ":" + *sent.option();
                }
                events += (events.empty() ? "" : " ") + kind;
            });
        }
    }

    // The centre of option i's cell, in stage coordinates.
    static runtime::display::Point centreOf(const MenuArcade& menu, std::size_t index) {
        const auto& view = *menu.optionElements()[index];
        return {view.x() + view.staticWidth() / 2, view.y() + view.staticHeight() / 2};
    }

    // Shared by the menus a test records, so a test with several of them has to clear it.
    std::string events;
};

// A missing value is taken from the name, and a missing name becomes "~name error~" without
// touching a value that is there. An entry that is neither a string nor a record, or is a null
// record, becomes "~desc error~" in name and value instead of being dropped, so indices stay in
// step with the list passed in. An unset enabled flag counts as true.
TEST_F(MenuTest, OptionsAreNormalisedEntryByEntry) {
    auto record = std::make_shared<MenuOption>();
    record->name = "Play";
    record->value = "story";
    auto nameless = std::make_shared<MenuOption>();
    auto valueOnly = std::make_shared<MenuOption>();
    valueOnly->value = "v";
    auto off = std::make_shared<MenuOption>();
    off->name = "Off";
    off->enabled = false;

    const auto menu = runtime::memory::create<Menu>(std::vector<MenuOptionEntry>{
        "Credits", record, nameless, valueOnly, off, 42, true, MenuOptionEntry(), MenuOptionPtr()});
    struct Expected {
        std::string name;
        std::string value;
        bool enabled;
    };
    const std::vector<Expected> expected = {
        {"Credits", "Credits", true},
        {"Play", "story", true},
        {"~name error~", "~name error~", true},
        {"~name error~", "v", true},
        {"Off", "Off", false},
        {"~desc error~", "~desc error~", true},
        {"~desc error~", "~desc error~", true},
        {"~desc error~", "~desc error~", true},
        {"~desc error~", "~desc error~", true},
    };
    // An assertion rather than an expectation, as the loop would otherwise read past the shorter
    // list.
    ASSERT_EQ(menu->options().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const MenuOption& option = *menu->options()[i];
        EXPECT_EQ(option.name, expected[i].name) << i;
        EXPECT_EQ(option.value, expected[i].value) << i;
        EXPECT_EQ(option.enabled, expected[i].enabled) << i;
    }
    // A record is the caller's own, completed in place.
    EXPECT_EQ(menu->options()[1], record);
    EXPECT_EQ(record->enabled, true);
    EXPECT_EQ(nameless->name, "~name error~");

    // The lookup goes by value: "Play" is the name of the record whose value is "story", so it is
    // not found and gives -1.
    EXPECT_EQ(menu->getIndexForValue("story"), 1);
    EXPECT_EQ(menu->getIndexForValue("Play"), -1);
    // The menu changes the shared record itself, so the caller sees the flag flip.
    menu->setOptionEnabled("story", false);
    EXPECT_EQ(record->enabled, false);
}

TEST_F(MenuTest, TextMenusShowNamesAndReportValues) {
    auto play = std::make_shared<MenuOption>();
    play->name = "Play";
    play->value = "story";
    auto menu = runtime::memory::create<TestMenu>(std::vector<MenuOptionEntry>{"Credits", play, 7});
    record(*menu);
    stage->addChild(menu);
    menu->resize(300, 200);
    ASSERT_EQ(menu->optionElements().size(), 3u);
    EXPECT_EQ(menu->optionElements()[0]->text(), "Credits");
    EXPECT_EQ(menu->optionElements()[1]->text(), "Play");
    EXPECT_EQ(menu->optionElements()[2]->text(), "~desc error~");
    // Digits choose by position from 1. The second shows "Play" but reports "story", and the
    // invalid entry 7 is still an option that can be chosen.
    for (const int digit : {1, 2, 3}) {
        KeyboardEvent key(KeyboardEvent::KEY_DOWN, Keyboard::digit(digit));
        menu->stage_keyDownHandler(key);
    }
    EXPECT_EQ(events, "select:Credits select:story select:~desc error~");
}

// With a close option set, closing is reported as choosing that option and no close event follows.
TEST_F(MenuTest, CloseReportsTheCloseOptionOrClose) {
    const auto menu = runtime::memory::create<Menu>(std::vector<MenuOptionEntry>{"Credits", "Menu"});
    record(*menu);
    menu->close();
    menu->setCloseAsOption("Menu");
    menu->close();
    EXPECT_EQ(events, "close select:Menu");
}

// Five options in two columns need three rows. A row is 300 / (3 + 1) = 75 high, and the extra row
// is split into 37.5 above the first view and 37.5 below the last.
TEST_F(MenuTest, FiveOptionsInTwoColumns) {
    // No size reaches the minimum, so the fit takes the most columns allowed.
    const auto menu = makeMenu(numbered(5), 400, 300, 2, 1000);
    EXPECT_EQ(menu->numCols(), 2);
    ASSERT_EQ(menu->optionElements().size(), 5u);
    const runtime::display::Rectangle box{20, 10, 400, 300};
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& view = *menu->optionElements()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(view.staticWidth(), 200);
        EXPECT_EQ(view.staticHeight(), 75);
        // The columns fill from top to bottom: options 0 to 2 stand in the first and 3 and 4 in
        // the second, so i % 3 is the row.
        EXPECT_DOUBLE_EQ(view.x(), 20 + (i < 3 ? 0 : 200));
        EXPECT_DOUBLE_EQ(view.y(), 10 + static_cast<double>(i % 3) * 75 + 37.5);
        // The union equals the box only if the view lies wholly inside it.
        EXPECT_EQ(box.unionWith(view.staticBounds()), box);
        // Text centres (row + 1) row heights below the top.
        EXPECT_DOUBLE_EQ(view.y() + view.staticHeight() / 2, 10 + static_cast<double>(i % 3 + 1) * 75);
    }
    // Each view directly after the menu as it was inserted: the last option first.
    const int at = stage->getChildIndex(menu.get());
    EXPECT_EQ(stage->getChildAt(at + 1), menu->optionElements()[4]);
    EXPECT_EQ(stage->getChildAt(at + 5), menu->optionElements()[0]);
}

// Ten options in three columns make four rows, filled one column after another, so the last column
// is left with two.
TEST_F(MenuTest, TenOptionsSpreadOverThreeColumnsWhenFewerFitNoLegibleSize) {
    const auto menu = makeMenu(numbered(10), 600, 300, 3, 1000);
    EXPECT_EQ(menu->numCols(), 3);
    std::vector<int> perColumn(3);
    for (const auto& view : menu->optionElements()) {
        // Columns are 200 wide and start at 20, so the truncated quotient is the column index 0, 1
        // or 2.
        ++perColumn[static_cast<std::size_t>((view->x() - 20) / 200)];
    }
    EXPECT_EQ(perColumn, (std::vector<int>{4, 4, 2}));
    EXPECT_EQ(menu->optionElements()[0]->staticHeight(), 60); // 300 / (4 + 1)
}

TEST_F(MenuTest, TheFitStopsAtTheFirstColumnCountThatReachesTheMinimum) {
    // Starting sizes for 10 options 300 high: 15 for one column, 30 for two, 45 for three.
    struct Case {
        int minimum;
        int columns;
    };
    // With a minimum of 20 one column starts at 15 and cannot reach it, while two start at 30 and
    // can. With 1000 no count reaches it and the limit of three is used.
    for (const Case c : {Case{5, 1}, Case{20, 2}, Case{1000, 3}}) {
        const auto menu = makeMenu(numbered(10), 600, 300, 3, c.minimum);
        EXPECT_EQ(menu->numCols(), c.columns) << c.minimum;
        // At the column limit the fit takes whatever size it ends at, so the minimum holds only
        // for smaller counts.
        if (c.columns < 3) {
            EXPECT_GE(menu->fontSize(), c.minimum);
        }
        menu->shutdown();
    }
}

TEST_F(MenuTest, TheFitIsTheLargestSizeAtWhichEveryNameFitsAColumn) {
    const std::vector<std::string> texts = {"Go", "A rather longer option", "Mid length"};
    const auto menu = makeMenu(texts, 300, 400);
    // Integer division on purpose: 400 / 3 gives 133 and half of that 66, the size the search
    // starts from.
    const int start = 400 / 3 / 2;
    const int size = menu->fontSize();
    // A size below the start shows that the fit had to shrink, and makes size + 1 one it had
    // already turned down. A size of 1 would prove nothing, as the fit stops there whether or not
    // the names fit.
    ASSERT_LT(size, start);
    ASSERT_GT(size, 1);
    // Measured independently: at the chosen size every name fits 300 x 400, one size up one does not.
    const auto fits = [&](int fontSize) {
        auto probe = runtime::memory::create<display::TextUncacheable>();
        // This has to match the menu's default style entry for entry, since bold, italic and the
        // font change the measured width.
        std::string style = ";size:" + std::to_string(fontSize) +
                            ";align:center;autoSize:left;bold;dropShadow;font:Comic Sans MS;italic;"
                            "outlineColor:0x000000;textColor:0xFF0000";
        probe->registerTextStyleDefinition(display::TextBase::STYLE_DEFAULT, style);
        // One column, so a name may use the full menu size.
        probe->resize(300, 400);
        const bool all = std::all_of(texts.begin(), texts.end(), [&](const std::string& text) {
            probe->setText(text);
            return !probe->overflowed();
        });
        probe->shutdown();
        return all;
    };
    EXPECT_TRUE(fits(size));
    EXPECT_FALSE(fits(size + 1));
}

TEST_F(MenuTest, TheFitEndsAtSizeOneWhenNothingFits) {
    // A name wider than its cell at any size, and a starting size below 1.
    const auto narrow = makeMenu({"An option name far too long for its cell"}, 10, 300);
    EXPECT_EQ(narrow->fontSize(), 1);
    EXPECT_EQ(narrow->optionElements().size(), 1u);
    // Four options in a height of 3 start at 3 / 4, which is 0 in whole numbers. The size is
    // raised to 1 and the views are still built.
    const auto low = makeMenu(numbered(4), 400, 3);
    EXPECT_EQ(low->fontSize(), 1);
    EXPECT_EQ(low->optionElements().size(), 4u);
}

// The looks differ in colour alone, so changing the look cannot alter a name's width and upset the
// fit. The descriptions are compared as text, down to the lower case of 0xbbbbbb.
TEST_F(MenuTest, OptionViewsCarryTheThreeLooks) {
    const auto menu = makeMenu({"A", "B"}, 300, 200);
    const int size = menu->fontSize();
    const std::string entries = ";size:" + std::to_string(size) +
                                ";align:center;autoSize:left;bold;dropShadow;font:Comic Sans MS;italic;"
                                "outlineColor:0x000000;textColor:";
    auto& view = *menu->optionElements()[0];
    EXPECT_EQ(view.textStyleDesc(), entries + "0xFF0000");
    view.setTextStyle(MenuArcade::TEXT_STYLE_HIGHLIT);
    EXPECT_EQ(view.textStyleDesc(), entries + "0xFFFF00");
    view.setTextStyle(MenuArcade::TEXT_STYLE_DISABLED);
    EXPECT_EQ(view.textStyleDesc(), entries + "0xbbbbbb");
    EXPECT_TRUE(view.mouseEnabled());
}

// With down false the code is sent as a key-up, which the menu handles separately.
struct Key {
    bool down;
    std::uint32_t code;
};

// The keys go to one menu in order. events is the log of the whole run, and prevented is true if
// at least one of the keys had its default prevented. disabled and closeAsOption name options by
// value, which here equals the text.
struct KeyCase {
    std::string name;
    std::vector<std::string> options;
    std::set<std::string> disabled;
    std::string closeAsOption;
    std::vector<Key> keys;
    std::string events;
    bool prevented;
};

// Down and up are not mirror images. Down walks past disabled options and wraps to the first; up
// onto a disabled option leaves the highlight where it is, and with nothing highlighted falls to
// the first enabled one. In A, B, C with B disabled, down twice reaches C and up then stays on C.
// Digits ignore the disabled flag. Back closes on key-down and is held back, while escape,
// backspace and skip-backward close on key-up and pass on.
TEST_F(MenuTest, KeysMoveTheHighlightChooseAndClose) {
    const auto down = [](std::uint32_t code) { return Key{true, code}; };
    const auto up = [](std::uint32_t code) { return Key{false, code}; };
    const std::vector<std::string> two = {"First", "Second"};
    const std::vector<std::string> abc = {"A", "B", "C"};
    const std::vector<KeyCase> cases = {
        {"down three times wraps",
         two,
         {},
         "",
         {down(Keyboard::DOWN), down(Keyboard::DOWN), down(Keyboard::DOWN)},
         "highlight:First unhighlight:First highlight:Second unhighlight:Second highlight:First",
         false},
        {"up from nothing takes the last", two, {}, "", {down(Keyboard::UP)}, "highlight:Second", false},
        {"up wraps from the first",
         two,
         {},
         "",
         {down(Keyboard::DOWN), down(Keyboard::UP)},
         "highlight:First unhighlight:First highlight:Second",
         false},
        {"up from nothing onto a disabled last lands on the first enabled",
         abc,
         {"C"},
         "",
         {down(Keyboard::UP)},
         "highlight:A",
         false},
        {"down skips a disabled option",
         abc,
         {"B"},
         "",
         {down(Keyboard::DOWN), down(Keyboard::DOWN)},
         "highlight:A unhighlight:A highlight:C",
         false},
        {"up onto a disabled option stays",
         abc,
         {"B"},
         "",
         {down(Keyboard::DOWN), down(Keyboard::DOWN), down(Keyboard::UP)},
         "highlight:A unhighlight:A highlight:C",
         false},
        {"every option disabled",
         abc,
         {"A", "B", "C"},
         "",
         {down(Keyboard::DOWN), down(Keyboard::UP)},
         "",
         false},
        {"digits choose by position",
         two,
         {},
         "",
         {down(Keyboard::digit(2)), down(Keyboard::digit(1))},
         "select:Second select:First",
         false},
        {"a digit beyond the options",
         two,
         {},
         "",
         {down(Keyboard::digit(3)), down(Keyboard::digit(0))},
         "",
         false},
        {"zero is the tenth of eleven",
         numbered(11),
         {},
         "",
         {down(Keyboard::digit(0))},
         "select:O10",
         false},
        {"a digit chooses a disabled option",
         two,
         {"Second"},
         "",
         {down(Keyboard::digit(2))},
         "select:Second",
         false},
        {"keypad digits do nothing", two, {}, "", {down(Keyboard::NUMPAD_0 + 1)}, "", false},
        {"space and enter choose the highlighted option",
         two,
         {},
         "",
         {down(Keyboard::SPACE), down(Keyboard::DOWN), down(Keyboard::ENTER), down(Keyboard::SPACE)},
         "highlight:First select:First select:First",
         false},
        {"back closes with the close option",
         {"Credits", "Menu"},
         {},
         "Menu",
         {down(Keyboard::BACK)},
         "select:Menu",
         true},
        {"back closes without one", two, {}, "", {down(Keyboard::BACK)}, "close", true},
        {"escape closes on key-up only",
         {"Credits", "Menu"},
         {},
         "Menu",
         {down(Keyboard::ESCAPE), up(Keyboard::ESCAPE)},
         "select:Menu",
         false},
        {"backspace and skip-backward close on key-up",
         two,
         {},
         "",
         {up(Keyboard::BACKSPACE), up(Keyboard::SKIP_BACKWARD), down(Keyboard::BACKSPACE)},
         "close close",
         false},
        {"menu and search keys are only held back",
         two,
         {},
         "",
         {down(Keyboard::MENU), down(Keyboard::SEARCH)},
         "",
         true},
        {"other keys pass",
         two,
         {},
         "",
         {down(Keyboard::letter('Q')), up(Keyboard::UP), up(Keyboard::digit(1))},
         "",
         false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the menu is made, so that events sent during its setup would count
        // against the case.
        events.clear();
        const auto menu = makeMenu(c.options, 400, 300);
        menu->setCloseAsOption(c.closeAsOption);
        // The views are already built by now, and nothing is highlighted yet, so disabling leaves
        // no trace in the log.
        for (const std::string& value : c.disabled) {
            menu->setOptionEnabled(value, false);
        }
        bool prevented = false;
        for (const Key& key : c.keys) {
            // A new event for each key, so a default prevented earlier does not carry over; the
            // flag below gathers them.
            KeyboardEvent event(key.down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, key.code);
            if (key.down) {
                menu->stage_keyDownHandler(event);
            } else {
                menu->stage_keyUpHandler(event);
            }
            prevented = prevented || event.isDefaultPrevented();
        }
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(prevented, c.prevented);
        menu->shutdown();
    }
}

// The menu is never given a size, so it has options but no views. Digits, arrows and enter depend
// on the views and do nothing, whereas back still closes a menu that shows nothing.
TEST_F(MenuTest, WithoutOptionViewsOnlyTheClosingKeysAct) {
    auto menu = runtime::memory::create<TestMenu>(names({"First", "Second"}));
    record(*menu);
    for (const std::uint32_t code : {Keyboard::digit(1), Keyboard::DOWN, Keyboard::UP, Keyboard::ENTER}) {
        KeyboardEvent event(KeyboardEvent::KEY_DOWN, code);
        menu->stage_keyDownHandler(event);
    }
    EXPECT_EQ(events, "");
    EXPECT_TRUE(menu->optionElements().empty());
    KeyboardEvent back(KeyboardEvent::KEY_DOWN, Keyboard::BACK);
    menu->stage_keyDownHandler(back);
    EXPECT_EQ(events, "close");
}

TEST_F(MenuTest, ThePointerHighlightsAndChoosesEnabledOptions) {
    const auto menu = makeMenu({"One", "Two", "Three"}, 300, 240);
    menu->setOptionEnabled("Three", false);
    const auto one = centreOf(*menu, 0);
    const auto two = centreOf(*menu, 1);
    const auto three = centreOf(*menu, 2);

    // Moving on sends the unhighlight of the old option before the highlight of the new one.
    // Reaching the disabled third option takes the highlight off the second and puts it on
    // nothing.
    input.pointerMove(one.x, one.y);
    input.pointerMove(two.x, two.y);
    input.pointerMove(three.x, three.y);
    EXPECT_EQ(events, "highlight:One unhighlight:One highlight:Two unhighlight:Two");
    events.clear();
    // A disabled option takes no click.
    input.pointerDown(three.x, three.y);
    input.pointerUp(three.x, three.y);
    EXPECT_EQ(events, "");
    // The press also moves the pointer here from the third option, so a highlight comes before the
    // choice.
    input.pointerDown(one.x, one.y);
    input.pointerUp(one.x, one.y);
    EXPECT_EQ(events, "highlight:One select:One");
    events.clear();
    // The last view ends at 220, so 235 is below the options though still within the menu's box,
    // which ends at 250.
    input.pointerMove(300, 235);
    EXPECT_EQ(events, "unhighlight:One");
}

TEST_F(MenuTest, DisablingTheHighlightedOptionTakesTheHighlightOff) {
    const auto menu = makeMenu({"One", "Two"}, 300, 240);
    KeyboardEvent downKey(KeyboardEvent::KEY_DOWN, Keyboard::DOWN);
    menu->stage_keyDownHandler(downKey);
    events.clear();
    menu->setOptionEnabled("One", false);
    EXPECT_EQ(events, "unhighlight:One");
    EXPECT_EQ(menu->highlitOption(), -1);
    EXPECT_EQ(menu->optionElements()[0]->textStyle(), MenuArcade::TEXT_STYLE_DISABLED);
    // Disabling twice sends no second unhighlight, as the highlight is already gone.
    menu->setOptionEnabled("One", false);
    EXPECT_EQ(events, "unhighlight:One");

    events.clear();
    const auto centre = centreOf(*menu, 0);
    input.pointerMove(centre.x, centre.y);
    input.pointerDown(centre.x, centre.y);
    input.pointerUp(centre.x, centre.y);
    EXPECT_EQ(events, "");
    // The flag stops the pointer and the highlight but not the digit keys, which still choose the
    // option.
    KeyboardEvent digit(KeyboardEvent::KEY_DOWN, Keyboard::digit(1));
    menu->stage_keyDownHandler(digit);
    EXPECT_EQ(events, "select:One");

    // The pointer still rests on this option, yet enabling it restores the default look and not
    // the highlight, which needs a new pointer or key event.
    menu->setOptionEnabled("One", true);
    EXPECT_EQ(menu->optionElements()[0]->textStyle(), MenuArcade::TEXT_STYLE_DEFAULT);
}

// A repeated highlight is not swallowed: the option is unhighlighted and highlighted again. Taking
// the highlight off an option that does not have it, by contrast, sends nothing.
TEST_F(MenuTest, HighlightingTheHighlightedOptionAgainSendsBothEvents) {
    const auto menu = makeMenu({"One", "Two"}, 300, 240);
    menu->highlightOption(menu->optionElements()[1]);
    menu->highlightOption(menu->optionElements()[1]);
    EXPECT_EQ(events, "highlight:Two unhighlight:Two highlight:Two");
    menu->unhighlightOption(menu->optionElements()[0]);
    EXPECT_EQ(events, "highlight:Two unhighlight:Two highlight:Two");
}

TEST_F(MenuTest, TheHighlightSurvivesRebuilds) {
    const auto menu = makeMenu({"One", "Two", "Three"}, 300, 240);
    menu->highlightOption(menu->optionElements()[1]);
    // A copy of the pointer keeps the old view alive, so that its parent can be checked after the
    // rebuild replaces it.
    const auto before = menu->optionElements()[1];
    menu->resize(360, 240);
    EXPECT_NE(menu->optionElements()[1], before);
    EXPECT_EQ(before->parent(), nullptr);
    // The highlight is kept as an index and not as a view, so the new view at index 1 is given the
    // look again.
    EXPECT_EQ(menu->highlitOption(), 1);
    EXPECT_EQ(menu->optionElements()[1]->textStyle(), MenuArcade::TEXT_STYLE_HIGHLIT);

    // A shorter list highlights nothing; enter then chooses nothing.
    events.clear();
    menu->setOptions(names({"Only"}));
    // The index is not reset when the list gets shorter. It stays 1 while 0 is the sole valid
    // index, so code that uses it has to check the range first, as enter does here.
    EXPECT_EQ(menu->highlitOption(), 1);
    EXPECT_EQ(menu->optionElements()[0]->textStyle(), MenuArcade::TEXT_STYLE_DEFAULT);
    KeyboardEvent enter(KeyboardEvent::KEY_DOWN, Keyboard::ENTER);
    menu->stage_keyDownHandler(enter);
    EXPECT_EQ(events, "");
}

// resize builds the views even with no stage to put them on. They wait without a parent and join
// when the menu is added, the last option first as in the other tests.
TEST_F(MenuTest, OptionViewsBuiltOffTheStageJoinItWithTheMenu) {
    auto menu = runtime::memory::create<TestMenu>(names({"One", "Two"}));
    menu->resize(300, 200);
    ASSERT_EQ(menu->optionElements().size(), 2u);
    EXPECT_EQ(menu->optionElements()[0]->parent(), nullptr);
    stage->addChild(menu);
    const int at = stage->getChildIndex(menu.get());
    EXPECT_EQ(stage->getChildAt(at + 1), menu->optionElements()[1]);
    EXPECT_EQ(stage->getChildAt(at + 2), menu->optionElements()[0]);
    // 200 / (2 + 1) is 66.67, and the row height is cut to a whole number.
    EXPECT_EQ(menu->optionElements()[1]->staticHeight(), 66);
}

TEST_F(MenuTest, ShutdownAndMaxColumnsBelowOne) {
    const auto menu = makeMenu(numbered(3), 300, 240);
    // Copied before shutdown, which empties the menu's own list; the copies show that the views
    // left the stage.
    const auto views = menu->optionElements();
    // A limit below 1 is raised to 1, so the column count used as a divisor cannot be 0.
    menu->setMaxColumns(0);
    EXPECT_EQ(menu->maxColumns(), 1);
    EXPECT_EQ(menu->numCols(), 1);
    menu->shutdown();
    EXPECT_TRUE(menu->optionElements().empty());
    EXPECT_TRUE(menu->options().empty());
    for (const auto& view : views) {
        EXPECT_EQ(view->parent(), nullptr);
    }
}

struct Rgb {
    int r;
    int g;
    int b;
};

// Counts the pixels from the area's top left up to, but not including, its right and bottom edges.
// The area has to lie within the frame, as no bounds are checked here. Plain function pointers are
// taken so that the caller can also tell the matchers apart by address.
int countPixels(const runtime::display::BitmapData& frame, const runtime::display::Rectangle& area,
                bool (*matches)(const Rgb&)) {
    int count = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            const std::uint32_t pixel = runtime::display::BitmapData::unpremultiply(frame.pixel(x, y));
            const Rgb rgb{static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
                          static_cast<int>(pixel & 0xff)};
            count += matches(rgb) ? 1 : 0;
        }
    }
    return count;
}

// The limits sit close to the pure style colours, so edge pixels blended with the outline or
// backdrop mostly drop out. Red wants green below 60 and yellow wants it above 200, so no pixel
// counts as both.
bool red(const Rgb& c) {
    return c.r > 200 && c.g < 60 && c.b < 60;
}
bool yellow(const Rgb& c) {
    return c.r > 200 && c.g > 200 && c.b < 60;
}
// Accepts 176 to 198 in each channel around 0xbb, which is 187. The backdrop's 0x80 is 128 and
// stays well outside.
bool grey(const Rgb& c) {
    return std::abs(c.r - 0xbb) < 12 && std::abs(c.g - 0xbb) < 12 && std::abs(c.b - 0xbb) < 12;
}

TEST_F(MenuTest, ScreenshotOfAMenuWithAHighlightedAndADisabledOption) {
    const auto menu = makeMenu({"Play", "Options", "Quit"}, 280, 200, 1, 1, 20, 20);
    menu->setOptionEnabled("Quit", false);
    const auto options = centreOf(*menu, 1);
    input.pointerMove(options.x, options.y);
    // The yellow row depends on this highlight, so the pixels are not worth counting without it.
    ASSERT_EQ(events, "highlight:Options");

    const auto& frame = screenshot();
    // Rows 50 high, their centres 50, 100 and 150 below the top.
    const struct {
        // The top of the option's view on the stage: the menu's 20, half a row of 25 and 50 for
        // each row above, giving 45, 95 and 145.
        double top;
        bool (*ink)(const Rgb&);
    } rows[] = {{45, red}, {95, yellow}, {145, grey}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.top);
        const runtime::display::Rectangle cell{20, row.top, 280, 50};
        EXPECT_GT(countPixels(frame, cell, row.ink), 40);
        for (bool (*other)(const Rgb&) : {red, yellow, grey}) {
            // Ink of another look in the cell would mean a wrong style or text running over from a
            // neighbouring row.
            if (other != row.ink) {
                EXPECT_EQ(countPixels(frame, cell, other), 0);
            }
        }
    }
    // Nothing is drawn outside the menu's box.
    for (bool (*ink)(const Rgb&) : {red, yellow, grey}) {
        // The box ends at 300 across and 220 down. The strips start 5 beyond it and reach the
        // edges of the 320 x 240 frame.
        EXPECT_EQ(countPixels(frame, {0, 225, 320, 15}, ink), 0);
        EXPECT_EQ(countPixels(frame, {305, 0, 15, 240}, ink), 0);
    }
}

} // namespace
} // namespace core::gui
