/*
 * Runs the program's top level as a state machine that starts on the first frame. Entering a state
 * builds its view and shows it through setView(); leaving it detaches the listeners and shuts the
 * view down. Views hand control back by events, which the handlers here turn into the next
 * changeState(). A state whose content is still loading makes a detour through the loading state
 * and is then entered again. The flow ends in shutdown(), reached through the quit state or
 * directly from quit(), and its work is done once.
 */
#include "Main.hpp"

#include "assets/HFAssets.hpp"
#include "assets/HFCutsceneAssets.hpp"
#include "assets/HFMatch3Assets.hpp"
#include "assets/HFStoryAssets.hpp"
#include "core/analytics/FlurryAnalyticsProxy.hpp"
#include "core/audio/Sound.hpp"
#include "core/cutscene/Cutscene.hpp"
#include "core/cutscene/CutsceneEvent.hpp"
#include "core/cutscene/views/CutscenesView.hpp"
#include "core/cutscene/views/HFCutscene.hpp"
#include "core/gui/MenuArcade.hpp"
#include "core/gui/MenuEvent.hpp"
#include "core/resource/Resource.hpp"
#include "core/storage/SaveGame.hpp"
#include "core/utils/VersionUtils.hpp"
#include "modules/adverts/TapJoy.hpp"
#include "modules/autotune/Autotune.hpp"
#include "modules/match3/Match3Game.hpp"
#include "modules/notifications/DvLocalNotifications.hpp"
#include "runtime/app/ApplicationHost.hpp"
#include "runtime/app/LaunchOptions.hpp"
#include "runtime/errors/Excerpt.hpp"
#include "runtime/platform/PlatformInfo.hpp"
#include "runtime/platform/SystemIdleMode.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/time/Clock.hpp"
#include "state/HFTreatsState.hpp"
#include "story/BundlesResource.hpp"
#include "story/StoryDef.hpp"
#include "views/HFLoadingView.hpp"
#include "views/MainMenuView.hpp"
#include "views/ProgressBarView.hpp"
#include "views/StorySelectView.hpp"
#include "views/StoryView.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

using core::cutscene::CutsceneEvent;
using core::display::SpritePtr;
using core::gui::MenuEvent;
using runtime::platform::PlatformInfo;
using runtime::platform::SystemIdleMode;

namespace {

// The reports by which a view hands the flow back: a cutscene's three endings, and the completion or
// cancel of any other screen.
constexpr std::string_view RETURN_EVENTS[] = {CutsceneEvent::FINISH, CutsceneEvent::SKIP,
                                              CutsceneEvent::ABORT, runtime::events::Event::COMPLETE,
                                              runtime::events::Event::CANCEL};

// The stories the top-level states show besides the main one, which the story selection shows.
constexpr std::string_view ENDLESS_STORY = "endless";
// The arcade and the benchmark state both show this story.
constexpr std::string_view ARCADE_STORY = "arcade";

bool isPlayerTypeDesktop() {
    return PlatformInfo::playerType() == PlatformInfo::PLAYER_TYPE_DESKTOP;
}

} // namespace

Main::Main(std::shared_ptr<Stage> stage)
    : Document(stage) {
    // The save store and the advertising network come before the treats balance, which loads here
    // and takes in the network's points.
    core::storage::SaveGame::initialize(std::string(APPLICATION_ID),
                                        core::utils::VersionUtils::versionNumber());
    if (isPlayerTypeDesktop()) {
        // The mode in force is read before it is overwritten, so restoreIdleMode() has something
        // to put back. Off the desktop the member stays empty and nothing is restored.
        _prevSystemIdleMode = SystemIdleMode::current();
        SystemIdleMode::set(SystemIdleMode::KEEP_AWAKE);
        if (stage) {
            stage->addEventListener(Event::EXITING, this, &Main::nativeApplication_exitingHandler);
            // The stage is remembered so that shutdown() can remove this listener from the same
            // stage it was added to.
            _exitNoticeStage = stage;
        }
    }
    modules::adverts::TapJoy::init(stage);
    state::HFTreatsState::instance();
    story::BundlesResource::loadBundles();
}

