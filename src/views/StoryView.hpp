#pragma once

#include "core/display/NativeSprite.hpp"
#include "core/display/Sprite.hpp"
#include "runtime/fsm/StateMachine.hpp"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace story {
class ChapterDef;
class StoryDef;
} // namespace story

namespace views {

// One story played chapter by chapter: the teaser until it has once been watched, a reward-only
// results panel for each cleared chapter whose rewards are still owed, the chapter menu (or the first
// chapter at once), then for each chapter its intro, its level and its outro before the next chapter.
// It owns the story's definition; the current chapter is the story's saved one, so every change of it
// is kept at once.
//
// It dispatches "complete" when its flow ends and never "cancel". Its background lies directly after
// it in the stage list and its current view directly before its end marker.
//
// Make it with runtime::memory::create<StoryView>(storyId); the flow starts when it reaches the stage.
class StoryView : public core::display::Sprite {
public:
    using StateMachine = runtime::fsm::StateMachine;
    using StateMachineEvent = runtime::fsm::StateMachineEvent;

    static constexpr std::string_view STATE_LOADING = "Loading";
    static constexpr std::string_view STATE_TEASER = "Teaser";
    static constexpr std::string_view STATE_REWARD_CATCHUP = "RewardCatchup";
    static constexpr std::string_view STATE_REWARD = "Reward";
    static constexpr std::string_view STATE_TOC = "TOC";
    static constexpr std::string_view STATE_CHAPTER = "Chapter";
    static constexpr std::string_view STATE_INTERSTITIAL = "Interstitial";
    static constexpr std::string_view STATE_INTRO = "Intro";
    static constexpr std::string_view STATE_LEVEL = "Level";
    static constexpr std::string_view STATE_OUTRO = "Outro";
    static constexpr std::string_view STATE_ADVANCE = "Advance";
    static constexpr std::string_view STATE_QUIT = "Quit";
    static constexpr std::string_view STATE_NULL = "Null";

    // Whatever story is shown, the teaser is the main story's.
    static constexpr std::string_view TEASER = "quarry-stone-paw/teaser";
    static constexpr std::string_view CHAPTER_SELECT_BACKDROP = "gui/chapter-select";
    static constexpr std::string_view CLOSE_AS_OPTION = "~Back~";

    // The reminder that brings the player back to the story, moved 3 days ahead whenever a level opens.
    static constexpr std::string_view REMINDER_ID_PREFIX = "reminder-";
    static constexpr std::string_view REMINDER_TITLE = "Snoutwick";
    static constexpr std::int64_t REMINDER_DELAY_MS = 259'200'000;

    // Closes the game session, moves the flow to "Null" (the state's exit drops its view), then lets go
    // of the catch-up list, the background, the view, the end marker, the machine and the story.
    void shutdown() override;

    // The end marker, the background and the view next to the story view, the layout, then the flow.
    void addedToStageHandler(Event* event = nullptr) override;
    void removedFromStageHandler(Event* event = nullptr) override;
    // The background first, then the view.
    void enterFrameHandler(Event* event = nullptr) override;
    // Keys go to the view only; without one, the base keeps the device keys from their default.
    void stage_keyDownHandler(KeyboardEvent& event) override;
    void stage_keyUpHandler(KeyboardEvent& event) override;
    // The background and the view take the whole box.
    void resizeChildren() override;
    void repositionChildren() override;

    const std::shared_ptr<story::StoryDef>& storyDef() const { return _storyDef; }
    const core::display::SpritePtr& background() const { return _bkgd; }
    const core::display::SpritePtr& view() const { return _view; }
    // The current state; empty before the flow starts and after shutdown.
    std::string state() const;
    const std::string& loadingExitState() const { return _loadingExitState; }

protected:
    friend class runtime::memory::Construction;

    explicit StoryView(std::string storyId);
    // Opens the game session on the level analytics.
    void initialize() override;

    // The chapter flow; a change it refuses leads to "Quit".
    virtual std::shared_ptr<StateMachine> createStateMachine();
    // The screens of the flow, made here so that a test can put its own in.
    virtual core::display::SpritePtr newCutscene(const std::string& name);
    virtual core::display::SpritePtr newBackdrop();
    virtual core::display::SpritePtr newLevelView(const std::shared_ptr<story::ChapterDef>& chapter);

    // Every event of the current view comes here and is judged by the state.
    virtual void view_eventHandler(Event& event);

    virtual void onLoadingEnter(const StateMachineEvent& event);
    virtual void onTeaserEnter(const StateMachineEvent& event);
    virtual void onRewardCatchupEnter(const StateMachineEvent& event);
    virtual void onRewardEnter(const StateMachineEvent& event);
    virtual void onTocEnter(const StateMachineEvent& event);
    virtual void onTocExit(const StateMachineEvent& event);
    virtual void onChapterEnter(const StateMachineEvent& event);
    virtual void onInterstitialEnter(const StateMachineEvent& event);
    virtual void onIntroEnter(const StateMachineEvent& event);
    virtual void onLevelEnter(const StateMachineEvent& event);
    virtual void onOutroEnter(const StateMachineEvent& event);
    virtual void onAdvanceEnter(const StateMachineEvent& event);
    virtual void onQuitEnter(const StateMachineEvent& event);
    // The exit of every state that shows a view: its listeners go, then the view.
    virtual void onViewStateExit(const StateMachineEvent& event);

private:
    void setBackground(core::display::SpritePtr background);
    void setView(core::display::SpritePtr view);
    void listenTo(const core::display::SpritePtr& view);
    void stopListening(const core::display::SpritePtr& view);
    void changeState(std::string_view name);
    // The loading detour: true when the groups' content is loaded; else the state to come back to is
    // remembered and the flow goes to "Loading".
    bool contentReady(const StateMachineEvent& event, std::initializer_list<void (*)()> registrars);
    std::shared_ptr<story::ChapterDef> currentChapter() const;
    void buildRewardCatchupList();
    void chooseChapter(const std::string& option);
    void scheduleReminder(const story::ChapterDef& chapter);
    bool canLayOut() const;

    std::shared_ptr<story::StoryDef> _storyDef;
    core::display::SpritePtr _bkgd;
    core::display::SpritePtr _view;
    std::shared_ptr<core::display::NativeSprite> _endChildren;
    std::shared_ptr<StateMachine> _fsm;
    std::string _loadingExitState;
    std::optional<std::deque<std::shared_ptr<story::ChapterDef>>> _rewardCatchupList;
    bool _shutDown = false;
};

using StoryViewPtr = std::shared_ptr<StoryView>;

} // namespace views
