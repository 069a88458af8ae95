/*
 * Checks how a sprite travels to a position, at once or over time, and that each finished move is
 * announced once. The movement type passed to moveTo picks an entry from the sprite's table, which
 * supplies the easing and duration; without a usable duration the sprite jumps. A reposition
 * during a move re-aims it, and a pause holds it. Completions are counted both through the signal
 * and through the overridable completion step. The fixture's advance() takes seconds and runs
 * frames, while clock->advance() takes milliseconds and only moves the clock.
 */
#include "SpriteTestSupport.hpp"

#include <cmath>

namespace core::display::testing {
namespace {

using SpriteMove = ManualTimeTest;

// Covers the ways a move can skip the tween: a missing, snapping or unknown type, a zero duration,
// a retarget with nothing to retarget, and a reposition while idle. All must leave the same state
// behind.
TEST_F(SpriteMove, ImmediateMovesLandAtOnceAndCompleteOnce) {
    struct Case {
        const char* label;
        std::string_view type;
        double time;
        bool byReposition = false;
    };
    // Snap ignores its time of 2, and "sideways" ignores its time of 1. A time of 0 makes even the
    // linear type land at once.
    const Case cases[] = {
        {"no type", {}, Sprite::NaN},
        {"snap", Sprite::MOVEMENT_SNAP, 2},
        {"time 0", Sprite::MOVEMENT_LINEAR, 0},
        {"unknown type", "sideways", 1},
        {"retarget without a move", Sprite::MOVEMENT_RETARGET, Sprite::NaN},
        {"reposition while idle", {}, Sprite::NaN, true},
    };
    for (const Case& c : cases) {
        auto sprite = make();
        const auto completions = countCompletions(*sprite);
        // Taken as a baseline because making the sprite may already have run this step; the move
        // itself must add exactly one.
        const int stepsBefore = sprite->repositionChildrenCalls;
        if (c.byReposition) {
            sprite->reposition(30, 40);
        } else {
            sprite->moveTo(30, 40, c.type, c.time);
        }
        EXPECT_EQ(sprite->x(), 30) << c.label;
        EXPECT_EQ(sprite->y(), 40) << c.label;
        EXPECT_EQ(sprite->staticBounds().x, 30) << c.label;
        EXPECT_EQ(sprite->staticBounds().y, 40) << c.label;
        EXPECT_EQ(sprite->repositionChildrenCalls, stepsBefore + 1) << c.label;
        EXPECT_FALSE(sprite->isMoving()) << c.label;
        EXPECT_EQ(*completions, 1) << c.label;
        // Overrides of the completion step hear of immediate moves as well as of tweened ones.
        EXPECT_EQ(sprite->completionSteps, 1) << c.label;
        // Five more seconds of frames would expose a tween left running or a second, late
        // completion.
        advance(5);
        EXPECT_EQ(*completions, 1) << c.label;
        EXPECT_EQ(sprite->completionSteps, 1) << c.label;
    }
}

TEST_F(SpriteMove, MoveToTheCurrentPositionCompletesAndStopsTheMoveWhereItIs) {
    auto sprite = make();
    const auto completions = countCompletions(*sprite);
    sprite->moveTo(100, 0, Sprite::MOVEMENT_LINEAR, 1);
    advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x(), 50);
    // The target is where the sprite already stands, so this move completes at once and also ends
    // the old one. Had that one survived, x would go on to 100 during the next second.
    sprite->moveTo(sprite->x(), sprite->y(), Sprite::MOVEMENT_LINEAR, 1);
    EXPECT_EQ(*completions, 1);
    EXPECT_EQ(sprite->completionSteps, 1);
    EXPECT_FALSE(sprite->isMoving());
    advance(1);
    EXPECT_DOUBLE_EQ(sprite->x(), 50);
    EXPECT_EQ(*completions, 1);
}

TEST_F(SpriteMove, TweenedMoveStepsAndCompletesOnceAtItsEnd) {
    auto sprite = make();
    // The entry carries the duration of 1 second, so the moves below pass no time.
    sprite->setMovementTypeTweenParams("slide", MovementParams::timed("Quad.easeOut", 1));
    const auto completions = countCompletions(*sprite);
    sprite->moveTo(100, 0, "slide");
    EXPECT_TRUE(sprite->isMoving());
    EXPECT_EQ(*completions, 0);
    advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x(), 75); // quadratic ease-out at half time
    EXPECT_DOUBLE_EQ(sprite->staticBounds().x, 75);
    advance(0.5);
    EXPECT_EQ(sprite->x(), 100);
    EXPECT_EQ(*completions, 1);
    EXPECT_EQ(sprite->completionSteps, 1);
    EXPECT_FALSE(sprite->isMoving());