void Main::initialize() {
    Document::initialize();
    runtime::registry::Registry::set(std::string(NON_PROTAGONIST_TINT_KEY), NON_PROTAGONIST_TINT);
    if (const auto notifications = localNotifications()) {
        // Cancelling under the same id first means a start replaces the pending reminder instead
        // of adding a second one.
        notifications->cancelNotification(std::string(WINBACK_ID));
        notifications->scheduleNotification(
            std::string(WINBACK_ID), std::string(WINBACK_TITLE), std::string(WINBACK_BODY),
            runtime::time::Clock::current().millisecondsSinceEpoch() + WINBACK_DELAY_MS);
    }
}

bool Main::isDevBuild() const {
    return runtime::app::LaunchOptions::current().dev;
}

std::shared_ptr<core::analytics::IFlurryAnalytics> Main::createFlurryAnalytics() {
    const std::string type = analyticsType();
    if (type == "testflurry") {
        return core::analytics::FlurryAnalyticsProxy::createTestFlurryAnalytics();
    }
    if (type == "flurry") {
        return core::analytics::FlurryAnalyticsProxy::createFlurryAnalytics();
    }
    return Document::createFlurryAnalytics();
}

std::shared_ptr<core::notifications::ILocalNotifications> Main::createLocalNotifications() {
    return std::make_shared<modules::notifications::DvLocalNotifications>();
}

// --- The stage, frames, keys and layout.

void Main::addedToStageHandler(Event* event) {
    // The marker is made and placed once, one position above the root: with the root at index 0 it
    // lands at 1. setView() uses it to find where views belong.
    if (!_endSprite) {
        _endSprite = runtime::memory::create<core::display::Sprite>();
        if (auto* container = parent()) {
            container->addChildAt(_endSprite, container->getChildIndex(this) + 1);
        }
    }
    Document::addedToStageHandler(event);
    stage_resizeHandler();
}

void Main::enterFrameHandler(Event* event) {
    Document::enterFrameHandler(event);
    // The flow waits for the first frame, and a root that has already shut down does not start it.
    if (!_firstFrameDone && !_quit) {
        _firstFrameDone = true;
        // The machine is stored before the menu is entered, because onMenuEnter() may switch to
        // the loading state at once and changeState() does nothing while _fsm is empty.
        _fsm = createStateMachine();
        _fsm->setInitialState(STATE_MENU);
        stage_resizeHandler();
    }
    // The copy keeps the view alive through its own handler: a view that reports completion here
    // causes a state change, which shuts it down and clears _view.
    if (const SpritePtr view = _view) {
        view->enterFrameHandler();
    }
}

void Main::stage_keyDownHandler(KeyboardEvent& event) {
    // While a view is shown it gets the key alone; the root's own key handling runs only without
    // one.
    if (const SpritePtr view = _view) {
        view->stage_keyDownHandler(event);
    } else {
        Document::stage_keyDownHandler(event);
    }
}

void Main::stage_keyUpHandler(KeyboardEvent& event) {
    if (const SpritePtr view = _view) {
        view->stage_keyUpHandler(event);
    } else {
        Document::stage_keyUpHandler(event);
    }
}

void Main::stage_deactivateHandler(Event* event) {
    Document::stage_deactivateHandler(event);
    if constexpr (EXIT_ON_DEACTIVATE) {
        changeState(STATE_QUIT);
    }
}

void Main::resizeChildren() {
    if (!_view || staticWidth() <= 0 || staticHeight() <= 0) {
        return;
    }
    double width = staticWidth();
    double height = staticHeight();
    // NaN stands for no forced ratio. It has to be tested apart, since a comparison with NaN is
    // false and the else branch would make the height NaN.
    if (!std::isnan(FORCE_ASPECT_RATIO)) {
        // Fits the largest area of the forced ratio into the root. With a ratio of 1.5, a root of
        // 1000 by 500 (2.0) gives 750 by 500, and one of 600 by 500 (1.2) gives 600 by 400.
        if (width / height > FORCE_ASPECT_RATIO) {
            width = height * FORCE_ASPECT_RATIO;
        } else {
            height = width / FORCE_ASPECT_RATIO;
        }
    }
    _view->resize(width, height);
}

void Main::repositionChildren() {
    if (_view) {
        _view->reposition(x(), y());
    }
}

