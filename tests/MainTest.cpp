// The application object: its start-up order, its configuration, the loading detour, the top-level
// flow with its denied changes, the layout of its view, its keys and its end.
#include "Main.hpp"

#include "assets/ContentCatalogue.hpp"
#include "assets/HFAssets.hpp"
#include "core/analytics/FlurryAnalytics.hpp"
#include "core/audio/Sound.hpp"
#include "core/cutscene/Cutscene.hpp"
#include "core/cutscene/CutsceneEvent.hpp"
#include "core/cutscene/views/CutscenesView.hpp"
#include "core/display/ImageResource.hpp"
#include "core/gui/MenuArcade.hpp"
#include "core/gui/MenuEvent.hpp"
#include "core/notifications/ILocalNotifications.hpp"
#include "core/resource/JsonResource.hpp"
#include "core/resource/LoaderResource.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/resource/ResourcePlatform.hpp"
#include "core/storage/SaveGame.hpp"
#include "core/utils/VersionUtils.hpp"
#include "modules/adverts/TapJoy.hpp"
#include "modules/match3/Match3Game.hpp"
#include "runtime/app/LaunchOptions.hpp"
#include "runtime/app/StageInput.hpp"
#include "runtime/display/EnterFrameBroadcast.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/memory/ReleaseQueue.hpp"
#include "runtime/platform/IScreenSaver.hpp"
#include "runtime/platform/SystemIdleMode.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/time/Timeouts.hpp"
#include "runtime/tween/TweenSystem.hpp"
#include "state/HFTreatsState.hpp"
#include "story/BundlesResource.hpp"
#include "story/StoryDef.hpp"
#include "support/TestSupport.hpp"
#include "views/BottomBar.hpp"
#include "views/HFLoadingView.hpp"
#include "views/MainMenuView.hpp"
#include "views/ProgressBarView.hpp"
#include "views/StorySelectView.hpp"
#include "views/StoryView.hpp"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using core::cutscene::CutsceneEvent;
using core::storage::SaveGame;
using runtime::app::LaunchOptions;
using runtime::display::Stage;
using runtime::events::Keyboard;

// Every call the application makes of its notification service.
class RecordingNotifications : public core::notifications::ILocalNotifications {
public:
    void init() override { calls.emplace_back("init"); }
    void shutdown() override { calls.emplace_back("shutdown"); }
    void scheduleNotification(const std::string& id, const std::string& title, const std::string& body,
                              std::int64_t date, const std::string&, const nlohmann::ordered_json&,
                              int) override {
        // Flattens the call into one line, so that a test can compare the whole history, order
        // included, with a list of strings. The last three arguments are left out of it.
        calls.push_back("schedule " + id + " | " + title + " | " + body + " | " + std::to_string(date));
    }
    void cancelNotification(const std::string& id) override { calls.push_back("cancel " + id); }
    void setIconBadgeNumber(int) override {}

    std::vector<std::string> calls;
};

// The desktop's screen saver as a switch.
class FakeScreenSaver : public runtime::platform::IScreenSaver {
public:
    bool isEnabled() const override { return enabled; }
    void setEnabled(bool value) override { enabled = value; }
    bool enabled = true;
};

// What was already in place when the root made its services.
struct StartupMoment {
    bool saveStoreOpen = false;
    bool networkConnected = false;
    bool rewardItemsRegistered = false;
    bool rootRegistered = false;
    bool tintRegistered = false;
};

// The values are matched to the fields of StartupMoment by position alone. All of them are
// booleans, so a swapped pair would still compile; a new field needs its value at the same place
// here.
StartupMoment now() {
    return {SaveGame::isOpen(), modules::adverts::TapJoy::isConnected(),
            story::BundlesResource::isRegistered(std::string(story::BundlesResource::BUILT_IN_NAME)),
            runtime::registry::Registry::has(core::display::Document::REGISTRY_DOC),
            runtime::registry::Registry::has(Main::NON_PROTAGONIST_TINT_KEY)};
}

