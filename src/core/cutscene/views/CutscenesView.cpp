/*
 * Runs a small state machine that alternates between a menu of scenes and the scene chosen from
 * it, and announces when the user goes back. Entering a state puts up its view through showView,
 * and leaving it takes the view down through closeView, so at most one view is held at a time.
 * Events from that view drive the next change of state. Because such a change can close the view,
 * or even the browser, from inside their own calls, the handlers hold local references while they
 * run.
 */
#include "core/cutscene/views/CutscenesView.hpp"

#include "core/cutscene/CutsceneEvent.hpp"
#include "core/cutscene/CutsceneResource.hpp"
#include "core/gui/MenuArcade.hpp"
#include "core/gui/MenuEvent.hpp"
#include "runtime/fsm/StateMachine.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace core::cutscene::views {

namespace {

constexpr std::string_view END_EVENTS[] = {CutsceneEvent::FINISH, CutsceneEvent::SKIP, CutsceneEvent::ABORT};

} // namespace

CutscenesView::CutscenesView(CutsceneClass cutsceneClass)
    : _cutsceneClazz(cutsceneClass ? std::move(cutsceneClass) : cutsceneClassOf<Cutscene>()) {}

std::vector<std::string> CutscenesView::menuOptions() {
    std::vector<std::string> names = CutsceneResource::getRegisteredCutscenes();
    std::sort(names.begin(), names.end());
    names.emplace_back(OPTION_BACK);
    return names;
}

std::string CutscenesView::state() const {
    return _fsm ? _fsm->state() : std::string();
}

void CutscenesView::shutdown() {
    // Keeps the browser alive to the end of the method, even if something shut down here gives up
    // the last other reference.
    const auto keep = sharedAs<CutscenesView>();
    // Set before anything is closed: the frame handler tests it after the view's turn, and a later
    // arrival on the stage then starts no new machine.
    _shutDown = true;
    closeView();
    if (_fsm) {
        _fsm->shutdown();
        _fsm.reset();
    }
    Sprite::shutdown();
}

void CutscenesView::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    if (!_shutDown) {
        createStateMachine();
    }
}

void CutscenesView::createStateMachine() {
    // Reaching the stage again starts over in the menu, so the earlier machine is shut down before
    // it is replaced.
    if (_fsm) {
        _fsm->shutdown();
    }
    _fsm = runtime::fsm::StateMachine::create();
    // The callbacks reach the browser through a weak reference: the machine may outlive it by the
    // change in progress.
    const std::weak_ptr<CutscenesView> self = sharedAs<CutscenesView>();
    // Wraps a member function as a machine callback. The locked pointer also holds the browser for
    // the length of the step; once the browser is gone, the callback does nothing.
    const auto call = [self](void (CutscenesView::*step)()) {
        return [self, step](const runtime::fsm::StateMachineEvent&) {
            if (const auto browser = self.lock()) {
                ((*browser).*step)();
            }
        };
    };
    using Options = runtime::fsm::StateMachine::StateOptions;
    _fsm->addState(std::string(STATE_MENU),
                   Options{{}, {}, call(&CutscenesView::onMenuEnter), call(&CutscenesView::onMenuExit)});
    _fsm->addState(std::string(STATE_CUTSCENE), Options{{std::string(STATE_MENU)},
                                                        {},
                                                        call(&CutscenesView::onCutsceneEnter),
                                                        call(&CutscenesView::onCutsceneExit)});
    _fsm->addState(std::string(STATE_QUIT), Options{{}, {}, call(&CutscenesView::onQuitEnter), {}});
    _fsm->setInitialState(STATE_MENU);
}

// --- The states.

void CutscenesView::onMenuEnter() {
    const auto menu = runtime::memory::create<gui::MenuArcade>();
    menu->addEventListener(gui::MenuEvent::OPTION_SELECT, this, &CutscenesView::menu_optionSelectHandler);
    showView(menu);
    const std::vector<std::string> names = menuOptions();
    menu->setMaxColumns(MAX_COLUMNS);
    menu->setCloseAsOption(std::string(OPTION_BACK));
    menu->setOptions(std::vector<gui::MenuOptionEntry>(names.begin(), names.end()));
}