void Main::setView(SpritePtr view) {
    if (_view) {
        // _view is emptied before the old view shuts down, so a call that comes back here
        // meanwhile does not shut it down twice.
        const SpritePtr previous = std::move(_view);
        previous->shutdown();
    }
    _view = std::move(view);
    // A view is put on the stage only when the marker has a parent. It takes the marker's index
    // and so ends up directly below it.
    if (_view && _endSprite) {
        if (auto* container = _endSprite->parent()) {
            container->addChildAt(_view, container->getChildIndex(_endSprite.get()));
        }
    }
    // Laying out at the unchanged size gives the new view its size and position.
    resize(staticWidth(), staticHeight());
}

// --- The flow.

std::vector<std::string> Main::stateNames() const {
    std::vector<std::string> names = {std::string(STATE_MENU),    std::string(STATE_LOADING),
                                      std::string(STATE_STORY),   std::string(STATE_ENDLESS),
                                      std::string(STATE_CREDITS), std::string(STATE_QUIT)};
    // The development states exist in development builds alone. createStateMachine() leaves out
    // the names missing here, so elsewhere no menu option can lead to them.
    if (isDevBuild()) {
        for (const std::string_view name :
             {STATE_DEV, STATE_ARCADE, STATE_CUTSCENES, STATE_BENCHMARK, STATE_PROGRESS}) {
            names.emplace_back(name);
        }
    }
    return names;
}

std::shared_ptr<Main::StateMachine> Main::createStateMachine() {
    const auto machine = StateMachine::create();
    using Callback = void (Main::*)(const StateMachineEvent&);
    struct StateCallbacks {
        std::string_view name;
        Callback enter;
        Callback exit;
    };
    // Leaving a state removes its view, except for the quit state, which is final, and the
    // benchmark, which also has settings to undo. A new state needs a row here and its name in
    // stateNames().
    const StateCallbacks states[] = {
        {STATE_MENU, &Main::onMenuEnter, &Main::onViewStateExit},
        {STATE_LOADING, &Main::onLoadingEnter, &Main::onViewStateExit},
        {STATE_STORY, &Main::onStoryEnter, &Main::onViewStateExit},
        {STATE_ENDLESS, &Main::onEndlessEnter, &Main::onViewStateExit},
        {STATE_CREDITS, &Main::onCreditsEnter, &Main::onViewStateExit},
        {STATE_QUIT, &Main::onQuitEnter, nullptr},
        {STATE_DEV, &Main::onDevEnter, &Main::onViewStateExit},
        {STATE_ARCADE, &Main::onArcadeEnter, &Main::onViewStateExit},
        {STATE_CUTSCENES, &Main::onCutscenesEnter, &Main::onViewStateExit},
        {STATE_BENCHMARK, &Main::onBenchmarkEnter, &Main::onBenchmarkExit},
        {STATE_PROGRESS, &Main::onProgressEnter, &Main::onViewStateExit},
    };
    const std::vector<std::string> live = stateNames();
    // This object owns the machine and the machine owns the callbacks, so a strong pointer in them
    // would form a cycle. A callback that outlives the object does nothing.
    const std::weak_ptr<Main> self = sharedAs<Main>();
    const auto bind = [self](Callback callback) -> StateMachine::Callback {
        if (callback == nullptr) {
            return nullptr;
        }
        return [self, callback](const StateMachineEvent& event) {
            if (const auto main = self.lock()) {
                ((*main).*callback)(event);
            }
        };
    };
    for (const StateCallbacks& state : states) {
        if (std::find(live.begin(), live.end(), state.name) == live.end()) {
            continue;
        }
        // ANY lets the state be entered from whichever state is current, so the flow has no table
        // of permitted transitions to maintain.
        machine->addState(std::string(state.name),
                          {{std::string(StateMachine::ANY)}, {}, bind(state.enter), bind(state.exit)});
    }
    machine->transitionDenied().add([self](const runtime::signals::SignalArgs& args) {
        // The notice carries a pointer to the event; one without arguments or with a null pointer
        // is ignored.
        const auto main = self.lock();
        const auto* event = args.empty() ? nullptr : args.get<const StateMachineEvent*>(0);
        if (main && event != nullptr) {
            main->fsm_transitionDeniedHandler(*event);
        }
    });
    return machine;
}

