/*
 * Turns button toggles into prompts for the game, and the game's notices into button states and
 * the freeze countdown. A press runs moveButton_toggleHandler and a prompt step; the answer
 * arrives through the game_specialMove handlers, which release the button or start the countdown.
 * _treats is the count that covers tests prices against; setCurrency sets it, and payFor moves
 * pictures without lowering it. _playdeadMeter is changed through setPlaydeadMeter, which keeps
 * its listener, pause and place on the stage in step.
 */
#include "gamegui/TrickBar.hpp"

#include "core/audio/Sound.hpp"
#include "core/display/Delivery.hpp"
#include "core/display/Image.hpp"
#include "gamegui/TrickButton.hpp"
#include "modules/match3/Match3Event.hpp"
#include "modules/match3/Match3Game.hpp"
#include "modules/match3/Match3Signals.hpp"
#include "runtime/errors/Assert.hpp"
#include "runtime/memory/Object.hpp"
#include "state/HFUnlockables.hpp"

#include <algorithm>
#include <cmath>

namespace gamegui {

using core::display::Image;
using modules::match3::Match3Signals;

namespace {

// NaN stands for a reading or bound that is not set.
constexpr double TREAT_METER_NO_BOUND = DigitCounter::NaN;
// The countdown's share of the freeze button, and where it sits on it.
constexpr double COUNTDOWN_SIZE_SHARE = 0.5;
constexpr double COUNTDOWN_LEFT_SHARE = 0.2;
constexpr double COUNTDOWN_TOP_SHARE = 0.5;
// The countdown runs down one second a second.
constexpr double COUNTDOWN_SMOOTHING = 1;

std::string unlockId(std::string_view trick) {
    std::string id(state::HFUnlockables::TRICKS_PATH);
    id.append(trick);
    return id;
}

// A view's laid-out side; 0 before its first layout.
double side(double value) {
    return std::isnan(value) ? 0 : value;
}

} // namespace

DigitCounterPtr TrickBar::newTreatMeter() {
    return runtime::memory::create<DigitCounter>(TREAT_METER_STYLE, TREAT_METER_DIGITS, TREAT_METER_NO_BOUND,
                                                 0, TREAT_METER_NO_BOUND, TREAT_METER_SMOOTHING);
}

DigitCounterPtr TrickBar::newTrickTreatMeter(double seconds) {
    auto countdown = runtime::memory::create<DigitCounter>(TRICK_TREAT_METER_STYLE, TRICK_TREAT_METER_DIGITS,
                                                           seconds, 0, seconds, COUNTDOWN_SMOOTHING);
    // The shown value starts at the duration and follows the reading down.
    countdown->setReading(0);
    return countdown;
}

TrickBar::TrickBar(const std::shared_ptr<Match3Game>& game, bool includeMoveMeter, bool forceFetch,
                   bool freezable)
    : Match3SpecialMovesBar(game)
    , _includeMoveMeter(includeMoveMeter)
    , _forceFetch(forceFetch)
    , _freezable(freezable) {}

std::string TrickBar::backgroundImageName() const {
    return std::string(_includeMoveMeter ? BACKGROUND_MOVES_IMAGE : BACKGROUND_IMAGE);
}

std::string TrickBar::currencyImageName() const {
    return std::string(TREAT_IMAGE);
}

// --- Buttons

bool TrickBar::allowed(std::string_view trick) const {
    // The freeze needs a clock or a rival to stop; levels counted in moves and the dig mode have the
    // jump in its place.
    const bool freezeAllowed = _freezable && !_includeMoveMeter && !_forceFetch;
    if (trick == TRICK_PLAYDEAD) {
        return freezeAllowed;
    }
    // The jump also fills in while the freeze is still locked, even in a level that allows the
    // freeze. With all tricks unlocked such a level offers sniff and playdead; with playdead
    // locked it offers sniff and fetch.
    if (trick == TRICK_FETCH) {
        return !freezeAllowed || state::HFUnlockables::isLocked(unlockId(TRICK_PLAYDEAD));
    }
    return trick == TRICK_SNIFF;
}

std::vector<TrickBar::ButtonPtr> TrickBar::createMoveButtons() {
    std::vector<ButtonPtr> buttons;
    for (const std::string_view trick : TRICKS) {
        if (state::HFUnlockables::isUnlocked(unlockId(trick)) && allowed(trick)) {
            buttons.push_back(runtime::memory::create<TrickButton>(std::string(trick)));
        }
    }
    return buttons;
}

TrickBar::SpritePtr TrickBar::createCurrencyIcon() {
    // Never seen, but it is laid out like an icon: deliverTreats takes the treats' size from its
    // width and payFor starts them at its position.
    auto anchor = runtime::memory::create<core::display::Sprite>();
    anchor->setVisible(false);
    return anchor;
}

TrickBar::MeterPtr TrickBar::createCurrencyMeter() {
    if (Match3Game::PerformanceTest) {
        return runtime::memory::create<FPSMeter>(FPS_METER_DIGITS);
    }
    return newTreatMeter();
}

core::gui::ButtonPtr TrickBar::buttonFor(std::string_view move) const {
    // Null before the button bar exists as well as for a trick without a button, so lockButton and
    // releaseButton do nothing in both cases.
    return buttonBar() ? buttonBar()->getButtonByName(move) : nullptr;
}

bool TrickBar::offers(std::string_view move) const {
    return buttonFor(move) != nullptr;
}

void TrickBar::lockButton(std::string_view move) {
    if (const ButtonPtr button = buttonFor(move)) {
        button->setLocked(true);
    }
}

void TrickBar::releaseButton(std::string_view move) {
    if (const ButtonPtr button = buttonFor(move)) {
        button->setLocked(false);
        button->setSelected(false);
    }
}

bool TrickBar::isMoveActive(std::string_view move) const {
    const ButtonPtr button = buttonFor(move);
    if (!button || !button->selected()) {
        return false;
    }
    // The jump is paid for after its swap: it must not let a swap through that the count can't pay.
    return move != TRICK_FETCH || covers(move);
}

// --- Prices and payments

int TrickBar::costForMove(std::string_view move) const {
    // A name not in the table costs 0, so any count from 0 up covers it.
    for (const auto& [trick, cost] : TRICKS_COSTS) {
        if (trick == move) {
            return cost;
        }
    }
    return 0;
}

bool TrickBar::covers(std::string_view move) const {
    // An exact count is enough: 3 treats cover the jump, 2 do not.
    return costForMove(move) <= _treats;
}

bool TrickBar::measuresFrames() const {
    // Goes by the kind of counter in place, so it holds for as long as that counter does, whatever
    // the benchmark flag says later.
    return dynamic_cast<const FPSMeter*>(currencyMeter().get()) != nullptr;
}

void TrickBar::setCurrency(double amount) {
    // Kept before the benchmark test, so that prices are still checked against the real count when
    // no treat counter shows it.
    _treats = amount;
    // Under the benchmark the counter shows frames per second, not treats.
    if (!measuresFrames()) {
        Match3SpecialMovesBar::setCurrency(amount);
    }
}

void TrickBar::deliverTreats(const core::display::Sprite& source, std::string_view trick, int count, bool) {
    const ButtonPtr button = buttonFor(trick);
    if (!SNOUTWICK_ASSERT(button != nullptr, "treats fly only to a trick that has a button") || count <= 0) {
        return;
    }
    const double treatSide = currencyIcon() ? side(currencyIcon()->staticWidth()) : 0;
    // Measured between the top left corners; the flight's ends below are centred on the views
    // instead.
    const double distance = std::hypot(button->x() - source.x(), button->y() - source.y());
    const double width = side(staticWidth());
    // At 400 pixels on a bar 700 wide the first flight takes 1.75 x 400 / 700 = 1 second. A bar
    // not laid out yet has width 0, and the test keeps it from dividing.
    const double firstFlight = width > 0 ? FIRST_FLIGHT_SHARE * distance / width : 0;
    // Centres the treat on the source: a 20 wide treat on a source 60 wide at x 10 starts at x 30.
    const double fromX = source.x() + (side(source.staticWidth()) - treatSide) / 2;
    const double fromY = source.y() + (side(source.staticHeight()) - treatSide) / 2;
    const double toX = button->x() + (side(button->staticWidth()) - treatSide) / 2;
    const double toY = button->y() + (side(button->staticHeight()) - treatSide) / 2;
    for (int treat = 0; treat < count; ++treat) {
        auto image = runtime::memory::create<Image>(std::string(TREAT_IMAGE), Image::SCALE_MODE_FIT, true);
        image->resize(treatSide, treatSide);
        auto delivery = runtime::memory::create<core::display::Delivery>();
        delivery->setImage(std::move(image));
        delivery->moveTo(fromX, fromY);
        delivery->resize(treatSide, treatSide);
        if (stage() != nullptr) {
            insertPartBeforeEnd(delivery);
        }
        // Treats leave together and land one by one: with a first flight of 1 second, three land
        // after 1, 1.25 and 1.5 seconds.
        delivery->startDelivery(toX, toY, core::display::Delivery::MOVEMENT_ELASTIC,
                                firstFlight + FLIGHT_STAGGER_SECONDS * treat);
    }
}

void TrickBar::payFor(std::string_view move) {
    // A trick without a button is skipped here, before deliverTreats would assert on it.
    if (currencyIcon() && offers(move)) {
        deliverTreats(*currencyIcon(), move, costForMove(move));
    }
}

void TrickBar::refuse(std::string_view move) {
    // The sound marks a lack of treats; a trick called off while the count still covers it ends
    // without it.
    if (offers(move) && !covers(move)) {
        core::audio::Sound::playAsSfx(std::string(INVALID_SELECTION_SOUND));
    }
    if (move == TRICK_SNIFF) {
        cancelSniff();
    } else if (move == TRICK_FETCH) {
        cancelFetch();
    } else if (move == TRICK_PLAYDEAD) {
        cancelPlayDead();
    }
}

// --- The player's taps and the game's notices

void TrickBar::moveButton_toggleHandler(ButtonEvent& event) {
    const std::string& move = event.buttonName();
    if (event.selected()) {
        if (move == TRICK_SNIFF) {
            promptSniff();
        } else if (move == TRICK_FETCH) {
            promptFetch();
        } else if (move == TRICK_PLAYDEAD) {
            promptPlayDead();
        }
    } else if (move == TRICK_FETCH) {
        // Letting the jump's button up sends the game no event. It shows in isMoveActive, which is
        // false once the button is up.
        cancelFetch();
    }
}

void TrickBar::game_specialMoveActive(Match3Event* event) {
    if (event != nullptr && event->move == TRICK_PLAYDEAD) {
        activatePlayDead(event->duration);
    }
}

void TrickBar::game_specialMoveComplete(Match3Event* event) {
    if (event == nullptr) {
        return;
    }
    if (event->move == TRICK_SNIFF) {
        completeSniff();
    } else if (event->move == TRICK_FETCH) {
        completeFetch();
    } else if (event->move == TRICK_PLAYDEAD) {
        completePlayDead();
    }
}

void TrickBar::game_specialMoveCancel(Match3Event* event) {
    if (event != nullptr) {
        // The record goes back to its pool when this dispatch ends; the steps may send others.
        const std::string move = event->move;
        // Takes the same path as a refusal called directly by the game, so the sound and the
        // button behave alike in both.
        refuse(move);
    }
}

// The hint and the freeze can't be dropped by the player once asked for: their buttons stay locked
// until the game reports them done or refused.
void TrickBar::promptSniff() {
    // Locked before the prompt goes out: an answer that came during the dispatch would release the
    // button, and a lock set afterwards would then leave it stuck.
    lockButton(TRICK_SNIFF);
    dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_PROMPT, TRICK_SNIFF);
}

