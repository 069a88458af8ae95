#pragma once

#include "core/display/Sprite.hpp"
#include "runtime/fsm/StateMachine.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace views {

// The screen of the main menu's story: it makes sure the story content is registered and loaded,
// shows the story view of the game's one story, and dispatches "complete" when that story view ends.
// Its current view lies directly after it in the stage list.
//
// Make it with runtime::memory::create<StorySelectView>(); the flow starts when it reaches the stage.
class StorySelectView : public core::display::Sprite {
public:
    using StateMachine = runtime::fsm::StateMachine;
    using StateMachineEvent = runtime::fsm::StateMachineEvent;

    static constexpr std::string_view STATE_LOADING = "Loading";
    static constexpr std::string_view STATE_STORY = "Story";
    static constexpr std::string_view STATE_QUIT = "Quit";
    static constexpr std::string_view STATE_NULL = "Null";

    static constexpr std::string_view STORY_ID = "quarry-stone-paw";

    // Moves the flow to "Null" (the state's exit drops its view), then drops the machine.
    void shutdown() override;

    void addedToStageHandler(Event* event = nullptr) override;
    void removedFromStageHandler(Event* event = nullptr) override;
    void enterFrameHandler(Event* event = nullptr) override;
    void stage_keyDownHandler(KeyboardEvent& event) override;
    void stage_keyUpHandler(KeyboardEvent& event) override;
    void resizeChildren() override;
    void repositionChildren() override;

    const core::display::SpritePtr& view() const { return _view; }
    std::string state() const;

protected:
    friend class runtime::memory::Construction;

    StorySelectView() = default;

    virtual void view_eventHandler(Event& event);
    virtual void onLoadingEnter(const StateMachineEvent& event);
    virtual void onStoryEnter(const StateMachineEvent& event);
    virtual void onQuitEnter(const StateMachineEvent& event);
    virtual void onViewStateExit(const StateMachineEvent& event);

private:
    std::shared_ptr<StateMachine> createStateMachine();
    void setView(core::display::SpritePtr view);
    void changeState(std::string_view name);

    core::display::SpritePtr _view;
    std::shared_ptr<StateMachine> _fsm;
    bool _shutDown = false;
};

using StorySelectViewPtr = std::shared_ptr<StorySelectView>;

} // namespace views