std::string Main::state() const {
    // Empty before the first frame and again after shutdown().
    return _fsm ? _fsm->state() : std::string();
}

void Main::changeState(std::string_view name) {
    // The copy keeps the machine alive during the call: entering the quit state runs shutdown(),
    // which drops _fsm while changeName is still being processed by the machine.
    if (const auto machine = _fsm) {
        machine->changeState(name);
    }
}

void Main::fsm_transitionDeniedHandler(const StateMachineEvent& event) {
    // Left silent, a denied change would end the game with no trace of why.
    std::fprintf(stderr, "snoutwick: the top-level flow can't change from %s to %s; quitting\n",
                 runtime::errors::Excerpt::quoted(event.fromState).c_str(),
                 runtime::errors::Excerpt::quoted(event.toState).c_str());
    // The quit state is in the list for both kinds of build and can be entered from any state, so
    // it serves as the way out here.
    changeState(STATE_QUIT);
}

void Main::nativeApplication_exitingHandler(Event&) {
    changeState(STATE_QUIT);
}

// Registers the content a state needs and tells whether the state may build its view now. On false
// the flow has already been sent to the loading state, so the caller must return at once. The
// state is entered a second time after loading, so its registrars run again and have to bear
// repetition.
bool Main::contentReady(const StateMachineEvent& event, const std::vector<Registrar>& registrars) {
    for (const Registrar registrar : registrars) {
        registrar();
    }
    if (core::resource::Resource::loadingCount() <= 0) {
        return true;
    }
    // The target is stored before the change, because onLoadingEnter() reads it immediately if
    // loading has finished by then. Entering the endless state with 3 resources pending stores
    // that state's name, shows the loading screen and later enters it again with a count of 0.
    _loadingExitState = event.toState;
    changeState(STATE_LOADING);
    return false;
}

void Main::listenForReturn(const SpritePtr& view) {
    for (const std::string_view type : RETURN_EVENTS) {
        view->addEventListener(type, this, &Main::view_returnHandler);
    }
}

// Takes off the listeners of all the kinds of view at once, whichever of them this view was given,
// so one exit handler serves them all. A listener added in a new state has to be removed here too.
void Main::stopListening(const SpritePtr& view) {
    for (const std::string_view type : RETURN_EVENTS) {
        view->removeEventListener(type, this, &Main::view_returnHandler);
    }
    view->removeEventListener(MenuEvent::OPTION_SELECT, this, &Main::menu_optionClickHandler);
    view->removeEventListener(MenuEvent::OPTION_SELECT, this, &Main::devMenu_optionClickHandler);
    view->removeEventListener(Event::COMPLETE, this, &Main::loading_completeHandler);
}

void Main::onViewStateExit(const StateMachineEvent&) {
    if (_view) {
        // Listeners go before the view shuts down; an event it sent while closing could otherwise
        // start another state change in the middle of this one.
        stopListening(_view);
    }
    setView(nullptr);
}

void Main::view_returnHandler(Event&) {
    // The state decides, not the view: the arcade story returns to the development menu from the
    // benchmark but to the main menu from the arcade state.
    const std::string current = state();
    // The development tools lead back to the development menu, everything else to the main menu.
    const bool devTool =
        current == STATE_CUTSCENES || current == STATE_BENCHMARK || current == STATE_PROGRESS;
    changeState(devTool ? STATE_DEV : STATE_MENU);
}

void Main::menu_optionClickHandler(MenuEvent& event) {
    const std::optional<std::string>& option = event.option();
    // Options that name no state, or the current one, are dropped here. Passed on, a name the
    // machine refuses would end in fsm_transitionDeniedHandler(), which quits the program.
    if (!option || !_fsm || *option == _fsm->state() || !_fsm->hasState(*option)) {
        return;
    }
    changeState(*option);
}