// The application with its notifications recorded, its end counted instead of ending the process, and
// the moments of its start-up noted.
class TestMain : public Main {
public:
    // The application gets this very object from createLocalNotifications(), and the test keeps
    // hold of it here, so the calls can still be read after the application has shut its services
    // down.
    std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
    std::optional<StartupMoment> atEventAnalytics;
    std::optional<StartupMoment> atNotifications;
    int exits = 0;

protected:
    friend class runtime::memory::Construction;
    using Main::Main;

    std::shared_ptr<core::analytics::IFlurryAnalytics> createFlurryAnalytics() override {
        // The moment is noted before the real service is made, so it shows what was in place
        // without the service's own doing.
        atEventAnalytics = now();
        return Main::createFlurryAnalytics();
    }
    std::shared_ptr<core::notifications::ILocalNotifications> createLocalNotifications() override {
        atNotifications = now();
        return notifications;
    }
    // Without this override a quit would end the test process. The count also shows that repeated
    // quits end the application just once.
    void exitApplication() override { ++exits; }
};

// The SetUp and TearDown of this fixture also run by hand between the rows of the transition test,
// so they must work as a pair any number of times. The members, among them the clock, the registry
// and the stage, are made once per test and outlast such a round.
class MainTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveGame::shutdown();
        // Put in place before any root is made, because the root changes the idle mode as it
        // starts and would otherwise reach the screen saver of the desktop.
        runtime::platform::SystemIdleMode::setScreenSaver(screenSaver);
    }
    void TearDown() override {
        // A test may end without a root, or with one that has already quit; only a running one is
        // quit here.
        if (main && !main->hasQuit()) {
            main->quit();
        }
        main.reset();
        // Objects waiting in the queue are let go while the services they may use are still there;
        // the resets below come afterwards.
        runtime::memory::ReleaseQueue::drain();
        modules::adverts::TapJoy::reset();
        state::HFTreatsState::discardInstance();
        SaveGame::shutdown();
        core::audio::Sound::stopMusic();
        core::audio::Sound::unmute();
        LaunchOptions::setCurrent(LaunchOptions{});
        // A static value: a ratio set by one test would shape the views of the next. NaN puts back
        // the state without a forced ratio.
        Main::FORCE_ASPECT_RATIO = std::nan("");
        core::resource::Resource::setAllowOverrides(false);
        core::resource::Resource::setLocalDocumentsSubdirectory(".");
        core::resource::LoaderResource::setAllowCodeImport(false);
        core::display::ImageResource::registerToBitmap = false;
        runtime::platform::SystemIdleMode::setScreenSaver(nullptr);
    }

    // Makes the options current before the root is created, since the root itself is given nothing
    // but the stage. A root from an earlier call is replaced but not ended, so a test that starts
    // twice has to shut the first one down itself.
    std::shared_ptr<TestMain> start(bool dev = false) {
        LaunchOptions options;
        options.dev = dev;
        LaunchOptions::setCurrent(options);
        main = runtime::memory::create<TestMain>(stage);
        return main;
    }

    // One frame as the host runs it.
    void frame(double milliseconds = 16) {
        // Time moves first, so handlers, timeouts and tweens of one frame see the same moment.
        // Resource events come before the frame handlers, which can then act on a finished load in
        // the same frame. The queue is drained last, so an object let go during the frame lasts
        // until its end.
        clock->advance(milliseconds);
        core::resource::ResourcePlatform::current()->deliverEvents();
        runtime::display::EnterFrameBroadcast::dispatch();
        runtime::time::Timeouts::tick();
        runtime::tween::TweenSystem::tick();
        runtime::memory::ReleaseQueue::drain();
    }

    // Registers and loads the whole catalogue, so that every state that needs content enters directly.
    static void loadCatalogue() {
        assets::ContentCatalogue::registerAll();
        // At most 1000 steps, so that a load that never finishes ends the loop instead of hanging
        // the test run.
        for (int step = 0; step < 1000 && core::resource::Resource::loadingCount() > 0; ++step) {
            core::resource::ResourcePlatform::current()->deliverEvents();
            core::resource::Resource::stepLoading();
        }
    }

    // Frames until the main menu shows, then the rest of the catalogue loaded, so that every state
    // enters without the loading detour; false when the menu never shows.
    bool reachMenu(int maxFrames = 200) {
        for (int i = 0; i < maxFrames; ++i) {
            frame();
            if (menu()) {
                // This loading happens between frames: the manual clock stands still during it,
                // and no frame handler runs.
                loadCatalogue();
                return true;
            }
        }
        return false;
    }

    // Null while another view, or none at all, is current, so it also serves as the test of
    // whether the menu shows.
    std::shared_ptr<views::MainMenuView> menu() const {
        return std::dynamic_pointer_cast<views::MainMenuView>(main->view());
    }

    // Queues a picture that nothing has loaded yet, so that the next state that needs content takes
    // the loading detour whatever the tests before have loaded.
    static void queueUnloadedPicture() {
        // The counter is static because registered pictures can outlast a test: a name used twice
        // could already be loaded and would then cause no detour. The names run "test/pending-1",
        // "test/pending-2" and so on, all for the same picture.
        static int serial = 0;
        core::display::ImageResource::register_(
            "test/pending-" + std::to_string(++serial),
            core::resource::ResourceClass::embedded(std::string(views::HFLoadingView::DEFAULT_IMAGE) +
                                                    ".svg"));
    }

    // Sends the choice as the menu itself would, through the current view, which therefore must
    // not be null. The change happens during the dispatch, so on return main->view() may already
    // be the next view.
    void select(const std::string& option) {
        core::gui::MenuEvent event(core::gui::MenuEvent::OPTION_SELECT);
        event.setOption(option);
        main->view()->dispatchEvent(event);
    }

    // Members go in the reverse order of their declaration, so the root and the stage are gone
    // before the registry, the data folder and the clock that they work with.
    test_support::ScopedManualClock clock{1000};
    test_support::ScratchDataDirectory scratch{"main-test"};
    test_support::ScopedRegistry registry;
    std::shared_ptr<FakeScreenSaver> screenSaver = std::make_shared<FakeScreenSaver>();
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(480, 320);
    std::shared_ptr<TestMain> main;
};

