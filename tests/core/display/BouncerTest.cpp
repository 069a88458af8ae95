/*
 * Runs the repeating movement on manual time: a start jumps to the first point, then each finished
 * leg sets off the next until the bouncer is released or cancelled. Completions are counted along
 * the way, the first jump as one and each leg as one more. What release means depends on how the
 * bouncer was acquired: with a key it returns to its pool and keeps its image, without one its
 * image is shut down too.
 */
#include "DeliveryTestSupport.hpp"

#include <string>
#include <vector>

namespace core::display::testing {
namespace {

using BouncerTest = CarrierTest;
using Point = Sprite::Point;

// Returns the image only when it made one. A bouncer that comes from the pool with its image gets
// no second one, and the caller then receives null. Passing null for the stage leaves the bouncer
// off it.
std::shared_ptr<ProbeImage> prepare(Bouncer& bouncer, runtime::display::Stage* stage) {
    std::shared_ptr<ProbeImage> image;
    if (!bouncer.hasImage()) {
        image = runtime::memory::create<ProbeImage>();
        bouncer.setImage(image);
    }
    bouncer.resize(32, 32);
    if (stage != nullptr) {
        stage->addChild(bouncer.sharedAs<Bouncer>());
    }
    return image;
}

TEST_F(BouncerTest, SnapsToTheFirstPointThenSwingsBetweenThePointsUntilReleased) {
    auto bouncer = Bouncer::acquire("hint-swing");
    auto image = prepare(*bouncer, stage.get());
    // Has to be attached before the start, because the jump to the first point completes inside
    // startBouncing and is counted as well.
    const auto completions = countCompletions(*bouncer);
    bouncer->startBouncing({{100, 100}, {200, 100}}, Bouncer::MOVEMENT_SWAP, 0.5);
    EXPECT_EQ(bouncer->x(), 100) << "jumped to the first point";
    EXPECT_EQ(bouncer->currentDestination(), 1) << "and set off to the second";
    EXPECT_TRUE(bouncer->isBouncing());
    EXPECT_TRUE(Bouncer::bouncersInProgress());
    expectCarried(*bouncer, *image);

    const double ends[] = {200, 100, 200, 100};
    // Each leg is 100 pixels in 0.5 s, so 0.25 s is the halfway mark and x is 150 in both
    // directions. The ends must be exact, or small errors would add up over the rounds.
    for (const double end : ends) {
        advance(0.25);
        EXPECT_DOUBLE_EQ(bouncer->x(), 150) << "cubic ease-in-out at half time";
        expectCarried(*bouncer, *image);
        advance(0.25);
        EXPECT_EQ(bouncer->x(), end);
    }
    // One jump and four legs. The last leg ended on the first point, so the bouncer is already on
    // its way to index 1 again.
    EXPECT_EQ(*completions, 1 + 4);
    EXPECT_EQ(bouncer->currentDestination(), 1);

    advance(0.1);
    const double stoppedAt = bouncer->x();
    bouncer->release();
    EXPECT_FALSE(Bouncer::bouncersInProgress());
    EXPECT_EQ(stageIndex(*bouncer), -1);
    EXPECT_EQ(stageIndex(*image), -1);
    advance(1);
    EXPECT_EQ(bouncer->x(), stoppedAt) << "released in mid-move, it stops there";

    // The same object comes back with its image, but the points, the destination and the bouncing
    // state are cleared, so a new user doesn't inherit the old cycle.
    auto again = Bouncer::acquire("hint-swing");
    ASSERT_EQ(again, bouncer);
    EXPECT_EQ(again->image(), image);
    EXPECT_FALSE(again->isBouncing());
    EXPECT_EQ(again->currentDestination(), -1);
    EXPECT_TRUE(again->destinations().empty());
    EXPECT_EQ(image->shutdowns, 0);
}

TEST_F(BouncerTest, WithoutPointsItIsOnlyReleased) {
    auto pooled = Bouncer::acquire("hint-empty");
    prepare(*pooled, stage.get());
    pooled->startBouncing({});
    EXPECT_FALSE(pooled->isBouncing());
    EXPECT_FALSE(Bouncer::bouncersInProgress());
    EXPECT_EQ(stageIndex(*pooled), -1);
    // Getting the same object back shows that the empty start returned it to the pool.
    EXPECT_EQ(Bouncer::acquire("hint-empty"), pooled);

    auto unpooled = Bouncer::acquire();
    auto image = prepare(*unpooled, stage.get());
    // There is no pool to go back to without a key, so being released shuts the image down.
    unpooled->startBouncing({});
    EXPECT_EQ(image->shutdowns, 1);
}

TEST_F(BouncerTest, LegsThatTakeNoTimeGoRoundOnceAndRestUntilReleased) {
    struct Case {
        const char* label;
        bool onStage;
        std::vector<Point> points;
        std::string_view movement;
        double time;
        // A full round leads back to where it began, so this is the first point in each case.
        Point restsAt;
    };
    const Case cases[] = {
        {"one point", true, {{50, 60}}, Bouncer::MOVEMENT_BOUNCE, 0.5, {50, 60}},
        {"two equal points", true, {{50, 60}, {50, 60}}, Bouncer::MOVEMENT_BOUNCE, 0.5, {50, 60}},
        {"time 0", true, {{0, 0}, {90, 0}, {90, 90}}, Bouncer::MOVEMENT_BOUNCE, 0, {0, 0}},
        {"no time at all", true, {{0, 0}, {90, 0}}, Bouncer::MOVEMENT_BOUNCE, Sprite::NaN, {0, 0}},
        {"unknown movement", true, {{0, 0}, {90, 0}}, "wobble", 0.5, {0, 0}},
        {"off the stage", false, {{0, 0}, {90, 0}}, Bouncer::MOVEMENT_SWAP, 0.5, {0, 0}},
    };
    // When no leg takes time, each one would start the next without ever returning from
    // startBouncing, so the cycle has to stop after one round. With three points and time 0 that
    // is the jump and three legs: 4 completions.
    for (const Case& c : cases) {
        auto bouncer = Bouncer::acquire();
        prepare(*bouncer, c.onStage ? stage.get() : nullptr);
        const auto completions = countCompletions(*bouncer);
        bouncer->startBouncing(c.points, c.movement, c.time);
        // The first jump and one round of legs.
        EXPECT_EQ(*completions, 1 + static_cast<int>(c.points.size())) << c.label;
        EXPECT_EQ(bouncer->x(), c.restsAt.x) << c.label;
        EXPECT_EQ(bouncer->y(), c.restsAt.y) << c.label;
        // Resting still counts as bouncing. The bouncer stays in progress until someone releases
        // it.
        EXPECT_TRUE(bouncer->isBouncing()) << c.label;
        EXPECT_TRUE(Bouncer::bouncersInProgress()) << c.label;
        advance(2);
        EXPECT_EQ(*completions, 1 + static_cast<int>(c.points.size())) << c.label;
        bouncer->release();
        EXPECT_FALSE(Bouncer::bouncersInProgress()) << c.label;
    }
}

TEST_F(BouncerTest, ALegThatTakesNoTimeAmongOthersDoesNotStopTheCycle) {
    auto bouncer = Bouncer::acquire("hint-stutter");
    prepare(*bouncer, stage.get());
    bouncer->startBouncing({{0, 0}, {0, 0}, {80, 0}}, Bouncer::MOVEMENT_BOUNCE, 1);
    EXPECT_EQ(bouncer->currentDestination(), 2) << "the leg on the spot ended at once";
    // A round takes two seconds: one to reach 80 and one to return to 0. The leg from index 0 to
    // index 1 covers no distance and ends at once, so the destination is 2 again straight away.
    for (int round = 0; round < 3; ++round) {
        advance(1);
        EXPECT_EQ(bouncer->x(), 80) << round;
        advance(1);
        EXPECT_EQ(bouncer->x(), 0) << round;
        EXPECT_EQ(bouncer->currentDestination(), 2) << "passed the point it stands on";
    }
    EXPECT_TRUE(bouncer->isMoving());
}

TEST_F(BouncerTest, CancelReleasesEveryBouncerAndStartingAgainRestartsTheCycle) {
    auto first = Bouncer::acquire("hint-cancel");
    prepare(*first, stage.get());
    first->startBouncing({{0, 0}, {40, 0}}, Bouncer::MOVEMENT_FALL, 1);
    // Starting again while bouncing begins the cycle anew from the first point.
    advance(0.5);
    // The old leg is half done at this point. It must be dropped, or it would go on pulling x
    // towards 40 while the new cycle moves y.
    first->startBouncing({{10, 10}, {10, 50}}, Bouncer::MOVEMENT_BOUNCE, 1);
    EXPECT_EQ(first->x(), 10);
    EXPECT_EQ(first->y(), 10);
    advance(1);
    EXPECT_EQ(first->y(), 50);

    auto second = Bouncer::acquire();
    auto secondImage = prepare(*second, stage.get());
    second->startBouncing({{0, 0}, {40, 0}}, Bouncer::MOVEMENT_BOUNCE, 1);
    // Covers both kinds at once: the bouncer without a key has its image shut down, and the one
    // with a key can be acquired again.
    Bouncer::cancelBouncers();
    EXPECT_FALSE(Bouncer::bouncersInProgress());
    EXPECT_EQ(secondImage->shutdowns, 1);
    EXPECT_EQ(Bouncer::acquire("hint-cancel"), first);
}

} // namespace
} // namespace core::display::testing