// The unlock and reset options act in place and leave the menu open. Other options are taken as
// state names and follow the main menu's rules.
void Main::devMenu_optionClickHandler(MenuEvent& event) {
    const std::string option = event.option().value_or(std::string());
    if (option == OPTION_LEVEL_UNLOCK) {
        unlockAllChapters();
    } else if (option == OPTION_RESET_GAME) {
        state::HFTreatsState::resetSaveData();
        core::storage::SaveGame::deleteData(true, true);
    } else if (option == OPTION_RESET_TREATS) {
        state::HFTreatsState::resetSaveData();
    } else if (option == OPTION_RESET_AUTOTUNE) {
        modules::autotune::Autotune::resetSaveData();
    } else {
        menu_optionClickHandler(event);
    }
}

void Main::unlockAllChapters() {
    story::StoryDef story{std::string(UNLOCKED_STORY)};
    for (const std::string& id : story.chapterIds()) {
        // Ids without a chapter are skipped. For the others the high score becomes 0, whatever it
        // was before.
        if (const auto chapter = story.getChapterById(id)) {
            chapter->setLocked(false);
            chapter->setCleared(true);
            chapter->setHighScore(0);
        }
    }
    story.shutdown();
}

void Main::loading_completeHandler(Event&) {
    // The stored state is entered from the start, so it checks its content once more before
    // building a view.
    changeState(_loadingExitState);
}

void Main::showStory(std::string_view storyId) {
    const auto view = runtime::memory::create<views::StoryView>(std::string(storyId));
    // Listening starts before the view is shown, so a report it makes while being placed still
    // reaches the flow.
    listenForReturn(view);
    setView(view);
}

// --- The states.

void Main::onMenuEnter(const StateMachineEvent& event) {
    if (!contentReady(event, {&assets::HFAssets::registerAll})) {
        return;
    }
    const auto menu = runtime::memory::create<views::MainMenuView>();
    // Closing the menu arrives as the quit option, so it takes the same path through
    // menu_optionClickHandler() as a chosen entry.
    menu->setCloseAsOption(std::string(STATE_QUIT));
    menu->addEventListener(MenuEvent::OPTION_SELECT, this, &Main::menu_optionClickHandler);
    setView(menu);
}

void Main::onLoadingEnter(const StateMachineEvent&) {
    // When nothing is pending any more, the loading screen is skipped and the flow goes straight
    // on to the stored state.
    if (core::resource::Resource::loadingCount() <= 0) {
        changeState(_loadingExitState);
        return;
    }
    const auto loading = runtime::memory::create<views::HFLoadingView>();
    loading->addEventListener(Event::COMPLETE, this, &Main::loading_completeHandler);
    setView(loading);
}

void Main::onStoryEnter(const StateMachineEvent&) {
    const auto view = runtime::memory::create<views::StorySelectView>();
    listenForReturn(view);
    setView(view);
}

void Main::onEndlessEnter(const StateMachineEvent& event) {
    if (!contentReady(event, {&assets::HFStoryAssets::registerAll, &assets::HFCutsceneAssets::registerAll,
                              &assets::HFMatch3Assets::registerAll})) {
        return;
    }
    showStory(ENDLESS_STORY);
}

void Main::onCreditsEnter(const StateMachineEvent& event) {
    if (!contentReady(event, {&assets::HFCutsceneAssets::registerAll})) {
        return;
    }
    // The credits play as a cutscene, so finishing, skipping or aborting them leads back to the
    // main menu through view_returnHandler().
    const auto credits =
        runtime::memory::create<core::cutscene::Cutscene>(std::string(assets::HFAssets::CREDITS));
    listenForReturn(credits);
    setView(credits);
}

void Main::onQuitEnter(const StateMachineEvent&) {
    // This runs inside the machine's own state change, after the previous state's exit handler has
    // removed its view.
    shutdown();
}

void Main::onDevEnter(const StateMachineEvent& event) {
    if (!contentReady(event, {&assets::HFStoryAssets::registerAll})) {
        return;
    }
    // State names and actions share one list; devMenu_optionClickHandler() tells them apart by
    // name.
    const std::vector<core::gui::MenuOptionEntry> options = {
        std::string(STATE_ARCADE),        std::string(STATE_CUTSCENES),       std::string(STATE_BENCHMARK),
        std::string(STATE_PROGRESS),      std::string(OPTION_LEVEL_UNLOCK),   std::string(OPTION_RESET_GAME),
        std::string(OPTION_RESET_TREATS), std::string(OPTION_RESET_AUTOTUNE), std::string(STATE_MENU)};
    const auto menu = runtime::memory::create<core::gui::MenuArcade>(options);
    menu->setCloseAsOption(std::string(STATE_MENU));
    menu->addEventListener(MenuEvent::OPTION_SELECT, this, &Main::devMenu_optionClickHandler);
    setView(menu);
}

