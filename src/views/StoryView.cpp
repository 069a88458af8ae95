/*
 * Plays one story from start to end with a state machine: the teaser, rewards still owed, the
 * chapter menu, then intro, level and outro of a chapter, and on to the next one. An entry handler
 * either redirects at once or creates a view, listens to it and shows it; view_eventHandler turns
 * the view's reports into the next state, and the exit handler drops the view. A state that needs
 * content detours through Loading and is then entered again. The story definition's current
 * chapter is the shared position that the chapter states read. Quit dispatches "complete" to the
 * owner.
 */
#include "views/StoryView.hpp"

#include "assets/HFCutsceneAssets.hpp"
#include "assets/HFMatch3Assets.hpp"
#include "core/analytics/IAnalytics.hpp"
#include "core/audio/Sound.hpp"
#include "core/cutscene/Cutscene.hpp"
#include "core/cutscene/CutsceneEvent.hpp"
#include "core/cutscene/views/HFCutscene.hpp"
#include "core/gui/MenuEvent.hpp"
#include "core/notifications/ILocalNotifications.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/time/Clock.hpp"
#include "story/BundleItemDef.hpp"
#include "story/ChapterDef.hpp"
#include "story/StoryDef.hpp"
#include "views/ChapterMenu.hpp"
#include "views/HFLoadingView.hpp"
#include "views/LevelResults.hpp"
#include "views/LevelView.hpp"
#include "views/LoadingDetour.hpp"

#include <utility>

namespace views {

namespace {

using core::cutscene::CutsceneEvent;
using core::display::SpritePtr;
using core::gui::MenuEvent;

// Every report a view of the flow may send; the state decides what each means.
constexpr std::string_view VIEW_EVENTS[] = {CutsceneEvent::FINISH,   CutsceneEvent::SKIP,
                                            CutsceneEvent::ABORT,    runtime::events::Event::COMPLETE,
                                            LevelResults::CONTINUE,  runtime::events::Event::CANCEL,
                                            MenuEvent::OPTION_SELECT};

} // namespace

// The end sprite is created here because initialize registers it as the end children, the marker
// before which views are inserted.
StoryView::StoryView(std::string storyId)
    : _storyDef(std::make_shared<story::StoryDef>(std::move(storyId)))
    , _endChildren(std::make_shared<core::display::NativeSprite>()) {}

void StoryView::initialize() {
    Sprite::initialize();
    setEndChildren(_endChildren);
    if (const auto levels = analytics()) {
        levels->gameSessionInit();
    }
}

void StoryView::shutdown() {
    if (_shutDown) {
        return;
    }
    // Raised first, so that transitions refused during teardown do not lead to Quit and the stage
    // handler no longer starts a flow.
    _shutDown = true;
    const auto keep = sharedAs<StoryView>();
    if (const auto levels = analytics()) {
        levels->gameSessionShutdown();
    }
    // Done while the story definition and the view still exist, because the exit handler of the
    // current state runs here. It also removes the listeners from the view, which setView by
    // itself does not do.
    if (_fsm && _fsm->hasState(STATE_NULL) && _fsm->state() != STATE_NULL) {
        _fsm->changeState(STATE_NULL);
    }
    _rewardCatchupList.reset();
    setBackground(nullptr);
    setView(nullptr);
    if (_endChildren) {
        _endChildren->shutdown();
        _endChildren.reset();
    }
    setEndChildren(nullptr);
    // Once the member is empty, state() reports no state and changeState does nothing, even if
    // something calls them while the machine closes.
    if (const auto machine = std::exchange(_fsm, nullptr)) {
        machine->transitionDenied().removeAll();
        machine->shutdown();
    }
    if (_storyDef) {
        _storyDef->shutdown();
        _storyDef.reset();
    }
    Sprite::shutdown();
}

// --- Stage, frames, keys and layout.

void StoryView::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    if (_shutDown) {
        return;
    }
    // The order of these insertions gives the stacking: the end sprite goes directly after this
    // view, the background then lands between the two, and the current view goes before the end.
    // The result is this view, background, current view, end sprite.
    insertPartAfter(_endChildren);
    if (_bkgd) {
        insertPartAfter(_bkgd);
    }
    if (_view) {
        insertPartBeforeEnd(_view);
    }
    if (canLayOut()) {
        resize(staticWidth(), staticHeight());
    }
    // Only the first arrival starts the flow; a later one keeps its state. _fsm is assigned before
    // the initial state is entered, because onTeaserEnter may redirect immediately through
    // changeState.
    if (!_fsm) {
        const auto keep = sharedAs<StoryView>();
        _fsm = createStateMachine();
        _fsm->setInitialState(STATE_TEASER);
    }
}

