/*
 * Builds a root document over a fresh registry and stage and checks its whole life: start-up,
 * stage events, pausing and shutdown. Creating the root runs the complete start-up, so fake
 * services and overridden hooks write to a log what they could see at that moment, and the test
 * compares the finished log. Afterwards events are sent to the stage directly, and the tests watch
 * which of them still reach the root when it is off the stage or shut down.
 */
#include "core/display/Document.hpp"

#include "core/analytics/NullAnalytics.hpp"
#include "core/analytics/NullFlurryAnalytics.hpp"
#include "core/audio/Sound.hpp"
#include "core/display/BitmapDataResource.hpp"
#include "core/display/ImageResource.hpp"
#include "core/notifications/NullLocalNotifications.hpp"
#include "core/resource/JsonResource.hpp"
#include "core/resource/LoaderResource.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceTestSupport.hpp"
#include "runtime/app/StageInput.hpp"
#include "runtime/audio/AudioDevice.hpp"
#include "runtime/display/EnterFrameBroadcast.hpp"
#include "runtime/errors/UncaughtErrors.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/registry/Registry.hpp"
#include "support/TestSupport.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::display {
namespace {

using runtime::display::Stage;
using runtime::events::Event;
using runtime::events::Keyboard;
using runtime::registry::Registry;
using Log = std::vector<std::string>;

// What the start-up looks like from inside a service: each call is logged with what it could see.
std::string seen() {
    // Each part adds its word only when present, in a fixed order, so a log line can be compared
    // as a whole. The audio device's ambient setting stands for the sound set-up, and the
    // overrides switch for the resource options.
    std::string text;
    text += Registry::has("doc") ? " doc" : "";
    text += Registry::has("analytics") ? " analytics" : "";
    text += Registry::has("flurryAnalytics") ? " flurry" : "";
    text += Registry::has("localNotifications") ? " notifications" : "";
    text += runtime::audio::AudioDevice::current().ambient() ? " sound" : "";
    text += resource::Resource::allowOverrides() ? " options" : "";
    return text;
}

class FakeAnalytics : public analytics::NullAnalytics {
public:
    explicit FakeAnalytics(std::shared_ptr<Log> log)
        : _log(std::move(log)) {}
    // Shows the registry as it is during the call: the service's own name is missing here if it is
    // registered only after init.
    void init() override { _log->push_back("analytics.init:" + seen()); }
    void shutdown() override { _log->push_back("analytics.shutdown"); }
    void freeze() override { _log->push_back("analytics.freeze"); }

private:
    std::shared_ptr<Log> _log;
};

class FakeFlurry : public analytics::NullFlurryAnalytics {
public:
    explicit FakeFlurry(std::shared_ptr<Log> log)
        : _log(std::move(log)) {}
    void init() override { _log->push_back("flurry.init:" + seen()); }
    void shutdown() override { _log->push_back("flurry.shutdown"); }
    void pause() override { _log->push_back("flurry.pause"); }
    void resume() override { _log->push_back("flurry.resume"); }
    // Keeps both the id and the message, so a test can check the exact text under which an
    // uncaught error is reported.
    void logError(const std::string& errorId, const std::string& message) override {
        _log->push_back("flurry.logError " + errorId + ": " + message);
    }

private:
    std::shared_ptr<Log> _log;
};

class FakeNotifications : public core::notifications::NullLocalNotifications {
public:
    explicit FakeNotifications(std::shared_ptr<Log> log)
        : _log(std::move(log)) {}
    void init() override { _log->push_back("notifications.init:" + seen()); }
    void shutdown() override { _log->push_back("notifications.shutdown"); }

private:
    std::shared_ptr<Log> _log;
};

// A root with fake services and a development configuration, logging its hooks. The log is made
// before the base construction starts, as an application object prepares what its overrides read.
class RecordingDocument : public Document {
public:
    std::shared_ptr<Log> log = std::make_shared<Log>();
    // A variable rather than a fixed answer, so that a test can change it after start-up and see
    // whether anyone asks again.
    bool devBuild = true;
    int resizeChildrenCalls = 0;
    int frames = 0;
    int keysDown = 0;
    int pauses = 0;
    int unpauses = 0;

