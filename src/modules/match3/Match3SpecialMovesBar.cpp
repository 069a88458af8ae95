/*
 * Runs the special moves bar as a row of sibling sprites whose presence on the stage follows stage
 * events and a small state machine. The parts are built once, in initialize; each arrival on the
 * stage inserts the end marker and the background and starts a new machine, whose entry into Ready
 * brings in the button bar, icon and counter. Replaceable parts pass through setters that swap old
 * for new, and shutdown uses the same setters with null. The game's active and complete notices
 * become state requests, while dispatchMatch3Event carries the bar's own requests outward.
 */
#include "modules/match3/Match3SpecialMovesBar.hpp"

#include "core/display/Image.hpp"
#include "core/gui/MeterCounterDigits.hpp"
#include "modules/match3/Match3Event.hpp"
#include "modules/match3/Match3Game.hpp"
#include "modules/match3/Match3Signals.hpp"
#include "runtime/errors/Assert.hpp"
#include "runtime/memory/Object.hpp"

#include <cmath>
#include <utility>

namespace modules::match3 {

using core::display::Image;

namespace {

// Sizes are shares of the bar's own box: a bar of 1000 by 200 asks for an icon of 90 by 90, a
// counter of 150 by 105 and a button bar of 300 by 140.
constexpr double ICON_SIDE_SHARE = 0.45;
constexpr double METER_WIDTH_SHARE = 0.15;
constexpr double METER_HEIGHT_SHARE = 0.525;
constexpr double BUTTON_BAR_WIDTH_SHARE = 0.3;
constexpr double BUTTON_BAR_HEIGHT_SHARE = 0.7;
// The currency's right edge, as a share of the bar's width, stands one and a half icons left of this.
constexpr double CURRENCY_END_SHARE = 0.345;
constexpr double CURRENCY_ICON_GAP = 1.5;
// A share of the height the counter leaves free, not of the whole height: 0 would put it at the
// top edge and 1 at the bottom.
constexpr double CURRENCY_TOP_SHARE = 0.725;
constexpr double BUTTON_BAR_LEFT_SHARE = 0.35;

// A part's laid-out side; 0 for none, and before its first layout.
double sideOf(const core::display::SpritePtr& part, bool width) {
    if (!part) {
        return 0;
    }
    const double side = width ? part->staticWidth() : part->staticHeight();
    // A NaN would spread through the sums in repositionChildren and leave the currency parts
    // without a usable position.
    return std::isnan(side) ? 0 : side;
}

} // namespace

Match3SpecialMovesBar::Match3SpecialMovesBar(const std::shared_ptr<Match3Game>& game)
    : _gameToSet(game) {}

void Match3SpecialMovesBar::initialize() {
    Sprite::initialize();
    signalsCreate(Match3Signals::SPECIAL_MOVE_PROMPT, Match3Signals::SPECIAL_MOVE_CANCEL);
    // The reference is weak until here, so a game that has gone since the constructor ran is taken
    // as no game.
    setGame(std::exchange(_gameToSet, {}).lock());
    _endMarker = std::make_shared<core::display::NativeSprite>();
    setBackground(runtime::memory::create<Image>(backgroundImageName(), Image::SCALE_MODE_FIT, false));
    setButtonBar(runtime::memory::create<core::gui::ButtonBar>());
    setButtonHighlight(runtime::memory::create<Image>(std::string(HIGHLIGHT_IMAGE), Image::SCALE_MODE_FIT));
    setMoveButtons(createMoveButtons());
    setCurrencyIcon(createCurrencyIcon());
    setCurrencyMeter(createCurrencyMeter());
}

void Match3SpecialMovesBar::shutdown() {
    // The machine goes before the parts, because its callbacks capture this bar and work on those
    // parts.
    setFsm(nullptr);
    setBackground(nullptr);
    setButtonBar(nullptr);
    setButtonHighlight(nullptr);
    // With the button bar and the highlight already gone, this releases the buttons and drops the
    // promoted move instead of restoring it.
    setMoveButtons({});
    setCurrencyIcon(nullptr);
    setCurrencyMeter(nullptr);
    _promotedMove.reset();
    if (const auto marker = std::exchange(_endMarker, nullptr)) {
        marker->shutdown();
    }
    setGame(nullptr);
    Sprite::shutdown();
}

std::string Match3SpecialMovesBar::backgroundImageName() const {
    return std::string(BACKGROUND_IMAGE);
}

std::string Match3SpecialMovesBar::currencyImageName() const {
    return std::string(CURRENCY_IMAGE);
}

// The background's size and its corner are both taken from this box, in resizeChildren and
// repositionChildren, so one override changes the two together.
Match3SpecialMovesBar::Rectangle Match3SpecialMovesBar::backgroundBox() const {
    return {x(), y(), staticWidth(), staticHeight()};
}

std::string Match3SpecialMovesBar::currentState() const {
    return _fsm ? _fsm->state() : std::string();
}

// --- The game

void Match3SpecialMovesBar::setGame(const std::shared_ptr<Match3Game>& game) {
    // Only a game that still exists can be unsubscribed from; the weak reference keeps the bar
    // from prolonging the game's life.
    if (const auto old = _game.lock()) {
        wireGame(*old, false);
    }
    _game = game;
    if (game) {
        wireGame(*game, true);
    }
}

// Both branches must list the same handlers: one missing from the second would stay subscribed
// after setGame has moved on to another game.
void Match3SpecialMovesBar::wireGame(Match3Game& game, bool wire) {
    using Bar = Match3SpecialMovesBar;
    if (wire) {
        game.subscribe(Match3Signals::SPECIAL_MOVE_ACTIVE, this, &Bar::game_specialMoveActive);
        game.subscribe(Match3Signals::SPECIAL_MOVE_COMPLETE, this, &Bar::game_specialMoveComplete);
        game.subscribe(Match3Signals::SPECIAL_MOVE_CANCEL, this, &Bar::game_specialMoveCancel);
    } else {
        game.unsubscribe(Match3Signals::SPECIAL_MOVE_ACTIVE, this, &Bar::game_specialMoveActive);
        game.unsubscribe(Match3Signals::SPECIAL_MOVE_COMPLETE, this, &Bar::game_specialMoveComplete);
        game.unsubscribe(Match3Signals::SPECIAL_MOVE_CANCEL, this, &Bar::game_specialMoveCancel);
    }
}

// A machine exists only while the bar is staged, so a notice that comes at another time is
// dropped, and the next staging begins in Ready regardless.
void Match3SpecialMovesBar::game_specialMoveActive(Match3Event*) {
    if (_fsm) {
        _fsm->changeState(STATE_ACTIVE);
    }
}

void Match3SpecialMovesBar::game_specialMoveComplete(Match3Event*) {
    if (_fsm) {
        _fsm->changeState(STATE_RESTING);
    }
}

// Subscribed all the same, so that an override receives the notice; the base stays in its current
// state.
void Match3SpecialMovesBar::game_specialMoveCancel(Match3Event*) {}

void Match3SpecialMovesBar::dispatchMatch3Event(std::string_view type, std::string_view move) {
    const Signal* const target = signal(type);
    if (!SNOUTWICK_ASSERT(target != nullptr, "the bar sends only on its prompt and cancel signals")) {
        return;
    }
    // The game may let go of the bar while it answers.
    const auto keep = sharedAs<Match3SpecialMovesBar>();
    Match3Event::send(target, type, [&](Match3Event& event) {
        // The event comes from a pool and may carry values of an earlier use, so both fields are
        // written on each send.
        event.move.assign(move);
        event.duration = 0;
    });
}

// --- Parts

namespace {

// Shuts the old part down; when it stood in a stage list, the new one takes its place there.
template <class Part>
void replacePart(std::shared_ptr<Part>& slot, std::shared_ptr<Part> part, bool onStage) {
    // The slot changes before the old part is released, so code that runs during the release
    // already finds the new part.
    const std::shared_ptr<Part> old = std::exchange(slot, std::move(part));
    // A first part has no place to inherit; it only fills the slot and waits for the code that
    // stages it.
    if (!old) {
        return;
    }
    runtime::display::DisplayObjectContainer* const container = old->parent();
    // The place must be read before the release, after which the old part may no longer stand in
    // the container.
    const int index = container != nullptr ? container->getChildIndex(old.get()) : -1;
    old->release();
    if (slot && onStage && container != nullptr && index >= 0) {
        container->addChildAt(slot, index);
    }
}

} // namespace

void Match3SpecialMovesBar::setFsm(StateMachinePtr fsm) {
    // The field is null while the old machine shuts down, so a notice arriving in that time finds
    // no machine to change.
    if (const StateMachinePtr old = std::exchange(_fsm, nullptr)) {
        old->shutdown();
    }
    _fsm = std::move(fsm);
    if (_fsm) {
        // The machine is stored before it enters Ready, so currentState already answers from it
        // while the entry callback runs.
        _fsm->setInitialState(STATE_READY);
    }
}

void Match3SpecialMovesBar::setBackground(SpritePtr background) {
    replacePart(_background, std::move(background), stage() != nullptr);
}

void Match3SpecialMovesBar::setButtonBar(core::gui::ButtonBarPtr buttonBar) {
    replacePart(_buttonBar, std::move(buttonBar), stage() != nullptr);
    if (_buttonBar) {
        // A replacement button bar knows nothing of the existing buttons, so they are handed over
        // again.
        _buttonBar->setButtons(_moveButtons);
    }
}

void Match3SpecialMovesBar::setButtonHighlight(SpritePtr highlight) {
    replacePart(_buttonHighlight, std::move(highlight), stage() != nullptr);
}

void Match3SpecialMovesBar::setCurrencyIcon(SpritePtr icon) {
    replacePart(_currencyIcon, std::move(icon), stage() != nullptr);
}

void Match3SpecialMovesBar::setCurrencyMeter(MeterPtr meter) {
    replacePart(_currencyMeter, std::move(meter), stage() != nullptr);
    // A counter that arrives during a pause has missed pauseHandler, so it is paused here with the
    // same cause that unpauseHandler later removes.
    if (_currencyMeter && isPaused()) {
        _currencyMeter->addPause(PAUSE_CAUSE);
    }
}

void Match3SpecialMovesBar::setMoveButtons(std::vector<ButtonPtr> buttons) {
    std::vector<ButtonPtr> old = std::exchange(_moveButtons, std::move(buttons));
    if (_buttonBar) {
        // The button bar lets go of the old buttons before they are released, so it does not hold
        // any that are shut down.
        _buttonBar->setButtons({});
    }
    for (const ButtonPtr& button : old) {
        if (button) {
            wireButton(*button, false);
            // A button passed in again with the new list would be released here too, so the new
            // list needs fresh buttons.
            button->release();
        }
    }
    for (const ButtonPtr& button : _moveButtons) {
        if (button) {
            wireButton(*button, true);
        }
    }
    if (_buttonBar) {
        _buttonBar->setButtons(_moveButtons);
    }
    // The promoted move's button may be gone with the old ones.
    if (std::optional<std::string> promoted = std::exchange(_promotedMove, std::nullopt)) {
        takeOffStage(_buttonHighlight);
        // The stored name was cleared just above; otherwise the equality test in setPromotedMove
        // would return early and the new button would not be looked up.
        setPromotedMove(*promoted);
    }
}

void Match3SpecialMovesBar::wireButton(core::gui::Button& button, bool wire) {
    using Bar = Match3SpecialMovesBar;
    if (wire) {
        button.subscribe(ButtonEvent::BUTTON_CLICK, this, &Bar::moveButton_clickHandler);
        button.subscribe(ButtonEvent::BUTTON_TOGGLE, this, &Bar::moveButton_toggleHandler);
    } else {
        button.unsubscribe(ButtonEvent::BUTTON_CLICK, this, &Bar::moveButton_clickHandler);
        button.unsubscribe(ButtonEvent::BUTTON_TOGGLE, this, &Bar::moveButton_toggleHandler);
    }
}

std::vector<Match3SpecialMovesBar::ButtonPtr> Match3SpecialMovesBar::createMoveButtons() {
    return {};
}

Match3SpecialMovesBar::SpritePtr Match3SpecialMovesBar::createCurrencyIcon() {
    return runtime::memory::create<Image>(currencyImageName(), Image::SCALE_MODE_FIT);
}

Match3SpecialMovesBar::MeterPtr Match3SpecialMovesBar::createCurrencyMeter() {
    return runtime::memory::create<core::gui::MeterCounterDigits>(CURRENCY_DIGITS, NaN, 0, NaN,
                                                                  CURRENCY_SMOOTHING);
}

void Match3SpecialMovesBar::setCurrency(double amount) {
    if (_currencyMeter) {
        _currencyMeter->setReading(amount);
    }
}

bool Match3SpecialMovesBar::isMoveActive(std::string_view) const {
    return false;
}

void Match3SpecialMovesBar::setPromotedMove(std::optional<std::string_view> move) {
    // Two empty values compare equal, so clearing a promotion that is already clear also ends
    // here.
    if (move == _promotedMove) {
        return;
    }
    // The old promotion is undone before the lookup, so an unknown name leaves neither a stored
    // move nor a visible highlight.
    if (std::exchange(_promotedMove, std::nullopt)) {
        takeOffStage(_buttonHighlight);
    }
    const ButtonPtr button = move && _buttonBar ? _buttonBar->getButtonByName(*move) : nullptr;
    if (!button || !_buttonHighlight) {
        return;
    }
    // placeHighlight finds the button through the stored name, so the name has to be set first.
    _promotedMove = std::string(*move);
    placeHighlight();
    insertPartBeforeEnd(_buttonHighlight);
}

void Match3SpecialMovesBar::placeHighlight() {
    if (!_promotedMove || !_buttonHighlight || !_buttonBar) {
        return;
    }
    // Only the position follows the promoted button; the highlight's size is set in
    // resizeChildren.
    if (const ButtonPtr button = _buttonBar->getButtonByName(*_promotedMove)) {
        _buttonHighlight->reposition(button->x(), button->y());
    }
}

// --- Stage and machine

void Match3SpecialMovesBar::takeOffStage(const runtime::display::DisplayObjectPtr& part) {
    if (part) {
        part->removeFromParent();
    }
}

void Match3SpecialMovesBar::insertPartAfterBackground(const SpritePtr& part) {
    runtime::display::DisplayObjectContainer* const container = parent();
    if (!part || container == nullptr) {
        return;
    }
    // A background that is missing or stands in another container has no usable index here, so the
    // bar itself becomes the anchor.
    const bool behindBackground = _background && _background->parent() == container;
    const runtime::display::DisplayObject* const anchor =
        behindBackground ? static_cast<const runtime::display::DisplayObject*>(_background.get()) : this;
    // With the anchor at index 4 the part goes in at 5, and whatever stood at 5 moves to 6.
    container->addChildAt(part, container->getChildIndex(anchor) + 1);
}

void Match3SpecialMovesBar::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    // The marker goes in before the background, which then slips between it and the bar: with the
    // bar at 3, the marker lands at 4 and moves to 5 when the background takes 4.
    insertPartAfter(_endMarker);
    setEndChildren(_endMarker);
    insertPartAfter(_background);
    // The background must be staged by now, because entering Ready inserts its parts relative to
    // it.
    setFsm(createStateMachine());
    // Leaving the stage removes the highlight but keeps the promoted move, so the name alone is
    // enough to bring it back.
    if (_promotedMove) {
        insertPartBeforeEnd(_buttonHighlight);
    }
}