void StoryView::removedFromStageHandler(Event* event) {
    if (_view) {
        _view->removeFromParent();
    }
    if (_bkgd) {
        _bkgd->removeFromParent();
    }
    if (_endChildren) {
        _endChildren->removeFromParent();
    }
    Sprite::removedFromStageHandler(event);
}

void StoryView::enterFrameHandler(Event*) {
    // A frame can finish a scene and so change the state, or even end the story. This pointer and
    // the local copies below keep the objects alive until their calls return.
    const auto keep = sharedAs<StoryView>();
    if (const SpritePtr background = _bkgd) {
        background->enterFrameHandler();
    }
    if (const SpritePtr view = _view) {
        view->enterFrameHandler();
    }
}

void StoryView::stage_keyDownHandler(KeyboardEvent& event) {
    if (const SpritePtr view = _view) {
        view->stage_keyDownHandler(event);
    } else {
        Sprite::stage_keyDownHandler(event);
    }
}

void StoryView::stage_keyUpHandler(KeyboardEvent& event) {
    if (const SpritePtr view = _view) {
        view->stage_keyUpHandler(event);
    } else {
        Sprite::stage_keyUpHandler(event);
    }
}

// A size of zero in either direction means there is nothing to lay out yet, so children are not
// resized to it.
bool StoryView::canLayOut() const {
    return staticWidth() > 0 && staticHeight() > 0;
}

void StoryView::resizeChildren() {
    if (!canLayOut()) {
        return;
    }
    // The braced list copies both pointers, so each part stays alive through its call even if the
    // member is replaced meanwhile.
    for (const SpritePtr& part : {_bkgd, _view}) {
        if (part) {
            part->resize(staticWidth(), staticHeight());
        }
    }
}

void StoryView::repositionChildren() {
    for (const SpritePtr& part : {_bkgd, _view}) {
        if (part) {
            part->reposition(x(), y());
        }
    }
}

// Shuts the old background down before taking the new one; null just removes it. The background
// goes directly after this view and so stays beneath the current view, whichever of them was set
// first.
void StoryView::setBackground(SpritePtr background) {
    if (_bkgd) {
        const SpritePtr previous = std::move(_bkgd);
        previous->shutdown();
    }
    _bkgd = std::move(background);
    if (_bkgd && stage() != nullptr) {
        insertPartAfter(_bkgd);
        if (canLayOut()) {
            resize(staticWidth(), staticHeight());
        }
    }
}

// Replaces the view without touching its listeners: callers pair listenTo with setView on the way
// in, and onViewStateExit pairs stopListening with setView(nullptr) on the way out. Putting the
// view on the stage may already make it report and change the state, so _view need not be the
// given view when this returns.
void StoryView::setView(SpritePtr view) {
    if (_view) {
        const SpritePtr previous = std::move(_view);
        previous->shutdown();
    }
    _view = std::move(view);
    if (_view && stage() != nullptr) {
        insertPartBeforeEnd(_view);
        if (canLayOut()) {
            resize(staticWidth(), staticHeight());
        }
    }
}

void StoryView::listenTo(const SpritePtr& view) {
    for (const std::string_view type : VIEW_EVENTS) {
        view->addEventListener(type, this, &StoryView::view_eventHandler);
    }
}

void StoryView::stopListening(const SpritePtr& view) {
    for (const std::string_view type : VIEW_EVENTS) {
        view->removeEventListener(type, this, &StoryView::view_eventHandler);
    }
}

// Listeners go first, so that events sent by the view's own shutdown are not taken for a report.
// States that redirected before showing anything arrive here without a view, which is fine.
void StoryView::onViewStateExit(const StateMachineEvent&) {
    if (_view) {
        stopListening(_view);
    }
    setView(nullptr);
}