    bool isDevBuild() const override { return devBuild; }
    // The counting overrides pass the call on, so the root behaves as usual. The layout and pause
    // hooks further down only count.
    void enterFrameHandler(Event* event = nullptr) override {
        ++frames;
        Document::enterFrameHandler(event);
    }
    void stage_keyDownHandler(KeyboardEvent& event) override {
        ++keysDown;
        Document::stage_keyDownHandler(event);
    }
    void resizeChildren() override { ++resizeChildrenCalls; }
    void pauseHandler() override { ++pauses; }
    void unpauseHandler() override { ++unpauses; }
    void addedToStageHandler(Event* event = nullptr) override {
        // The number of file reads so far tells whether queued resources were loaded before the
        // stage setup. It is -1 when the current platform is not the counting one.
        const auto platform =
            std::dynamic_pointer_cast<resource_test::CountingPlatform>(resource::ResourcePlatform::current());
        // Logged before the base runs, so the line shows what was ready on arrival and nothing
        // that the base handler adds itself.
        log->push_back("stage setup:" + seen() + " reads " + std::to_string(platform ? platform->reads : -1));
        Document::addedToStageHandler(event);
    }

protected:
    friend class runtime::memory::Construction;
    using Document::Document;

    // These answers differ from those of the plain base, which gives the directory ".", no JSON
    // validation and high quality. A setting that failed to reach its target would therefore show.
    bool allowCodeImport() const override { return true; }
    std::optional<std::string> resourceOverrideDir() const override { return "Probe/assets"; }
    bool validateJsonOnLoad() const override { return true; }
    std::string_view stageQuality() const override { return Stage::QUALITY_MEDIUM; }

    std::shared_ptr<analytics::IAnalytics> createAnalytics() override {
        // Logged before the service exists, so together with the init line it shows what each
        // service can rely on while it is being built.
        log->push_back("createAnalytics:" + seen());
        return std::make_shared<FakeAnalytics>(log);
    }
    std::shared_ptr<analytics::IFlurryAnalytics> createFlurryAnalytics() override {
        log->push_back("createFlurryAnalytics:" + seen());
        return std::make_shared<FakeFlurry>(log);
    }
    std::shared_ptr<core::notifications::ILocalNotifications> createLocalNotifications() override {
        log->push_back("createLocalNotifications:" + seen());
        return std::make_shared<FakeNotifications>(log);
    }
};

// A plain root over a fresh registry, sound unmuted, the resource options at their defaults.
class DocumentTest : public resource_test::ResourceTest {
protected:
    // The mute state, the audio device and the image options are static and outlive a test. They
    // are set here and again in TearDown, so the result doesn't depend on which test ran before.
    void SetUp() override {
        ResourceTest::SetUp();
        audio::Sound::unmute();
        runtime::audio::AudioDevice::setCurrent(nullptr);
        ImageResource::registerToBitmap = false;
        ImageResource::registerToSvg = false;
        // Gives the stage a known rate, which the root is later expected to have picked up.
        stage->setFrameRate(24);
    }
    void TearDown() override {
        stage->removeChildren();
        audio::Sound::unmute();
        runtime::audio::AudioDevice::setCurrent(nullptr);
        ImageResource::registerToBitmap = false;
        ImageResource::registerToSvg = false;
        // The recording root switches these two on during start-up, so they must be switched off
        // again for tests that expect the defaults.
        resource::LoaderResource::setAllowCodeImport(false);
        resource::JsonResource::setValidateJsonOnLoad(false);
        ResourceTest::TearDown();
    }

    // Dispatches straight to the stage, so only what listens there, or is reached from there, gets
    // the event.
    static void sendToStage(Stage& target, std::string_view type) {
        Event event(type);
        target.dispatchEvent(event);
    }

    test_support::ScopedRegistry registry;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 480);
};

