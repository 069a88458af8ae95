/*
 * Drives the application host through complete headless runs and judges them by what they leave
 * behind: logged strings, the exit code, the frame count, pixels and files. Each test starts a
 * host from LaunchOptions, attaches listeners or frame callbacks or hands over a parsed script,
 * and then calls run(), which returns when the frame limit or an accepted exit ends it. Frame
 * callbacks, the release queue and the error log are reached through static functions rather than
 * through the host, so tests take back the callbacks and the log sink they install.
 */
#include "runtime/app/ApplicationHost.hpp"
#include "runtime/app/FrameTicker.hpp"
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/errors/UncaughtErrors.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/events/MouseEvent.hpp"
#include "runtime/memory/ReleaseQueue.hpp"
#include "runtime/render/OffscreenRenderer.hpp"
#include "runtime/time/Clock.hpp"
#include "support/TestSupport.hpp"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::app {
namespace {

LaunchOptions headless(int frames = 3) {
    LaunchOptions options;
    options.headless = true;
    options.width = 64;
    options.height = 32;
    options.frames = frames;
    // A fixed step makes clock readings predictable: three frames read 16, 32 and 48 ms, however
    // long they really take.
    options.fixedStepMs = 16;
    return options;
}

TEST(AppHost, AFrameMovesTheClockThenRunsInputEnterFrameCallbacksRenderAndReleases) {
    ApplicationHost host(headless(3));
    std::string error;
    ASSERT_TRUE(host.start(error)) << error;
    EXPECT_EQ(ApplicationHost::current(), &host);

    std::vector<std::string> log;
    // This object is not put on the stage and still receives ENTER_FRAME. The test holds it for
    // the whole run.
    auto listener = std::make_shared<display::DisplayObject>();
    listener->addEventListener(events::Event::ENTER_FRAME, [&](events::Event&) {
        log.push_back("enterFrame@" +
                      std::to_string(static_cast<int>(time::Clock::current().millisecondsSinceStart())));
        // Still pending when the tick callback runs later in the same frame. The count reads 1 on
        // each frame instead of growing to 2 and 3, because the queue is emptied after the
        // callbacks.
        memory::deferRelease(std::make_shared<int>(1));
    });
    // Declared ahead of the first callback, which captures it by reference: the real token is
    // assigned after that lambda is made and is read when the tick runs. Later frames remove the
    // same token again, without effect.
    FrameTicker::Token second = 0;
    const FrameTicker::Token first = FrameTicker::addFrameCallback([&] {
        log.push_back("tick pending=" + std::to_string(memory::ReleaseQueue::pending()));
        FrameTicker::removeFrameCallback(second); // removed during the tick: not called
    });
    second = FrameTicker::addFrameCallback([&] { log.push_back("second"); });
    auto shown = std::make_shared<display::Bitmap>(std::make_shared<display::BitmapData>(4, 4, 0xffffffffu));
    host.stage().addChild(shown);

    EXPECT_EQ(host.run(), 0);
    EXPECT_EQ(host.frameCount(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"enterFrame@16", "tick pending=1", "enterFrame@32",
                                             "tick pending=1", "enterFrame@48", "tick pending=1"}));
    EXPECT_EQ(memory::ReleaseQueue::pending(), 0u);
    ASSERT_NE(host.offscreen(), nullptr);
    // The 4x4 white bitmap sits at the stage origin, so (1, 1) falls inside it and (10, 1) shows
    // the opaque black background.
    EXPECT_EQ(host.offscreen()->frame().pixel(1, 1), 0xffffffffu);
    EXPECT_EQ(host.offscreen()->frame().pixel(10, 1), 0xff000000u);
    FrameTicker::removeFrameCallback(first);
    EXPECT_EQ(FrameTicker::size(), 0u);
}