void CutscenesView::onMenuExit() {
    closeView();
}

void CutscenesView::onCutsceneEnter() {
    const CutscenePtr cutscene = _cutsceneClazz(_cutsceneName.value_or(""));
    for (const std::string_view type : END_EVENTS) {
        cutscene->addEventListener(type, this, &CutscenesView::cutscene_endHandler);
    }
    showView(cutscene);
}

void CutscenesView::onCutsceneExit() {
    closeView();
}

// The owner may shut the browser down inside this dispatch, so nothing that needs the machine or a
// view may follow it.
void CutscenesView::onQuitEnter() {
    Event complete(Event::COMPLETE);
    dispatchEvent(complete);
}

void CutscenesView::menu_optionSelectHandler(gui::MenuEvent& event) {
    // Changing state closes the menu that sent this event, and "complete" may make the owner let
    // go of the browser; this reference lasts until the handler returns.
    const auto keep = sharedAs<CutscenesView>();
    if (!_fsm) {
        return;
    }
    const std::string option = event.option().value_or("");
    if (option == OPTION_BACK) {
        _fsm->changeState(STATE_QUIT);
        return;
    }
    // Stored before the change, because onCutsceneEnter takes the scene's name from here.
    _cutsceneName = option;
    _fsm->changeState(STATE_CUTSCENE);
}

void CutscenesView::cutscene_endHandler(Event&) {
    const auto keep = sharedAs<CutscenesView>();
    // All three ends are handled alike; leaving the scene stops listening to it, so its end event,
    // which it sends again every frame, brings the menu back once.
    if (_fsm) {
        _fsm->changeState(STATE_MENU);
    }
}

// --- The view.

void CutscenesView::showView(display::SpritePtr view) {
    closeView();
    _view = std::move(view);
    insertPartAfter(_view);
    // The browser keeps its size; the call is there to lay out the new view. Without a size yet,
    // that waits until the browser itself is resized.
    if (canLayOut()) {
        resize(staticWidth(), staticHeight());
    }
}

void CutscenesView::closeView() {
    // Moving the pointer out empties _view first, so a nested or repeated call finds nothing and
    // returns, while the local copy keeps the view alive through its own shutdown.
    const display::SpritePtr view = std::move(_view);
    if (!view) {
        return;
    }
    // The view may be a menu or a scene, so the listeners of both are taken off without asking
    // which it is.
    view->removeEventListener(gui::MenuEvent::OPTION_SELECT, this, &CutscenesView::menu_optionSelectHandler);
    for (const std::string_view type : END_EVENTS) {
        view->removeEventListener(type, this, &CutscenesView::cutscene_endHandler);
    }
    view->shutdown();
}

// A NaN width or height means that no size has been set.
bool CutscenesView::canLayOut() const {
    return !std::isnan(staticWidth()) && !std::isnan(staticHeight());
}

void CutscenesView::resizeChildren() {
    if (_view) {
        _view->resize(staticWidth(), staticHeight());
    }
}

void CutscenesView::repositionChildren() {
    if (_view) {
        _view->reposition(x(), y());
    }
}

// --- Frames and keys.

void CutscenesView::enterFrameHandler(Event* event) {
    if (_shutDown) {
        return;
    }
    const auto keep = sharedAs<CutscenesView>();
    // The copy keeps the view alive while its frame runs, since a scene that ends there is
    // replaced by the menu before the call returns.
    if (const display::SpritePtr view = _view) {
        view->enterFrameHandler();
    }
    // Tested again because the view's frame may have led to a shutdown.
    if (!_shutDown) {
        Sprite::enterFrameHandler(event);
    }
}

void CutscenesView::stage_keyDownHandler(KeyboardEvent& event) {
    const auto keep = sharedAs<CutscenesView>();
    // Choosing an option closes the menu from inside this call, so the copy has to outlast it.
    if (const display::SpritePtr view = _view) {
        view->stage_keyDownHandler(event);
    }
}

void CutscenesView::stage_keyUpHandler(KeyboardEvent& event) {
    const auto keep = sharedAs<CutscenesView>();
    if (const display::SpritePtr view = _view) {
        view->stage_keyUpHandler(event);
    }
}

} // namespace core::cutscene::views