void Main::onArcadeEnter(const StateMachineEvent& event) {
    if (!contentReady(event, {&assets::HFStoryAssets::registerAll})) {
        return;
    }
    showStory(ARCADE_STORY);
}

void Main::onCutscenesEnter(const StateMachineEvent& event) {
    if (!contentReady(event, {&assets::HFCutsceneAssets::registerAll, &assets::HFStoryAssets::registerAll,
                              &assets::HFMatch3Assets::registerAll})) {
        return;
    }
    const auto browser = runtime::memory::create<core::cutscene::views::CutscenesView>(
        core::cutscene::views::HFCutscene::browsingClass());
    listenForReturn(browser);
    setView(browser);
}

void Main::onBenchmarkEnter(const StateMachineEvent&) {
    // The test flag and the mute are set before the story view is made, so they already hold while
    // it is built.
    modules::match3::Match3Game::PerformanceTest = true;
    core::audio::Sound::mute(std::string(MUTE_CAUSE_BENCHMARK));
    showStory(ARCADE_STORY);
}

void Main::onBenchmarkExit(const StateMachineEvent& event) {
    // The view goes first, while sound is still muted and the flag still set; then both settings
    // are undone, so a later arcade run plays normally.
    onViewStateExit(event);
    core::audio::Sound::unmute(std::string(MUTE_CAUSE_BENCHMARK));
    modules::match3::Match3Game::PerformanceTest = false;
}

void Main::onProgressEnter(const StateMachineEvent& event) {
    if (!contentReady(event, {&assets::HFMatch3Assets::registerAll})) {
        return;
    }
    const auto background = runtime::memory::create<core::cutscene::Cutscene>(
        std::string(views::ProgressBarView::BACKGROUND_SCENE));
    // The gallery is given the background scene, and it alone is listened to and shown.
    const auto gallery = runtime::memory::create<views::ProgressBarView>(background);
    listenForReturn(gallery);
    setView(gallery);
}

// --- The end.

void Main::quit() {
    if (_quit) {
        return;
    }
    // Going through the quit state lets the current state's exit handler run, which matters for
    // the benchmark's settings. Without a machine, or if the change did not lead to shutdown(),
    // the direct call below does the work.
    if (_fsm) {
        changeState(STATE_QUIT);
    }
    if (!_quit) {
        shutdown();
    }
}

void Main::shutdown() {
    if (_quit) {
        return;
    }
    // Set before the teardown, so a call that comes back here returns at once and a later frame
    // can't start the flow.
    _quit = true;
    // After a normal change to the quit state the view is already gone; this covers a direct call
    // to shutdown().
    if (_view) {
        stopListening(_view);
        setView(nullptr);
    }
    // With _fsm emptied first, changeState() calls made during the teardown do nothing. Dropping
    // the denial listener keeps the machine's own shutdown from asking for the quit state again.
    if (const auto machine = std::exchange(_fsm, nullptr)) {
        machine->transitionDenied().removeAll();
        machine->shutdown();
    }
    _endSprite.reset();
    // The stage may be gone by now, in which case there is no listener left to remove.
    if (const auto stage = _exitNoticeStage.lock()) {
        stage->removeEventListener(Event::EXITING, this, &Main::nativeApplication_exitingHandler);
    }
    Document::shutdown();
    // The save store closes after the root, so the store is still open while the root shuts down.
    core::storage::SaveGame::shutdown();
    if (isPlayerTypeDesktop()) {
        restoreIdleMode();
        exitApplication();
    }
}

void Main::restoreIdleMode() {
    if (!_prevSystemIdleMode.empty()) {
        // The exchange empties the member, so the earlier mode is put back once at most.
        SystemIdleMode::set(std::exchange(_prevSystemIdleMode, {}));
    }
}

void Main::exitApplication() {
    // Without a current host there is no run to end, and the request is skipped.
    if (auto* host = runtime::app::ApplicationHost::current()) {
        host->requestExit(0);
    }
}
