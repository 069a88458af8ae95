/*
 * Checks what the analytics layer hands to the analytics service by installing a fake extension
 * that records the calls, or, for the log test, by reading the file the desktop extension writes.
 * The fixture prepares the key setting, the fake, the clock and the save data before a test makes
 * its analytics object, because construction already sends the keys and init() reads or creates
 * the stored user id. The tests then follow the order of calls, the merging of contexts with event
 * parameters, the lifetime of the user id, and a variant that keeps its state but sends nothing.
 */
#include "core/analytics/FlurryAnalytics.hpp"

#include "core/analytics/FlurryAnalyticsProxy.hpp"
#include "core/analytics/TestFlurryAnalytics.hpp"
#include "core/audio/Sound.hpp"
#include "core/display/Document.hpp"
#include "core/display/ImageResource.hpp"
#include "core/resource/Resource.hpp"
#include "core/storage/SaveGame.hpp"
#include "core/utils/VersionUtils.hpp"
#include "runtime/audio/AudioDevice.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/platform/Directories.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/services/analytics/AnalyticsExtension.hpp"
#include "runtime/services/analytics/FakeAnalyticsExtension.hpp"
#include "runtime/services/analytics/JsonLinesAnalyticsExtension.hpp"
#include "runtime/settings/Settings.hpp"
#include "runtime/time/Clock.hpp"
#include "support/TestSupport.hpp"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::analytics {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using runtime::display::Stage;
using runtime::registry::Registry;
using runtime::services::analytics::AnalyticsExtension;
using runtime::services::analytics::FakeAnalyticsExtension;

// The clock's wall time at the start of each test. The user id is made from it, so firstStartId()
// can tell exactly which id a first start gives.
constexpr std::int64_t FIRST_START = 1'767'225'600'000;
// The same text is set as the override, expected in the recorded calls and searched for in the
// local log, where it must not appear.
const std::string API_KEY = "ABCDEFGHIJ0123456789";

// Keeps the protected parts within reach of the tests.
class InspectableFlurryAnalytics : public FlurryAnalytics {
public:
    using FlurryAnalytics::buildProperties;
};

class FlurryAnalyticsTest : public ::testing::Test {
protected:
    test_support::ScratchDataDirectory scratch{"flurry"};
    // Refers into scratch, so scratch has to be declared, and thus constructed, before it.
    const fs::path& folder = scratch.path();
    // The second value is the wall time from which user ids are made; elapsed time starts at 0.
    test_support::ScopedManualClock clock{0, FIRST_START};
    std::shared_ptr<FakeAnalyticsExtension> service = std::make_shared<FakeAnalyticsExtension>();

    void SetUp() override {
        // The key must be in the settings before an analytics object exists, because the
        // constructor is what passes it to the service.
        runtime::settings::Settings::instance().setOverride(FlurryAnalytics::API_KEY_SETTING, API_KEY);
        AnalyticsExtension::setInstance(service);
        storage::SaveGame::initialize("KTFreeAND", "1.0.0");
    }
    void TearDown() override {
        // Save data is closed while the scratch directory still exists; the fixture's members are
        // destroyed only after TearDown.
        storage::SaveGame::shutdown();
        AnalyticsExtension::setInstance(nullptr);
        runtime::settings::Settings::instance().clearOverrides();
    }

    static std::string version() { return utils::VersionUtils::versionNumber(); }
    static std::string firstStartId() { return std::to_string(FIRST_START); }
};