// --- The flow.

std::shared_ptr<StoryView::StateMachine> StoryView::createStateMachine() {
    const auto machine = StateMachine::create();
    using Callback = void (StoryView::*)(const StateMachineEvent&);
    // One row of the flow: an empty parent marks a top-level state, "from" lists the states that
    // may lead here, and a null handler means nothing runs at that point.
    struct StateRow {
        std::string_view name;
        std::string_view parent;
        std::vector<std::string> from;
        Callback enter;
        Callback exit;
    };
    const std::string any(StateMachine::ANY);
    const std::string loading(STATE_LOADING);
    // Interstitial, Intro, Level and Outro follow one another inside Chapter, each accepting only
    // its predecessor or Loading. Loading has to be listed because a content detour comes back
    // from there; without it the return would be refused and end the story.
    const StateRow rows[] = {
        {STATE_LOADING, {}, {any}, &StoryView::onLoadingEnter, &StoryView::onViewStateExit},
        {STATE_TEASER, {}, {any}, &StoryView::onTeaserEnter, &StoryView::onViewStateExit},
        {STATE_REWARD_CATCHUP, {}, {any}, &StoryView::onRewardCatchupEnter, nullptr},
        {STATE_REWARD,
         {},
         {std::string(STATE_REWARD_CATCHUP)},
         &StoryView::onRewardEnter,
         &StoryView::onViewStateExit},
        {STATE_TOC, {}, {any}, &StoryView::onTocEnter, &StoryView::onTocExit},
        {STATE_CHAPTER, {}, {any}, &StoryView::onChapterEnter, nullptr},
        {STATE_INTERSTITIAL,
         STATE_CHAPTER,
         {std::string(STATE_CHAPTER), loading},
         &StoryView::onInterstitialEnter,
         &StoryView::onViewStateExit},
        {STATE_INTRO,
         STATE_CHAPTER,
         {std::string(STATE_INTERSTITIAL), loading},
         &StoryView::onIntroEnter,
         &StoryView::onViewStateExit},
        {STATE_LEVEL,
         STATE_CHAPTER,
         {std::string(STATE_INTRO), loading},
         &StoryView::onLevelEnter,
         &StoryView::onViewStateExit},
        {STATE_OUTRO,
         STATE_CHAPTER,
         {std::string(STATE_LEVEL), loading},
         &StoryView::onOutroEnter,
         &StoryView::onViewStateExit},
        {STATE_ADVANCE, {}, {any}, &StoryView::onAdvanceEnter, nullptr},
        {STATE_QUIT, {}, {any}, &StoryView::onQuitEnter, nullptr},
        {STATE_NULL, {}, {any}, nullptr, nullptr},
    };
    // Weak, because this view owns the machine that stores these callbacks; a strong pointer would
    // keep the pair alive forever.
    const std::weak_ptr<StoryView> self = sharedAs<StoryView>();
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
    for (const StateRow& row : rows) {
        machine->addState(std::string(row.name),
                          {row.from, std::string(row.parent), bind(row.enter), bind(row.exit)});
    }
    // A refused transition closes the story through Quit, which accepts any state, unless the view
    // is already shutting down.
    machine->transitionDenied().add([self](const runtime::signals::SignalArgs&) {
        if (const auto view = self.lock(); view && !view->_shutDown) {
            view->changeState(STATE_QUIT);
        }
    });
    return machine;
}

std::string StoryView::state() const {
    return _fsm ? _fsm->state() : std::string();
}

void StoryView::changeState(std::string_view name) {
    // The copy keeps the machine alive through the change, as a handler it runs may shut this view
    // down and clear _fsm.
    if (const auto machine = _fsm) {
        machine->changeState(name);
    }
}

// Answers whether the entry handler may go on. If not, it stores the state being entered and moves
// to Loading, so the caller must return at once. Entering Level without its content, for example,
// stores Level; when loading reports "complete", Level is entered again and the check runs afresh.
bool StoryView::contentReady(const StateMachineEvent& event, std::initializer_list<void (*)()> registrars) {
    if (LoadingDetour::contentLoaded(registrars)) {
        return true;
    }
    _loadingExitState = event.toState;
    changeState(STATE_LOADING);
    return false;
}