TEST(AppHost, ScriptDrivesPointerAndKeysAndTheBackKeyOffersAnExit) {
    ApplicationHost host(headless(100));
    std::string error;
    ASSERT_TRUE(host.start(error)) << error;
    auto button = std::make_shared<display::DisplayObjectContainer>();
    button->addChild(std::make_shared<display::Bitmap>(std::make_shared<display::BitmapData>(10, 10)));
    host.stage().addChild(button);
    std::vector<std::string> log;
    // Down on frame 2 and up on frame 3 over the same spot make one click. It is logged as click@3
    // because frameCount() already includes the frame being run.
    button->addEventListener(events::MouseEvent::CLICK, [&](events::Event&) {
        log.push_back("click@" + std::to_string(host.frameCount()));
    });
    bool keepRunning = true;
    // The first BACK, on frame 4, is cancelled by preventDefault() and the run goes on; the
    // second, on frame 6, is left alone and ends it. The quit on frame 50 and the limit of 100 are
    // not reached, hence the count of 6.
    host.stage().addEventListener(events::Event::EXITING, [&](events::Event& event) {
        log.push_back("exiting@" + std::to_string(host.frameCount()));
        if (keepRunning) {
            event.preventDefault();
            keepRunning = false;
        }
    });
    auto parsed = Script::parse("2 pointer down 5 5\n"
                                "3 pointer up 5 5\n"
                                "4 key down BACK\n"
                                "6 key down BACK\n"
                                "50 quit\n");
    ASSERT_FALSE(parsed.error);
    host.setScript(std::move(parsed.script));
    EXPECT_EQ(host.run(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"click@3", "exiting@4", "exiting@6"}));
    EXPECT_EQ(host.frameCount(), 6);
}

TEST(AppHost, ScriptScreenshotsAndAFrameLimitEndTheRun) {
    const test_support::ScratchDirectory scratch("apphost-test");
    const std::filesystem::path& directory = scratch.create();
    const auto shot = (directory / "frame2.png").string();
    LaunchOptions options = headless(4);
    options.screenshotPath = (directory / "last.png").string();
    ApplicationHost host(options);
    std::string error;
    ASSERT_TRUE(host.start(error)) << error;
    // The second path names a directory that should not exist, so that screenshot fails on frame
    // 3. The run still goes to its limit of 4 frames and writes last.png.
    auto parsed = Script::parse("2 screenshot " + shot + "\n3 screenshot /nonexistent/dir/x.png\n");
    ASSERT_FALSE(parsed.error);
    host.setScript(std::move(parsed.script));
    EXPECT_EQ(host.run(), 1); // the failed screenshot is reported, not hidden
    EXPECT_EQ(host.frameCount(), 4);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_TRUE(std::filesystem::exists(*options.screenshotPath));
}

TEST(AppHost, ExceptionsFromKeyPointerAndFrameHandlersEndNeitherTheFrameNorTheRun) {
    errors::UncaughtErrors::forgetReported();
    std::vector<std::string> reports;
    // The sink refers to the local vector, so it must be taken out before the vector goes away;
    // setLog(nullptr) does that at the end.
    errors::UncaughtErrors::setLog([&reports](std::string_view line) { reports.emplace_back(line); });
    ApplicationHost host(headless(5));
    std::string error;
    ASSERT_TRUE(host.start(error)) << error;
    auto button = std::make_shared<display::DisplayObjectContainer>();
    button->addChild(std::make_shared<display::Bitmap>(std::make_shared<display::BitmapData>(10, 10)));
    host.stage().addChild(button);
    button->addEventListener(events::MouseEvent::MOUSE_DOWN,
                             [](events::Event&) { throw std::runtime_error("pointer handler failed"); });
    host.stage().addEventListener(events::KeyboardEvent::KEY_DOWN,
                                  [](events::Event&) { throw std::runtime_error("key handler failed"); });
    button->addEventListener(events::Event::ENTER_FRAME, [&host](events::Event&) {
        // True during the third frame only, so the handlers fail on frames 1, 2 and 3 in turn and
        // the reports keep that order.
        if (host.frameCount() == 3) {
            throw std::out_of_range("frame handler failed");
        }
    });
    int ticks = 0;
    const auto counter = FrameTicker::addFrameCallback([&ticks] { ++ticks; });
    auto parsed = Script::parse("1 key down A\n2 pointer down 5 5\n");
    ASSERT_FALSE(parsed.error);
    host.setScript(std::move(parsed.script));

    EXPECT_EQ(host.run(), 0);
    EXPECT_EQ(host.frameCount(), 5);
    // Five ticks in five frames: the callbacks also ran on the frames in which a listener had
    // thrown.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(reports,
              (std::vector<std::string>{
                  "snoutwick: uncaught error in a listener of \"keyDown\": key handler failed",
                  "snoutwick: uncaught error in a listener of \"mouseDown\": pointer handler failed",
                  "snoutwick: uncaught error in a listener of \"enterFrame\": frame handler failed"}));
    FrameTicker::removeFrameCallback(counter);
    errors::UncaughtErrors::setLog(nullptr);
}

} // namespace
} // namespace runtime::app
