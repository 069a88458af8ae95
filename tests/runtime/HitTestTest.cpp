#include "runtime/display/HitTest.hpp"

#include "runtime/app/StageInput.hpp"
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/events/MouseEvent.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::display {
namespace {

// A view as the game builds them: a container that takes no pointer input itself, holding a bitmap.
std::shared_ptr<DisplayObjectContainer> view(const std::string& name, double x, double y, int side,
                                             bool takesPointer) {
    auto container = std::make_shared<DisplayObjectContainer>();
    container->setName(name);
    container->setPosition(x, y);
    container->setMouseEnabled(takesPointer);
    container->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(side, side)));
    return container;
}

std::string targetName(Stage& stage, double x, double y) {
    DisplayObject* target = HitTest::targetAt(stage, {x, y});
    return target == &stage ? "stage" : target->name();
}

TEST(HitTest, TopMostInteractiveObjectFirstAndPassThroughTheRest) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto button = stage->addChild(view("button", 0, 0, 100, true));
    auto picture = stage->addChild(view("picture", 0, 0, 100, false)); // above the button, takes nothing
    auto top = stage->addChild(view("top", 50, 50, 100, true));
    auto hidden = stage->addChild(view("hidden", 0, 0, 200, true));
    hidden->setVisible(false);

    struct Case {
        double x;
        double y;
        const char* expected;
    };
    const Case cases[] = {
        {10, 10, "button"},   // through the picture, which takes nothing
        {60, 60, "top"},      // the top-most of the two that take the pointer
        {140, 140, "top"},    //
        {160, 20, "stage"},   // nothing there
        {99.5, 10, "button"}, // right edge is outside at 100
        {100, 10, "stage"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(targetName(*stage, c.x, c.y), c.expected) << c.x << "," << c.y;
    }

    // mouseChildren off: a hit on a child counts for the container.
    auto group = std::make_shared<DisplayObjectContainer>();
    group->setName("group");
    group->setPosition(140, 140);
    auto inner = view("inner", 0, 0, 20, true);
    group->addChild(inner);
    stage->addChild(group);
    EXPECT_EQ(targetName(*stage, 145, 145), "inner");
    group->setMouseChildren(false);
    EXPECT_EQ(targetName(*stage, 145, 145), "group");
    group->setMouseEnabled(false);
    EXPECT_EQ(targetName(*stage, 145, 145), "top"); // passes through to what lies beneath

    // A clip cuts hits where it cuts drawing.
    top->setClipRect(Rectangle{50, 50, 40, 40});
    EXPECT_EQ(targetName(*stage, 95, 95), "button");
    EXPECT_EQ(targetName(*stage, 60, 60), "top");
}

TEST(StageInput, PointerEventsReachTheTargetBubbleAndClickOnlyOnTheSameObject) {
    auto stage = std::make_shared<Stage>(200, 100);
    auto left = stage->addChild(view("left", 0, 0, 100, true));
    auto right = stage->addChild(view("right", 100, 0, 100, true));
    std::vector<std::string> log;
    for (const auto& object : {left, right}) {
        for (auto type :
             {events::MouseEvent::MOUSE_DOWN, events::MouseEvent::MOUSE_UP, events::MouseEvent::CLICK,
              events::MouseEvent::MOUSE_OVER, events::MouseEvent::MOUSE_OUT}) {
            DisplayObject* raw = object.get();
            object->addEventListener(type, [&log, raw, type](events::Event& event) {
                auto& mouse = static_cast<events::MouseEvent&>(event);
                log.push_back(raw->name() + " " + std::string(type) + (mouse.buttonDown() ? "*" : "") + " " +
                              std::to_string(static_cast<int>(mouse.localX())));
            });
        }
    }
    int stageClicks = 0;
    stage->addEventListener(events::MouseEvent::CLICK, [&](events::Event&) { ++stageClicks; });

    app::StageInput input(*stage);
    input.pointerDown(150, 10);
    input.pointerUp(150, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"right mouseOver 50", "right mouseDown* 50", "right mouseUp 50",
                                             "right click 50"}));
    EXPECT_EQ(stageClicks, 1); // bubbled

    // Press on the right, drag onto the left with the button held, release there: no click.
    log.clear();
    input.pointerDown(150, 10);
    input.pointerMove(20, 10);
    input.pointerUp(20, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"right mouseDown* 50", "right mouseOut* -80",
                                             "left mouseOver* 20", "left mouseUp 20"}));
    EXPECT_EQ(stageClicks, 1);
}

TEST(StageInput, KeysGoToTheFocusAndBubbleToTheStage) {
    auto stage = std::make_shared<Stage>(10, 10);
    auto focused = std::make_shared<DisplayObjectContainer>();
    stage->addChild(focused);
    std::vector<std::string> log;
    focused->addEventListener(events::KeyboardEvent::KEY_DOWN, [&](events::Event& event) {
        log.push_back("focus " + std::to_string(static_cast<events::KeyboardEvent&>(event).keyCode()));
        event.preventDefault();
    });
    stage->addEventListener(events::KeyboardEvent::KEY_DOWN, [&](events::Event&) { log.push_back("stage"); });
    app::StageInput input(*stage);
    EXPECT_TRUE(input.keyDown(27)); // no focus: the stage alone
    stage->setFocus(focused.get());
    EXPECT_FALSE(input.keyDown(8)); // prevented
    focused->removeFromParent();    // a focus off the stage does not get keys
    EXPECT_TRUE(input.keyDown(13));
    EXPECT_EQ(log, (std::vector<std::string>{"stage", "focus 8", "stage", "stage"}));
}

} // namespace
} // namespace runtime::display