void Match3SpecialMovesBar::removedFromStageHandler(Event* event) {
    takeOffStage(_buttonHighlight);
    setFsm(nullptr);
    // onReadyExit removes these three as well; repeating it here makes the result independent of
    // the state the machine was in.
    takeOffStage(_currencyMeter);
    takeOffStage(_currencyIcon);
    takeOffStage(_buttonBar);
    takeOffStage(_background);
    takeOffStage(_endMarker);
    Sprite::removedFromStageHandler(event);
}

Match3SpecialMovesBar::StateMachinePtr Match3SpecialMovesBar::createStateMachine() {
    StateMachinePtr fsm = runtime::fsm::StateMachine::create();
    runtime::fsm::StateMachine::StateOptions ready;
    // The callbacks call virtual methods, so overrides take effect. They hold a bare pointer to
    // the bar, so the machine must not outlive it; shutdown and leaving the stage both drop it.
    ready.enter = [this](const StateEvent& event) { onReadyEnter(event); };
    ready.exit = [this](const StateEvent& event) { onReadyExit(event); };
    fsm->addState(std::string(STATE_READY), std::move(ready));
    return fsm;
}

void Match3SpecialMovesBar::onReadyEnter(const StateEvent&) {
    // Each insertion lands right after the background and pushes the earlier ones back, so the
    // calls run in reverse of the stage order: the counter, inserted last, ends up first.
    insertPartAfterBackground(_buttonBar);
    insertPartAfterBackground(_currencyIcon);
    insertPartAfterBackground(_currencyMeter);
}

