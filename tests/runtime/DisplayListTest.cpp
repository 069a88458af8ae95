/*
 * Exercises the tree of display objects: child order, moves between parents, the events these
 * send, stage membership, bounds and coordinates, and a few Stage settings. Trees are built from
 * shared pointers; named labels the nodes and order joins the children's names into one string, so
 * a whole child list is compared at once. The event tests register their listeners before the
 * change they watch, then compare counts or a log.
 */
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/Stage.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::display {
namespace {

std::shared_ptr<DisplayObject> named(const std::string& name) {
    auto object = std::make_shared<DisplayObject>();
    object->setName(name);
    return object;
}

// One-letter names keep the result unambiguous: children a, c and b read "acb".
std::string order(const DisplayObjectContainer& container) {
    std::string names;
    for (const auto& child : container.children()) {
        names += child->name();
    }
    return names;
}

TEST(DisplayList, AddAtIndexAndSetIndexKeepTheOrderAsked) {
    auto parent = std::make_shared<DisplayObjectContainer>();
    auto a = named("a");
    auto b = named("b");
    auto c = named("c");
    parent->addChild(a);
    parent->addChild(b);
    parent->addChildAt(c, 1);
    EXPECT_EQ(order(*parent), "acb");
    parent->addChildAt(named("d"), 99); // clamped to the end
    EXPECT_EQ(order(*parent), "acbd");
    // The index is the place after the move: "a" leaves "cbd" and goes in at 3, the end. Counted
    // in the old list, 3 would put it before "d".
    EXPECT_TRUE(parent->setChildIndex(a.get(), 3));
    EXPECT_EQ(order(*parent), "cbda");
    EXPECT_TRUE(parent->setChildIndex(a.get(), 0));
    EXPECT_EQ(order(*parent), "acbd");
    EXPECT_EQ(parent->getChildIndex(b.get()), 2);
    EXPECT_EQ(parent->getChildAt(1), c);
    // Reading past the end gives null, where addChildAt clamps its index.
    EXPECT_EQ(parent->getChildAt(4), nullptr);
    EXPECT_EQ(parent->getChildByName("d")->name(), "d");
    EXPECT_EQ(parent->removeChildAt(0), a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(order(*parent), "cbd");
    // No longer a child, so removing it gives null and moving it gives false, with the list
    // untouched.
    EXPECT_EQ(parent->removeChild(a.get()), nullptr);
    EXPECT_FALSE(parent->setChildIndex(a.get(), 0));
}

TEST(DisplayList, ReparentingRemovesFromTheOldParentAndSameParentOnlyMoves) {
    auto first = std::make_shared<DisplayObjectContainer>();
    auto second = std::make_shared<DisplayObjectContainer>();
    auto child = named("x");
    first->addChild(named("a"));
    first->addChild(child);
    int removed = 0;
    int added = 0;
    // Registered after the first addChild, so that one's ADDED event is not counted.
    child->addEventListener(events::Event::REMOVED, [&](events::Event&) { ++removed; });
    child->addEventListener(events::Event::ADDED, [&](events::Event&) { ++added; });

    second->addChild(child);
    EXPECT_EQ(child->parent(), second.get());
    EXPECT_EQ(first->numChildren(), 1);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(added, 1);

    second->addChild(named("b"));
    second->addChildAt(child, 5); // already there: moved to the end, no events
    EXPECT_EQ(order(*second), "bx");
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(added, 1);
}

// Programming errors: a debug build stops at each, an optimised one refuses it and goes on.
TEST(DisplayListDeathTest, RefusesCyclesAndTheStage) {
    // Makes a death test run the test program afresh in its child process instead of going on from
    // a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto outer = std::make_shared<DisplayObjectContainer>();
    auto inner = std::make_shared<DisplayObjectContainer>();
    outer->addChild(inner);
    // In a debug build the statement runs in a child process that must die with this message; in
    // an optimised one it runs in place, and the inner EXPECT_EQ checks that addChild returned
    // null.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(inner->addChild(outer), nullptr),
                       "can't hold itself or one of its ancestors");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(inner->addChild(inner), nullptr),
                       "can't hold itself or one of its ancestors");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(outer->addChild(std::make_shared<Stage>()), nullptr),
                       "the stage is no container's child");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(outer->addChild(nullptr), nullptr), "no empty child");
    // Holds in both builds: either the attempts died in other processes, or they were refused
    // here.
    EXPECT_EQ(inner->numChildren(), 0);
    EXPECT_EQ(outer->numChildren(), 1);
    EXPECT_TRUE(outer->contains(inner.get()));
    // A container counts as containing itself.
    EXPECT_TRUE(outer->contains(outer.get()));
    EXPECT_FALSE(inner->contains(outer.get()));
}

TEST(DisplayList, StageEventsReachTheWholeSubtreeParentFirst) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto branch = std::make_shared<DisplayObjectContainer>();
    branch->setName("branch");
    auto leaf = named("leaf");
    branch->addChild(leaf);
    std::vector<std::string> log;
    for (const auto& object : std::vector<DisplayObjectPtr>{branch, leaf}) {
        // The listener captures a plain pointer, because a shared one stored inside its own object
        // would keep that object alive for good.
        DisplayObject* raw = object.get();
        object->addEventListener(events::Event::ADDED_TO_STAGE, [&log, raw](events::Event&) {
            log.push_back("+" + raw->name() + (raw->stage() ? "@stage" : ""));
        });
        object->addEventListener(events::Event::REMOVED_FROM_STAGE, [&log, raw](events::Event&) {
            log.push_back("-" + raw->name() + (raw->stage() ? "@stage" : ""));
        });
    }
    stage->addChild(branch);
    stage->removeChild(branch.get());
    // The "@stage" on the removal entries shows that stage() still answers while
    // REMOVED_FROM_STAGE is sent. Parents come before children in both directions.
    EXPECT_EQ(log,
              (std::vector<std::string>{"+branch@stage", "+leaf@stage", "-branch@stage", "-leaf@stage"}));

    // Off the stage, adding a child sends no stage events.
    log.clear();
    branch->addChild(named("other"));
    branch->removeChild(leaf.get());
    EXPECT_TRUE(log.empty());
}