void TrickBar::promptFetch() {
    // No lock here, so the player can still change their mind before the swap.
    dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_PROMPT, TRICK_FETCH);
}

void TrickBar::promptPlayDead() {
    lockButton(TRICK_PLAYDEAD);
    dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_PROMPT, TRICK_PLAYDEAD);
}

void TrickBar::completeSniff() {
    releaseButton(TRICK_SNIFF);
}

void TrickBar::completeFetch() {
    releaseButton(TRICK_FETCH);
}

void TrickBar::cancelSniff() {
    releaseButton(TRICK_SNIFF);
}

void TrickBar::cancelFetch() {
    releaseButton(TRICK_FETCH);
}

void TrickBar::activatePlayDead(double seconds) {
    // Written as a negated test so that a NaN duration, for which every comparison is false, also
    // ends here.
    if (!(seconds > 0)) {
        // A freeze with no time to run is over at once; a countdown from 0 would never reach 0.
        setPlaydeadMeter(nullptr);
        // The button stays down and locked for now; cancelPlayDead or completePlayDead lets it up.
        dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_CANCEL, TRICK_PLAYDEAD);
        return;
    }
    setPlaydeadMeter(newTrickTreatMeter(seconds));
}

void TrickBar::completePlayDead() {
    setPlaydeadMeter(nullptr);
    releaseButton(TRICK_PLAYDEAD);
}