std::shared_ptr<story::ChapterDef> StoryView::currentChapter() const {
    return _storyDef ? _storyDef->getChapterByNumber(_storyDef->currentChapter()) : nullptr;
}

SpritePtr StoryView::newCutscene(const std::string& name) {
    return runtime::memory::create<core::cutscene::views::HFCutscene>(name);
}

SpritePtr StoryView::newBackdrop() {
    return runtime::memory::create<core::cutscene::Cutscene>(std::string(CHAPTER_SELECT_BACKDROP));
}

SpritePtr StoryView::newLevelView(const std::shared_ptr<story::ChapterDef>& chapter) {
    return runtime::memory::create<LevelView>(chapter);
}

// Reads a report in the light of the state that is current when it arrives; pairs not listed here
// are ignored. An abort differs by scene: it leads on from the teaser and the outro, but from the
// intro it returns to the chapter menu.
void StoryView::view_eventHandler(Event& event) {
    const auto keep = sharedAs<StoryView>();
    const std::string current = state();
    const std::string_view type = event.type();
    const bool cutsceneEnd =
        type == CutsceneEvent::FINISH || type == CutsceneEvent::SKIP || type == CutsceneEvent::ABORT;
    if (current == STATE_LOADING) {
        if (type == Event::COMPLETE) {
            changeState(_loadingExitState);
        }
    } else if (current == STATE_TEASER) {
        // The teaser's script hides its skip control, but a skip still counts as watched, so it must
        // lead on rather than leave the flow waiting.
        if (cutsceneEnd) {
            changeState(STATE_REWARD_CATCHUP);
        }
    } else if (current == STATE_REWARD) {
        if (type == LevelResults::CONTINUE) {
            changeState(STATE_REWARD_CATCHUP);
        }
    } else if (current == STATE_TOC) {
        if (type == MenuEvent::OPTION_SELECT) {
            chooseChapter(static_cast<MenuEvent&>(event).option().value_or(std::string()));
        }
    } else if (current == STATE_INTRO) {
        if (type == CutsceneEvent::FINISH || type == CutsceneEvent::SKIP) {
            changeState(STATE_LEVEL);
        } else if (type == CutsceneEvent::ABORT) {
            changeState(STATE_TOC);
        }
    } else if (current == STATE_LEVEL) {
        if (type == Event::CANCEL) {
            // With a single chapter the menu state would start that chapter again at once, so
            // cancelling has to quit; with two or more it returns to the menu.
            changeState(_storyDef && _storyDef->numChapters() == 1 ? STATE_QUIT : STATE_TOC);
        } else if (type == Event::COMPLETE) {
            changeState(STATE_OUTRO);
        }
    } else if (current == STATE_OUTRO) {
        if (cutsceneEnd) {
            changeState(STATE_ADVANCE);
        }
    }
}

void StoryView::onLoadingEnter(const StateMachineEvent&) {
    const auto loading = runtime::memory::create<HFLoadingView>();
    listenTo(loading);
    setView(loading);
}

void StoryView::onTeaserEnter(const StateMachineEvent& event) {
    // Tested before the content, so a player who has already seen the teaser does not wait for
    // cutscenes to load here.
    if (core::cutscene::views::HFCutscene::getViewCount(std::string(TEASER)) > 0) {
        changeState(STATE_REWARD_CATCHUP);
        return;
    }
    if (!contentReady(event, {&assets::HFCutsceneAssets::registerAll})) {
        return;
    }
    const SpritePtr teaser = newCutscene(std::string(TEASER));
    listenTo(teaser);
    setView(teaser);
}

