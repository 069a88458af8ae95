#pragma once

#include "core/display/NativeSprite.hpp"
#include "core/display/Sprite.hpp"
#include "core/gui/Button.hpp"
#include "core/gui/ButtonBar.hpp"
#include "core/gui/ButtonEvent.hpp"
#include "core/gui/Meter.hpp"
#include "runtime/fsm/StateMachine.hpp"
#include "runtime/fsm/StateMachineEvent.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modules::match3 {

class Match3Event;
class Match3Game;

// The base of the bar of special moves shown between the board and the status bar: a background, a
// row of move buttons, a currency icon with a counter of the game's currency, and a highlight on one
// promoted move. The bar asks the game for a move on its signal "specialMovePrompt" (and withdraws it
// on "specialMoveCancel"), and follows the game's notices "specialMoveActive", "specialMoveComplete"
// and "specialMoveCancel". The base has no moves: a subclass makes the buttons, turns their toggles
// into requests and answers the notices. The game makes the bar through its newSpecialMovesBar
// factory, lays it out, forwards frames and pauses to it and feeds it the currency.
//
// The bar is a flat composite: on the stage its parts follow it in the stage list, in the order bar,
// background, currency counter, currency icon, button bar (with its buttons), highlight, end marker.
// The end marker lives as long as the bar, and leaving the stage takes every part off with it, so the
// bar can be staged again and comes back in the same order.
//
// Make it with runtime::memory::create<T>(game, ...): the construction runs the hooks (background
// name, move buttons, currency icon and counter) of the most derived class, so whatever they read is
// set in the subclass's C++ constructor.
class Match3SpecialMovesBar : public core::display::Sprite {
public:
    using ButtonEvent = core::gui::ButtonEvent;
    using ButtonPtr = core::gui::ButtonPtr;
    using SpritePtr = core::display::SpritePtr;
    using MeterPtr = core::gui::MeterPtr;
    using StateEvent = runtime::fsm::StateMachineEvent;
    using StateMachinePtr = std::shared_ptr<runtime::fsm::StateMachine>;

    // The move name that means no special move.
    static constexpr std::string_view SPECIAL_MOVE_NONE = "null";

    // The base's one state; the notices ask for the other two, which the base does not define.
    static constexpr std::string_view STATE_READY = "Ready";
    static constexpr std::string_view STATE_ACTIVE = "Active";
    static constexpr std::string_view STATE_RESTING = "Resting";

    // The cause the bar pauses its currency counter with.
    static constexpr std::string_view PAUSE_CAUSE = "Match3SpecialMovesBar";

    static constexpr std::string_view BACKGROUND_IMAGE = "match3/specialmovesbar/bg";
    static constexpr std::string_view CURRENCY_IMAGE = "match3/specialmovesbar/currency";
    static constexpr std::string_view HIGHLIGHT_IMAGE = "gui/buttons/highlight-rounded";

    static constexpr int CURRENCY_DIGITS = 3;
    // Units per second at which the counter follows a new amount.
    static constexpr double CURRENCY_SMOOTHING = 10;

    // Releases the machine and every part, leaves the game's signals, then the display base.
    void shutdown() override;

    // The end marker and the background after the bar, then a fresh machine in "Ready", which shows
    // the button bar, the currency icon and the counter; a promoted move's highlight comes back.
    void addedToStageHandler(Event* event = nullptr) override;
    // Takes every part and the end marker off the stage list and lets the machine go.
    void removedFromStageHandler(Event* event = nullptr) override;
    // The base's frame work, then the currency counter's.
    void enterFrameHandler(Event* event = nullptr) override;
    // The currency counter stops with the bar.
    void pauseHandler() override;
    void unpauseHandler() override;

    // The background's preferred size within the bounds; without a background, the base's answer.
    const Point& getPreferredSizeBounded(double maxWidth = Infinity, double maxHeight = Infinity,
                                         double aspect = NaN) override;
    void resizeChildren() override;
    void repositionChildren() override;

    // Shows the game's currency: the counter's reading.
    virtual void setCurrency(double amount);
    // Whether the move is under way; never in the base.
    virtual bool isMoveActive(std::string_view move) const;

    // The move whose button carries the highlight; none for no move. The name of a move without a
    // button leaves no promoted move.
    const std::optional<std::string>& promotedMove() const { return _promotedMove; }
    virtual void setPromotedMove(std::optional<std::string_view> move);

