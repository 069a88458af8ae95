/*
 * Exercises Sprite through its public calls and reads the effects from the counters of
 * ProbeSprite. The four suite names are aliases of one fixture, ManualTimeTest, so they share its
 * clock and its make() and differ only in how results are grouped. The cases cover construction
 * and stage hooks, whole-number sizing and layout, visibility and tint, pause causes, signals with
 * their event fallback, device keys and services looked up in the registry. Several of them fix
 * behaviour that is easy to change by accident, such as what a reset keeps and which hooks it
 * leaves uncalled.
 */
#include "SpriteTestSupport.hpp"
#include "core/analytics/NullAnalytics.hpp"
#include "core/display/NativeSprite.hpp"
#include "core/notifications/NullLocalNotifications.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/registry/Registry.hpp"
#include "support/TestSupport.hpp"

#include <cmath>
#include <functional>

namespace core::display::testing {
namespace {

using SpriteLayout = ManualTimeTest;
using SpriteSignals = ManualTimeTest;
using SpritePause = ManualTimeTest;
using SpriteLifecycle = ManualTimeTest;

// Its reset state is in place before its own construction steps, which may overwrite it.
class LockedToken : public Sprite {
public:
    int lockCount = 0;
    // Records what lockCount held once the base initialize() had returned, which shows whether the
    // override of reset() had run by then.
    int lockCountSeenAfterBase = 0;
    void reset() override {
        Sprite::reset();
        // A value that neither the member initializer nor initialize() uses, so seeing it proves
        // that this override ran.
        lockCount = -1;
    }

protected:
    void initialize() override {
        // The base step leads to the virtual reset(), so lockCount goes 0, then -1 here, then 2
        // below. Setting the 2 before this call would lose it to the reset.
        Sprite::initialize();
        lockCountSeenAfterBase = lockCount;
        lockCount = 2;
    }
};

TEST_F(SpriteLifecycle, ConstructionRunsTheMostDerivedResetBeforeTheSubclassSteps) {
    auto token = make<LockedToken>();
    EXPECT_EQ(token->lockCountSeenAfterBase, -1);
    EXPECT_EQ(token->lockCount, 2);
    EXPECT_FALSE(token->mouseEnabled());
    // A width that has not been set is NaN, not 0; reset state and a real zero size can be told
    // apart.
    EXPECT_TRUE(std::isnan(token->staticWidth()));
    EXPECT_TRUE(token->staticBounds().isEmpty());
}

TEST_F(SpriteLifecycle, StageHooksRunEveryTimeUntilShutdown) {
    auto stage = std::make_shared<runtime::display::Stage>(800, 600);
    auto sprite = make();
    // Two rounds show that the stage listeners survive a removal and do not pile up: each round
    // adds exactly one call.
    for (int round = 1; round <= 2; ++round) {
        stage->addChild(sprite);
        EXPECT_EQ(sprite->addedToStage, round);
        stage->removeChild(sprite.get());
        EXPECT_EQ(sprite->removedFromStage, round);
    }
    stage->addChild(sprite);
    sprite->shutdown(); // leaves the stage through reset
    EXPECT_EQ(sprite->parent(), nullptr);
    // The third removal is counted, so shutdown leaves the stage while the hooks are still
    // connected.
    EXPECT_EQ(sprite->removedFromStage, 3);
    stage->addChild(sprite);
    // The count stays at 3 although the sprite is on the stage again: after shutdown the hook no
    // longer runs.
    EXPECT_EQ(sprite->addedToStage, 3);
}

TEST_F(SpriteLifecycle, ResetKeepsSizePositionAndSignalsButDropsTheirListeners) {
    auto stage = std::make_shared<runtime::display::Stage>(800, 600);
    auto sprite = make();
    stage->addChild(sprite);
    sprite->resize(40, 30);
    sprite->moveTo(5, 6);
    sprite->signalsCreate("tick");
    int ticks = 0;
    sprite->subscribe("tick", [&](const Sprite::SignalArgs&) { ++ticks; });
    sprite->addPause("menu");
    // Taken after addPause, so the comparison below isolates what reset itself does to the unpause
    // hook.
    const int unpausesBefore = sprite->unpauses;

    sprite->reset();
    EXPECT_EQ(sprite->parent(), nullptr);
    EXPECT_EQ(sprite->staticWidth(), 40);
    EXPECT_EQ(sprite->x(), 5);
    // The stored width survives the reset but the bounds rectangle does not, so the two disagree
    // until the next layout.
    EXPECT_TRUE(sprite->staticBounds().isEmpty());
    EXPECT_FALSE(sprite->isPaused());
    // Reset drops the pause causes silently; isPaused() turns false without a call to
    // unpauseHandler.
    EXPECT_EQ(sprite->unpauses, unpausesBefore);
    // The signal object has to survive, since the next line dispatches through it; only its
    // listener is gone.
    ASSERT_NE(sprite->signal("tick"), nullptr);
    sprite->signal("tick")->dispatch();
    EXPECT_EQ(ticks, 0);

    sprite->shutdown();
    // Shutdown goes further than reset and removes the signals themselves.
    EXPECT_TRUE(sprite->signals().empty());
}

TEST_F(SpriteLayout, ResizeStoresWholeSizesAndLaysOutUnlessASideIsZero) {
    struct Case {
        double width, height;
        double storedWidth, storedHeight;
        int layouts;
    };
    // Sizes are cut toward zero, so 10.9 gives 10 and -10.9 gives -10, while NaN and infinity
    // become 0. A value beyond 32 bits wraps: 4000000000 - 4294967296 = -294967296. A zero on
    // either side stores the size but skips the layout; a negative side does not skip it.
    const Case cases[] = {
        {0, 200, 0, 200, 0},         {10.9, 20.2, 10, 20, 1},        {-10.9, 5, -10, 5, 1},
        {Sprite::NaN, 50, 0, 50, 0}, {Sprite::Infinity, 5, 0, 5, 0}, {4e9, 3, -294967296, 3, 1},
    };
    for (const Case& c : cases) {
        auto sprite = make();
        sprite->resize(c.width, c.height);
        EXPECT_EQ(sprite->staticWidth(), c.storedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(sprite->staticHeight(), c.storedHeight) << c.width << "x" << c.height;
        EXPECT_EQ(sprite->staticBounds().width, c.storedWidth);
        EXPECT_EQ(sprite->staticBounds().height, c.storedHeight);
        EXPECT_EQ(sprite->resizeChildrenCalls, c.layouts);
        EXPECT_EQ(sprite->repositionChildrenCalls, c.layouts);
        EXPECT_EQ(sprite->renders, c.layouts);
    }
    auto sprite = make();
    sprite->resize(30, 30);
    // The same size again still lays out, so callers can use resize to force a fresh layout.
    sprite->resize(30, 30);
    EXPECT_EQ(sprite->layouts(), 2);
}

TEST_F(SpriteLayout, PreferredSizeAnswersTheBoundInOneReusedPoint) {
    auto sprite = make();
    const Sprite::Point& first = sprite->getPreferredSizeBounded();
    EXPECT_EQ(first.x, Sprite::Infinity);
    EXPECT_EQ(first.y, Sprite::Infinity);
    const Sprite::Point& second = sprite->getPreferredSizeBounded(120, 80, 1.5);
    // Both calls return the same object, so first now reads 120 by 80 as well. A caller that needs
    // an answer beyond the next call must copy it.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.x, 120);
    EXPECT_EQ(second.y, 80);
}

TEST_F(SpriteLayout, OffsetPositionShiftsAtOnceAndLaysOutAgain) {
    auto sprite = make();
    // Subscribed before the first move, so that both moves below could be counted.
    const auto completions = countCompletions(*sprite);
    sprite->moveTo(10, 10);
    sprite->offsetPosition(5, -3);
    EXPECT_EQ(sprite->x(), 15);
    EXPECT_EQ(sprite->y(), 7);
    EXPECT_EQ(sprite->staticBounds().x, 15);
    EXPECT_EQ(sprite->repositionChildrenCalls, 2);
    // moveTo reports completion and offsetPosition does not, which leaves 1 after two changes of
    // position.
    EXPECT_EQ(*completions, 1);
}

TEST_F(SpriteLayout, VisibilityRectangleShowsTheSpriteOnlyWhereItsBoundsMeetIt) {
    auto sprite = make();
    sprite->resize(10, 10);
    sprite->moveTo(100, 100);
    auto area = std::make_shared<Sprite::Rectangle>(Sprite::Rectangle{0, 0, 50, 50});

    // Setting the rectangle tests at once: the sprite spans 100 to 110 and the area ends at 50, so
    // it is hidden. Clearing the rectangle shows it again.
    sprite->setVisibilityRect(area);
    EXPECT_FALSE(sprite->visible());
    sprite->setVisibilityRect(nullptr);
    EXPECT_TRUE(sprite->visible());

    // Held by reference: a change to the rectangle counts at the next test (here a move step).
    sprite->setVisibilityRect(area);
    // The fields are changed in place, which the sprite is not told about, so it stays hidden
    // until the move below repeats the test.
    area->width = 200;
    area->height = 200;
    EXPECT_FALSE(sprite->visible());
    sprite->moveTo(101, 100);
    EXPECT_TRUE(sprite->visible());

    // Touching edges do not intersect.
    *area = {0, 0, 101, 101};
    // The area's right edge is 101 and the sprite's left edge is 101. Vertically they do overlap,
    // so the touching side alone decides.
    sprite->moveTo(101, 100);
    sprite->visibilityRectTest();
    EXPECT_FALSE(sprite->visible());

    // Another view's bounds serve as the rectangle.
    auto board = make();
    board->resize(300, 300);
    sprite->setVisibilityRect(board->sharedStaticBounds());
    EXPECT_TRUE(sprite->visible());
}

TEST_F(SpriteLayout, TintSetsChannelMultipliers) {
    struct Case {
        std::uint32_t rgb, alpha;
        double r, g, b, a;
    };
    // Each channel byte is divided by 255, so 0x80 gives 128/255 and an alpha of 51 gives 0.2.
    const Case cases[] = {
        {0xFF8000, 255, 1, 128 / 255.0, 0, 1},
        {0x336699, 51, 0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 0.2},
        {0xAB0000FFu, 255, 0, 0, 1, 1}, // bits above the colour are ignored
    };
    // One sprite serves all cases, so each call must replace the former multipliers. If they were
    // multiplied together, the blue of 0 from the first case would spoil the second.
    auto sprite = make();
    for (const Case& c : cases) {
        sprite->setTintHex(c.rgb, c.alpha);
        const auto& tint = sprite->colorTransform();
        EXPECT_DOUBLE_EQ(tint.redMultiplier, c.r);
        EXPECT_DOUBLE_EQ(tint.greenMultiplier, c.g);
        EXPECT_DOUBLE_EQ(tint.blueMultiplier, c.b);
        EXPECT_DOUBLE_EQ(tint.alphaMultiplier, c.a);
    }
    // Without arguments the tint goes back to the identity transform.
    sprite->setTint();
    EXPECT_EQ(sprite->colorTransform(), runtime::display::ColorTransform{});
}

TEST_F(SpritePause, HooksRunOnlyAtTheFirstCauseAndWhenTheLastGoes) {
    struct Step {
        enum { Add, Remove, RemoveAll, Reset } op;
        // Null for RemoveAll and Reset, whose branches do not read it.
        const char* cause;
    };
    struct Case {
        const char* label;
        std::vector<Step> steps;
        int pauses, unpauses;
        bool paused;
    };
    // Causes act as a set. In the first case the second "Match3Game" adds nothing and removing the
    // unknown "overlay" changes nothing, so a single removal empties the set: one pause, one
    // unpause. Counting the duplicate would leave the sprite paused.
    const Case cases[] = {
        {"same cause twice, another removed, then it",
         {{Step::Add, "Match3Game"},
          {Step::Add, "Match3Game"},
          {Step::Remove, "overlay"},
          {Step::Remove, "Match3Game"}},
         1,
         1,
         false},
        {"two causes", {{Step::Add, "a"}, {Step::Add, "b"}, {Step::Remove, "a"}}, 1, 0, true},
        {"remove all with none set", {{Step::RemoveAll, nullptr}}, 0, 0, false},
        {"remove all", {{Step::Add, "a"}, {Step::Add, "b"}, {Step::RemoveAll, nullptr}}, 1, 1, false},
        {"reset while paused", {{Step::Add, "a"}, {Step::Reset, nullptr}}, 1, 0, false},
        {"pause again after the edge", {{Step::Add, "a"}, {Step::Remove, "a"}, {Step::Add, "b"}}, 2, 1, true},
    };
    for (const Case& c : cases) {
        // A new sprite for each case keeps the counters and causes of one from reaching the next.
        auto sprite = make();
        for (const Step& step : c.steps) {
            switch (step.op) {
            case Step::Add:
                sprite->addPause(step.cause);
                break;
            case Step::Remove:
                sprite->removePause(step.cause);
                break;
            case Step::RemoveAll:
                // Without a cause this drops all of them, and the unpause hook runs once, or not
                // at all when none was set.
                sprite->removePause();
                break;
            case Step::Reset:
                sprite->reset();
                break;
            }
        }
        EXPECT_EQ(sprite->pauses, c.pauses) << c.label;
        EXPECT_EQ(sprite->unpauses, c.unpauses) << c.label;
        EXPECT_EQ(sprite->isPaused(), c.paused) << c.label;
    }
    auto sprite = make();
    sprite->addPause("a");
    EXPECT_TRUE(sprite->isPauseCause("a"));
    EXPECT_FALSE(sprite->isPauseCause("b"));
}

class Button : public Sprite {};

TEST_F(SpriteSignals, SubscribeUsesSignalsAndFallsBackToEvents) {
    auto sprite = make<Button>();
    // The move signal is created on demand: null here, present after the first subscription.
    EXPECT_EQ(sprite->signal(Sprite::MOVE_COMPLETE), nullptr);
    int completions = 0;
    const auto id =
        sprite->subscribe(Sprite::MOVE_COMPLETE, [&](const Sprite::SignalArgs&) { ++completions; });
    ASSERT_NE(sprite->signal(Sprite::MOVE_COMPLETE), nullptr);

    std::string seenType;
    const auto clickId = sprite->subscribe("buttonClick", [&](const Sprite::SignalArgs& args) {
        // An event listener gets the same argument list as a signal listener, with the event
        // pointer as argument 0.
        seenType = args.get<Sprite::Event*>(0)->type();
    });
    // No signal of this name was created, so the subscription went to the event dispatcher and
    // made no signal on the way.
    EXPECT_EQ(sprite->signal("buttonClick"), nullptr);
    EXPECT_TRUE(sprite->hasEventListener("buttonClick"));
    Sprite::Event click("buttonClick");
    sprite->dispatchEvent(click);
    EXPECT_EQ(seenType, "buttonClick");

    // The id returned by subscribe is needed to unsubscribe a lambda, for signals and events
    // alike.
    sprite->unsubscribe("buttonClick", clickId);
    EXPECT_FALSE(sprite->hasEventListener("buttonClick"));
    sprite->unsubscribe(Sprite::MOVE_COMPLETE, id);
    sprite->moveTo(3, 3);
    EXPECT_EQ(completions, 0);
}

class Listener : public runtime::memory::Object {
public:
    int completions = 0;
    int events = 0;
    // The two methods take different parameters: a signal passes the sprite, an event listener
    // receives the event by reference.
    void moved(Sprite*) { ++completions; }
    void clicked(Sprite::Event&) { ++events; }
};

TEST_F(SpriteSignals, MemberListenersAreIdentifiedByTheirPair) {
    auto sprite = make();
    auto listener = runtime::memory::create<Listener>();
    sprite->subscribe(Sprite::MOVE_COMPLETE, listener.get(), &Listener::moved);
    // The same object and method a second time is not added again, so one move gives one
    // completion, not two.
    sprite->subscribe(Sprite::MOVE_COMPLETE, listener.get(), &Listener::moved);
    sprite->subscribe("buttonClick", listener.get(), &Listener::clicked);
    sprite->moveTo(1, 1);
    Sprite::Event click("buttonClick");
    sprite->dispatchEvent(click);
    EXPECT_EQ(listener->completions, 1);
    EXPECT_EQ(listener->events, 1);

    // One unsubscribe is enough after the double subscription; a second stored entry would raise
    // the count at the move below.
    sprite->unsubscribe(Sprite::MOVE_COMPLETE, listener.get(), &Listener::moved);
    sprite->unsubscribe("buttonClick", listener.get(), &Listener::clicked);
    sprite->moveTo(2, 2);
    sprite->dispatchEvent(click);
    EXPECT_EQ(listener->completions, 1);
    EXPECT_EQ(listener->events, 1);
}

TEST_F(SpriteSignals, CreatingASignalAgainLosesItsListeners) {
    auto sprite = make();
    sprite->signalsCreate("pieceAdded", "pieceRemoved");
    int calls = 0;
    sprite->subscribe("pieceAdded", [&](const Sprite::SignalArgs&) { ++calls; });
    sprite->subscribe("pieceRemoved", [&](const Sprite::SignalArgs&) { ++calls; });
    // Creating an existing name replaces that signal and leaves the others alone. Only the
    // "pieceRemoved" listener is left, so the two dispatches give 1.
    sprite->signalsCreate("pieceAdded");
    sprite->signal("pieceAdded")->dispatch();
    sprite->signal("pieceRemoved")->dispatch();
    EXPECT_EQ(calls, 1);

    // Clears the listeners but keeps both signals, so dispatching still works and the size remains
    // 2.
    sprite->signalsReset();
    sprite->signal("pieceRemoved")->dispatch();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sprite->signals().size(), 2u);
}

TEST_F(SpriteLifecycle, KeyDownKeepsOnlyTheDeviceKeysFromTheirDefault) {
    using runtime::events::Keyboard;
    auto sprite = make();
    struct Case {
        std::uint32_t key;
        bool prevented;
    };
    const Case cases[] = {{Keyboard::BACK, true},
                          {Keyboard::MENU, true},
                          {Keyboard::SEARCH, true},
                          {Keyboard::ESCAPE, false},
                          {Keyboard::SKIP_BACKWARD, false}};
    for (const Case& c : cases) {
        // A new event on each pass, so a default prevented for one key cannot carry over to the
        // next.
        Sprite::KeyboardEvent event(Sprite::KeyboardEvent::KEY_DOWN, c.key);
        sprite->stage_keyDownHandler(event);
        EXPECT_EQ(event.isDefaultPrevented(), c.prevented) << c.key;
    }
}

TEST_F(SpriteLifecycle, ServicesComeFromTheRegistryOrAreNone) {
    using runtime::registry::Registry;
    // Declared before the sprite, so the first three lookups start from a registry without these
    // entries.
    const test_support::ScopedRegistry registry;
    auto sprite = make();
    EXPECT_EQ(sprite->analytics(), nullptr);
    EXPECT_EQ(sprite->flurryAnalytics(), nullptr);
    EXPECT_EQ(sprite->localNotifications(), nullptr);

    // Both pointers are declared with their interface types, so Registry::set receives those types
    // and not the null implementations.
    const std::shared_ptr<analytics::IAnalytics> levelAnalytics =
        std::make_shared<analytics::NullAnalytics>();
    const std::shared_ptr<core::notifications::ILocalNotifications> notifications =
        std::make_shared<core::notifications::NullLocalNotifications>();
    Registry::set("analytics", levelAnalytics);
    Registry::set("localNotifications", notifications);
    Registry::set("flurryAnalytics", std::string("not a service"));
    // The sprite was made before the services were set, so the lookup happens at the call and not
    // at construction.
    EXPECT_EQ(sprite->analytics(), levelAnalytics);
    EXPECT_EQ(sprite->localNotifications(), notifications);
    // An entry of the wrong type answers null, just like an absent one; it neither throws nor
    // reaches the caller.
    EXPECT_EQ(sprite->flurryAnalytics(), nullptr);
}

} // namespace
} // namespace core::display::testing
