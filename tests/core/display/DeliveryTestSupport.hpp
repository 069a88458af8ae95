#pragma once

// Shared by the tests of the views that carry an image about (Delivery, Floater, Bouncer).

#include "SpriteTestSupport.hpp"
#include "core/display/Bouncer.hpp"
#include "core/display/Delivery.hpp"
#include "core/display/Floater.hpp"
#include "runtime/display/Stage.hpp"

#include <memory>

#include <gtest/gtest.h>

namespace core::display::testing {

// A carried view that counts how it is let go of and laid out.
class ProbeImage : public Sprite {
public:
    int releases = 0;
    int shutdowns = 0;
    int resizes = 0;
    int repositions = 0;

    void release() override {
        ++releases;
        Sprite::release();
    }
    void shutdown() override {
        ++shutdowns;
        Sprite::shutdown();
    }
    void resizeChildren() override { ++resizes; }
    void repositionChildren() override { ++repositions; }
};

// Manual time, a stage, and no helper left over for the next test.
class CarrierTest : public ManualTimeTest {
protected:
    void TearDown() override {
        Delivery::cancelDeliveries();
        Floater::cancelFloaters();
        Bouncer::cancelBouncers();
        EXPECT_FALSE(Delivery::deliveriesInProgress());
        EXPECT_FALSE(Floater::floatersInProgress());
        EXPECT_FALSE(Bouncer::bouncersInProgress());
        ManualTimeTest::TearDown();
    }

    static std::shared_ptr<ProbeImage> probeImage() { return runtime::memory::create<ProbeImage>(); }

    // The index of the object in the stage list; -1 when it is not there.
    int stageIndex(const runtime::display::DisplayObject& object) const {
        return stage->getChildIndex(&object);
    }

    // The image stands directly after its helper and at the helper's place.
    void expectCarried(const Sprite& helper, const Sprite& image) const {
        ASSERT_GE(stageIndex(helper), 0);
        EXPECT_EQ(stageIndex(image), stageIndex(helper) + 1);
        EXPECT_DOUBLE_EQ(image.x(), helper.x());
        EXPECT_DOUBLE_EQ(image.y(), helper.y());
    }

    std::shared_ptr<runtime::display::Stage> stage = std::make_shared<runtime::display::Stage>(800, 600);
};

} // namespace core::display::testing