void TrickBar::cancelPlayDead() {
    setPlaydeadMeter(nullptr);
    releaseButton(TRICK_PLAYDEAD);
}

// --- The freeze countdown

void TrickBar::setPlaydeadMeter(DigitCounterPtr meter) {
    // The field is emptied before the old counter is let go, so a call that comes back in
    // meanwhile finds no countdown and can't release it twice.
    if (const DigitCounterPtr old = std::exchange(_playdeadMeter, nullptr)) {
        old->unsubscribe(core::gui::MeterEvent::SMOOTHED_REACHED_MIN, this,
                         &TrickBar::playdeadMeter_smoothedReachedMinHandler);
        old->release();
    }
    _playdeadMeter = std::move(meter);
    // A null meter means removal, which is complete at this point.
    if (!_playdeadMeter) {
        return;
    }
    _playdeadMeter->subscribe(core::gui::MeterEvent::SMOOTHED_REACHED_MIN, this,
                              &TrickBar::playdeadMeter_smoothedReachedMinHandler);
    // A freeze can start while the bar is already paused. pauseHandler has then run without this
    // counter, so it takes the pause here, under the cause that unpauseHandler removes.
    if (isPaused()) {
        _playdeadMeter->addPause(PAUSE_CAUSE_COUNTDOWN);
    }
    if (stage() != nullptr) {
        insertPartBeforeEnd(_playdeadMeter);
        // Resizing to the present size lays the new countdown out on the button. A NaN width means
        // there has been no layout yet, and the first one will include it.
        if (!std::isnan(staticWidth())) {
            resize(staticWidth(), staticHeight());
        }
    }
}

