/*
 * Runs a small state machine that shows one child view at a time: a loading view while the story
 * content is missing, then the story view. Each entry handler hands its view to setView, the
 * view's events come back through view_eventHandler, and the exit handler drops the view again.
 * Quit only dispatches "complete"; Null is the resting state for teardown. Reaching the stage
 * starts the machine once, and frames, keys and layout are passed on to whichever view is current.
 */
#include "views/StorySelectView.hpp"

#include "assets/HFStoryAssets.hpp"
#include "runtime/memory/Object.hpp"
#include "views/HFLoadingView.hpp"
#include "views/LoadingDetour.hpp"
#include "views/StoryView.hpp"

#include <utility>

namespace views {

namespace {

using core::display::SpritePtr;

constexpr std::string_view VIEW_EVENTS[] = {runtime::events::Event::COMPLETE, runtime::events::Event::CANCEL};

} // namespace

void StorySelectView::shutdown() {
    if (_shutDown) {
        return;
    }
    // Set before the flow moves, so the denied-transition handler stays quiet during teardown and
    // a later arrival on the stage cannot build a new machine.
    _shutDown = true;
    const auto keep = sharedAs<StorySelectView>();
    // Leaving Loading or Story runs onViewStateExit, which drops the view. Quit has no exit
    // handler, so setView(nullptr) below also covers the states that drop nothing.
    if (_fsm && _fsm->state() != STATE_NULL) {
        _fsm->changeState(STATE_NULL);
    }
    setView(nullptr);
    // The member is emptied before the machine shuts down, so a changeState call arriving
    // meanwhile finds no machine and does nothing.
    if (const auto machine = std::exchange(_fsm, nullptr)) {
        machine->transitionDenied().removeAll();
        machine->shutdown();
    }
    Sprite::shutdown();
}

void StorySelectView::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    if (_shutDown) {
        return;
    }
    // On a return to the stage the view that removedFromStageHandler took off is put back; the
    // machine still exists, so the flow goes on where it was.
    if (_view) {
        insertPartAfter(_view);
    }
    resize(staticWidth(), staticHeight());
    if (!_fsm) {
        const auto keep = sharedAs<StorySelectView>();
        // The member must be set before the initial state is entered: onLoadingEnter may call
        // changeState at once, and that works through _fsm.
        _fsm = createStateMachine();
        _fsm->setInitialState(STATE_LOADING);
    }
}

void StorySelectView::removedFromStageHandler(Event* event) {
    if (_view) {
        _view->removeFromParent();
    }
    Sprite::removedFromStageHandler(event);
}

void StorySelectView::enterFrameHandler(Event*) {
    // The local pointer keeps the view alive for the whole call, since its frame may report an end
    // and make setView release it.
    if (const SpritePtr view = _view) {
        view->enterFrameHandler();
    }
}

void StorySelectView::stage_keyDownHandler(KeyboardEvent& event) {
    if (const SpritePtr view = _view) {
        view->stage_keyDownHandler(event);
    } else {
        Sprite::stage_keyDownHandler(event);
    }
}

void StorySelectView::stage_keyUpHandler(KeyboardEvent& event) {
    if (const SpritePtr view = _view) {
        view->stage_keyUpHandler(event);
    } else {
        Sprite::stage_keyUpHandler(event);
    }
}

void StorySelectView::resizeChildren() {
    if (_view && staticWidth() > 0 && staticHeight() > 0) {
        _view->resize(staticWidth(), staticHeight());
    }
}

void StorySelectView::repositionChildren() {
    if (_view) {
        _view->reposition(x(), y());
    }
}