    // The buttons in slot order (null entries are empty slots). The old ones leave the button bar,
    // lose the bar's listeners and are shut down; the new ones report their clicks and toggles to the
    // bar and go into the button bar.
    const std::vector<ButtonPtr>& moveButtons() const { return _moveButtons; }
    virtual void setMoveButtons(std::vector<ButtonPtr> buttons);
    // The view the currency leaves from and arrives at.
    const SpritePtr& currencyIcon() const { return _currencyIcon; }
    virtual void setCurrencyIcon(SpritePtr icon);

    const SpritePtr& background() const { return _background; }
    const core::gui::ButtonBarPtr& buttonBar() const { return _buttonBar; }
    const SpritePtr& buttonHighlight() const { return _buttonHighlight; }
    const MeterPtr& currencyMeter() const { return _currencyMeter; }
    const std::shared_ptr<core::display::NativeSprite>& endMarker() const { return _endMarker; }
    // The machine's state; empty while the bar is off the stage.
    std::string currentState() const;

protected:
    friend class runtime::memory::Construction;

    explicit Match3SpecialMovesBar(const std::shared_ptr<Match3Game>& game);
    // In this order: the display base, the two signals, the game (whose notices the bar follows from
    // then on), the end marker, the background, an empty button bar, the highlight, the move buttons,
    // the currency icon and the currency counter.
    void initialize() override;

    std::shared_ptr<Match3Game> game() const { return _game.lock(); }

    virtual std::string backgroundImageName() const;
    virtual std::string currencyImageName() const;
    // Where the background goes in stage coordinates: the bar's own box in the base.
    virtual Rectangle backgroundBox() const;

    // Sends a pooled Match3Event naming the move on the bar's signal of that type ("specialMovePrompt"
    // or "specialMoveCancel").
    void dispatchMatch3Event(std::string_view type, std::string_view move = {});

    // Leaves the old game's notices and follows the new one's.
    virtual void setGame(const std::shared_ptr<Match3Game>& game);
    // The game's notices. Active and complete ask the machine for "Active" and "Resting"; a machine
    // without those states denies the change and the bar stays as it is.
    virtual void game_specialMoveActive(Match3Event* event);
    virtual void game_specialMoveComplete(Match3Event* event);
    virtual void game_specialMoveCancel(Match3Event* event);

    // Each shuts the old part down and keeps the new one; on the stage the new one takes the old one's
    // place in the stage list.
    virtual void setFsm(StateMachinePtr fsm);
    virtual void setBackground(SpritePtr background);
    virtual void setButtonBar(core::gui::ButtonBarPtr buttonBar);
    virtual void setButtonHighlight(SpritePtr highlight);
    virtual void setCurrencyMeter(MeterPtr meter);

    // A machine with the one state "Ready", reachable from any state; a subclass adds its states to
    // the machine this returns.
    virtual StateMachinePtr createStateMachine();
    // "Ready" shows the button bar, the currency icon and the counter right after the background, and
    // takes them off again when it ends.
    virtual void onReadyEnter(const StateEvent& event);
    virtual void onReadyExit(const StateEvent& event);

    // No buttons in the base.
    virtual std::vector<ButtonPtr> createMoveButtons();
    // An image of currencyImageName.
    virtual SpritePtr createCurrencyIcon();
    // A counter of 3 digits from no reading, minimum 0, no maximum, following at 10 per second: the
    // first amount shows at once, later ones are counted towards.
    virtual MeterPtr createCurrencyMeter();
    virtual void moveButton_clickHandler(ButtonEvent& event) { (void)event; }
    virtual void moveButton_toggleHandler(ButtonEvent& event) { (void)event; }

    // Puts a part into the stage list right after the background (right after the bar without one).
    void insertPartAfterBackground(const SpritePtr& part);

private:
    void wireGame(Match3Game& game, bool wire);
    void wireButton(core::gui::Button& button, bool wire);
    void placeHighlight();
    static void takeOffStage(const runtime::display::DisplayObjectPtr& part);

    // The constructor's argument, until the construction sets it.
    std::weak_ptr<Match3Game> _gameToSet;
    std::weak_ptr<Match3Game> _game;
    StateMachinePtr _fsm;
    SpritePtr _background;
    core::gui::ButtonBarPtr _buttonBar;
    SpritePtr _buttonHighlight;
    std::vector<ButtonPtr> _moveButtons;
    MeterPtr _currencyMeter;
    SpritePtr _currencyIcon;
    std::optional<std::string> _promotedMove;
    std::shared_ptr<core::display::NativeSprite> _endMarker;
};

using Match3SpecialMovesBarPtr = std::shared_ptr<Match3SpecialMovesBar>;

} // namespace modules::match3
