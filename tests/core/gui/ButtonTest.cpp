/*
 * Drives a Button with pointer input and with direct calls, and compares the sounds, events and
 * visible images that result. The fixture's listeners append each button event to one string,
 * while soundsSince turns running play counts into the sounds of the latest step. Both logs belong
 * to the fixture and outlast a single button, so a test that makes several buttons clears or
 * drains them in between. The remaining tests cover stage order, visibility, replacing the hit
 * area, preferred size and shutdown.
 */
#include "core/gui/Button.hpp"

#include "ButtonTestSupport.hpp"
#include "core/display/Quad.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::gui {
namespace {

using runtime::events::MouseEvent;

// On is the centre of the button and Off the point 250, 250, which lies outside its box and below
// the 240 high stage.
enum class Pointer { MoveOn, MoveOff, PressOn, PressOff, ReleaseOn, ReleaseOff };
enum class Shown { Up, Down };

// One pointer action and what it alone must cause. The shown image also stands for the state: Down
// is checked against selected() being true, for plain buttons as well as toggles.
struct Step {
    Pointer pointer;
    std::string sounds; // "", "down", "up"
    std::string events; // "", "click:0", "toggle:1", ...
    Shown shown;
};

// The steps build on one another: the button and the held pointer carry over from step to step,
// and a new button is made for the next sequence.
struct Sequence {
    std::string name;
    bool toggle;
    bool locked;
    std::vector<Step> steps;
};

class ButtonTest : public testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        upName = registerPicture("button-up", display::testing::squareSvg(0xff0000));
        downName = registerPicture("button-down", display::testing::squareSvg(0x0000ff));
        downSound = registerSound("down");
        upSound = registerSound("up");
    }

    // The recording listeners go on before the button reaches the stage, so events sent while it
    // is added or laid out would show up in the log too. Without a hit area argument the button
    // makes its own.
    ButtonPtr makeButton(bool toggle, bool withDownImage = true) {
        auto button = runtime::memory::create<Button>(
            "play", picture(upName), withDownImage ? picture(downName) : nullptr, nullptr, toggle);
        button->setDownSoundName(downSound);
        button->setUpSoundName(upSound);
        for (const std::string_view type : {ButtonEvent::BUTTON_CLICK, ButtonEvent::BUTTON_TOGGLE}) {
            button->addEventListener(type, [this](runtime::events::Event& event) {
                const auto& sent = dynamic_cast<const ButtonEvent&>(event);
                EXPECT_EQ(sent.buttonName(), "play");
                EXPECT_FALSE(sent.bubbles());
                EXPECT_FALSE(sent.cancelable());
                const std::string kind = sent.type() == ButtonEvent::BUTTON_CLICK ? "click" : "toggle";
                // Entries are joined by blanks, so a toggle on and off again reads "toggle:1
                // toggle:0".
                events += (events.empty() ? "" : " ") + kind + ":" + (sent.selected() ? "1" : "0");
            });
        }
        stage->addChild(button);
        button->reposition(BOX_X, BOX_Y);
        button->resize(BOX_SIDE, BOX_SIDE);
        return button;
    }

    void apply(Pointer pointer) {
        // One number serves as x and y, which holds only while BOX_X equals BOX_Y: 20 + 40 / 2 =
        // 40 in both directions.
        const double on = BOX_X + BOX_SIDE / 2;
        const double off = 250;
        switch (pointer) {
        case Pointer::MoveOn:
            input.pointerMove(on, on);
            break;
        case Pointer::MoveOff:
            input.pointerMove(off, off);
            break;
        case Pointer::PressOn:
            input.pointerDown(on, on);
            break;
        case Pointer::PressOff:
            input.pointerDown(off, off);
            break;
        case Pointer::ReleaseOn:
            input.pointerUp(on, on);
            break;
        case Pointer::ReleaseOff:
            input.pointerUp(off, off);
            break;
        }
    }

    // The sounds started since the last call.
    std::string soundsSince() {
        // The counts run from the start of the test and do not fall, so the sounds of a step are
        // the difference from the stored counts. With downPlays 2 and a new count of 3 the answer
        // is "down". Downs are listed before ups whatever order they started in. A call also
        // drains the log, which tests use to drop sounds made during setup.
        const int down = plays(downSound);
        const int up = plays(upSound);
        std::string heard;
        for (int i = downPlays; i < down; ++i) {
            heard += heard.empty() ? "down" : " down";
        }
        for (int i = upPlays; i < up; ++i) {
            heard += heard.empty() ? "up" : " up";
        }
        downPlays = down;
        upPlays = up;
        return heard;
    }

    // The side equals that of the square pictures, so a fitted picture fills the box exactly.
    static constexpr double BOX_X = 20;
    static constexpr double BOX_Y = 20;
    static constexpr double BOX_SIDE = 40;

    std::string upName;
    std::string downName;
    std::string downSound;
    std::string upSound;
    std::string events;
    int downPlays = 0;
    int upPlays = 0;
};