TEST_F(DocumentTest, StartsUpInOrderWithTheSubclassesFactoriesAndConfiguration) {
    // Queued before the root: the root's one unlimited step starts it, reading its override file (a
    // development build), before the stage setup.
    resource_test::TestDocumentResource::register_(uniqueName("queued"), resource_test::textClass("{}"));
    // One resource waiting and nothing read yet: the single read seen in the last log line can
    // then only come from the root's start-up.
    ASSERT_EQ(resource::Resource::loadingCount(), 1);
    ASSERT_EQ(platform->reads, 0);

    const auto root = runtime::memory::create<RecordingDocument>(stage);

    // Each service is missing from its own init line and present in the next one, so it is
    // registered only once init has returned. Sound comes up between the event analytics and the
    // notifications, and the options are in place only by the stage setup. Swapping two steps of
    // the start-up would change at least one of these lines.
    const Log expected = {
        "createAnalytics: doc",
        "analytics.init: doc",
        "createFlurryAnalytics: doc analytics",
        "flurry.init: doc analytics",
        "createLocalNotifications: doc analytics flurry sound",
        "notifications.init: doc analytics flurry sound",
        "stage setup: doc analytics flurry notifications sound options reads 1",
    };
    EXPECT_EQ(*root->log, expected);

    EXPECT_EQ(Registry::object<Document>("doc"), root);
    EXPECT_EQ(Registry::object<Stage>("stage"), stage);
    EXPECT_NE(std::dynamic_pointer_cast<FakeAnalytics>(root->analytics()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<FakeFlurry>(root->flurryAnalytics()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<FakeNotifications>(root->localNotifications()), nullptr);

    EXPECT_TRUE(resource::Resource::allowOverrides());
    EXPECT_EQ(resource::Resource::localDocumentsSubdirectory(), "Probe/assets");
    EXPECT_TRUE(resource::LoaderResource::allowCodeImport());
    EXPECT_TRUE(resource::JsonResource::validateJsonOnLoad());
    EXPECT_TRUE(ImageResource::registerToMovie);
    // The fixture had set this to false, so the start-up itself must have switched it on.
    EXPECT_TRUE(ImageResource::registerToBitmap);
    EXPECT_FALSE(ImageResource::registerToSvg);

    // Copied once: a later answer of the getters reaches nothing.
    root->devBuild = false;
    sendToStage(*stage, Event::RESIZE);
    // The getter now says false, yet the option stays on, because the start-up copied the answer.
    EXPECT_TRUE(resource::Resource::allowOverrides());
}

TEST_F(DocumentTest, TheBaseFactoriesGiveTheDoNothingServices) {
    const auto root = runtime::memory::create<Document>(stage);

    EXPECT_EQ(Registry::object<Document>("doc"), root);
    // The cast checks the concrete type: the base registers real objects that do nothing, so code
    // that looks a service up needs no null check after start-up.
    EXPECT_NE(std::dynamic_pointer_cast<analytics::NullAnalytics>(
                  Registry::object<analytics::IAnalytics>("analytics")),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<analytics::NullFlurryAnalytics>(
                  Registry::object<analytics::IFlurryAnalytics>("flurryAnalytics")),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<core::notifications::NullLocalNotifications>(
                  Registry::object<core::notifications::ILocalNotifications>("localNotifications")),
              nullptr);
    // A plain root is not a development build, and so overrides stay off and the directory keeps
    // its default.
    EXPECT_FALSE(root->isDevBuild());
    EXPECT_FALSE(resource::Resource::allowOverrides());
    EXPECT_EQ(resource::Resource::localDocumentsSubdirectory(), ".");
    EXPECT_FALSE(resource::JsonResource::validateJsonOnLoad());
    EXPECT_EQ(stage->quality(), Stage::QUALITY_HIGH);

    // Activation and deactivation touch only the "deactivated" cause.
    sendToStage(*stage, Event::DEACTIVATE);
    EXPECT_TRUE(audio::Sound::isMuted());
    sendToStage(*stage, Event::ACTIVATE);
    EXPECT_FALSE(audio::Sound::isMuted());
}

TEST_F(DocumentTest, TheStageSetupShowsTheRootUnscaledFromTheTopLeftWithTheFocus) {
    const auto root = runtime::memory::create<RecordingDocument>(stage);

    // Index 0 is the bottom of the stage list, so whatever is added later appears in front of the
    // root.
    EXPECT_EQ(stage->getChildIndex(root.get()), 0);
    EXPECT_EQ(stage->scaleMode(), Stage::SCALE_NO_SCALE);
    EXPECT_EQ(stage->align(), Stage::ALIGN_TOP_LEFT);
    EXPECT_EQ(stage->quality(), Stage::QUALITY_MEDIUM);
    // The focus matters because key events are sent to the focused object; without it the key
    // checks below would count nothing.
    EXPECT_EQ(stage->focus(), root);
    EXPECT_EQ(root->stageFrameRate(), 24);
    EXPECT_EQ(BitmapDataResource::stage(), stage);
    EXPECT_FALSE(root->mouseEnabled());
    // The base lays nothing out until the stage is resized.
    EXPECT_EQ(root->staticWidth(), 0);

    // The root takes its size from the stage's 800 by 480, and it does so only on this event.
    sendToStage(*stage, Event::RESIZE);
    EXPECT_EQ(root->staticWidth(), 800);
    EXPECT_EQ(root->staticHeight(), 480);
    EXPECT_EQ(root->resizeChildrenCalls, 1);

    runtime::display::EnterFrameBroadcast::dispatch();
    EXPECT_EQ(root->frames, 1);

    // Keys reach the root through the focus; the device keys lose their default action.
    runtime::app::StageInput input(*stage);
    // The result is false when a listener has cancelled the default action. The space key is left
    // alone and returns true, but all four presses are counted by the root.
    EXPECT_FALSE(input.keyDown(Keyboard::BACK));
    EXPECT_FALSE(input.keyDown(Keyboard::MENU));
    EXPECT_FALSE(input.keyDown(Keyboard::SEARCH));
    EXPECT_TRUE(input.keyDown(Keyboard::SPACE));
    EXPECT_EQ(root->keysDown, 4);
}

TEST_F(DocumentTest, DeactivationMutesWithItsOwnCauseAndPausesTheEventAnalytics) {
    const auto root = runtime::memory::create<RecordingDocument>(stage);
    // Drops the start-up lines, so the later comparison covers only what the events cause.
    root->log->clear();

    sendToStage(*stage, Event::DEACTIVATE);
    EXPECT_TRUE(audio::Sound::isMuted());
    sendToStage(*stage, Event::ACTIVATE);
    EXPECT_FALSE(audio::Sound::isMuted());
    // The level analytics is not told.
    EXPECT_EQ(*root->log, (Log{"flurry.pause", "flurry.resume"}));

    // The player's own mute outlasts a trip to the background.
    audio::Sound::mute("user");
    sendToStage(*stage, Event::DEACTIVATE);
    sendToStage(*stage, Event::ACTIVATE);
    // Two causes were active, "user" and the one for deactivation, and activating removed only the
    // latter. The sound returns when the last cause is gone.
    EXPECT_TRUE(audio::Sound::isMuted());
    audio::Sound::unmute("user");
    EXPECT_FALSE(audio::Sound::isMuted());

    // Without event analytics only the sound changes.
    Registry::remove("flurryAnalytics");
    root->log->clear();
    sendToStage(*stage, Event::DEACTIVATE);
    EXPECT_TRUE(audio::Sound::isMuted());
    sendToStage(*stage, Event::ACTIVATE);
    EXPECT_FALSE(audio::Sound::isMuted());
    // The service object still exists but is no longer registered, and it gets no calls. The
    // handlers must therefore cope with a missing entry.
    EXPECT_TRUE(root->log->empty());
}

TEST_F(DocumentTest, ASideOfZeroOrLessStoresTheSizeWithoutLayingOut) {
    const auto root = runtime::memory::create<RecordingDocument>(stage);
    struct Case {
        double width, height;
        double storedWidth, storedHeight;
        int layouts;
    };
    // Sizes are cut to whole numbers before they are stored: 640.9 becomes 640, and NaN becomes 0.
    // A zero or negative side is stored as it is, here -3, but the children are not laid out for
    // it.
    const Case cases[] = {
        {0, 480, 0, 480, 0},         {640, -3, 640, -3, 0},
        {640.9, 480.2, 640, 480, 1}, {std::nan(""), 480, 0, 480, 0},
        {640, 480, 640, 480, 1},
    };
    for (const Case& c : cases) {
        // One root serves all the cases, so the count starts again for each.
        root->resizeChildrenCalls = 0;
        root->resize(c.width, c.height);
        EXPECT_EQ(root->staticWidth(), c.storedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(root->staticHeight(), c.storedHeight) << c.width << "x" << c.height;
        EXPECT_EQ(root->staticBounds().width, c.storedWidth);
        EXPECT_EQ(root->resizeChildrenCalls, c.layouts) << c.width << "x" << c.height;
    }
}

TEST_F(DocumentTest, ShutdownLeavesTheStageStopsEveryListenerAndEndsTheServicesInOrder) {
    const auto root = runtime::memory::create<RecordingDocument>(stage);
    // Gives the root a size and a pause cause first, so that the checks after shutdown can tell a
    // reset value from one that was never set.
    sendToStage(*stage, Event::RESIZE);
    root->addPause("overlay");
    root->log->clear();

    root->shutdown();

    EXPECT_EQ(root->parent(), nullptr);
    // The services end in an order of their own, not the reverse of the start-up: notifications
    // first, the event analytics last.
    EXPECT_EQ(*root->log, (Log{"notifications.shutdown", "analytics.shutdown", "flurry.shutdown"}));
    EXPECT_EQ(root->staticWidth(), 0);
    EXPECT_FALSE(root->isPaused());
    // Shutdown clears the pause causes without calling the hook, so a subclass can't count on
    // unpauseHandler for its cleanup.
    EXPECT_EQ(root->unpauses, 0);

    // Nothing reaches the root any more.
    root->log->clear();
    runtime::display::EnterFrameBroadcast::dispatch();
    runtime::app::StageInput(*stage).keyDown(Keyboard::SPACE);
    sendToStage(*stage, Event::RESIZE);
    sendToStage(*stage, Event::DEACTIVATE);
    EXPECT_EQ(root->frames, 0);
    EXPECT_EQ(root->keysDown, 0);
    // The one layout is from the resize before the shutdown; the resize sent just now added none.
    EXPECT_EQ(root->resizeChildrenCalls, 1);
    EXPECT_TRUE(root->log->empty());
    // A root that still listened would have muted the sound on the deactivation above.
    EXPECT_FALSE(audio::Sound::isMuted());
    // Nor does it come back when put on a stage again.
    stage->addChild(root);
    runtime::display::EnterFrameBroadcast::dispatch();
    // Being added to a stage normally starts the frame handling, but a root that has been shut
    // down ignores it, so it can't be used again.
    EXPECT_EQ(root->frames, 0);
}

TEST_F(DocumentTest, AnExceptionInAHandlerOfTheRootIsReportedToTheEventAnalyticsAndTheRootGoesOn) {
    runtime::errors::UncaughtErrors::forgetReported();
    // Swaps the error output for one that drops its text; the last line of the test passes null to
    // undo this.
    runtime::errors::UncaughtErrors::setLog([](std::string_view) {});
    const auto root = runtime::memory::create<RecordingDocument>(stage);
    root->log->clear();
    // The listener sits on the stage, while the key goes to the focused root. The event therefore
    // passes the root's own handler and then meets the exception on the stage.
    stage->addEventListener(runtime::events::KeyboardEvent::KEY_DOWN,
                            [](Event&) { throw std::invalid_argument("no such option"); });

    // The exception is caught during dispatch and never reaches the code that sent the key.
    EXPECT_NO_THROW(runtime::app::StageInput(*stage).keyDown(Keyboard::SPACE));
    EXPECT_EQ(root->keysDown, 1);
    // The report is made of the fixed id, the event type whose listener failed and the text of the
    // exception.
    EXPECT_EQ(*root->log, (Log{"flurry.logError uncaughtError: a listener of \"keyDown\": no such option"}));

    // After shutdown the root hears of no more errors.
    root->shutdown();
    root->log->clear();
    stage->addEventListener(Event::RESIZE, [](Event&) { throw std::invalid_argument("later"); });
    sendToStage(*stage, Event::RESIZE);
    // The listener still throws, but the shut-down root no longer passes errors on to the event
    // analytics.
    EXPECT_TRUE(root->log->empty());
    runtime::errors::UncaughtErrors::setLog(nullptr);
}

TEST_F(DocumentTest, OffTheStageOnlyFramesAndKeysStopAndTheyResumeWhenTheRootIsBack) {
    const auto root = runtime::memory::create<RecordingDocument>(stage);
    stage->removeChild(root.get());

    runtime::display::EnterFrameBroadcast::dispatch();
    EXPECT_EQ(root->frames, 0);
    // The listeners for size and activation belong to the stage and stay while the root is away,
    // so the root comes back with the right size.
    sendToStage(*stage, Event::RESIZE);
    EXPECT_EQ(root->staticWidth(), 800);
    sendToStage(*stage, Event::DEACTIVATE);
    EXPECT_TRUE(audio::Sound::isMuted());
    sendToStage(*stage, Event::ACTIVATE);

    stage->addChild(root);
    runtime::display::EnterFrameBroadcast::dispatch();
    EXPECT_EQ(root->frames, 1);
    // Taking the root off and adding it again runs the stage setup once more, which gives it back
    // the focus and with it the keys.
    EXPECT_EQ(stage->focus(), root);
    runtime::app::StageInput(*stage).keyDown(Keyboard::SPACE);
    EXPECT_EQ(root->keysDown, 1);

    // Shut down while off the stage: the resize and activation listeners go as well.
    stage->removeChild(root.get());
    // The root has no parent now, so the shutdown can't depend on being removed from the stage to
    // stop listening. A listener left behind would mute the sound below.
    root->shutdown();
    sendToStage(*stage, Event::DEACTIVATE);
    EXPECT_FALSE(audio::Sound::isMuted());
}

TEST_F(DocumentTest, PauseCausesCallTheHooksAtTheFirstAndTheLast) {
    const auto root = runtime::memory::create<RecordingDocument>(stage);
    // Nothing is paused yet, so this must not call the unpause hook; the count of 0 further down
    // covers it.
    root->removePause();
    root->addPause("a");
    // The same cause counts once however often it is added, so one removal is enough for "a".
    root->addPause("a");
    root->addPause("b");
    EXPECT_TRUE(root->isPauseCause("b"));
    // Removing a cause that was never added changes nothing, and after "a" is gone "b" still holds
    // the pause.
    root->removePause("c");
    root->removePause("a");
    EXPECT_EQ(root->unpauses, 0);
    root->removePause("b");
    EXPECT_EQ(root->pauses, 1);
    EXPECT_EQ(root->unpauses, 1);
    root->addPause("a");
    root->addPause("b");
    // Without a name all causes go at once, but the hook is called a single time: 1 + 1 = 2.
    root->removePause();
    EXPECT_EQ(root->unpauses, 2);
    EXPECT_FALSE(root->isPaused());

    const auto& point = root->getPreferredSizeBounded(300, 200);
    EXPECT_EQ(point.x, 300);
    EXPECT_EQ(point.y, 200);
    // Both calls return a reference to the same point object, so a caller that needs the values
    // for longer should copy them before asking again.
    EXPECT_EQ(&root->getPreferredSizeBounded(), &point);
}

} // namespace
} // namespace core::display