// What an event carries: the context's properties as texts, overlaid by the event's own parameters in
// their own types; the context stays as it was set.
TEST_F(FlurryAnalyticsTest, EventsCarryTheirContextMergedWithTheirParameters) {
    InspectableFlurryAnalytics analytics;
    analytics.init();
    analytics.setContextProperty("level", "mode", "hunt");
    analytics.setContextProperty("level", "tries", 2);
    analytics.setContextProperty("level", "difficulty", 1.5);
    analytics.setContextProperty("level", "dev", true);
    analytics.setContextProperty("level", "story", nullptr);
    // A copy and not a reference, so that the comparison at the end can detect an event's
    // parameters leaking into the context.
    const Json contextBefore = analytics.getContextProperties("level");
    EXPECT_EQ(
        contextBefore,
        (Json{{"mode", "hunt"}, {"tries", "2"}, {"difficulty", "1.5"}, {"dev", "true"}, {"story", "null"}}));

    // Drops the calls made by construction and init(), which include a logEvent of its own, so
    // that index 0 below is levelStart.
    service->clear();
    analytics.logEvent("levelStart", "level", Json{{"score", 0}});
    analytics.logEvent("levelWin", "level", Json{{"tries", 3}, {"perfect", false}});
    analytics.logEvent("menuOpen");
    analytics.logEvent("creditsOpen", std::nullopt, Json{{"from", "menu"}});

    const auto events = service->callsOf("logEvent");
    ASSERT_EQ(events.size(), 4u);
    // Context values arrive as texts such as "2", while the event's own score stays the number 0.
    // The extra parentheses keep the commas within the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(events[0].properties, (Json{{"mode", "hunt"},
                                          {"tries", "2"},
                                          {"difficulty", "1.5"},
                                          {"dev", "true"},
                                          {"story", "null"},
                                          {"score", 0}}));
    // The number 3 replaces the text "2" in place. ordered_json compares objects in key order, so
    // this also fixes that tries keeps its position and perfect is appended.
    EXPECT_EQ(events[1].properties, (Json{{"mode", "hunt"},
                                          {"tries", 3},
                                          {"difficulty", "1.5"},
                                          {"dev", "true"},
                                          {"story", "null"},
                                          {"perfect", false}}))
        << "the parameter wins over the context property";
    EXPECT_EQ(events[2].properties, Json::object()) << "no context, no parameters: an empty object";
    EXPECT_EQ(events[3].properties, (Json{{"from", "menu"}}));
    EXPECT_EQ(analytics.getContextProperties("level"), contextBefore);

    // A later value replaces the earlier; a reset context starts empty again.
    analytics.setContextProperty("level", "mode", "dig");
    // Null parameters leave just the context's properties.
    EXPECT_EQ(analytics.buildProperties("level", nullptr)["mode"], "dig");
    analytics.resetContext("level");
    // Resetting a context that was never set is accepted and does nothing.
    analytics.resetContext("never-named");
    EXPECT_EQ(analytics.buildProperties("level", Json{{"a", 1}}), (Json{{"a", 1}}));
}

// What a sender read of a context stays what it read when the context is reset, and after shutdown
// (which frees the contexts).
TEST_F(FlurryAnalyticsTest, ContextPropertiesReadOutLiveOnAfterResetAndShutdown) {
    FlurryAnalytics analytics;
    analytics.init();
    analytics.setContextProperty("level", "mode", "hunt");
    analytics.setContextProperty("story", "chapter", 3);

    // Held by reference and not copied here, so the checks below depend on what
    // getContextProperties hands out staying valid and unchanged.
    const Json& level = analytics.getContextProperties("level");
    const Json& story = analytics.getContextProperties("story");
    analytics.setContextProperty("story", "chapter", 4);
    EXPECT_EQ(story, (Json{{"chapter", "3"}})) << "a later change does not reach what was read";
    // level goes through a reset and story only through shutdown, so both ways of dropping a
    // context are covered.
    analytics.resetContext("level");
    analytics.shutdown();

    EXPECT_EQ(level, (Json{{"mode", "hunt"}}));
    EXPECT_EQ(story.size(), 1u);
    // Reading a context after shutdown yields an empty object and not an error.
    EXPECT_EQ(analytics.getContextProperties("level"), Json::object());
}

// The service sees exactly this: the keys on construction, then version, user id and session at init,
// the background and return, and the end.
TEST_F(FlurryAnalyticsTest, LifecycleReachesTheServiceInExactOrder) {
    const auto analytics = FlurryAnalyticsProxy::createFlurryAnalytics();
    analytics->init();
    // The pause event is logged before the session stops, and on resume the session starts before
    // the event is logged, so both events fall inside a session.
    analytics->pause();
    analytics->resume();
    analytics->startTimedEvent("play");
    analytics->startTimedEvent("cutscene");
    // Only cutscene is stopped by hand. play is left running, so shutdown has to stop it, which it
    // does before logging its own event and ending the session.
    analytics->stopTimedEvent("cutscene");
    analytics->logError("load", "missing level");
    analytics->shutdown();

    // The whole list is compared, so an extra or repeated call fails the test just as a missing
    // one does.
    EXPECT_EQ(service->callTexts(), (std::vector<std::string>{
                                        "setAndroidApiKey(" + API_KEY + ")",
                                        "setIOSApiKey(" + API_KEY + ")",
                                        "setAppVersion(" + version() + ")",
                                        "setUserId(" + firstStartId() + ")",
                                        "startSession",
                                        "logEvent(::init())",
                                        "logEvent(::pause())",
                                        "stopSession",
                                        "startSession",
                                        "logEvent(::resume())",
                                        "startTimedEvent(play)",
                                        "startTimedEvent(cutscene)",
                                        "stopTimedEvent(cutscene)",
                                        "logError(load, missing level)",
                                        "stopTimedEvent(play)",
                                        "logEvent(::shutdown())",
                                        "stopSession",
                                    }));
    for (const auto& event : service->callsOf("logEvent")) {
        // Lifecycle events carry null, unlike an event logged by a caller without context or
        // parameters, which carries an empty object.
        EXPECT_TRUE(event.properties.is_null()) << event.arguments[0] << " is sent without properties";
    }
}