// Replaces the current view, null meaning none. The old view loses its listeners before its
// shutdown, so nothing it dispatches while closing can move the flow.
void StorySelectView::setView(SpritePtr view) {
    if (_view) {
        const SpritePtr previous = std::move(_view);
        for (const std::string_view type : VIEW_EVENTS) {
            previous->removeEventListener(type, this, &StorySelectView::view_eventHandler);
        }
        previous->shutdown();
    }
    _view = std::move(view);
    if (!_view) {
        return;
    }
    // Listening starts before the view is put on the stage, so a report sent during the insertion
    // is not lost.
    for (const std::string_view type : VIEW_EVENTS) {
        _view->addEventListener(type, this, &StorySelectView::view_eventHandler);
    }
    // Off the stage the view is just kept; addedToStageHandler inserts and sizes it later.
    if (stage() != nullptr) {
        insertPartAfter(_view);
        resize(staticWidth(), staticHeight());
    }
}

std::shared_ptr<StorySelectView::StateMachine> StorySelectView::createStateMachine() {
    const auto machine = StateMachine::create();
    // The machine belongs to this view, so its callbacks hold only a weak pointer; a strong one
    // would form a cycle that keeps both alive.
    const std::weak_ptr<StorySelectView> self = sharedAs<StorySelectView>();
    using Callback = void (StorySelectView::*)(const StateMachineEvent&);
    const auto bind = [self](Callback callback) -> StateMachine::Callback {
        if (callback == nullptr) {
            return nullptr;
        }
        return [self, callback](const StateMachineEvent& event) {
            if (const auto view = self.lock()) {
                ((*view).*callback)(event);
            }
        };
    };
    const std::string any(StateMachine::ANY);
    machine->addState(
        std::string(STATE_LOADING),
        {{any}, {}, bind(&StorySelectView::onLoadingEnter), bind(&StorySelectView::onViewStateExit)});
    machine->addState(
        std::string(STATE_STORY),
        {{any}, {}, bind(&StorySelectView::onStoryEnter), bind(&StorySelectView::onViewStateExit)});
    machine->addState(std::string(STATE_QUIT), {{any}, {}, bind(&StorySelectView::onQuitEnter), nullptr});
    machine->addState(std::string(STATE_NULL), {{any}, {}, nullptr, nullptr});
    // A refused transition ends the screen through Quit instead of leaving the player in a state
    // that cannot go on.
    machine->transitionDenied().add([self](const runtime::signals::SignalArgs&) {
        if (const auto view = self.lock(); view && !view->_shutDown) {
            view->changeState(STATE_QUIT);
        }
    });
    return machine;
}

std::string StorySelectView::state() const {
    return _fsm ? _fsm->state() : std::string();
}

void StorySelectView::changeState(std::string_view name) {
    if (const auto machine = _fsm) {
        machine->changeState(name);
    }
}

// Loading reacts to "complete" alone, while in Story both "complete" and "cancel" lead to Quit.
// The state is read once up front, so a change made here is not judged again by the second branch.
void StorySelectView::view_eventHandler(Event& event) {
    const auto keep = sharedAs<StorySelectView>();
    const std::string current = state();
    if (current == STATE_LOADING && event.type() == Event::COMPLETE) {
        changeState(STATE_STORY);
    } else if (current == STATE_STORY) {
        changeState(STATE_QUIT);
    }
}

void StorySelectView::onLoadingEnter(const StateMachineEvent&) {
    // With the content already there, the flow passes to Story without creating a loading view.
    if (LoadingDetour::contentLoaded({&assets::HFStoryAssets::registerAll})) {
        changeState(STATE_STORY);
        return;
    }
    setView(runtime::memory::create<HFLoadingView>());
}

void StorySelectView::onStoryEnter(const StateMachineEvent&) {
    setView(runtime::memory::create<StoryView>(std::string(STORY_ID)));
}

void StorySelectView::onQuitEnter(const StateMachineEvent&) {
    // A listener may release its pointer to this view while handling the event, so one is held
    // until the dispatch returns.
    const auto keep = sharedAs<StorySelectView>();
    Event complete(Event::COMPLETE);
    dispatchEvent(complete);
}

void StorySelectView::onViewStateExit(const StateMachineEvent&) {
    setView(nullptr);
}

} // namespace views