// The table fixes when a button acts. A plain one goes down when the held pointer is on it, comes
// up silently on a roll-out, and clicks on a release over it, even if the press began elsewhere. A
// toggle flips at the press and ignores the release. A lock silences a plain button and freezes
// its image but still lets the click through, while a locked toggle does nothing at all.
TEST_F(ButtonTest, PointerSequencesGiveTheirSoundsEventsAndImages) {
    const std::vector<Sequence> sequences = {
        {"plain press and release",
         false,
         false,
         {{Pointer::PressOn, "down", "", Shown::Down}, {Pointer::ReleaseOn, "up", "click:0", Shown::Up}}},
        {"plain press, roll out, release elsewhere",
         false,
         false,
         {{Pointer::PressOn, "down", "", Shown::Down},
          {Pointer::MoveOff, "", "", Shown::Up},
          {Pointer::ReleaseOff, "", "", Shown::Up}}},
        {"plain press elsewhere, slide on held, release on",
         false,
         false,
         {{Pointer::PressOff, "", "", Shown::Up},
          {Pointer::MoveOn, "down", "", Shown::Down},
          {Pointer::ReleaseOn, "up", "click:0", Shown::Up}}},
        {"plain roll out and back in while held",
         false,
         false,
         {{Pointer::PressOn, "down", "", Shown::Down},
          {Pointer::MoveOff, "", "", Shown::Up},
          {Pointer::MoveOn, "down", "", Shown::Down},
          {Pointer::ReleaseOn, "up", "click:0", Shown::Up}}},
        {"plain hover without a press",
         false,
         false,
         {{Pointer::MoveOn, "", "", Shown::Up}, {Pointer::MoveOff, "", "", Shown::Up}}},
        {"toggle flips at each press",
         true,
         false,
         {{Pointer::PressOn, "down", "toggle:1", Shown::Down},
          {Pointer::ReleaseOn, "", "", Shown::Down},
          {Pointer::PressOn, "up", "toggle:0", Shown::Up},
          {Pointer::ReleaseOn, "", "", Shown::Up}}},
        {"toggle ignores slides and roll-outs",
         true,
         false,
         {{Pointer::PressOff, "", "", Shown::Up},
          {Pointer::MoveOn, "", "", Shown::Up},
          {Pointer::ReleaseOn, "", "", Shown::Up},
          {Pointer::PressOn, "down", "toggle:1", Shown::Down},
          {Pointer::MoveOff, "", "", Shown::Down},
          {Pointer::ReleaseOff, "", "", Shown::Down}}},
        {"locked plain still clicks",
         false,
         true,
         {{Pointer::PressOn, "", "", Shown::Up}, {Pointer::ReleaseOn, "", "click:0", Shown::Up}}},
        {"locked toggle ignores the pointer",
         true,
         true,
         {{Pointer::PressOn, "", "", Shown::Up}, {Pointer::ReleaseOn, "", "", Shown::Up}}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        const ButtonPtr button = makeButton(sequence.toggle);
        button->setLocked(sequence.locked);
        // The buttons of the sequences share the same two sounds, so anything heard so far is
        // dropped before the first step.
        soundsSince();
        for (std::size_t index = 0; index < sequence.steps.size(); ++index) {
            const Step& step = sequence.steps[index];
            SCOPED_TRACE("step " + std::to_string(index + 1));
            events.clear();
            apply(step.pointer);
            EXPECT_EQ(soundsSince(), step.sounds);
            EXPECT_EQ(events, step.events);
            EXPECT_EQ(button->selected(), step.shown == Shown::Down);
            EXPECT_EQ(button->upImage()->visible(), step.shown == Shown::Up);
            EXPECT_EQ(button->downImage()->visible(), step.shown == Shown::Down);
            // The hit area has to stay visible in both states, because a hidden one would take no
            // more presses.
            EXPECT_TRUE(button->backgroundImage()->visible());
        }
        // Leave the pointer up and away for the next sequence.
        input.pointerUp(250, 250);
        button->shutdown();
    }
}

TEST_F(ButtonTest, StageOrderIsButtonHitAreaDownImageUpImage) {
    const ButtonPtr button = makeButton(false);
    const int at = stage->getChildIndex(button.get());
    EXPECT_EQ(stage->getChildAt(at + 1), button->backgroundImage());
    EXPECT_EQ(stage->getChildAt(at + 2), button->downImage());
    EXPECT_EQ(stage->getChildAt(at + 3), button->upImage());
    // Only the hit area takes the pointer; it is an invisible fill over the whole box.
    EXPECT_TRUE(button->backgroundImage()->mouseEnabled());
    EXPECT_FALSE(button->upImage()->mouseEnabled());
    EXPECT_FALSE(button->downImage()->mouseEnabled());
    // makeButton passes no hit area, so this is the one the button made for itself.
    EXPECT_NE(dynamic_cast<display::Quad*>(button->backgroundImage().get()), nullptr);
    for (const auto& view : {button->backgroundImage(), button->downImage(), button->upImage()}) {
        EXPECT_EQ(view->staticBounds(), (runtime::display::Rectangle{BOX_X, BOX_Y, BOX_SIDE, BOX_SIDE}));
    }

    // Taken off the stage, the views go with it; back on, they return in the same order.
    stage->removeChild(button.get());
    EXPECT_EQ(button->upImage()->parent(), nullptr);
    EXPECT_EQ(button->backgroundImage()->parent(), nullptr);
    stage->addChild(button);
    // The index is looked up again, since the stage decides anew where a child goes when it is
    // added back.
    EXPECT_EQ(stage->getChildAt(stage->getChildIndex(button.get()) + 3), button->upImage());
}

TEST_F(ButtonTest, CodeChangesAreSilentAndToggleButtonsReportThem) {
    const ButtonPtr toggle = makeButton(true);
    soundsSince();
    toggle->setSelected(true);
    EXPECT_EQ(events, "toggle:1");
    EXPECT_EQ(soundsSince(), "");
    EXPECT_TRUE(toggle->downImage()->visible());
    EXPECT_FALSE(toggle->upImage()->visible());
    // The log is not cleared in between, so an unchanged "toggle:1" shows that setting the same
    // state twice sends nothing.
    toggle->setSelected(true);
    EXPECT_EQ(events, "toggle:1");

    // selectedByUser is the same change with its sound.
    toggle->setSelectedByUser(false);
    EXPECT_EQ(events, "toggle:1 toggle:0");
    EXPECT_EQ(soundsSince(), "up");

    // A plain button never sends a toggle.
    events.clear();
    const ButtonPtr plain = makeButton(false);
    plain->setSelected(true);
    plain->setSelected(false);
    EXPECT_EQ(events, "");

    // While locked neither code nor the user changes the state.
    toggle->setLocked(true);
    // The toggle was left unselected above, so without the lock this call would be a real change
    // with a sound.
    toggle->setSelectedByUser(true);
    EXPECT_FALSE(toggle->selected());
    EXPECT_EQ(soundsSince(), "");
}

TEST_F(ButtonTest, SoundNamesCanBeEmpty) {
    const ButtonPtr button = makeButton(false);
    button->setDownSoundName({});
    soundsSince();
    apply(Pointer::PressOn);
    apply(Pointer::ReleaseOn);
    EXPECT_EQ(soundsSince(), "up");
    EXPECT_EQ(events, "click:0");
}

// A selected button normally hides its up image; with no down image to take its place it would
// then show nothing.
TEST_F(ButtonTest, WithoutADownImageTheUpImageStaysWhileSelected) {
    const ButtonPtr button = makeButton(true, false);
    button->setSelected(true);
    EXPECT_TRUE(button->upImage()->visible());
    EXPECT_EQ(button->downImage(), nullptr);
}

TEST_F(ButtonTest, VisibilityReachesTheViewsAndAHiddenButtonTakesNoPresses) {
    const ButtonPtr button = makeButton(true);
    button->setSelected(true);
    events.clear();
    button->setVisible(false);
    EXPECT_FALSE(button->backgroundImage()->visible());
    EXPECT_FALSE(button->downImage()->visible());
    EXPECT_FALSE(button->upImage()->visible());
    // A toggle flips at the press, so the press alone would change it. The release brings the
    // pointer back up.
    apply(Pointer::PressOn);
    apply(Pointer::ReleaseOn);
    EXPECT_EQ(events, "");
    EXPECT_TRUE(button->selected());

    button->setVisible(true);
    EXPECT_TRUE(button->backgroundImage()->visible());
    EXPECT_TRUE(button->downImage()->visible());
    EXPECT_FALSE(button->upImage()->visible());
}

TEST_F(ButtonTest, ReplacingTheHitAreaMovesThePointerListeners) {
    const ButtonPtr button = makeButton(false);
    // Held here because the getter returns the new area once it is replaced.
    const display::SpritePtr old = button->backgroundImage();
    auto area = runtime::memory::create<display::Quad>(false);
    area->setOpacity(0);
    // Hidden before the swap, so the new area has to pick up the button's visibility as well as
    // its place and box.
    button->setVisible(false);
    button->setBackgroundImage(area);
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_FALSE(old->mouseEnabled());
    EXPECT_FALSE(old->hasEventListener(MouseEvent::MOUSE_UP));
    EXPECT_TRUE(area->mouseEnabled());
    EXPECT_FALSE(area->visible());
    // On the stage in its place, laid out to the button's box.
    EXPECT_EQ(stage->getChildAt(stage->getChildIndex(button.get()) + 1), area);
    EXPECT_EQ(area->staticBounds(), (runtime::display::Rectangle{BOX_X, BOX_Y, BOX_SIDE, BOX_SIDE}));

    button->setVisible(true);
    apply(Pointer::PressOn);
    apply(Pointer::ReleaseOn);
    // A single click shows that the listeners were attached once; a doubled one would log "click:0
    // click:0".
    EXPECT_EQ(events, "click:0");
}

TEST_F(ButtonTest, PreferredSizeComesFromAPictureHitAreaElseTheUpImage) {
    // The up picture is 40 x 40; a wide picture as the hit area is asked first.
    const std::string wide = registerPicture("button-wide", display::testing::STRIPES_SVG);
    const auto plain = runtime::memory::create<Button>("plain", picture(upName));
    // The own hit area is no picture, so the square up picture is asked: the largest square in 100
    // x 50 has side 50.
    const auto& fromUp = plain->getPreferredSizeBounded(100, 50);
    EXPECT_EQ(fromUp.x, 50);
    EXPECT_EQ(fromUp.y, 50);

    const auto framed = runtime::memory::create<Button>("framed", picture(upName), nullptr, picture(wide));
    // The area's picture is twice as wide as high, so it fills 100 x 100 as 100 x 50. The square
    // up picture would have given 100 x 100.
    const auto& fromArea = framed->getPreferredSizeBounded(100, 100);
    EXPECT_EQ(fromArea.x, 100);
    EXPECT_EQ(fromArea.y, 50);

    const auto bare = runtime::memory::create<Button>();
    // With no picture to ask, the bounds come back unchanged.
    const auto& fromBase = bare->getPreferredSizeBounded(30, 20);
    EXPECT_EQ(fromBase.x, 30);
    EXPECT_EQ(fromBase.y, 20);
}

TEST_F(ButtonTest, ShutdownReleasesTheViews) {
    const ButtonPtr button = makeButton(false);
    // The views are kept here because the getters return null after shutdown.
    const display::SpritePtr up = button->upImage();
    const display::SpritePtr area = button->backgroundImage();
    button->shutdown();
    EXPECT_EQ(button->buttonName(), "");
    EXPECT_EQ(button->upImage(), nullptr);
    EXPECT_EQ(button->downImage(), nullptr);
    EXPECT_EQ(button->backgroundImage(), nullptr);
    EXPECT_EQ(up->parent(), nullptr);
    EXPECT_EQ(area->parent(), nullptr);
    EXPECT_EQ(button->parent(), nullptr);
}

TEST_F(ButtonTest, AClickListenerMayShutTheButtonDown) {
    const ButtonPtr button = makeButton(false);
    // This listener runs after the recording one added in makeButton. It shuts the button down in
    // the middle of the release, so the button must cope with its views being gone when the
    // dispatch returns. The weak pointer keeps the button from owning itself through its own
    // listener.
    button->addEventListener(ButtonEvent::BUTTON_CLICK,
                             [weak = std::weak_ptr<Button>(button)](runtime::events::Event&) {
                                 if (const auto shown = weak.lock()) {
                                     shown->shutdown();
                                 }
                             });
    apply(Pointer::PressOn);
    apply(Pointer::ReleaseOn);
    EXPECT_EQ(events, "click:0");
    EXPECT_EQ(button->backgroundImage(), nullptr);
}

TEST(ButtonEventTest, CopiesCarryBothFields) {
    ButtonEvent event(ButtonEvent::BUTTON_TOGGLE);
    event.setButtonName("sound");
    event.setSelected(true);
    const ButtonEvent copy = event;
    EXPECT_EQ(copy.type(), "buttonToggle");
    EXPECT_EQ(copy.buttonName(), "sound");
    EXPECT_TRUE(copy.selected());
    EXPECT_FALSE(copy.bubbles());
    EXPECT_FALSE(copy.cancelable());
}

} // namespace
} // namespace core::gui