TEST_F(MainTest, StartUpOpensTheStoreAndConnectsTheNetworkBeforeTheRootAndAddsTheTintAndReminderAfterIt) {
    start();

    ASSERT_TRUE(main->atEventAnalytics);
    EXPECT_TRUE(main->atEventAnalytics->saveStoreOpen);
    EXPECT_TRUE(main->atEventAnalytics->networkConnected);
    EXPECT_TRUE(main->atEventAnalytics->rewardItemsRegistered);
    EXPECT_TRUE(main->atEventAnalytics->rootRegistered);
    // The tint is missing at both moments, the event analytics and the notifications, yet
    // registered once start() has returned: it is added after the root has made its services.
    EXPECT_FALSE(main->atEventAnalytics->tintRegistered);
    ASSERT_TRUE(main->atNotifications);
    EXPECT_FALSE(main->atNotifications->tintRegistered);

    // The event analytics read their saved user id from the store when they start.
    EXPECT_TRUE(SaveGame::getData("FlurryAnalytics", "userId", nullptr).is_string());
    EXPECT_EQ(runtime::registry::Registry::number(Main::NON_PROTAGONIST_TINT_KEY), 0.6);
    EXPECT_EQ(runtime::platform::SystemIdleMode::current(), runtime::platform::SystemIdleMode::KEEP_AWAKE);

    // Cancelled, then scheduled 14 days after this start.
    const std::int64_t expected = clock->millisecondsSinceEpoch() + 1'209'600'000;
    // 14 days are 14 x 86,400,000 = 1,209,600,000 ms. The manual clock does not move during
    // start-up, so the date fits to the millisecond. The comparison of the full list also fixes
    // the order: the old reminder is cancelled before the new one is scheduled.
    EXPECT_EQ(
        main->notifications->calls,
        (std::vector<std::string>{"init", "cancel winback",
                                  "schedule winback | Snoutwick | It's play time!  Zevuv misses you! | " +
                                      std::to_string(expected)}));

    // No flow before the first frame.
    EXPECT_EQ(main->fsm(), nullptr);
    EXPECT_EQ(main->view(), nullptr);
}

