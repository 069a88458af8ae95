#pragma once

#include "core/cutscene/Cutscene.hpp"
#include "core/cutscene/CutsceneElementResource.hpp"
#include "core/cutscene/CutsceneResource.hpp"
#include "core/display/ImageTestSupport.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/memory/ReleaseQueue.hpp"
#include "runtime/time/Timeouts.hpp"
#include "runtime/tween/TweenSystem.hpp"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace core::cutscene::testing {

// Pictures, element and scene documents registered under fresh names, a stage of 400 x 200, and frames
// driven by hand on the manual clock.
class CutsceneTest : public display::testing::ImageTest {
protected:
    static constexpr int WIDTH = 400;
    static constexpr int HEIGHT = 200;

    void SetUp() override {
        ImageTest::SetUp();
        runtime::time::Timeouts::clearAll();
        stripes = registerPicture("stripes", display::testing::STRIPES_SVG);
        red = registerPicture("red", display::testing::squareSvg(0xff0000));
        blue = registerPicture("blue", display::testing::squareSvg(0x0000ff));
    }
    void TearDown() override {
        runtime::tween::TweenSystem::stopAll();
        runtime::time::Timeouts::clearAll();
        stage->removeChildren();
        runtime::memory::ReleaseQueue::drain();
        ImageTest::TearDown();
    }

    std::string registerElement(const std::string& stem, const std::string& json) {
        const std::string name = uniqueName(stem);
        CutsceneElementResource::register_(name, resource_test::textClass(json));
        drain();
        return name;
    }
    std::string registerScene(const std::string& stem, const std::string& json) {
        const std::string name = uniqueName(stem);
        CutsceneResource::register_(name, resource_test::textClass(json));
        drain();
        return name;
    }

    // A player of the scene on the stage, laid out over the whole stage.
    template <class Player = Cutscene>
    std::shared_ptr<Player> play(const std::string& name) {
        auto player = runtime::memory::create<Player>(name);
        stage->addChild(player);
        player->resize(WIDTH, HEIGHT);
        player->reposition(0, 0);
        return player;
    }

    // One frame `ms` after the last: timeouts, tweens, then the player's frame.
    void frame(Cutscene& player, double ms = 1000.0 / 60) {
        clock->advance(ms);
        runtime::time::Timeouts::tick();
        runtime::tween::TweenSystem::tick();
        player.enterFrameHandler();
    }

    std::string stripes;
    std::string red;
    std::string blue;
    runtime::display::StagePtr stage = std::make_shared<runtime::display::Stage>(WIDTH, HEIGHT);
};

} // namespace core::cutscene::testing