void StoryView::buildRewardCatchupList() {
    // An engaged but empty list means "looked, nothing owed", unlike the unset optional that makes
    // onRewardCatchupEnter build it.
    _rewardCatchupList.emplace();
    if (!_storyDef) {
        return;
    }
    // Chapter numbers start at 0, so a story of three chapters is read as 0, 1 and 2. Chapters not
    // yet cleared owe nothing.
    for (int number = 0; number < _storyDef->numChapters(); ++number) {
        const auto chapter = _storyDef->getChapterByNumber(number);
        if (!chapter || !chapter->cleared()) {
            continue;
        }
        for (const std::string& rewardId : chapter->rewards()) {
            story::BundleItemDef item(rewardId);
            // Owed, not merely available: an item that may be awarded without end is never owed, so
            // the catch-up cannot grant it on every visit.
            if (item.owed()) {
                _rewardCatchupList->push_back(chapter);
            }
            item.shutdown();
        }
    }
}

// Hub of the reward loop. The list is built once, and each pass either shows one entry through
// Reward or, when the list is empty, goes on to the menu. With two entries, Reward is shown twice
// and the third pass leaves. A loading detour does not rebuild the list.
void StoryView::onRewardCatchupEnter(const StateMachineEvent& event) {
    if (!_rewardCatchupList) {
        buildRewardCatchupList();
    }
    if (_rewardCatchupList->empty()) {
        setBackground(nullptr);
        changeState(STATE_TOC);
        return;
    }
    if (!contentReady(event, {&assets::HFMatch3Assets::registerAll})) {
        return;
    }
    // The backdrop outlives Reward, whose exit drops only the panel, so consecutive rewards share
    // one backdrop until the empty list removes it.
    if (!_bkgd) {
        setBackground(newBackdrop());
    }
    changeState(STATE_REWARD);
}

void StoryView::onRewardEnter(const StateMachineEvent&) {
    if (!_rewardCatchupList || _rewardCatchupList->empty()) {
        changeState(STATE_REWARD_CATCHUP);
        return;
    }
    const auto chapter = _rewardCatchupList->front();
    // The entry is taken off before its panel is shown, so every return to the catch-up finds a
    // shorter list and the loop ends.
    _rewardCatchupList->pop_front();
    const auto panel = runtime::memory::create<LevelResults>(chapter, std::nullopt,
                                                             std::string(LevelResults::STATUS_SUCCESS));
    listenTo(panel);
    setView(panel);
    // Putting the panel on the stage may already have moved the flow on; init runs only if the
    // panel is still the current view.
    if (_view == panel) {
        panel->init();
    }
}

// Shows the chapter menu only when there is a choice to make. A story never played that starts by
// itself, or one with a single chapter, goes straight to chapter 0.
void StoryView::onTocEnter(const StateMachineEvent&) {
    if (!_storyDef) {
        changeState(STATE_QUIT);
        return;
    }
    if (!_storyDef->hasBeenPlayed() && _storyDef->autoplayFirstChapter()) {
        _storyDef->setCurrentChapter(0);
        changeState(STATE_CHAPTER);
        return;
    }
    if (_storyDef->numChapters() == 1) {
        _storyDef->setCurrentChapter(0);
        changeState(STATE_CHAPTER);
        return;
    }
    if (!_bkgd) {
        setBackground(newBackdrop());
    }
    // The chapter menu starts the menu music itself.
    const auto menu = runtime::memory::create<ChapterMenu>(_storyDef);
    // Closing the menu arrives as an ordinary option with this value, which chooseChapter checks
    // before it looks for a chapter.
    menu->setCloseAsOption(std::string(CLOSE_AS_OPTION));
    listenTo(menu);
    setView(menu);
}

void StoryView::onTocExit(const StateMachineEvent& event) {
    onViewStateExit(event);
    setBackground(nullptr);
}

// Closing quits the story. An unknown or locked chapter changes nothing, so the menu stays open
// for another choice.
void StoryView::chooseChapter(const std::string& option) {
    if (option == CLOSE_AS_OPTION) {
        changeState(STATE_QUIT);
        return;
    }
    const auto chapter = _storyDef ? _storyDef->getChapterById(option) : nullptr;
    if (!chapter || chapter->locked()) {
        return;
    }
    _storyDef->setCurrentChapter(chapter->number());
    changeState(STATE_CHAPTER);
}