TEST_F(MainTest, TheRootHasTheApplicationsConfiguration) {
    start();
    EXPECT_EQ(stage->quality(), Stage::QUALITY_LOW);
    EXPECT_FALSE(main->isDevBuild());
    EXPECT_FALSE(core::resource::Resource::allowOverrides());
    EXPECT_FALSE(core::resource::LoaderResource::allowCodeImport());
    EXPECT_EQ(core::resource::Resource::localDocumentsSubdirectory(), "Snoutwick/assets");
    EXPECT_FALSE(core::resource::JsonResource::validateJsonOnLoad());
    EXPECT_FALSE(core::display::ImageResource::registerToSvg);
    EXPECT_NE(std::dynamic_pointer_cast<core::analytics::FlurryAnalytics>(main->flurryAnalytics()), nullptr);
    // The root and its end marker are neighbours at first; the views of the flow later go between
    // the two.
    EXPECT_EQ(stage->getChildAt(0), main);
    EXPECT_EQ(stage->getChildAt(1), main->endSprite());
    // The first root must leave the stage and the shared services before a second one is made on
    // them; the teardown ends only the root that main then points to.
    main->shutdown();

    start(true);
    EXPECT_TRUE(main->isDevBuild());
    EXPECT_TRUE(core::resource::Resource::allowOverrides());
    EXPECT_TRUE(core::resource::LoaderResource::allowCodeImport());
}

TEST_F(MainTest, TheFirstMenuWaitsBehindTheLoadingScreenAndReplacesItInTheFrameLoadingEnds) {
    start();
    queueUnloadedPicture();
    // Noted before the first frame, because the loading screen sets a rate of its own and the menu
    // has to bring this one back.
    const double applicationRate = stage->frameRate();
    frame();
    ASSERT_NE(main->fsm(), nullptr);
    EXPECT_EQ(main->state(), Main::STATE_LOADING);
    EXPECT_EQ(main->loadingExitState(), Main::STATE_MENU);
    const auto loading = std::dynamic_pointer_cast<views::HFLoadingView>(main->view());
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->image(), nullptr);
    EXPECT_EQ(loading->image()->imageName(), "gui/loading/snoutwick");
    EXPECT_EQ(stage->frameRate(), 30);
    // The view lies between the root and the end marker, laid out to the stage.
    EXPECT_LT(stage->getChildIndex(loading.get()), stage->getChildIndex(main->endSprite().get()));
    EXPECT_EQ(loading->staticBounds(), (runtime::display::Rectangle{0, 0, 480, 320}));
    // The device keys do nothing on it but lose their default action.
    EXPECT_FALSE(runtime::app::StageInput(*stage).keyDown(Keyboard::BACK));
    EXPECT_EQ(main->state(), Main::STATE_LOADING);

    const double shownAt = clock->millisecondsSinceStart();
    int frames = 0;
    // Ends as soon as the view is another one, and after 200 frames at the latest, which is 3.2
    // seconds of game time, so a stuck load fails the checks below instead of hanging.
    while (main->view() == loading && frames < 200) {
        frame();
        ++frames;
    }
    // With 16 ms frames the screen stays for at least 16 of them after the first: 15 make 240 ms,
    // which is too short, and 16 make 256 ms.
    EXPECT_GE(clock->millisecondsSinceStart() - shownAt, 250);
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(main->state(), Main::STATE_MENU);
    EXPECT_EQ(menu()->closeAsOption(), "Quit");
    EXPECT_EQ(stage->frameRate(), applicationRate);
    // The local pointer keeps the replaced view alive, so its removal from the stage can still be
    // checked.
    EXPECT_EQ(loading->parent(), nullptr);
}