void Match3SpecialMovesBar::onReadyExit(const StateEvent&) {
    takeOffStage(_currencyMeter);
    takeOffStage(_currencyIcon);
    takeOffStage(_buttonBar);
}

// --- Frames, pauses and layout

void Match3SpecialMovesBar::enterFrameHandler(Event* event) {
    Sprite::enterFrameHandler(event);
    // The counter is a sibling in the stage list and not a child of the bar, so the frame is
    // passed on by hand.
    if (_currencyMeter) {
        _currencyMeter->enterFrameHandler(event);
    }
}

void Match3SpecialMovesBar::pauseHandler() {
    if (_currencyMeter) {
        // The cause must match the one in unpauseHandler, or the counter would stay paused after
        // the bar resumes.
        _currencyMeter->addPause(PAUSE_CAUSE);
    }
    Sprite::pauseHandler();
}

void Match3SpecialMovesBar::unpauseHandler() {
    if (_currencyMeter) {
        _currencyMeter->removePause(PAUSE_CAUSE);
    }
    Sprite::unpauseHandler();
}

const Match3SpecialMovesBar::Point&
Match3SpecialMovesBar::getPreferredSizeBounded(double maxWidth, double maxHeight, double aspect) {
    if (!_background) {
        return Sprite::getPreferredSizeBounded(maxWidth, maxHeight, aspect);
    }
    const Point& size = _background->getPreferredSizeBounded(maxWidth, maxHeight, aspect);
    // The answer is a reference, so the numbers are copied into the bar's own point instead of
    // handing out the background's.
    Point& answer = preferredSizePoint();
    answer.x = size.x;
    answer.y = size.y;
    return answer;
}

