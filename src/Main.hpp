#pragma once

#include "core/display/Document.hpp"
#include "core/display/Sprite.hpp"
#include "runtime/fsm/StateMachine.hpp"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::gui {
class MenuEvent;
} // namespace core::gui

// The application object: the one root view. It brings the services up in a fixed order, moves the
// "winback" reminder 14 days ahead, owns the one current screen (its view), hands it frames and keys,
// lays it out on every resize, and runs the top-level flow between the loading screen, the main menu,
// the story, the endless game, the credits and, in development builds, the development menu and its
// tools. Its state "Quit" shuts everything down and ends the run.
//
// Make it with runtime::memory::create<Main>(stage). The C++ constructor opens the save store, keeps
// the desktop awake, connects the advertising network and loads the treats balance and the reward
// items; initialize() then runs the root's start-up and the application's last steps.
class Main : public core::display::Document {
public:
    using StateMachine = runtime::fsm::StateMachine;
    using StateMachineEvent = runtime::fsm::StateMachineEvent;
    // What a state registers before it shows its view: a catalogue's registerAll.
    using Registrar = void (*)();

    // The application id the save store is opened for.
    static constexpr std::string_view APPLICATION_ID = "KTFreeAND";
    // The registry entry by which characters who are not speaking are darkened, and its value.
    static constexpr std::string_view NON_PROTAGONIST_TINT_KEY = "nonProtagonistTint";
    static constexpr double NON_PROTAGONIST_TINT = 0.6;

    // The reminder that brings a player back after 14 days without a start.
    static constexpr std::string_view WINBACK_ID = "winback";
    static constexpr std::string_view WINBACK_TITLE = "Snoutwick";
    static constexpr std::string_view WINBACK_BODY = "It's play time!  Zevuv misses you!";
    static constexpr std::int64_t WINBACK_DELAY_MS = 1'209'600'000;

    // The top-level states.
    static constexpr std::string_view STATE_MENU = "Menu";
    static constexpr std::string_view STATE_LOADING = "Loading";
    static constexpr std::string_view STATE_STORY = "Story";
    static constexpr std::string_view STATE_ENDLESS = "Endless";
    static constexpr std::string_view STATE_CREDITS = "Credits";
    static constexpr std::string_view STATE_QUIT = "Quit";
    // Reached only in development builds.
    static constexpr std::string_view STATE_DEV = "Dev";
    static constexpr std::string_view STATE_ARCADE = "Arcade";
    static constexpr std::string_view STATE_CUTSCENES = "Cutscenes";
    static constexpr std::string_view STATE_BENCHMARK = "Benchmark";
    static constexpr std::string_view STATE_PROGRESS = "Progress";

    // The development menu's tools, which act at once and leave the menu open.
    static constexpr std::string_view OPTION_LEVEL_UNLOCK = "LevelUnlock";
    static constexpr std::string_view OPTION_RESET_GAME = "ResetGame";
    static constexpr std::string_view OPTION_RESET_TREATS = "ResetTreats";
    static constexpr std::string_view OPTION_RESET_AUTOTUNE = "ResetAutotune";
    // The story whose chapters "LevelUnlock" opens.
    static constexpr std::string_view UNLOCKED_STORY = "quarry-stone-paw";
    // Sound is muted with this cause while the benchmark runs.
    static constexpr std::string_view MUTE_CAUSE_BENCHMARK = "benchmark";

    // Every deactivation ends the run when true.
    static constexpr bool EXIT_ON_DEACTIVATE = false;
    // When a number, the view is narrowed to this ratio of width to height; off (NaN) in every build.
    static inline double FORCE_ASPECT_RATIO = std::numeric_limits<double>::quiet_NaN();

    // The --dev launch option.
    bool isDevBuild() const override;
    // "flurry": the analytics service; "testflurry": the variant that only logs; anything else: no
    // event analytics.
    virtual std::string analyticsType() const { return "flurry"; }

    // The shutdown of "Quit": the view, the state machine, the root's shutdown, the save store; on the
    // desktop the idle mode comes back and the run ends.
    void shutdown() override;
    // Ends the flow in "Quit" unless it has ended already (for a run that stops for another reason,
    // such as a frame limit). Before the first frame, when there is no flow yet, it shuts down at once.
    void quit();
    bool hasQuit() const { return _quit; }

    // The end marker above the root, the root's stage setup, then the layout to the stage's size.
    void addedToStageHandler(Event* event = nullptr) override;
    // The first frame starts the flow in "Menu"; every frame then goes to the view.
    void enterFrameHandler(Event* event = nullptr) override;
    // Keys go to the view when there is one, else to the root's handlers.
    void stage_keyDownHandler(KeyboardEvent& event) override;
    void stage_keyUpHandler(KeyboardEvent& event) override;
    // The root's handling (sound muted, analytics paused); the run ends only when EXIT_ON_DEACTIVATE.
    void stage_deactivateHandler(Event* event = nullptr) override;

