#pragma once

#include "core/gui/MeterEvent.hpp"
#include "gamegui/DigitCounter.hpp"
#include "gamegui/DigitCounterStyle.hpp"
#include "gamegui/FPSMeter.hpp"
#include "gamegui/SwapMeter.hpp"
#include "modules/match3/Match3SpecialMovesBar.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gamegui {

// The strip above the board from which the player buys tricks with treats: one toggle button per
// trick that is unlocked and that the level allows, and the player's treat count. A button pressed
// asks the game for its trick ("specialMovePrompt"); the game checks the price against its running
// count, pays and runs the trick, and tells the bar when the trick is active, complete or refused. The
// bar flies paid treats from its counter to the button, counts a freeze down on the freeze button and
// lets each button up again when its trick ends.
//
//   trick        effect                                       price
//   "sniff"      a hint over a pair of tokens that matches    1
//   "fetch"      the next swap need not be between neighbours 3
//   "playdead"   the level clock (or the rival) stops a while 5
//
// The game talks to the bar through the engine's signals and these calls: offers (which tricks have a
// button), costForMove and covers (prices against the count the bar shows), deliverTreats and payFor
// (the treats of a payment flying to the button), and refuse (the bar's side of a refused trick).
// The jump is paid for only after its swap, so it is usable only while the count covers its price:
// isMoveActive("fetch") is false as soon as it doesn't, and the bar lets the button up at its next
// frame. A freeze is offered only in a level with something to stop (freezable).
//
// Make it with runtime::memory::create<TrickBar>(game, includeMoveMeter, forceFetch, freezable).
class TrickBar : public modules::match3::Match3SpecialMovesBar {
public:
    using Match3Game = modules::match3::Match3Game;
    using Match3Event = modules::match3::Match3Event;

    // The background reaches this share of the bar's height above the bar: the bar's own height is
    // the background's divided by it.
    static constexpr double BACKGROUND_SCALE = 1.175;

    static constexpr std::string_view TRICK_SNIFF = "sniff";
    static constexpr std::string_view TRICK_FETCH = "fetch";
    static constexpr std::string_view TRICK_PLAYDEAD = "playdead";
    // Dormant: never given a button, so never prompted.
    static constexpr std::string_view TRICK_SIT = "sit";
    static constexpr std::string_view TRICK_DOWN = "down";
    // The tricks that can have buttons, in button order from the left.
    static constexpr std::array<std::string_view, 3> TRICKS = {TRICK_SNIFF, TRICK_FETCH, TRICK_PLAYDEAD};
    static constexpr std::array<std::pair<std::string_view, int>, 3> TRICKS_COSTS = {
        {{TRICK_PLAYDEAD, 5}, {TRICK_FETCH, 3}, {TRICK_SNIFF, 1}}};

    static constexpr std::string_view BACKGROUND_IMAGE = "match3/trickbar/bg";
    static constexpr std::string_view BACKGROUND_MOVES_IMAGE = "match3/trickbar/bg-moves";
    static constexpr std::string_view TREAT_IMAGE = "match3/icons/treat";
    static constexpr std::string_view INVALID_SELECTION_SOUND = "match3/trick/invalid-selection";
    // The freeze countdown's pause cause (the treat counter keeps the base's).
    static constexpr std::string_view PAUSE_CAUSE_COUNTDOWN = "TrickBar";

    // The treat count: four places, counting towards a new amount at 10 a second.
    static constexpr DigitCounterStyle TREAT_METER_STYLE = SwapMeter::STYLE;
    static constexpr int TREAT_METER_DIGITS = 4;
    static constexpr double TREAT_METER_SMOOTHING = 10;
    // The freeze countdown: whole seconds left, on the freeze button.
    static constexpr DigitCounterStyle TRICK_TREAT_METER_STYLE = {FPSMeter::STYLE.sizeFactor,
                                                                  FPSMeter::STYLE.entries, "left"};
    static constexpr int TRICK_TREAT_METER_DIGITS = 2;
    // The counter under the benchmark.
    static constexpr int FPS_METER_DIGITS = 3;

    // The first treat of a payment flies for this many bar widths per pixel of distance; each one
    // after it a quarter of a second longer.
    static constexpr double FIRST_FLIGHT_SHARE = 1.75;
    static constexpr double FLIGHT_STAGGER_SECONDS = 0.25;

    // The treat counter (TreatMeter): from no reading, minimum 0, no maximum.
    static DigitCounterPtr newTreatMeter();
    // The freeze countdown (TrickTreatMeter) of a freeze that lasts that many seconds: its shown value
    // starts at the duration and runs down to 0 at one a second.
    static DigitCounterPtr newTrickTreatMeter(double seconds);

    // --- What the game calls.