TEST_F(MainTest, ContentThatHasLoadedAlreadyLetsAStateEnterWithoutTheLoadingScreen) {
    start();
    ASSERT_TRUE(reachMenu());
    std::vector<std::string> entered;
    // Added once the menu shows, so the list starts with the change to the credits. A detour would
    // appear in it as an extra "Loading" entry.
    main->fsm()->transitionComplete().add([&](const runtime::signals::SignalArgs& args) {
        entered.push_back(args.get<const runtime::fsm::StateMachineEvent*>(0)->toState);
    });
    select("Credits");
    CutsceneEvent finish(CutsceneEvent::FINISH);
    main->view()->dispatchEvent(finish);
    EXPECT_EQ(entered, (std::vector<std::string>{"Credits", "Menu"}));
}

// Each end of the credits returns to the menu once: the next end event of that scene finds no listener.
TEST_F(MainTest, EveryEndOfTheCreditsReturnsToTheMenuOnce) {
    start();
    ASSERT_TRUE(reachMenu());
    for (const std::string_view ending : {CutsceneEvent::FINISH, CutsceneEvent::SKIP, CutsceneEvent::ABORT}) {
        SCOPED_TRACE(std::string(ending));
        select("Credits");
        ASSERT_EQ(main->state(), "Credits");
        const auto credits = std::dynamic_pointer_cast<core::cutscene::Cutscene>(main->view());
        ASSERT_NE(credits, nullptr);
        EXPECT_EQ(credits->sceneName(), "credits");
        CutsceneEvent end(ending);
        credits->dispatchEvent(end);
        EXPECT_EQ(main->state(), "Menu");
        // The local pointer still holds the scene that has been replaced. A listener left on it
        // would ask for a change from "Menu" to "Menu", which the flow denies by quitting, so the
        // state read next would no longer be "Menu".
        credits->dispatchEvent(end);
        EXPECT_EQ(main->state(), "Menu");
        EXPECT_NE(menu(), nullptr);
    }
    // The player's own way out: escape as it comes up aborts the scene on its next frame.
    select("Credits");
    runtime::app::StageInput input(*stage);
    input.keyDown(Keyboard::ESCAPE);
    input.keyUp(Keyboard::ESCAPE);
    frame();
    EXPECT_EQ(main->state(), "Menu");
}

// One row: the kind of build, the state to start from, the state asked for, the state it ends in
// and whether the change is refused. The last two are separate because "Quit" is also reached by a
// permitted change, and then nothing is logged.
struct Transition {
    bool dev;
    std::string_view from;
    std::string_view to;
    std::string_view reached;
    bool denied;
};