void TrickBar::playdeadMeter_smoothedReachedMinHandler(core::gui::MeterEvent&) {
    // The countdown is left in place because it is still sending its own event; cancelPlayDead or
    // completePlayDead removes it.
    dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_CANCEL, TRICK_PLAYDEAD);
}

// --- The bar as a view

void TrickBar::shutdown() {
    // Drops the listener and the counter before the base is shut down, so no countdown can report
    // to a bar that has ended.
    setPlaydeadMeter(nullptr);
    Match3SpecialMovesBar::shutdown();
}

void TrickBar::pauseHandler() {
    if (_playdeadMeter) {
        _playdeadMeter->addPause(PAUSE_CAUSE_COUNTDOWN);
    }
    Match3SpecialMovesBar::pauseHandler();
}

void TrickBar::unpauseHandler() {
    if (_playdeadMeter) {
        _playdeadMeter->removePause(PAUSE_CAUSE_COUNTDOWN);
    }
    Match3SpecialMovesBar::unpauseHandler();
}

void TrickBar::addedToStageHandler(Event* event) {
    Match3SpecialMovesBar::addedToStageHandler(event);
    // Picks up a countdown that setPlaydeadMeter could not insert because the bar was off the
    // stage.
    if (_playdeadMeter) {
        insertPartBeforeEnd(_playdeadMeter);
    }
}