TEST_F(FlurryAnalyticsTest, StoppingAnEventThatNeverStartedStillTellsTheService) {
    FlurryAnalytics analytics;
    analytics.init();
    service->clear();
    // The stop is passed on without checking whether the event is running.
    analytics.stopTimedEvent("never");
    EXPECT_EQ(service->callTexts(), (std::vector<std::string>{"stopTimedEvent(never)"}));
    analytics.startTimedEvent("play");
    EXPECT_TRUE(analytics.isTimedEventRunning("play"));
    analytics.stopTimedEvent("play");
    EXPECT_FALSE(analytics.isTimedEventRunning("play"));
}

// A root that is a development build, and makes the service-backed event analytics as the
// application does.
class DevelopmentRoot : public display::Document {
public:
    explicit DevelopmentRoot(const std::shared_ptr<Stage>& stage, bool dev)
        : Document(stage)
        , _dev(dev) {}
    // Virtual calls made while the base constructor runs would not reach this override, and _dev
    // would not be set yet, so the start-up that asks for the flag has to come after construction.
    bool isDevBuild() const override { return _dev; }

protected:
    std::shared_ptr<IFlurryAnalytics> createFlurryAnalytics() override {
        return FlurryAnalyticsProxy::createFlurryAnalytics();
    }

private:
    bool _dev;
};

// The root is in the registry before the event analytics starts, which reads its build flag there.
TEST_F(FlurryAnalyticsTest, DevelopmentBuildsReportTheirVersionWithDev) {
    for (const bool dev : {true, false}) {
        service->clear();
        const auto stage = std::make_shared<Stage>(800, 480);
        const auto root = runtime::memory::create<DevelopmentRoot>(stage, dev);
        // The suffix is joined directly to the version number, with no separator.
        EXPECT_EQ(service->callsOf("setAppVersion").at(0).arguments,
                  std::vector<std::string>{version() + (dev ? "dev" : "")});
        // Index 5 follows the two keys, the version, the user id and the session start.
        EXPECT_EQ(service->callTexts().at(5), "logEvent(::init())");
        root->shutdown();
        EXPECT_EQ(service->callTexts().back(), "stopSession");
        stage->removeChildren();
        // Clears out this pass's root, so that the next pass registers its own and the check after
        // the loop finds none.
        Registry::clear();
    }
    // What the root's start-up set for the rest of the program goes back as other suites expect it.
    audio::Sound::unmute();
    runtime::audio::AudioDevice::setCurrent(nullptr);
    display::ImageResource::registerToBitmap = false;
    display::ImageResource::registerToSvg = false;
    resource::Resource::setAllowOverrides(false);
    resource::Resource::setLocalDocumentsSubdirectory(".");

    // With no root in the registry there is no build flag to read, and the version is sent plain,
    // as for a release build.
    FlurryAnalytics withoutRoot;
    service->clear();
    withoutRoot.init();
    EXPECT_EQ(service->callsOf("setAppVersion").at(0).arguments, std::vector<std::string>{version()});
}

// The id is the time of the first start, stored without a flush of its own; the next start, later
// on the clock, reads it back.
TEST_F(FlurryAnalyticsTest, UserIdStaysTheSameFromOneStartToTheNext) {
    FlurryAnalytics first;
    first.init();
    EXPECT_EQ(storage::SaveGame::getData("FlurryAnalytics", "userId"), firstStartId());
    first.shutdown();
    // Closing and reopening the save data stands for a program restart: the id must have been
    // written out by then for the second start to find it.
    storage::SaveGame::shutdown();

    // Three days, or 259,200,000 ms, so an id made afresh at the second start would differ from
    // the first one.
    clock->advance(3 * 24 * 60 * 60 * 1000.0);
    storage::SaveGame::initialize("KTFreeAND", "1.0.0");
    service->clear();
    FlurryAnalytics second;
    second.init();
    EXPECT_EQ(service->callsOf("setUserId").at(0).arguments, std::vector<std::string>{firstStartId()});

    // After the saved data is deleted the next start is a new user.
    storage::SaveGame::deleteData(true, true);
    service->clear();
    FlurryAnalytics third;
    third.init();
    // The clock is still three days on, so the id made now cannot equal the first.
    EXPECT_NE(service->callsOf("setUserId").at(0).arguments, std::vector<std::string>{firstStartId()});
}