// Changes asked of the machine itself (not through the menu, which ignores options that name no change).
TEST_F(MainTest, TheFlowChangesBetweenItsStatesAndEndsInQuitWhenAChangeIsDenied) {
    // clang-format off
    const Transition transitions[] = {
        {false, "Menu",    "Story",    "Story",    false},
        {false, "Menu",    "Endless",  "Endless",  false},
        {false, "Menu",    "Credits",  "Credits",  false},
        {false, "Story",   "Menu",     "Menu",     false},
        {false, "Credits", "Endless",  "Endless",  false},
        {false, "Menu",    "Quit",     "Quit",     false},
        {false, "Menu",    "Menu",     "Quit",     true},
        {false, "Menu",    "Nowhere",  "Quit",     true},
        {false, "Menu",    "Dev",      "Quit",     true},
        {true,  "Menu",    "Dev",      "Dev",      false},
        {true,  "Dev",     "Progress", "Progress", false},
        {true,  "Dev",     "Arcade",   "Arcade",   false},
        {true,  "Dev",     "Dev",      "Quit",     true},
    };
    // clang-format on
    for (const Transition& transition : transitions) {
        SCOPED_TRACE(std::string(transition.from) + " -> " + std::string(transition.to));
        // Each row gets a root of its own, because a flow that has reached "Quit" is gone and
        // can't serve the next row.
        start(transition.dev);
        ASSERT_TRUE(reachMenu());
        // The flow is already in "Menu" here. Asking for it once more would be a denied change and
        // would quit before the row's own change is tried.
        if (transition.from != "Menu") {
            main->fsm()->changeState(transition.from);
            ASSERT_EQ(main->state(), transition.from);
        }
        // Only the change under test is captured, so output from the start-up can't upset the
        // comparison with an empty log.
        testing::internal::CaptureStderr();
        main->fsm()->changeState(transition.to);
        const std::string log = testing::internal::GetCapturedStderr();
        if (transition.reached == "Quit") {
            EXPECT_TRUE(main->hasQuit());
            // Quitting is finished within changeState(): the machine and the view are gone on
            // return, so these rows check for null instead of asking for the state.
            EXPECT_EQ(main->fsm(), nullptr);
            EXPECT_EQ(main->view(), nullptr);
            EXPECT_EQ(main->exits, 1);
        } else {
            EXPECT_EQ(main->state(), transition.reached);
            EXPECT_NE(main->view(), nullptr);
        }
        if (transition.denied) {
            EXPECT_EQ(log, "snoutwick: the top-level flow can't change from \"" +
                               std::string(transition.from) + "\" to \"" + std::string(transition.to) +
                               "\"; quitting\n");
        } else {
            EXPECT_EQ(log, "");
        }
        // A repeated quit changes nothing, so this line serves the rows that have already quit as
        // well as the others.
        main->quit();
        // The framework calls these two once per test and not per row, so the shared state is put
        // back by hand. After the last row the root is null, which the framework's own teardown
        // accepts.
        TearDown();
        SetUp();
    }
}

TEST_F(MainTest, TheMenuIgnoresOptionsThatNameNoStateOrTheCurrentOne) {
    start();
    ASSERT_TRUE(reachMenu());
    // Kept to show at the end that the very same menu is still there, not a new one made by
    // leaving and entering the state.
    const auto shown = menu();
    testing::internal::CaptureStderr();
    // Asked of the machine directly, these three changes would be denied and end the game, as the
    // transition table shows; the menu's choices are checked before they get that far.
    select("Menu");
    select("Nowhere");
    select("Dev"); // no state of this build
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(main->state(), "Menu");
    EXPECT_EQ(main->view(), shown);
}

TEST_F(MainTest, TheStoryAndTheEndlessGameShowTheirStoryScreensAndReturnToTheMenuWhenTheyEnd) {
    start();
    ASSERT_TRUE(reachMenu());
    select("Story");
    // The catalogue was loaded on reaching the menu, so the view is expected straight after the
    // choice, with no frame in between.
    ASSERT_NE(std::dynamic_pointer_cast<views::StorySelectView>(main->view()), nullptr);
    runtime::events::Event complete(runtime::events::Event::COMPLETE);
    main->view()->dispatchEvent(complete);
    EXPECT_EQ(main->state(), "Menu");
    ASSERT_NE(menu(), nullptr);

    select("Endless");
    // The choice may lead through the loading screen, and then frames have to pass before the
    // story view exists.
    while (main->state() == "Loading") {
        frame();
    }
    const auto endless = std::dynamic_pointer_cast<views::StoryView>(main->view());
    ASSERT_NE(endless, nullptr);
    // The endless game skips the story selection and goes straight to a story view with a fixed
    // story.
    EXPECT_EQ(endless->storyDef()->id(), "endless");
    main->view()->dispatchEvent(complete);
    EXPECT_EQ(main->state(), "Menu");
    EXPECT_NE(menu(), nullptr);
}