void TrickBar::removedFromStageHandler(Event* event) {
    if (_playdeadMeter) {
        _playdeadMeter->removeFromParent();
    }
    Match3SpecialMovesBar::removedFromStageHandler(event);
}

void TrickBar::enterFrameHandler(Event* event) {
    // The countdown's end may have the game let go of the bar.
    const auto keep = sharedAs<TrickBar>();
    Match3SpecialMovesBar::enterFrameHandler(event);
    // The local pointer keeps the counter alive through its own tick, in which reaching 0 may lead
    // to setPlaydeadMeter(nullptr).
    if (const DigitCounterPtr countdown = _playdeadMeter) {
        countdown->enterFrameHandler(event);
    }
    // Checked a frame late, so that the jump's own payment (which lowers the count before the game
    // reports the jump complete) does not count as a fall.
    const ButtonPtr fetch = buttonFor(TRICK_FETCH);
    // With the jump held and the count falling from 4 to 2, this plays the sound and lets the
    // button up.
    if (fetch && fetch->selected() && !covers(TRICK_FETCH)) {
        refuse(TRICK_FETCH);
    }
}

const TrickBar::Point& TrickBar::getPreferredSizeBounded(double maxWidth, double maxHeight, double aspect) {
    const Point& size = Match3SpecialMovesBar::getPreferredSizeBounded(maxWidth, maxHeight, aspect);
    if (!background()) {
        return size;
    }
    // The base may have answered with this same point, so each side is read before it is written.
    // A background of 400 by 117.5 gives a bar of 400 by 100.
    Point& answer = preferredSizePoint();
    answer.x = size.x;
    answer.y = size.y / BACKGROUND_SCALE;
    return answer;
}

TrickBar::Rectangle TrickBar::backgroundBox() const {
    const double height = BACKGROUND_SCALE * staticHeight();
    // The extra height goes above the bar: at y 50 and height 100 the box is 117.5 high, from 32.5
    // down to the bar's bottom at 150.
    return {x(), y() + staticHeight() - height, staticWidth(), height};
}

void TrickBar::resizeChildren() {
    // The base goes first because the countdown is measured from the freeze button's new size.
    Match3SpecialMovesBar::resizeChildren();
    const ButtonPtr freeze = buttonFor(TRICK_PLAYDEAD);
    if (_playdeadMeter && freeze) {
        _playdeadMeter->resize(COUNTDOWN_SIZE_SHARE * side(freeze->staticWidth()),
                               COUNTDOWN_SIZE_SHARE * side(freeze->staticHeight()));
    }
}

void TrickBar::repositionChildren() {
    Match3SpecialMovesBar::repositionChildren();
    const ButtonPtr freeze = buttonFor(TRICK_PLAYDEAD);
    if (_playdeadMeter && freeze) {
        // On a 100 by 80 button at (300, 20) the countdown is 50 by 40 and stands at (320, 60).
        // The button must already be in its new place, hence the base's call first.
        _playdeadMeter->reposition(freeze->x() + COUNTDOWN_LEFT_SHARE * side(freeze->staticWidth()),
                                   freeze->y() + COUNTDOWN_TOP_SHARE * side(freeze->staticHeight()));
    }
}

} // namespace gamegui