TEST_F(FlurryAnalyticsTest, AnIdStoredAsAnotherKindOfValueIsReplacedOnce) {
    // An object where a text is expected. The clock has not moved, so the id that replaces it is
    // again the first start's.
    storage::SaveGame::setData("FlurryAnalytics", "userId", Json::object());
    FlurryAnalytics analytics;
    analytics.init();
    EXPECT_EQ(storage::SaveGame::getData("FlurryAnalytics", "userId"), firstStartId());
    EXPECT_EQ(service->callsOf("setUserId").at(0).arguments, std::vector<std::string>{firstStartId()});
}

TEST_F(FlurryAnalyticsTest, MissingApiKeyIsHandedOverEmpty) {
    runtime::settings::Settings::instance().clearOverrides();
    // Clearing the overrides removes only what SetUp put there. A key configured on the machine
    // would still be found, and the expectation of empty keys would not hold.
    if (runtime::settings::Settings::instance().has(FlurryAnalytics::API_KEY_SETTING)) {
        GTEST_SKIP() << "this machine configures an analytics key";
    }
    FlurryAnalytics analytics;
    // Construction alone makes both calls; a missing key does not suppress them.
    EXPECT_EQ(service->callTexts(), (std::vector<std::string>{"setAndroidApiKey()", "setIOSApiKey()"}));
}

// Through the desktop's own extension the key never reaches the log.
TEST_F(FlurryAnalyticsTest, TheKeyNeverReachesTheLocalLog) {
    AnalyticsExtension::setInstance(nullptr);
    FlurryAnalytics analytics;
    analytics.init();
    analytics.logEvent("levelWin", std::nullopt, Json{{"score", 5}});
    analytics.shutdown();

    std::ifstream in(folder / runtime::services::analytics::JsonLinesAnalyticsExtension::FILE_NAME);
    std::ostringstream log;
    log << in.rdbuf();
    // The log records that a key was set but not its text. This check and the next also guard the
    // last one, since an empty or unreadable log would pass that one without proving anything.
    EXPECT_NE(log.str().find("\"keySet\":true"), std::string::npos);
    // This extension writes the number 5 as the text "5", whereas the fake records parameters in
    // the types they were given.
    EXPECT_NE(log.str().find(R"("properties":{"score":"5"})"), std::string::npos);
    EXPECT_EQ(log.str().find(API_KEY), std::string::npos);
}

// The test variant keeps contexts and timed events and stores the user id, but sends nothing.
TEST_F(FlurryAnalyticsTest, TestVariantSendsNothing) {
    const auto created = FlurryAnalyticsProxy::createTestFlurryAnalytics();
    auto* analytics = dynamic_cast<TestFlurryAnalytics*>(created.get());
    ASSERT_NE(analytics, nullptr);
    // Unlike the service-backed variant, this one does not hand over keys on construction.
    ASSERT_EQ(service->calls().size(), 0u);

    analytics->init();
    analytics->setContextProperty("level", "mode", "hunt");
    Json many = Json::object();
    for (int i = 0; i < 12; ++i) {
        many["p" + std::to_string(i)] = i;
    }
    analytics->logEvent("big", "level", many);
    analytics->logError("id", "message");
    analytics->startTimedEvent("play");
    clock->advance(1500);
    analytics->stopTimedEvent("play");
    analytics->stopTimedEvent("never");
    analytics->pause();
    analytics->resume();
    // Left running, so that shutdown is what has to clear it.
    analytics->startTimedEvent("open");
    analytics->shutdown();

    EXPECT_TRUE(service->calls().empty());
    EXPECT_FALSE(analytics->isTimedEventRunning("open"));
    EXPECT_EQ(analytics->getContextProperties("level"), Json::object()) << "shutdown dropped the contexts";
    // The id is stored even though it is not sent, so a later start on the same save data would
    // find it.
    EXPECT_EQ(storage::SaveGame::getData("FlurryAnalytics", "userId"), firstStartId());
}

TEST_F(FlurryAnalyticsTest, ProxyMakesTheServiceBackedVariant) {
    // The temporary pointer lives until the end of the statement, so the cast still looks at a
    // living object.
    EXPECT_NE(dynamic_cast<FlurryAnalytics*>(FlurryAnalyticsProxy::createFlurryAnalytics().get()), nullptr);
}

} // namespace
} // namespace core::analytics