    // The view gets the root's size (narrowed by FORCE_ASPECT_RATIO) at the root's top left.
    void resizeChildren() override;
    void repositionChildren() override;

    // Shuts the previous view down, puts the new one into the stage list directly below the end
    // marker and lays the root out again.
    void setView(core::display::SpritePtr view);
    const core::display::SpritePtr& view() const { return _view; }
    const core::display::SpritePtr& endSprite() const { return _endSprite; }
    // None before the first frame and after "Quit".
    const std::shared_ptr<StateMachine>& fsm() const { return _fsm; }
    // The current state; empty while there is no flow.
    std::string state() const;
    const std::string& loadingExitState() const { return _loadingExitState; }

    // The states the flow has: every build's, and the development ones in a development build.
    std::vector<std::string> stateNames() const;

protected:
    friend class runtime::memory::Construction;

    // The application's steps before the root's: the save store, the desktop kept awake, the
    // advertising network, the treats balance, the reward items.
    explicit Main(std::shared_ptr<Stage> stage);

    // The root's start-up, then the tint for characters who are not speaking and the "winback"
    // reminder.
    void initialize() override;

    bool allowCodeImport() const override { return isDevBuild(); }
    std::optional<std::string> resourceOverrideDir() const override { return "Snoutwick/assets"; }
    bool validateJsonOnLoad() const override { return false; }
    bool supportSvg() const override { return false; }
    std::string_view stageQuality() const override { return Stage::QUALITY_LOW; }

    std::shared_ptr<core::analytics::IFlurryAnalytics> createFlurryAnalytics() override;
    std::shared_ptr<core::notifications::ILocalNotifications> createLocalNotifications() override;

    // The flat machine of the top-level states, each reachable from any other.
    virtual std::shared_ptr<StateMachine> createStateMachine();
    // How the run ends after "Quit" on the desktop: the host stops after this frame with status 0.
    virtual void exitApplication();

    // The loading detour: registers the groups and answers true when their content is loaded; else
    // remembers the state for the loading screen to come back to, changes to "Loading" and answers
    // false.
    bool contentReady(const StateMachineEvent& event, const std::vector<Registrar>& registrars);

    // The views' reports.
    virtual void menu_optionClickHandler(core::gui::MenuEvent& event);
    virtual void devMenu_optionClickHandler(core::gui::MenuEvent& event);
    virtual void loading_completeHandler(Event& event);
    // A finished, skipped or aborted cutscene, and the completion or cancel of another view.
    virtual void view_returnHandler(Event& event);
    // A change the machine refused: written to the standard error stream, then "Quit".
    virtual void fsm_transitionDeniedHandler(const StateMachineEvent& event);
    virtual void nativeApplication_exitingHandler(Event& event);

    // The state callbacks.
    virtual void onMenuEnter(const StateMachineEvent& event);
    virtual void onLoadingEnter(const StateMachineEvent& event);
    virtual void onStoryEnter(const StateMachineEvent& event);
    virtual void onEndlessEnter(const StateMachineEvent& event);
    virtual void onCreditsEnter(const StateMachineEvent& event);
    virtual void onQuitEnter(const StateMachineEvent& event);
    virtual void onDevEnter(const StateMachineEvent& event);
    virtual void onArcadeEnter(const StateMachineEvent& event);
    virtual void onCutscenesEnter(const StateMachineEvent& event);
    virtual void onBenchmarkEnter(const StateMachineEvent& event);
    virtual void onBenchmarkExit(const StateMachineEvent& event);
    virtual void onProgressEnter(const StateMachineEvent& event);
    // Every state that shows a view drops it on exit, after taking its own listeners off it.
    virtual void onViewStateExit(const StateMachineEvent& event);

private:
    // The story view of a story, which goes back to the menu when its flow ends.
    void showStory(std::string_view storyId);
    // Listens for the view's reports that take the flow back.
    void listenForReturn(const core::display::SpritePtr& view);
    void stopListening(const core::display::SpritePtr& view);
    void changeState(std::string_view name);
    void unlockAllChapters();
    void restoreIdleMode();

    core::display::SpritePtr _view;
    core::display::SpritePtr _endSprite;
    std::shared_ptr<StateMachine> _fsm;
    std::string _loadingExitState;
    // The desktop's idle mode before start-up; empty when it was not changed.
    std::string _prevSystemIdleMode;
    std::weak_ptr<Stage> _exitNoticeStage;
    bool _firstFrameDone = false;
    bool _quit = false;
};

using MainPtr = std::shared_ptr<Main>;