TEST_F(MainTest, BackOnTheMenuQuitsWithTheStoreFlushedAndClosedAndTheIdleModeRestored) {
    start();
    ASSERT_TRUE(reachMenu());
    SaveGame::setData("MainTest", "pending", 7);
    EXPECT_FALSE(runtime::app::StageInput(*stage).keyDown(Keyboard::BACK));
    EXPECT_TRUE(main->hasQuit());
    // The key acts as it goes down: the application has ended by the time keyDown() returns, with
    // no frame and no key up needed.
    EXPECT_EQ(main->exits, 1);
    EXPECT_FALSE(SaveGame::isOpen());
    EXPECT_TRUE(screenSaver->enabled);
    EXPECT_EQ(main->notifications->calls.back(), "shutdown");
    // Off the stage: nothing reaches the root any more; the end marker stays behind.
    EXPECT_EQ(main->parent(), nullptr);
    EXPECT_EQ(stage->numChildren(), 1);

    // The next run finds what this one saved.
    SaveGame::initialize(std::string(Main::APPLICATION_ID), core::utils::VersionUtils::versionNumber());
    // Read from the store opened anew under the same id and version. The default is 0, so a lost
    // write could not pass for the saved 7.
    EXPECT_EQ(SaveGame::getData("MainTest", "pending", 0), 7);

    // Quitting again, or the exit notice after "Quit", changes nothing.
    main->quit();
    runtime::events::Event exiting(runtime::events::Event::EXITING, false, true);
    stage->dispatchEvent(exiting);
    EXPECT_EQ(main->exits, 1);
}

TEST_F(MainTest, TheExitNoticeQuitsOnceTheFlowRunsAndNotBefore) {
    start();
    runtime::events::Event exiting(runtime::events::Event::EXITING, false, true);
    // There is no state machine yet, so the notice has no effect, and the start-up goes on to the
    // menu as usual.
    stage->dispatchEvent(exiting);
    EXPECT_FALSE(main->hasQuit());
    // Before the first frame there is no view: the root keeps the device keys from their default.
    EXPECT_FALSE(runtime::app::StageInput(*stage).keyDown(Keyboard::MENU));
    ASSERT_TRUE(reachMenu());
    stage->dispatchEvent(exiting);
    EXPECT_TRUE(main->hasQuit());
    EXPECT_EQ(main->exits, 1);
}

TEST_F(MainTest, AForcedAspectRatioNarrowsTheView) {
    struct Case {
        int stageWidth;
        int stageHeight;
        double viewWidth;
        double viewHeight;
    };
    Main::FORCE_ASPECT_RATIO = 0.5;
    start();
    ASSERT_TRUE(reachMenu());
    // The ratio is width to height, and the view is the largest box of that shape that fits the
    // stage. At 800 x 600 the height decides: 600 x 0.5 = 300 wide. At 200 x 600 a width of 300
    // would not fit, so the width decides: 200 / 0.5 = 400 high.
    for (const Case& each : {Case{800, 600, 300, 600}, Case{200, 600, 200, 400}}) {
        stage->setStageSize(each.stageWidth, each.stageHeight);
        runtime::events::Event resize(runtime::events::Event::RESIZE);
        // The stage has its new size before the event goes out, because the layout that the event
        // starts works from that size.
        stage->dispatchEvent(resize);
        EXPECT_EQ(main->view()->staticWidth(), each.viewWidth);
        EXPECT_EQ(main->view()->staticHeight(), each.viewHeight);
        // The space left over stays to the right or below: the view keeps to the top left corner
        // and is not centred.
        EXPECT_EQ(main->view()->x(), 0);
        EXPECT_EQ(main->view()->y(), 0);
    }
}