    // A move replaced by another never completes; only the last one does.
    sprite->moveTo(0, 0, "slide");
    advance(0.2);
    sprite->moveTo(0, 50, "slide");
    advance(2);
    // One completion is from the first move and one from the last; the move replaced after 0.2
    // seconds adds none.
    EXPECT_EQ(*completions, 2);
}

TEST_F(SpriteMove, ReAimsKeepTheTypeAndThePlannedEndWithoutJumping) {
    auto sprite = make();
    const auto completions = countCompletions(*sprite);
    sprite->moveTo(100, 0, Sprite::MOVEMENT_LINEAR, 1);
    // The re-aims happen 0.25, 0.5 and 0.75 seconds into a 1 second move. The last target
    // therefore gets only the remaining 0.25 seconds.
    const double targets[][2] = {{0, 100}, {200, 200}, {40, -40}};
    for (const auto& target : targets) {
        advance(0.25);
        const double beforeX = sprite->x();
        const double beforeY = sprite->y();
        sprite->reposition(target[0], target[1]);
        EXPECT_DOUBLE_EQ(sprite->x(), beforeX);
        EXPECT_DOUBLE_EQ(sprite->y(), beforeY);
        EXPECT_TRUE(sprite->isMoving());
    }
    EXPECT_EQ(*completions, 0);
    // 0.24 and then 0.01 bracket the planned end, proving that no re-aim moved it earlier or
    // later.
    advance(0.24);
    EXPECT_EQ(*completions, 0);
    advance(0.01);
    EXPECT_DOUBLE_EQ(sprite->x(), 40);
    EXPECT_DOUBLE_EQ(sprite->y(), -40);
    EXPECT_EQ(*completions, 1);

    // Not moving any more: a reposition jumps.
    sprite->reposition(5, 5);
    EXPECT_EQ(sprite->x(), 5);
    EXPECT_EQ(*completions, 2);
}

TEST_F(SpriteMove, AReAimAfterThePlannedEndLandsAtOnce) {
    auto sprite = make();
    const auto completions = countCompletions(*sprite);
    sprite->moveTo(100, 0, Sprite::MOVEMENT_LINEAR, 1);
    // The move was due to end at 1000 ms, so at 1500 the re-aim has no time left to spread over
    // and jumps.
    clock->advance(1500); // no frame ran since the move began
    sprite->reposition(10, 20);
    EXPECT_EQ(sprite->x(), 10);
    EXPECT_EQ(sprite->y(), 20);
    EXPECT_FALSE(sprite->isMoving());
    // The one completion belongs to the re-aimed move; the original target of (100, 0) is never
    // announced.
    EXPECT_EQ(*completions, 1);
}