    // Whether the trick has a button in this level.
    bool offers(std::string_view move) const;
    // The trick's price in treats; 0 for a move without one (the dormant tricks, "null").
    int costForMove(std::string_view move) const;
    // Whether the count the bar shows pays for the trick.
    bool covers(std::string_view move) const;
    // Flies `count` treat pictures from the source view to the trick's button, each the currency
    // anchor's size, the first landing after 1.75 x distance / bar width seconds and each further one
    // 0.25 s later. The last argument is not read.
    void deliverTreats(const core::display::Sprite& source, std::string_view trick, int count,
                       bool unused = true);
    // The bar's side of a payment the game has taken from its count: the trick's price flies from the
    // currency anchor to its button.
    void payFor(std::string_view move);
    // The bar's side of a trick the game refused or called off: the invalid-selection sound when the
    // count does not cover the price, and the button up (a running freeze's countdown goes with it).
    void refuse(std::string_view move);

    // The game's running count, shown on the treat counter (never below 0).
    void setCurrency(double amount) override;
    // The count last set.
    double treats() const { return _treats; }
    // The trick's button is down; the jump only while the count also covers its price.
    bool isMoveActive(std::string_view move) const override;

    // --- The bar as a view.

    // The countdown, then the base's shutdown.
    void shutdown() override;
    // The treat counter stops with the base's cause, the countdown with its own.
    void pauseHandler() override;
    void unpauseHandler() override;
    // The base's staging, then a running countdown just before the end marker.
    void addedToStageHandler(Event* event = nullptr) override;
    // The countdown leaves with the rest of the bar.
    void removedFromStageHandler(Event* event = nullptr) override;
    // The treat counter and the countdown; a jump the count no longer covers is let up.
    void enterFrameHandler(Event* event = nullptr) override;
    // The background's preferred size within the bounds, its height divided by BACKGROUND_SCALE.
    const Point& getPreferredSizeBounded(double maxWidth = Infinity, double maxHeight = Infinity,
                                         double aspect = NaN) override;
    // After the base's layout: the countdown half the freeze button's size, at 0.2 of its width and
    // half its height into it.
    void resizeChildren() override;
    void repositionChildren() override;

    bool includeMoveMeter() const { return _includeMoveMeter; }
    bool forceFetch() const { return _forceFetch; }
    bool freezable() const { return _freezable; }
    // The trick's button; none when the bar does not offer it.
    core::gui::ButtonPtr buttonFor(std::string_view move) const;
    // The running freeze's countdown; none without a freeze.
    const DigitCounterPtr& playdeadMeter() const { return _playdeadMeter; }

protected:
    friend class runtime::memory::Construction;

    // includeMoveMeter: the level's goal is counted in moves (its background has room for the moves
    // counter); forceFetch: the jump is offered in place of the freeze (the dig mode); freezable: the
    // level has a clock or a rival for the freeze to stop.
    TrickBar(const std::shared_ptr<Match3Game>& game, bool includeMoveMeter, bool forceFetch,
             bool freezable = true);

    std::string backgroundImageName() const override;
    std::string currencyImageName() const override;
    // The bar's width, BACKGROUND_SCALE times its height, bottom on the bar's bottom.
    Rectangle backgroundBox() const override;
    // A button for each trick of TRICKS that is unlocked and allowed in the level.
    std::vector<ButtonPtr> createMoveButtons() override;
    // An empty, invisible view: the spot treats fly from and to.
    SpritePtr createCurrencyIcon() override;
    // The treat counter; under the benchmark a frames-per-second counter instead.
    MeterPtr createCurrencyMeter() override;
    void moveButton_toggleHandler(ButtonEvent& event) override;
    // Answered here in full: the base's requests for other states never reach the machine.
    void game_specialMoveActive(Match3Event* event) override;
    void game_specialMoveComplete(Match3Event* event) override;
    void game_specialMoveCancel(Match3Event* event) override;

    // The countdown setter: the old one loses the bar's listener and is shut down; the new one is
    // listened to for reaching 0 and, on the stage, put just before the end marker and laid out.
    virtual void setPlaydeadMeter(DigitCounterPtr meter);
    virtual void playdeadMeter_smoothedReachedMinHandler(core::gui::MeterEvent& event);

    // The steps of each trick's button.
    virtual void promptSniff();
    virtual void promptFetch();
    virtual void promptPlayDead();
    virtual void completeSniff();
    virtual void completeFetch();
    virtual void activatePlayDead(double seconds);
    virtual void completePlayDead();
    virtual void cancelSniff();
    virtual void cancelFetch();
    virtual void cancelPlayDead();

private:
    // Whether the level allows the trick, the unlocks aside.
    bool allowed(std::string_view trick) const;
    // Unlocks the trick's button and lets it up.
    void releaseButton(std::string_view move);
    void lockButton(std::string_view move);
    bool measuresFrames() const;

    bool _includeMoveMeter;
    bool _forceFetch;
    bool _freezable;
    double _treats = 0;
    DigitCounterPtr _playdeadMeter;
};

using TrickBarPtr = std::shared_ptr<TrickBar>;

} // namespace gamegui
