#pragma once

#include "core/cutscene/CutsceneClass.hpp"
#include "core/display/Sprite.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::gui {
class MenuEvent;
} // namespace core::gui

namespace runtime::fsm {
class StateMachine;
} // namespace runtime::fsm

namespace core::cutscene::views {

// The development screen that lists every registered scene by name and plays the one chosen, so that
// each script can be watched on its own. Its machine goes from "Menu" (the list, with "~Back~" last) to
// "Cutscene" (the chosen scene, back to the list at its end, whichever end it is) and to "Quit", where it
// sends "complete" and shows nothing.
//
// Make it with runtime::memory::create<CutscenesView>(cutsceneClass); without one it plays plain
// Cutscenes, and the game passes HFCutscene::browsingClass(), which plays scenes as the player sees them
// without counting them as seen. The owner inserts it into the stage, lays it out, forwards every frame
// and key to it, listens for "complete" and shuts it down; it may do so inside "complete".
class CutscenesView : public display::Sprite {
public:
    static constexpr std::string_view STATE_MENU = "Menu";
    static constexpr std::string_view STATE_CUTSCENE = "Cutscene";
    static constexpr std::string_view STATE_QUIT = "Quit";
    static constexpr std::string_view OPTION_BACK = "~Back~";
    static constexpr int MAX_COLUMNS = 3;

    // The registered scene names sorted by character code, then "~Back~".
    static std::vector<std::string> menuOptions();

    // The view shown goes, then the machine, then the display base.
    void shutdown() override;
    // The base's, then a new machine that starts in "Menu".
    void addedToStageHandler(Event* event = nullptr) override;
    // Frames go to the view, then to the base.
    void enterFrameHandler(Event* event = nullptr) override;
    // Keys go to the view only: the menu's keys choose and close, a scene's keys abort it.
    void stage_keyDownHandler(KeyboardEvent& event) override;
    void stage_keyUpHandler(KeyboardEvent& event) override;
    // The view takes the browser's size and position.
    void resizeChildren() override;
    void repositionChildren() override;

    // The machine's state; empty before the browser reaches the stage and after shutdown.
    std::string state() const;
    // The menu or the scene playing; null in "Quit".
    const display::SpritePtr& view() const { return _view; }
    const std::optional<std::string>& cutsceneName() const { return _cutsceneName; }

protected:
    friend class runtime::memory::Construction;

    explicit CutscenesView(CutsceneClass cutsceneClass = {});

private:
    void createStateMachine();
    void onMenuEnter();
    void onMenuExit();
    void onCutsceneEnter();
    void onCutsceneExit();
    void onQuitEnter();
    void menu_optionSelectHandler(gui::MenuEvent& event);
    void cutscene_endHandler(Event& event);
    // The previous view is shut down first; the new one goes directly after the browser and is laid out.
    void showView(display::SpritePtr view);
    // Stops listening to the view and shuts it down.
    void closeView();
    bool canLayOut() const;

    CutsceneClass _cutsceneClazz;
    std::shared_ptr<runtime::fsm::StateMachine> _fsm;
    std::optional<std::string> _cutsceneName;
    display::SpritePtr _view;
    bool _shutDown = false;
};

using CutscenesViewPtr = std::shared_ptr<CutscenesView>;

} // namespace core::cutscene::views