// Stops the menu's music and starts the chapter's sequence. The target is compared because Chapter
// is also the parent of the scene states: on a return from Loading to Intro, toState names Intro,
// and a redirect to Interstitial would override it.
void StoryView::onChapterEnter(const StateMachineEvent& event) {
    core::audio::Sound::stopMusic();
    if (event.toState == STATE_CHAPTER) {
        changeState(STATE_INTERSTITIAL);
    }
}

// Shows nothing and passes straight on. Intro accepts Interstitial but not Chapter itself, so this
// step has to lie between them.
void StoryView::onInterstitialEnter(const StateMachineEvent&) {
    changeState(STATE_INTRO);
}

void StoryView::onIntroEnter(const StateMachineEvent& event) {
    if (!contentReady(event, {&assets::HFCutsceneAssets::registerAll})) {
        return;
    }
    const auto chapter = currentChapter();
    const auto intro = chapter ? chapter->intro() : std::nullopt;
    // A chapter without an intro goes directly to its level; a missing chapter takes the same way,
    // and onLevelEnter then quits.
    if (!intro) {
        changeState(STATE_LEVEL);
        return;
    }
    const SpritePtr scene = newCutscene(*intro);
    listenTo(scene);
    setView(scene);
}

void StoryView::onLevelEnter(const StateMachineEvent& event) {
    // Every road to a level registers the scenes first: the help scenes use the story's cast.
    if (!contentReady(event,
                      {&assets::HFCutsceneAssets::registerAll, &assets::HFMatch3Assets::registerAll})) {
        return;
    }
    const auto chapter = currentChapter();
    if (!chapter) {
        changeState(STATE_QUIT);
        return;
    }
    // Before the level view is shown: a chapter without a level may finish while it is put on the
    // stage, and the flow may then open the next chapter's level, whose reminder must be the last.
    scheduleReminder(*chapter);
    const SpritePtr level = newLevelView(chapter);
    listenTo(level);
    setView(level);
}

// The chapter's own text comes first, the story's is the fallback. With no text or no notification
// service it returns before the cancel, so a reminder already scheduled stays as it is.
void StoryView::scheduleReminder(const story::ChapterDef& chapter) {
    auto text = chapter.reminder();
    if (!text && _storyDef) {
        text = _storyDef->reminder();
    }
    const auto notifications = localNotifications();
    if (!text || !notifications || !_storyDef) {
        return;
    }
    // The id depends on the story and not on the chapter, so cancelling first lets the new
    // reminder replace the one from an earlier level of the same story.
    const std::string id = std::string(REMINDER_ID_PREFIX) + _storyDef->id();
    notifications->cancelNotification(id);
    notifications->scheduleNotification(id, std::string(REMINDER_TITLE), *text,
                                        runtime::time::Clock::current().millisecondsSinceEpoch() +
                                            REMINDER_DELAY_MS);
}

void StoryView::onOutroEnter(const StateMachineEvent& event) {
    if (!contentReady(event, {&assets::HFCutsceneAssets::registerAll})) {
        return;
    }
    const auto chapter = currentChapter();
    const auto outro = chapter ? chapter->outro() : std::nullopt;
    // Without an outro the chapter counts as finished right away and the flow advances.
    if (!outro) {
        changeState(STATE_ADVANCE);
        return;
    }
    const SpritePtr scene = newCutscene(*outro);
    listenTo(scene);
    setView(scene);
}

// Moves to the next chapter, or quits after the last one. Unlocking comes first, so the chapter
// can also be picked in the menu later, where locked ones are refused. A non-null next chapter
// implies that _storyDef is set, since currentChapter answers null without it.
void StoryView::onAdvanceEnter(const StateMachineEvent&) {
    const auto chapter = currentChapter();
    const auto next = chapter ? chapter->next() : nullptr;
    if (!next) {
        changeState(STATE_QUIT);
        return;
    }
    next->setLocked(false);
    _storyDef->setCurrentChapter(next->number());
    changeState(STATE_CHAPTER);
}

void StoryView::onQuitEnter(const StateMachineEvent&) {
    // The owner may shut this view down and release it while handling the event, as
    // StorySelectView does on leaving its Story state, so a pointer is held until the dispatch is
    // over.
    const auto keep = sharedAs<StoryView>();
    Event complete(Event::COMPLETE);
    dispatchEvent(complete);
}

} // namespace views
