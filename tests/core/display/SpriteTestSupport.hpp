/*
 * Gives the sprite tests a probe that turns hook calls into numbers, a fixture that puts time
 * under the test's control and a counter for finished moves. Tests get their sprites from make(),
 * act on them and compare the counters, calling advance() when tweens have to progress.
 */
#pragma once

#include "core/display/Sprite.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/time/Clock.hpp"
#include "runtime/tween/TweenSystem.hpp"
#include "support/TestSupport.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::display::testing {

// A sprite that counts its hooks.
class ProbeSprite : public Sprite {
public:
    // Construction runs a reset too, so a new probe does not start from 0 here.
    int resets = 0;
    int resizeChildrenCalls = 0;
    int repositionChildrenCalls = 0;
    int renders = 0;
    int pauses = 0;
    int unpauses = 0;
    int addedToStage = 0;
    int removedFromStage = 0;
    int completionSteps = 0;

    void reset() override {
        ++resets;
        Sprite::reset();
    }
    // This hook and the next two only count and do not call the base; the pause and stage hooks
    // below pass the call on.
    void resizeChildren() override { ++resizeChildrenCalls; }
    void repositionChildren() override { ++repositionChildrenCalls; }
    void render() override { ++renders; }
    void pauseHandler() override {
        ++pauses;
        Sprite::pauseHandler();
    }
    void unpauseHandler() override {
        ++unpauses;
        Sprite::unpauseHandler();
    }
    void addedToStageHandler(Event* event = nullptr) override {
        ++addedToStage;
        Sprite::addedToStageHandler(event);
    }
    void removedFromStageHandler(Event* event = nullptr) override {
        ++removedFromStage;
        Sprite::removedFromStageHandler(event);
    }
    // Counts full layouts through resizeChildren; a call that only repositions does not show up
    // here.
    int layouts() const { return resizeChildrenCalls; }

protected:
    void moveTween_onCompleteHandler() override {
        ++completionSteps;
        Sprite::moveTween_onCompleteHandler();
    }
};

// Drives time by hand: moves advance only when the test ticks the tweens.
class ManualTimeTest : public ::testing::Test {
protected:
    // The tween system is shared by the whole process, so a move still running would carry on into
    // the next test.
    void TearDown() override { runtime::tween::TweenSystem::stopAll(); }
    // Advances the clock by seconds and runs one frame of tweens.
    void advance(double seconds) {
        // The clock takes milliseconds: advance(0.5) moves it by 500. However long the step, the
        // tweens get a single tick.
        clock->advance(seconds * 1000);
        runtime::tween::TweenSystem::tick();
    }

    template <class T = ProbeSprite>
    static std::shared_ptr<T> make() {
        return runtime::memory::create<T>();
    }

    // Destroyed with the fixture, after TearDown, so the tweens are stopped while the manual clock
    // is still in place.
    test_support::ScopedManualClock clock;
};

// Counts "moveComplete" dispatches of one sprite.
inline std::shared_ptr<int> countCompletions(Sprite& sprite) {
    // The listener and the caller share ownership, so the count outlives whichever of the two goes
    // first.
    auto count = std::make_shared<int>(0);
    sprite.subscribe(Sprite::MOVE_COMPLETE, [count](const Sprite::SignalArgs& args) {
        EXPECT_NE(args.get<Sprite*>(0), nullptr);
        ++*count;
    });
    return count;
}

} // namespace core::display::testing