TEST(DisplayList, AChildOutlivingItsParentHasNoParent) {
    auto child = named("c");
    {
        // The stage and the parent die at the end of this block while the outer pointer keeps the
        // child, so the child's link to its parent must not dangle.
        auto stage = std::make_shared<Stage>(10, 10);
        auto parent = std::make_shared<DisplayObjectContainer>();
        parent->addChild(child);
        stage->addChild(parent);
        EXPECT_NE(child->stage(), nullptr);
    }
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->stage(), nullptr);
    EXPECT_EQ(child->localToGlobal({1, 2}), (Point{1, 2}));
}

TEST(DisplayList, AddedBubblesToTheParent) {
    auto parent = std::make_shared<DisplayObjectContainer>();
    std::vector<std::string> seen;
    parent->addEventListener(events::Event::ADDED, [&](events::Event& event) {
        // The listener sits on the parent, but the event's target is the child that was added.
        seen.push_back(event.targetAs<DisplayObject>()->name());
    });
    parent->addChild(named("a"));
    EXPECT_EQ(seen, std::vector<std::string>{"a"});
}

TEST(DisplayList, AListenerMayTakeTheChildAwayWhileItIsBeingAdded) {
    auto stage = std::make_shared<Stage>(10, 10);
    auto child = named("c");
    int reachedStage = 0;
    // Runs in the middle of stage->addChild, which must then notice that the child has left and
    // send no ADDED_TO_STAGE.
    child->addEventListener(events::Event::ADDED, [&](events::Event&) { child->removeFromParent(); });
    child->addEventListener(events::Event::ADDED_TO_STAGE, [&](events::Event&) { ++reachedStage; });
    stage->addChild(child);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_EQ(reachedStage, 0);
}

TEST(DisplayList, BoundsAndCoordinatesFollowNestedTransformsAndClips) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto group = std::make_shared<DisplayObjectContainer>();
    group->setPosition(10, 20);
    group->setScaleX(2);
    auto bitmap = std::make_shared<Bitmap>(std::make_shared<BitmapData>(16, 8));
    bitmap->setPosition(5, 5);
    group->addChild(bitmap);
    stage->addChild(group);

    // With null the bounds are in the outermost coordinates: x = 10 + 2 * 5 = 20, y = 20 + 5 = 25,
    // width = 2 * 16 = 32.
    EXPECT_EQ(bitmap->getBounds(nullptr), (Rectangle{20, 25, 32, 8}));
    // In its own coordinates the group's position and scale play no part.
    EXPECT_EQ(group->getBounds(group.get()), (Rectangle{5, 5, 16, 8}));
    EXPECT_DOUBLE_EQ(group->width(), 32);
    // x = 10 + 2 * (5 + 1) = 22 and y = 20 + 5 + 1 = 26; globalToLocal undoes the same steps.
    EXPECT_EQ(bitmap->localToGlobal({1, 1}), (Point{22, 26}));
    EXPECT_EQ(bitmap->globalToLocal({22, 26}), (Point{1, 1}));

    bitmap->setWidth(4); // scales the bitmap within the group
    EXPECT_DOUBLE_EQ(bitmap->scaleX(), 0.25);
    bitmap->setClipRect(Rectangle{0, 0, 6, 100});
    // The clip is in the parent's coordinates: the bitmap spans x from 5 to 9 there and the clip
    // ends at 6, which leaves a width of 1.
    EXPECT_EQ(bitmap->boundsInParent(), (Rectangle{5, 5, 1, 8}));

    auto empty = std::make_shared<DisplayObjectContainer>();
    // Width is set through the scale, and no factor turns a width of 0 into 50, so the scale stays
    // at 1.
    empty->setWidth(50); // nothing to scale
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
}

TEST(DisplayList, AlphaIsTheAlphaMultiplierAndStageSettingsAreKept) {
    DisplayObject object;
    object.setColorTransform({0.5, 1, 1, 0.25});
    EXPECT_DOUBLE_EQ(object.alpha(), 0.25);
    // Alpha lives in the colour transform: setting it replaces that multiplier and leaves red at
    // 0.5.
    object.setAlpha(1);
    EXPECT_DOUBLE_EQ(object.colorTransform().alphaMultiplier, 1);
    EXPECT_DOUBLE_EQ(object.colorTransform().redMultiplier, 0.5);

    auto stage = std::make_shared<Stage>(320, 240);
    EXPECT_DOUBLE_EQ(stage->frameRate(), 60);
    // A negative rate is ignored and the earlier one stays.
    stage->setFrameRate(-3);
    EXPECT_DOUBLE_EQ(stage->frameRate(), 60);
    stage->setFrameRate(30);
    EXPECT_DOUBLE_EQ(stage->frameRate(), 30);
    auto focused = named("f");
    stage->setFocus(focused.get());
    EXPECT_EQ(stage->focus(), focused);
    // The stage does not own its focus, so dropping the last shared pointer clears it.
    focused.reset();
    EXPECT_EQ(stage->focus(), nullptr);
}

} // namespace
} // namespace runtime::display