TEST_F(SpriteMove, AReAimAfterAPauseKeepsThePausedTimeOfTheMove) {
    // Re-aimed after the pause, and while it still holds: either way 0.5 s of the move are left.
    for (const bool whilePaused : {false, true}) {
        auto sprite = make();
        const auto completions = countCompletions(*sprite);
        sprite->moveTo(100, 0, Sprite::MOVEMENT_LINEAR, 1);
        advance(0.5);
        sprite->addPause("overlay");
        // Two seconds pass under the pause. If they counted towards the move, its end would be
        // long gone and the re-aim would land at once.
        advance(2);
        if (!whilePaused) {
            sprite->removePause("overlay");
        }
        // x is already 50, so only y travels: from 0 to 100 in the 0.5 seconds left, which puts it
        // at 50 after 0.25.
        sprite->reposition(50, 100);
        EXPECT_DOUBLE_EQ(sprite->x(), 50) << whilePaused;
        EXPECT_DOUBLE_EQ(sprite->y(), 0) << whilePaused;
        // Holds in both rounds: a re-aim during the pause sets the sprite moving although the
        // pause is still in place.
        EXPECT_TRUE(sprite->isMoving()) << whilePaused;
        advance(0.25);
        EXPECT_DOUBLE_EQ(sprite->y(), 50) << whilePaused;
        EXPECT_EQ(*completions, 0) << whilePaused;
        advance(0.25);
        EXPECT_DOUBLE_EQ(sprite->y(), 100) << whilePaused;
        EXPECT_EQ(*completions, 1) << whilePaused;
    }
}

TEST_F(SpriteMove, DurationComesFromTheArgumentTheEntryOrTheParentsDiagonal) {
    auto board = make();
    // The diagonal is the yardstick for crossing entries: their 3 seconds are the time for a
    // distance of 500.
    board->resize(300, 400); // diagonal 500
    auto token = make();
    token->setMovementTypeTweenParams("swap", MovementParams::crossing("Quad.easeInOut", 3, board, 0.2));
    token->setMovementTypeTweenParams("fall", MovementParams::crossing("easeInQuad", 3, board));
    struct Case {
        std::string_view type;
        double x, y, time, expected;
    };
    // An explicit argument wins, then the entry's own time, then distance over diagonal. From the
    // origin, both (0, 250) and (150, 200) are 250 away, so "fall" takes 250 / 500 * 3 = 1.5
    // seconds.
    const Case cases[] = {
        {"swap", 0, 250, Sprite::NaN, 0.2},
        {"fall", 0, 250, Sprite::NaN, 1.5},
        {"fall", 150, 200, Sprite::NaN, 1.5},
        {"fall", 0, 250, 0.7, 0.7},
    };
    for (const Case& c : cases) {
        const MoveTweenParams* params = token->getMovementTypeTweenParams(c.x, c.y, c.type, c.time);
        ASSERT_NE(params, nullptr) << c.type;
        EXPECT_DOUBLE_EQ(params->time, c.expected) << c.type;
    }
    // Only the axes that change are driven.
    const MoveTweenParams* vertical = token->getMovementTypeTweenParams(0, 250, "fall");
    // x stays at 0 and is left without a value, so the tween has no hold on that axis.
    EXPECT_FALSE(vertical->x.has_value());
    EXPECT_EQ(vertical->y, 250);

    // And the move really lasts that long.
    const auto completions = countCompletions(*token);
    token->moveTo(0, 250, "fall");
    advance(1.49);
    EXPECT_EQ(*completions, 0);
    advance(0.01);
    EXPECT_EQ(*completions, 1);
    EXPECT_EQ(token->y(), 250);
}

// "drift" has no duration at all, and "cross" measures against a sprite that was given no size, so
// neither yields a usable time. The moves still complete, once each.
TEST_F(SpriteMove, AMoveOfUndeterminedDurationLandsAtOnce) {
    auto token = make();
    auto sizeless = make();
    token->setMovementTypeTweenParams("drift", std::make_shared<MovementParams>());
    token->setMovementTypeTweenParams("cross", MovementParams::crossing("linear", 3, sizeless));
    const auto completions = countCompletions(*token);
    token->moveTo(10, 0, "drift");
    EXPECT_EQ(token->x(), 10);
    token->moveTo(20, 0, "cross");
    EXPECT_EQ(token->x(), 20);
    EXPECT_EQ(*completions, 2);
}