TEST_F(MainTest, DevelopmentToolsActAtOnceAndTheBenchmarkMutesSoundWhileItRuns) {
    start(true);
    ASSERT_TRUE(reachMenu());

    // The bottom bar's development button leads to the development menu.
    const auto devButton = menu()->bottomBar()->button(views::BottomBar::DEV);
    ASSERT_NE(devButton, nullptr);
    const auto& box = devButton->staticBounds();
    runtime::app::StageInput input(*stage);
    // The press and the release go through the stage at the middle of the button, so the layout
    // and the hit test are checked along with the button's handler.
    input.pointerDown(box.x + box.width / 2, box.y + box.height / 2);
    input.pointerUp(box.x + box.width / 2, box.y + box.height / 2);
    ASSERT_EQ(main->state(), "Dev");
    const auto devMenu = std::dynamic_pointer_cast<core::gui::MenuArcade>(main->view());
    ASSERT_NE(devMenu, nullptr);
    // This number has to follow when an option is added to the development menu or taken from it.
    EXPECT_EQ(devMenu->options().size(), 9u);

    // Gives the reset something to clear, so that the total of 0 below can't simply be the
    // starting value.
    state::HFTreatsState::instance()->addTreats(5, state::HFTreatsState::EARNED, true);
    select("ResetTreats");
    EXPECT_EQ(state::HFTreatsState::instance()->total(), 0);
    select("LevelUnlock");
    select("ResetAutotune");
    // These tools did their work without a change of state: the menu is still the same object.
    EXPECT_EQ(main->view(), devMenu);

    // The benchmark plays the arcade's levels with every play frame destroying tokens, until its story
    // view ends.
    select("Benchmark");
    // Both switches are static and reach beyond the story view, so leaving the benchmark must turn
    // them back, which is checked after its end.
    EXPECT_TRUE(core::audio::Sound::isMuted());
    EXPECT_TRUE(modules::match3::Match3Game::PerformanceTest);
    const auto arcade = std::dynamic_pointer_cast<views::StoryView>(main->view());
    ASSERT_NE(arcade, nullptr);
    EXPECT_EQ(arcade->storyDef()->id(), "arcade");
    // The end of the story is sent by hand; no level is played, and the root reacts as it would to
    // a real end.
    runtime::events::Event ended(runtime::events::Event::COMPLETE);
    arcade->dispatchEvent(ended);
    EXPECT_EQ(main->state(), "Dev");
    EXPECT_FALSE(core::audio::Sound::isMuted());
    EXPECT_FALSE(modules::match3::Match3Game::PerformanceTest);

    select("Progress");
    ASSERT_NE(std::dynamic_pointer_cast<views::ProgressBarView>(main->view()), nullptr);
    // Escape leads back from this view as it comes up, without a key down before it, whereas the
    // back key on the main menu acts as it goes down.
    input.keyUp(Keyboard::ESCAPE);
    EXPECT_EQ(main->state(), "Dev");

    // The scene browser lists what is registered; backing out of its list completes it.
    select("Cutscenes");
    const auto browser = std::dynamic_pointer_cast<core::cutscene::views::CutscenesView>(main->view());
    ASSERT_NE(browser, nullptr);
    // This is the browser's own state, from a flow inside the view; it is not the main menu of the
    // root, which shares the name.
    EXPECT_EQ(browser->state(), "Menu");
    input.keyUp(Keyboard::ESCAPE);
    frame();
    EXPECT_EQ(main->state(), "Dev");

    // Backing out of the development menu goes to the main menu.
    input.keyUp(Keyboard::ESCAPE);
    EXPECT_EQ(main->state(), "Menu");
}

TEST_F(MainTest, ResettingTheGameEmptiesTheStoreAndOpensItAnew) {
    start(true);
    ASSERT_TRUE(reachMenu());
    main->fsm()->changeState("Dev");
    // Shows whether the store was really emptied: had it only been closed and opened again, the
    // read below would give 1 and not the default 0.
    SaveGame::setData("MainTest", "kept", 1, true);
    select("ResetGame");
    EXPECT_TRUE(SaveGame::isOpen());
    EXPECT_EQ(SaveGame::getData("MainTest", "kept", 0), 0);
    // The reset leaves the flow where it was, so the development menu stays usable on the fresh
    // store.
    EXPECT_EQ(main->state(), "Dev");
}

} // namespace
