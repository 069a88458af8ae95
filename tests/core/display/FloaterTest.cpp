#include "DeliveryTestSupport.hpp"

#include <string>

namespace core::display::testing {
namespace {

using FloaterTest = CarrierTest;

// Sized 40 x 20 and placed at (100, 200), imaged when it has no image, on the stage.
std::shared_ptr<ProbeImage> prepare(Floater& floater, runtime::display::Stage* stage) {
    floater.resize(40, 20);
    floater.reposition(100, 200);
    std::shared_ptr<ProbeImage> image;
    if (!floater.hasImage()) {
        image = runtime::memory::create<ProbeImage>();
        floater.setImage(image);
    }
    if (stage != nullptr) {
        stage->addChild(floater.sharedAs<Floater>());
    }
    return image;
}

TEST_F(FloaterTest, APooledFloaterRisesThenGoesBackToItsPoolWithItsImage) {
    auto floater = Floater::acquire("score-100-gold");
    EXPECT_EQ(floater->poolKey(), "score-100-gold");
    EXPECT_EQ(floater->description(), "score-100-gold");
    auto image = prepare(*floater, stage.get());
    expectCarried(*floater, *image);
    EXPECT_EQ(image->staticWidth(), 40);
    EXPECT_EQ(image->staticHeight(), 20);
    EXPECT_FALSE(Floater::floatersInProgress());

    floater->startFloating(1, 1.5);
    EXPECT_TRUE(floater->isFloating());
    EXPECT_TRUE(Floater::floatersInProgress());
    advance(0.5);
    EXPECT_DOUBLE_EQ(floater->y(), 200 - 30 * 0.25); // quadratic ease-in
    expectCarried(*floater, *image);

    advance(0.5);
    EXPECT_FALSE(Floater::floatersInProgress());
    EXPECT_FALSE(floater->isFloating());
    EXPECT_EQ(stageIndex(*floater), -1);
    EXPECT_EQ(stageIndex(*image), -1);
    EXPECT_EQ(image->shutdowns, 0);
    EXPECT_TRUE(floater->hasImage());
    EXPECT_FALSE(floater->movementTypeTweenParams().contains(Floater::MOVEMENT_FLOAT)) << "reset";

    EXPECT_NE(Floater::acquire("score-50-gold"), floater);
    auto again = Floater::acquire("score-100-gold");
    ASSERT_EQ(again, floater);
    EXPECT_EQ(again->image(), image);
    EXPECT_EQ(prepare(*again, stage.get()), nullptr) << "no new image is made for a floater that has one";
    expectCarried(*again, *image);
    again->startFloating(0.5, -2, Floater::MOVEMENT_FALL);
    advance(0.25);
    EXPECT_DOUBLE_EQ(again->y(), 200 + 40 * 0.125); // cubic ease-in, downwards
    advance(0.25);
    EXPECT_FALSE(Floater::floatersInProgress());
}

TEST_F(FloaterTest, AFloaterWithoutPoolingIdIsShutDownWithItsImage) {
    auto floater = Floater::acquire();
    EXPECT_FALSE(floater->poolKey().has_value());
    auto image = prepare(*floater, stage.get());
    floater->startFloating(1);
    advance(1);
    EXPECT_EQ(image->shutdowns, 1);
    EXPECT_FALSE(floater->hasImage());
    EXPECT_EQ(stageIndex(*floater), -1);
    EXPECT_NE(Floater::acquire(), floater);
}

TEST_F(FloaterTest, AFloatThatEndsAtOnceIsReleasedAtOnce) {
    struct Case {
        const char* label;
        bool onStage;
        double time;
        double heights;
        std::string_view movement;
    };
    for (const Case& c : {Case{"height multiple 0", true, 1, 0, Floater::MOVEMENT_FLOAT},
                          Case{"time 0", true, 0, 1.5, Floater::MOVEMENT_FLOAT},
                          Case{"unknown movement", true, 1, 1.5, "drift"},
                          Case{"off the stage", false, 1, 1.5, Floater::MOVEMENT_FLOAT}}) {
        auto floater = Floater::acquire(std::string("immediate-") + c.label);
        auto image = prepare(*floater, c.onStage ? stage.get() : nullptr);
        floater->startFloating(c.time, c.heights, c.movement);
        EXPECT_FALSE(Floater::floatersInProgress()) << c.label;
        EXPECT_FALSE(floater->isFloating()) << c.label;
        EXPECT_EQ(stageIndex(*floater), -1) << c.label;
        EXPECT_EQ(stageIndex(*image), -1) << c.label;
        EXPECT_EQ(Floater::acquire(std::string("immediate-") + c.label), floater) << c.label;
    }
}

TEST_F(FloaterTest, CancelReleasesEveryFloaterInFlight) {
    auto pooled = Floater::acquire("cancel-pooled");
    auto pooledImage = prepare(*pooled, stage.get());
    auto unpooled = Floater::acquire();
    auto unpooledImage = prepare(*unpooled, stage.get());
    auto idle = Floater::acquire("cancel-idle");
    prepare(*idle, stage.get());
    pooled->startFloating(1);
    unpooled->startFloating(1);
    advance(0.3);

    Floater::cancelFloaters();
    EXPECT_FALSE(Floater::floatersInProgress());
    EXPECT_EQ(stageIndex(*pooled), -1);
    EXPECT_EQ(pooledImage->shutdowns, 0);
    EXPECT_EQ(unpooledImage->shutdowns, 1);
    EXPECT_GE(stageIndex(*idle), 0) << "a floater not yet started is not in flight";
    const double stoppedAt = pooled->y();
    advance(1);
    EXPECT_EQ(pooled->y(), stoppedAt);
    EXPECT_EQ(Floater::acquire("cancel-pooled"), pooled);
}

TEST_F(FloaterTest, ANewImageShutsTheOldDownAndIsLaidOutAtOnceOnTheStage) {
    auto floater = Floater::acquire("replaced-image");
    auto old = prepare(*floater, stage.get());
    auto replacement = probeImage();
    floater->setImage(replacement);
    EXPECT_EQ(old->shutdowns, 1);
    EXPECT_EQ(old->releases, 0);
    expectCarried(*floater, *replacement);
    EXPECT_EQ(replacement->staticWidth(), 40);
    EXPECT_EQ(replacement->staticHeight(), 20);

    // Shut down by its owner while in flight, it no longer counts as floating.
    floater->startFloating(1);
    floater->shutdown();
    EXPECT_FALSE(Floater::floatersInProgress());
    EXPECT_EQ(replacement->shutdowns, 1);
}

} // namespace
} // namespace core::display::testing