TEST_F(SpriteMove, MovementTableCompletesEntriesInPlace) {
    auto sprite = make();
    EXPECT_TRUE(sprite->movementTypeTweenParams().contains(Sprite::MOVEMENT_LINEAR));

    // No time is given here, so it stays NaN: the entry names an easing but leaves the duration
    // open.
    auto derived = MovementParams::timed("Bounce.easeOut");
    auto explicitNone = MovementParams::timed("Quad.easeIn");
    explicitNone->easing = nullptr;
    sprite->setMovementTypeTweenParams("bounce", derived);
    sprite->setMovementTypeTweenParams("plain", explicitNone);
    EXPECT_EQ(derived->easing, runtime::tween::Easing::bounceOut);
    EXPECT_TRUE(std::isnan(derived->time));
    EXPECT_EQ(explicitNone->easing, nullptr); // present though empty: kept
    // The table holds the very object it was given, not a copy, so a later change through
    // `derived` would reach the sprite as well.
    EXPECT_EQ(sprite->movementTypeTweenParams().at("bounce"), derived);

    // reset drops the table; it comes back holding only the linear type.
    sprite->reset();
    EXPECT_FALSE(sprite->movementTypeTweenParams().contains("bounce"));
    EXPECT_TRUE(sprite->movementTypeTweenParams().contains(Sprite::MOVEMENT_LINEAR));
}

// Runs the same callback from both places a completion can come from: inside moveTo for an
// immediate move, and inside a frame for a tweened one.
TEST_F(SpriteMove, ShuttingDownFromInsideItsOwnCompletionIsSafe) {
    for (const bool tweened : {false, true}) {
        auto sprite = make();
        std::weak_ptr<ProbeSprite> watch = sprite;
        std::shared_ptr<ProbeSprite> owner = sprite;
        // Drops the local pointer, with the dot rather than the arrow, so that `owner` is the one
        // strong reference held here and the callback can release it.
        sprite.reset();
        int calls = 0;
        owner->subscribe(Sprite::MOVE_COMPLETE, [&](const Sprite::SignalArgs& args) {
            ++calls;
            Sprite* completed = args.get<Sprite*>(0);
            completed->shutdown();
            owner.reset(); // the last reference goes while the completion runs
            // The sprite has been shut down and its owner is gone, yet the object must last until
            // the completion returns. This move must not announce a second completion, or calls
            // would reach 2.
            completed->moveTo(1, 1);
        });
        if (tweened) {
            owner->moveTo(50, 50, Sprite::MOVEMENT_LINEAR, 0.5);
            advance(1);
        } else {
            owner->moveTo(50, 50);
        }
        EXPECT_EQ(calls, 1);
        // After one more second of frames nothing may still hold the sprite, neither a tween nor
        // its own subscription.
        advance(1);
        EXPECT_TRUE(watch.expired());
    }
}

TEST_F(SpriteMove, PauseHoldsTheMoveAndUnpauseResumesIt) {
    auto sprite = make();
    const auto completions = countCompletions(*sprite);
    sprite->moveTo(100, 0, Sprite::MOVEMENT_LINEAR, 1);
    advance(0.5);
    sprite->addPause("overlay");
    // A held move counts as not moving, although it resumes later.
    EXPECT_FALSE(sprite->isMoving());
    advance(2);
    EXPECT_DOUBLE_EQ(sprite->x(), 50);
    sprite->removePause("overlay");
    EXPECT_TRUE(sprite->isMoving());
    advance(0.25);
    // The two paused seconds are left out: 0.5 + 0.25 seconds of movement make 75 of 100.
    EXPECT_DOUBLE_EQ(sprite->x(), 75);
    advance(0.25);
    EXPECT_EQ(*completions, 1);

    // A move started while paused plays at once, and the later unpause leaves it alone.
    sprite->addPause("overlay");
    sprite->moveTo(0, 0, Sprite::MOVEMENT_LINEAR, 1);
    EXPECT_TRUE(sprite->isMoving());
    advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x(), 50);
    // The move is at its halfway point here. It must finish after exactly another 0.5 seconds, so
    // lifting the pause may neither restart it nor bring back the earlier one.
    sprite->removePause("overlay");
    advance(0.5);
    EXPECT_EQ(sprite->x(), 0);
    EXPECT_EQ(*completions, 2);
}

} // namespace
} // namespace core::display::testing