void Match3SpecialMovesBar::resizeChildren() {
    const double width = staticWidth();
    const double height = staticHeight();
    if (_background) {
        const Rectangle box = backgroundBox();
        _background->resize(box.width, box.height);
    }
    if (_currencyIcon) {
        // Both sides derive from the height, so the icon's box stays square however wide the bar
        // is.
        _currencyIcon->resize(ICON_SIDE_SHARE * height, ICON_SIDE_SHARE * height);
    }
    if (_currencyMeter) {
        _currencyMeter->resize(METER_WIDTH_SHARE * width, METER_HEIGHT_SHARE * height);
    }
    if (_buttonBar) {
        _buttonBar->resize(BUTTON_BAR_WIDTH_SHARE * width, BUTTON_BAR_HEIGHT_SHARE * height);
    }
    if (_buttonHighlight) {
        // The first filled slot gives the size, which is kept whichever button is promoted, so the
        // highlight fits only buttons of equal size.
        for (const ButtonPtr& button : _moveButtons) {
            if (button) {
                _buttonHighlight->resize(button->staticWidth(), button->staticHeight());
                break;
            }
        }
    }
}

void Match3SpecialMovesBar::repositionChildren() {
    const double width = staticWidth();
    const double height = staticHeight();
    if (_background) {
        const Rectangle box = backgroundBox();
        _background->reposition(box.x, box.y);
    }
    // For a bar at x 0, 1000 wide, with an icon of 90 and a counter of 150, this gives 345 - 135 -
    // 150 = 60. The icon and the counter share that left edge, and the counter ends at 210.
    const double currencyX = x() + CURRENCY_END_SHARE * width -
                             CURRENCY_ICON_GAP * sideOf(_currencyIcon, true) - sideOf(_currencyMeter, true);
    const double currencyY = y() + CURRENCY_TOP_SHARE * (height - sideOf(_currencyMeter, false));
    if (_currencyIcon) {
        _currencyIcon->reposition(currencyX, currencyY);
    }
    if (_currencyMeter) {
        _currencyMeter->reposition(currencyX, currencyY);
    }
    if (_buttonBar) {
        // Centred on the height: a button bar 140 high in a bar of 200 starts 30 below the top.
        _buttonBar->reposition(x() + BUTTON_BAR_LEFT_SHARE * width,
                               y() + (height - sideOf(_buttonBar, false)) / 2);
    }
    // Comes last because it copies the promoted button's coordinates, which must follow the button
    // bar's new position.
    placeHighlight();
}

} // namespace modules::match3
