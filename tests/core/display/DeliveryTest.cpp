/*
 * Follows single flights from preparation to landing: a delivery counts as in progress from its
 * construction, carries its image along, and on landing runs its callback once and lets the image
 * go. Landing can come from time running out, from a flight that ends inside startDelivery, or
 * from finalizeDeliveries, while cancelling skips the callback. The set of deliveries in progress
 * is static, so the tests also cover callbacks that change it while it is being worked through.
 */
#include "DeliveryTestSupport.hpp"

#include <string>
#include <vector>

namespace core::display::testing {
namespace {

using DeliveryTest = CarrierTest;

// The counter is shared so that the callback can keep it by itself, without holding on to the
// delivery it belongs to.
struct Flight {
    std::shared_ptr<Delivery> delivery;
    std::shared_ptr<ProbeImage> image;
    std::shared_ptr<int> landings;
};

// Prepared the way the game does it: image, start point, size, callback, stage.
Flight prepare(runtime::display::Stage* stage, double x = 100, double y = 100) {
    Flight flight{runtime::memory::create<Delivery>(), runtime::memory::create<ProbeImage>(),
                  std::make_shared<int>(0)};
    flight.delivery->setImage(flight.image);
    flight.delivery->moveTo(x, y);
    flight.delivery->resize(30, 20);
    flight.delivery->setCallback([landings = flight.landings] { ++*landings; });
    if (stage != nullptr) {
        stage->addChild(flight.delivery);
    }
    return flight;
}

TEST_F(DeliveryTest, FliesWithItsImageThenRunsTheCallbackAndShutsDown) {
    auto flight = prepare(stage.get());
    EXPECT_TRUE(Delivery::deliveriesInProgress()) << "in progress from construction";
    expectCarried(*flight.delivery, *flight.image);
    EXPECT_EQ(flight.image->staticWidth(), 30);

    flight.delivery->startDelivery(300, 100, Delivery::MOVEMENT_ELASTIC);
    EXPECT_TRUE(flight.delivery->inDelivery());
    // Half the time covers 1 - 0.5 * 0.5 = 0.75 of the way under this easing, and 100 + 200 * 0.75
    // is 250.
    advance(0.5);
    EXPECT_DOUBLE_EQ(flight.delivery->x(), 250); // quadratic ease-out, 1 s of its own
    expectCarried(*flight.delivery, *flight.image);
    EXPECT_EQ(*flight.landings, 0);

    advance(0.5);
    EXPECT_EQ(*flight.landings, 1);
    EXPECT_FALSE(Delivery::deliveriesInProgress());
    EXPECT_EQ(flight.image->releases, 1);
    EXPECT_EQ(stageIndex(*flight.delivery), -1);
    EXPECT_EQ(stageIndex(*flight.image), -1);
    // More time after the landing must not run the callback a second time.
    advance(1);
    EXPECT_EQ(*flight.landings, 1);
}

TEST_F(DeliveryTest, MovementTypesTakeTheirOwnTimeUnlessTheFlightGivesOne) {
    struct Case {
        std::string_view movement;
        double time;
        double landsAfter;
    };
    // A time of NaN asks for the movement's own duration, 1 s or 2.5 s here, while a number
    // replaces it: the sailing flight given 0.4 lands after 0.4 s.
    for (const Case& c : {Case{Delivery::MOVEMENT_ELASTIC, Sprite::NaN, 1},
                          Case{Delivery::MOVEMENT_SAILING, Sprite::NaN, 2.5},
                          Case{Delivery::MOVEMENT_SAILING, 0.4, 0.4}, Case{Sprite::MOVEMENT_LINEAR, 2, 2}}) {
        auto flight = prepare(stage.get());
        flight.delivery->startDelivery(10.9, -3.9, c.movement, c.time);
        // Stops just short of the end, which shows that the flight doesn't land early and leaves
        // the last step to the new callback.
        advance(c.landsAfter - 0.01);
        EXPECT_EQ(*flight.landings, 0) << c.movement << " " << c.time;
        const auto delivery = flight.delivery;
        double landedX = 0;
        double landedY = 0;
        // Replaces the callback in mid-flight; the one set last is the one that runs. Reading the
        // position inside it captures where the delivery stood as it landed.
        flight.delivery->setCallback([&] {
            landedX = delivery->x();
            landedY = delivery->y();
        });
        advance(0.01);
        EXPECT_FALSE(Delivery::deliveriesInProgress()) << c.movement << " " << c.time;
        // Whole pixels, cut toward zero.
        EXPECT_EQ(landedX, 10) << c.movement;
        // Rounding down would give -4 for -3.9, and rounding to the nearest would give 11 for 10.9
        // above.
        EXPECT_EQ(landedY, -3) << c.movement;
    }
}

TEST_F(DeliveryTest, AFlightThatEndsAtOnceStillLands) {
    struct Case {
        const char* label;
        bool onStage;
        double x;
        std::string_view movement;
        double time;
    };
    // None of these has anything to animate, so the landing happens within startDelivery and is
    // checked before any time passes. A caller must therefore set the callback before starting.
    for (const Case& c :
         {Case{"its own position", true, 100, Delivery::MOVEMENT_ELASTIC, Sprite::NaN},
          Case{"time 0", true, 300, Delivery::MOVEMENT_ELASTIC, 0},
          Case{"unknown movement", true, 300, "teleport", 1}, Case{"no movement", true, 300, {}, Sprite::NaN},
          Case{"off the stage", false, 300, Delivery::MOVEMENT_ELASTIC, Sprite::NaN}}) {
        auto flight = prepare(c.onStage ? stage.get() : nullptr);
        // The y of 100 is the one given by prepare, so the first case covers no distance at all.
        flight.delivery->startDelivery(c.x, 100, c.movement, c.time);
        EXPECT_EQ(*flight.landings, 1) << c.label;
        EXPECT_EQ(flight.delivery->x(), c.x) << c.label;
        EXPECT_FALSE(Delivery::deliveriesInProgress()) << c.label;
        EXPECT_EQ(flight.image->releases, 1) << c.label;
        EXPECT_EQ(stageIndex(*flight.image), -1) << c.label;
        advance(3);
        EXPECT_EQ(*flight.landings, 1) << c.label;
    }
}

TEST_F(DeliveryTest, FinalizeLandsEveryDeliveryOnceAndLeavesThoseItsCallbacksMake) {
    auto flying = prepare(stage.get());
    flying.delivery->startDelivery(500, 100, Delivery::MOVEMENT_SAILING);
    auto waiting = prepare(stage.get()); // never started
    auto silent = prepare(stage.get());
    // A delivery without a callback must still land and let its image go.
    silent.delivery->setCallback(nullptr);
    silent.delivery->startDelivery(500, 300, Delivery::MOVEMENT_ELASTIC);

    std::shared_ptr<Delivery> madeByCallback;
    // Adds a delivery while finalizeDeliveries is at work. The newcomer must be left alone:
    // landing it too could go on forever if its callback made yet another.
    waiting.delivery->setCallback([&] {
        ++*waiting.landings;
        madeByCallback = runtime::memory::create<Delivery>();
    });

    Delivery::finalizeDeliveries();
    EXPECT_EQ(*flying.landings, 1);
    EXPECT_EQ(*waiting.landings, 1);
    for (const Flight* flight : {&flying, &waiting, &silent}) {
        EXPECT_EQ(flight->image->releases, 1);
        EXPECT_EQ(stageIndex(*flight->delivery), -1);
    }
    ASSERT_NE(madeByCallback, nullptr);
    EXPECT_TRUE(Delivery::deliveriesInProgress()) << "the callback's own delivery flies on";

    // Never started and never given a stage, it stays in progress until it is shut down by hand.
    madeByCallback->shutdown();
    EXPECT_FALSE(Delivery::deliveriesInProgress());
    Delivery::finalizeDeliveries();
    EXPECT_EQ(*flying.landings, 1);
    advance(3);
    EXPECT_EQ(*flying.landings, 1);
}

TEST_F(DeliveryTest, ACallbackThatLandsEveryDeliveryDoesNotRunTwice) {
    auto first = prepare(stage.get());
    auto second = prepare(stage.get());
    // The callback re-enters the landing code while its own delivery is landing. If that delivery
    // could still be landed at this point, it would run its callback again and never finish.
    first.delivery->setCallback([landings = first.landings] {
        ++*landings;
        Delivery::finalizeDeliveries();
    });
    first.delivery->startDelivery(200, 100, Delivery::MOVEMENT_ELASTIC);
    advance(1);
    EXPECT_EQ(*first.landings, 1);
    // It was never started, so this landing comes from the nested finalizeDeliveries call.
    EXPECT_EQ(*second.landings, 1);
    EXPECT_EQ(first.image->releases, 1);
    EXPECT_FALSE(Delivery::deliveriesInProgress());
}

TEST_F(DeliveryTest, CancelShutsDownWithoutCallbacks) {
    auto flight = prepare(stage.get());
    flight.delivery->startDelivery(500, 100, Delivery::MOVEMENT_ELASTIC);
    advance(0.3);
    Delivery::cancelDeliveries();
    EXPECT_FALSE(Delivery::deliveriesInProgress());
    EXPECT_EQ(flight.image->releases, 1);
    // Goes well past the second the flight would have taken, to show that the cancelled movement
    // no longer leads to a landing.
    advance(2);
    EXPECT_EQ(*flight.landings, 0);
}

TEST_F(DeliveryTest, ANewImageReleasesTheOldAndGoesInAfterTheDeliveryOnTheStage) {
    auto flight = prepare(stage.get());
    auto replacement = probeImage();
    flight.delivery->setImage(replacement);
    EXPECT_EQ(flight.image->releases, 1);
    EXPECT_EQ(stageIndex(*flight.image), -1);
    // The image must directly follow its delivery in the stage list, not just be added at the end,
    // so that it keeps its place in the drawing order.
    EXPECT_EQ(stageIndex(*replacement), stageIndex(*flight.delivery) + 1);

    // A pooled view goes back to its pool rather than being shut down.
    auto pooled = Floater::acquire("delivery-image");
    flight.delivery->setImage(pooled);
    flight.delivery->setImage(nullptr);
    // The pool hands out the same object only because replacing the image released it.
    EXPECT_EQ(Floater::acquire("delivery-image"), pooled);
    EXPECT_EQ(stageIndex(*pooled), -1);

    // Without an image it still moves and lands by itself.
    flight.delivery->startDelivery(200, 200, Delivery::MOVEMENT_ELASTIC);
    advance(1);
    EXPECT_EQ(*flight.landings, 1);
}

TEST_F(DeliveryTest, ReachingTheStageRegistersTheMovementsAndLeavingItTakesTheImageAlong) {
    auto flight = prepare(nullptr);
    // The movement types are added when the delivery reaches the stage, not at construction, so
    // code that looks them up before then finds nothing.
    EXPECT_FALSE(flight.delivery->movementTypeTweenParams().contains(Delivery::MOVEMENT_ELASTIC));
    stage->addChild(flight.delivery);
    expectCarried(*flight.delivery, *flight.image);
    EXPECT_TRUE(flight.delivery->movementTypeTweenParams().contains(Delivery::MOVEMENT_ELASTIC));
    EXPECT_TRUE(flight.delivery->movementTypeTweenParams().contains(Delivery::MOVEMENT_SAILING));

    // Offsetting the delivery shifts its image by the same amount.
    flight.delivery->offsetPosition(5, -7);
    expectCarried(*flight.delivery, *flight.image);

    // Leaving the stage takes the image off but doesn't give it up: adding the delivery back
    // brings the same image along.
    flight.delivery->removeFromParent();
    EXPECT_EQ(stageIndex(*flight.image), -1);
    stage->addChild(flight.delivery);
    expectCarried(*flight.delivery, *flight.image);
}

} // namespace
} // namespace core::display::testing
