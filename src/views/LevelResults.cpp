/*
 * Builds the panel shown when a game is won, lost or paused, and steps it through its states.
 * initialize() makes the parts, and init() then builds the state machine and enters the state that
 * matches the status. A win goes through the owed rewards, a score count-up with a timed unveiling
 * of the next chapter, and perhaps a rating prompt. Enter handlers fill and show parts, exit
 * handlers hide them, and layOutAgain() refits them. The panel does not act on home or replay
 * itself: it dispatches an event named after the button. The parts are staged beside the panel in
 * its parent, so staging, layout and shutdown each handle them explicitly.
 */
#include "views/LevelResults.hpp"

#include "core/display/DeviceKeys.hpp"
#include "core/storage/SaveGame.hpp"
#include "core/utils/VersionUtils.hpp"
#include "runtime/errors/Assert.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/time/Clock.hpp"
#include "runtime/time/Timeouts.hpp"
#include "story/BundleItemDef.hpp"
#include "story/ChapterDef.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace views {

using core::display::Image;
using core::display::ImagePtr;
using core::display::SpritePtr;
using core::display::TextPtr;
using core::gui::Button;
using core::gui::ButtonPtr;
using core::storage::SaveGame;
using runtime::events::Keyboard;
using runtime::fsm::StateMachine;

namespace {

// clang-format off
constexpr std::string_view TITLE_STYLE =
    "align:left;autoSize:left;embeddedFont;font:Cookies;textColor:0xe6ee4a;outlineColor:0x000000;dropShadow";
constexpr std::string_view LABEL_STYLE =
    "align:left;autoSize:left;embeddedFont;font:Cookies;textColor:0xffffff;outlineColor:0x000000";
constexpr std::string_view NEXT_LABEL_STYLE =
    "align:center;autoSize:left;embeddedFont;font:Qarmic Sans;textColor:0xf2f2f2;outlineColor:0x000000";
constexpr std::string_view CENTRED_STYLE =
    "align:center;autoSize:left;embeddedFont;font:Cookies;textColor:0xffffff;outlineColor:0x000000";
constexpr std::string_view DETAILS_STYLE =
    "align:center;autoSize:left;embeddedFont;font:Cookies;textColor:0xffffff;outlineColor:0x000000;wordWrap:4";
// clang-format on

// Shares of the view's size that bound the panel picture.
constexpr double PANEL_MAX_WIDTH = 0.9;
constexpr double PANEL_MAX_HEIGHT = 0.3;
// Shares of the panel's width and height W x H.
constexpr double ACTOR_BACKGROUND_WIDTH = 0.85;
// After a loss the backdrop spans the whole width of the panel.
constexpr double ACTOR_BACKGROUND_WIDTH_FAILURE = 1.0;
// The backdrop's top stands this share of its own height above the panel's top edge.
constexpr double ACTOR_BACKGROUND_RISE = 0.75;
// A bound on the actor's height, as a share of the panel's height. It is above 1 because the actor
// stands up behind the panel.
constexpr double ACTOR_HEIGHT = 1.75;
constexpr double SMALL_ACTOR_SCALE = 0.75;
// The actor's top is this share of the backdrop's height below the backdrop's top.
constexpr double ACTOR_DROP = 1.0 / 8;
// A share of the backdrop's size, not of the panel's.
constexpr double REWARD_ICON_SIZE = 0.4;
// The FREE shares divide the room left beside a part: 0 puts it at the left or top, 0.5 centres it
// and 1 puts it at the far side.
constexpr double REWARD_ICON_FREE_X = 0.475;
constexpr double REWARD_ICON_FREE_Y = 0.55;
constexpr double TITLE_HEIGHT = 0.3;
constexpr double TITLE_FREE_X = 0.5;
constexpr double TITLE_FREE_X_FAILURE = 0.25;
constexpr double BUTTON_WIDTH = 0.2;

// A text's place in shares of the panel: left and width of its width, top and height of its
// height. On a panel of 800 by 200, NEXT_TITLE_BOX gives left 40, top 82 (82.5 rounded down),
// width 720 and height 45.
struct Box {
    double left;
    double top;
    double width;
    double height;
};
// clang-format off
constexpr Box SCORE_LABEL_BOX    {0.125, 0.135,  0.3,  0.175};
// The digits' right edge is at 0.875.
constexpr Box SCORE_DIGITS_BOX   {0.575, 0.125,  0.3,  0.175};
// Overlaps the score's row. That works because the failure state shows this line and leaves the
// score hidden.
constexpr Box HIGHLIGHT_BOX      {0.125, 0.138,  0.8,  0.175};
constexpr Box REWARD_TEXT_BOX    {0.125, 0.12,   0.75, 0.22};
// Reaches from 0.25 to 0.775 of the height, over both of the next-chapter boxes, so the reward
// state has to hide its details before the advance state unveils those.
constexpr Box REWARD_DETAILS_BOX {0.1,   0.25,   0.8,  0.525};
constexpr Box NEXT_LABEL_BOX     {0.375, 0.335,  0.25, 0.1};
constexpr Box NEXT_TITLE_BOX     {0.05,  0.4125, 0.9,  0.225};
// clang-format on

struct ButtonSpec {
    // Also the name given to the Button, which comes back with its click and becomes the type of
    // the event the panel sends.
    std::string_view name;
    std::string_view upImage;
    std::string_view downImage;
    // The left edge, in shares of the panel's width.
    double left;
};
// Replay and rate share one place: rate is shown in the rating prompt alone, and replay is hidden
// on the way there. A further button needs its own branch in initialize(), where any other name
// ends up as the continue button, and in button().
constexpr ButtonSpec BUTTONS[] = {
    {LevelResults::HOME, "gui/results/home-up", "gui/results/home-down", 0.15},
    {LevelResults::REPLAY, "gui/results/replay-up", "gui/results/replay-down", 0.4},
    {LevelResults::RATE, "gui/results/rate-up", "gui/results/rate-down", 0.4},
    {LevelResults::CONTINUE, "gui/results/continue-up", "gui/results/continue-down", 0.65},
};

ImagePtr picture(std::string_view name) {
    return runtime::memory::create<Image>(std::string(name), Image::SCALE_MODE_FIT, true);
}

// Wall-clock time, because the value is saved and compared with the clock of a later run.
std::int64_t nowEpochMs() {
    return runtime::time::Clock::current().millisecondsSinceEpoch();
}

} // namespace

LevelResults::LevelResults(std::shared_ptr<story::ChapterDef> chapterDef, std::optional<LevelFigures> game,
                           std::string status)
    : _chapterDef(std::move(chapterDef))
    , _gameObject(std::move(game))
    , _status(std::move(status)) {
    SNOUTWICK_ASSERT(_chapterDef != nullptr, "a results panel needs its chapter");
    // A panel without a game is the catch-up for a chapter already won. It shows the rewards and
    // then leaves, so it has no use for a score or an actor.
    SNOUTWICK_ASSERT(_gameObject.has_value() || _status == STATUS_SUCCESS,
                     "only the success panel may come without a game");
    // The queue that onRewardEnter() takes ids off, from the front.
    _rewards = _chapterDef->rewards();
}

// Texts start hidden, and the state that needs one shows it. The title is the exception, made
// visible in initialize().
TextPtr LevelResults::newText(std::string_view style) {
    auto text = runtime::memory::create<core::display::Text>(true);
    text->registerTextStyleDefinition(core::display::Text::STYLE_DEFAULT, style);
    text->setVisible(false);
    return text;
}

// Has to run before init(), as the enter handlers use the parts without checking that they exist.
void LevelResults::initialize() {
    Sprite::initialize();
    _background = picture(BACKGROUND_IMAGE);
    // A click on the panel picture cuts the count-up short, so the picture has to take mouse
    // events.
    _background->setMouseEnabled(true);
    _background->addEventListener(MouseEvent::CLICK, this, &LevelResults::background_clickHandler);
    _actorBackground = picture(_status == STATUS_FAILURE ? RAIN_IMAGE : SUN_IMAGE);
    if (_gameObject) {
        _actor =
            picture("actors/" + _gameObject->protagonist + (_status == STATUS_FAILURE ? "/lose" : "/win"));
        _actor->setVisible(false);
    }
    _title = newText(TITLE_STYLE);
    _title->setVisible(true);
    _highlightLabel = newText(LABEL_STYLE);
    _scoreLabel = newText(LABEL_STYLE);
    _scoreLabel->setText(SCORE_LABEL);
    // Made even without a game, for a score of 0, since the layout code uses the meter unchecked.
    // onAdvanceEnter() returns before such a meter would be shown.
    _scoreMeter = gamegui::ResultsScoreMeter::forScore(_gameObject ? _gameObject->score : 0);
    _scoreMeter->setVisible(false);
    _scoreMeter->addEventListener(MeterEvent::SMOOTHED_REACHED_MAX, this,
                                  &LevelResults::scoreMeter_smoothedReachedMaxHandler);
    const double scoreAlpha = _status == STATUS_SUCCESS ? SCORE_ALPHA_SUCCESS : SCORE_ALPHA_OTHER;
    _scoreLabel->setTint(1, 1, 1, scoreAlpha);
    _scoreMeter->setTint(1, 1, 1, scoreAlpha);
    _nextLabel = newText(NEXT_LABEL_STYLE);
    _next = newText(CENTRED_STYLE);
    _rewardDisplayText = newText(CENTRED_STYLE);
    _rewardDisplayDetails = newText(DETAILS_STYLE);
    for (const ButtonSpec& spec : BUTTONS) {
        auto made = runtime::memory::create<Button>(std::string(spec.name), picture(spec.upImage),
                                                    picture(spec.downImage));
        made->setVisible(false);
        made->addEventListener(ButtonEvent::BUTTON_CLICK, this, &LevelResults::button_clickHandler);
        (spec.name == HOME     ? _home
         : spec.name == REPLAY ? _replay
         : spec.name == RATE   ? _rate
                               : _continue) = std::move(made);
    }
}

// Gives null for an unknown name. showButtons() and hideButtons() use the result directly, so they
// must be given one of these four names.
ButtonPtr LevelResults::button(std::string_view name) const {
    if (name == HOME) {
        return _home;
    }
    if (name == REPLAY) {
        return _replay;
    }
    if (name == CONTINUE) {
        return _continue;
    }
    if (name == RATE) {
        return _rate;
    }
    return nullptr;
}

// --- Saved data.

void LevelResults::resetSaveData() {
    SaveGame::unsetData("", savePath(), true);
}

// A value that is absent or not a number counts as 0, the epoch, which makes the last prompt look
// decades old and the next one due. A saved time 60000 ms ago gives 60. A clock that was set back
// gives a negative result, which holds the prompt off.
double LevelResults::secondsSinceLastRatingPromptTime() {
    const auto saved = SaveGame::getData(SAVE_PATH, std::string(SAVE_KEY_LAST_RATING_PROMPT_TIME), 0);
    const double last = saved.is_number() ? saved.get<double>() : 0;
    return (static_cast<double>(nowEpochMs()) - last) / 1000;
}

void LevelResults::recordLastRatingPromptTimeMs(std::optional<std::int64_t> timeMs) {
    SaveGame::setData(SAVE_PATH, std::string(SAVE_KEY_LAST_RATING_PROMPT_TIME), timeMs.value_or(nowEpochMs()),
                      true);
}

bool LevelResults::hasRatedThisVersion() {
    return StoreRating::hasRatedThisVersion();
}

void LevelResults::recordLastRatingVersion(std::optional<std::string> version) {
    SaveGame::setData(SAVE_PATH, std::string(SAVE_KEY_LAST_RATING_VERSION),
                      std::move(version).value_or(core::utils::VersionUtils::versionNumber()), true);
}

// --- The state machine.

void LevelResults::init() {
    // A second call, or a call after shutdown, does nothing.
    if (_fsm || _shutDown) {
        return;
    }
    // Entering a state can send an event at once, and its listener may let go of the panel. This
    // reference keeps the panel alive until the method returns.
    const auto keep = sharedAs<LevelResults>();
    // Stored before the initial state is set, because enter handlers reach the machine through
    // _fsm and changeState() does nothing without it. The success state moves on from inside its
    // own enter handler.
    _fsm = createStateMachine();
    // An unknown status ends in the quit state, which has no handlers and shows nothing.
    std::string_view initial = STATE_QUIT;
    if (_status == STATUS_FAILURE) {
        initial = STATE_FAILURE;
    } else if (_status == STATUS_SETTINGS) {
        initial = STATE_SETTINGS;
    } else if (_status == STATUS_SUCCESS) {
        initial = STATE_SUCCESS;
    }
    _fsm->setInitialState(initial);
}

std::shared_ptr<StateMachine> LevelResults::createStateMachine() {
    const auto machine = StateMachine::create();
    using Callback = void (LevelResults::*)(const StateMachineEvent&);
    // One row per state. An empty onlyFrom lets the state be entered from any other.
    struct StateCallbacks {
        std::string_view name;
        Callback enter;
        Callback exit;
        std::string_view onlyFrom;
    };
    // The reward state can be entered from the rewards state alone, so two rewards in a row pass
    // through the rewards state, and the first one's exit handler clears its icon and texts before
    // the second is shown.
    const StateCallbacks states[] = {
        {STATE_SETTINGS, &LevelResults::onSettingsEnter, nullptr, {}},
        {STATE_SUCCESS, &LevelResults::onSuccessEnter, nullptr, {}},
        {STATE_REWARDS, &LevelResults::onRewardsEnter, nullptr, {}},
        {STATE_REWARD, &LevelResults::onRewardEnter, &LevelResults::onRewardExit, STATE_REWARDS},
        {STATE_ADVANCE, &LevelResults::onAdvanceEnter, &LevelResults::onAdvanceExit, {}},
        {STATE_RATE_PROMPT, &LevelResults::onRatePromptEnter, &LevelResults::onRatePromptExit, {}},
        {STATE_RATE, &LevelResults::onRateEnter, &LevelResults::onRateExit, {}},
        {STATE_FAILURE, &LevelResults::onFailureEnter, nullptr, {}},
        {STATE_QUIT, nullptr, nullptr, {}},
    };
    // The panel owns the machine and the machine owns these callbacks, so a strong pointer in them
    // would form a cycle and neither would be freed.
    const std::weak_ptr<LevelResults> self = sharedAs<LevelResults>();
    const auto bind = [self](Callback callback) -> StateMachine::Callback {
        if (callback == nullptr) {
            return nullptr;
        }
        return [self, callback](const StateMachineEvent& event) {
            // The lock alone is not enough: a panel that has been shut down can still be held by
            // someone.
            if (const auto panel = self.lock(); panel && panel->alive()) {
                ((*panel).*callback)(event);
            }
        };
    };
    for (const StateCallbacks& state : states) {
        StateMachine::StateOptions options;
        options.from = {std::string(state.onlyFrom.empty() ? StateMachine::ANY : state.onlyFrom)};
        options.enter = bind(state.enter);
        options.exit = bind(state.exit);
        machine->addState(std::string(state.name), std::move(options));
    }
    machine->transitionDenied().add([self](const runtime::signals::SignalArgs& args) {
        const auto panel = self.lock();
        const auto* event = args.empty() ? nullptr : args.get<const StateMachineEvent*>(0);
        if (panel && panel->alive() && event != nullptr) {
            panel->fsm_transitionDeniedHandler(*event);
        }
    });
    return machine;
}

// Empty before init() and after shutdown().
std::string LevelResults::state() const {
    return _fsm ? _fsm->state() : std::string();
}

bool LevelResults::inState(std::string_view name) const {
    return _fsm && _fsm->state() == name;
}

void LevelResults::changeState(std::string_view name) {
    // The local copy keeps the machine alive through the change, even if a handler shuts the panel
    // down and so clears _fsm.
    if (const auto machine = _fsm) {
        machine->changeState(name);
    }
}

void LevelResults::fsm_transitionDeniedHandler(const StateMachineEvent&) {
    // The panel never stays stuck: the player is sent on by the way out that is on show.
    sendEvent(_home && _home->visible() ? HOME : CONTINUE);
}

void LevelResults::sendEvent(std::string_view type) {
    if (_shutDown) {
        return;
    }
    // A listener may drop the last outside reference to the panel while the event is still being
    // dispatched.
    const auto keep = sharedAs<LevelResults>();
    Event event(type);
    dispatchEvent(event);
}

// --- The states.

void LevelResults::onSettingsEnter(const StateMachineEvent&) {
    setTitle(TITLE_SETTINGS);
    showActor("/win");
    showButtons({HOME, REPLAY});
    // The pause panel shows the score as it stands, without counting.
    _scoreMeter->setReading(_scoreMeter->maxReading());
    // With the reading already at its maximum, enterFrameHandler() finds nothing to count and
    // plays no tally.
    _scoreMeter->snapSmoothedReadingToReading();
    setScoreShown(true);
    // The same two texts that announce the next chapter after a win name the current chapter here.
    _nextLabel->setText(PLAYING_LABEL);
    _nextLabel->setVisible(true);
    _next->setText(_chapterDef->title().value_or(std::string()));
    _next->setVisible(true);
    showButtons({CONTINUE});
    layOutAgain();
}

void LevelResults::onSuccessEnter(const StateMachineEvent&) {
    core::audio::Sound::playMusic(std::string(SUCCESS_MUSIC));
    changeState(STATE_REWARDS);
}

void LevelResults::onRewardsEnter(const StateMachineEvent&) {
    // The hub of the reward loop. With two rewards to show, the states run rewards, reward,
    // rewards, reward, rewards, advance.
    changeState(_rewards.empty() ? STATE_ADVANCE : STATE_REWARD);
}

bool LevelResults::rewardShowable(const std::string& rewardId) const {
    const story::BundleItemDef item(rewardId);
    // Without a game the panel grants what is still owed: an item that may be awarded again and again
    // (treats without a limit) was granted when the chapter was won, and would otherwise come again
    // with every panel the catch-up shows for the chapter.
    return _gameObject ? item.available() : item.owed();
}

void LevelResults::onRewardEnter(const StateMachineEvent&) {
    // The queue cannot be empty here: the state is entered from the rewards state alone, which
    // checks that first.
    const std::string id = _rewards.front();
    // Taken off the queue before the check below, so a reward that is skipped is gone too and the
    // loop comes to an end.
    _rewards.erase(_rewards.begin());
    story::BundleItemDef item(id);
    if (!rewardShowable(id)) {
        item.shutdown();
        changeState(STATE_REWARDS);
        return;
    }
    // The one part that initialize() does not make. It has no size or place until layOutAgain()
    // runs below.
    _rewardIcon = picture(item.icon());
    // Over the actor's backdrop, under the panel.
    if (runtime::display::DisplayObjectContainer* container = parent()) {
        container->addChildAt(_rewardIcon, container->getChildIndex(_actorBackground.get()) + 1);
    }
    _rewardDisplayText->setText(item.displayText());
    _rewardDisplayText->setVisible(true);
    const std::string details = item.displayDetails();
    if (!details.empty()) {
        _rewardDisplayDetails->setText(details);
        _rewardDisplayDetails->setVisible(true);
    }
    showButtons({CONTINUE});
    layOutAgain();
    core::audio::Sound::playAsSfx(std::string(REWARD_HIT));
    // The reward is granted when it is shown, not when the player clicks on. Ids still in the
    // queue when the panel is closed are not granted by it.
    item.award();
    item.shutdown();
}

void LevelResults::onRewardExit(const StateMachineEvent&) {
    // There is no icon when the reward was skipped.
    if (_rewardIcon) {
        _rewardIcon->shutdown();
        _rewardIcon.reset();
    }
    _rewardDisplayText->setVisible(false);
    _rewardDisplayDetails->setVisible(false);
    hideButtons({CONTINUE});
}

void LevelResults::onAdvanceEnter(const StateMachineEvent&) {
    // The catch-up panel has nothing to show after its rewards, so it asks to be left.
    if (!_gameObject) {
        sendEvent(CONTINUE);
        return;
    }
    setTitle(_gameObject->successMessage);
    showActor("/win");
    // Starts the count-up: enterFrameHandler() raises the reading once it finds the meter visible.
    setScoreShown(true);
    if (hasNextChapter()) {
        // Set now but still hidden, so that the layout below already fits it and unveilNextTitle()
        // has only to show it.
        _next->setText(nextChapterTitle());
    }
    layOutAgain();
    // With a maximum of 0 the reading has nothing to climb to, so the unveiling is started here
    // rather than by the meter's event.
    if (_scoreMeter->maxReading() <= 0) {
        countUpEnded();
    }
}

void LevelResults::onAdvanceExit(const StateMachineEvent&) {
    // A pending step of the unveiling would otherwise show its text or buttons over the rating
    // prompt.
    clearUnveilTimeout();
    if (_scoreTally) {
        _scoreTally->stop();
    }
    setScoreShown(false);
    _nextLabel->setVisible(false);
    _next->setVisible(false);
    hideButtons({HOME, REPLAY, CONTINUE});
}

bool LevelResults::ratePromptDue() const {
    if (hasRatedThisVersion()) {
        return false;
    }
    // A prompt exactly one interval after the last one is allowed.
    if (secondsSinceLastRatingPromptTime() < RATE_REMINDER_TIME_INTERVAL_S) {
        return false;
    }
    const int number = _chapterDef->number();
    // The first test matters because the remainder alone would let earlier chapters through. If
    // the first level were 5 and the interval 3, chapters 5, 8 and 11 would match, but chapter 2
    // would as well, since -3 % 3 is 0.
    return number >= RATE_REMINDER_LEVEL_FIRST &&
           (number - RATE_REMINDER_LEVEL_FIRST) % RATE_REMINDER_LEVEL_INTERVAL == 0;
}

void LevelResults::onRatePromptEnter(const StateMachineEvent&) {
    if (!ratePromptDue()) {
        sendEvent(CONTINUE);
        return;
    }
    // Noted when the prompt is shown, so a player who goes on without rating is also left in peace
    // for the interval. It has to follow ratePromptDue(), which reads this time.
    recordLastRatingPromptTimeMs();
    setTitle(TITLE_RATE_PROMPT);
    _rewardDisplayDetails->setText(RATE_PROMPT_DETAILS);
    _rewardDisplayDetails->setVisible(true);
    showButtons({RATE, CONTINUE});
    layOutAgain();
}

void LevelResults::onRatePromptExit(const StateMachineEvent&) {
    _rewardDisplayText->setVisible(false);
    _rewardDisplayDetails->setVisible(false);
    hideButtons({RATE, CONTINUE});
}

void LevelResults::onRateEnter(const StateMachineEvent&) {
    // Replaces the prompt's text, which the exit handler of the prompt has just hidden. The
    // prompt's title stays.
    _rewardDisplayDetails->setText(RATE_THANKS);
    _rewardDisplayDetails->setVisible(true);
    showButtons({CONTINUE});
    layOutAgain();
}

void LevelResults::onRateExit(const StateMachineEvent&) {
    hideButtons({CONTINUE});
}

void LevelResults::onFailureEnter(const StateMachineEvent&) {
    _musicalHit = core::audio::Sound::create(std::string(FAILURE_HIT));
    const std::weak_ptr<LevelResults> self = sharedAs<LevelResults>();
    // The music follows once the hit has played out. The panel holds the sound, so the callback
    // holds the panel weakly, and the alive() check keeps the music from starting after the panel
    // has been shut down.
    _musicalHit->onComplete = [self](const core::audio::Sound::Ptr&) {
        if (const auto panel = self.lock(); panel && panel->alive()) {
            core::audio::Sound::playMusic(std::string(FAILURE_MUSIC));
        }
    };
    _musicalHit->play();
    showActor("/lose");
    setTitle(TITLE_FAILURE);
    _highlightLabel->setText(_gameObject ? _gameObject->failureMessage : std::string());
    _highlightLabel->setVisible(true);
    _rewardDisplayDetails->setText(_gameObject ? _gameObject->gameTip : std::string());
    _rewardDisplayDetails->setVisible(true);
    showButtons({HOME, REPLAY});
    layOutAgain();
}

// --- Showing parts.

bool LevelResults::hasNextChapter() const {
    return _chapterDef->next() != nullptr;
}

std::string LevelResults::nextChapterTitle() const {
    const auto next = _chapterDef->next();
    return next ? next->title().value_or(std::string()) : std::string();
}

void LevelResults::showActor(std::string_view mood) {
    if (!_actor || !_gameObject) {
        return;
    }
    // The new picture may have other proportions, so callers lay the panel out afterwards.
    _actor->setImageName("actors/" + _gameObject->protagonist + std::string(mood));
    _actor->setVisible(true);
}

void LevelResults::setTitle(std::string_view text) {
    // Where the title stands depends on how wide its text is: callers lay the panel out again.
    _title->setText(text);
}

void LevelResults::setScoreShown(bool shown) {
    _scoreLabel->setVisible(shown);
    _scoreMeter->setVisible(shown);
}

void LevelResults::showButtons(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        button(name)->setVisible(true);
    }
}

void LevelResults::hideButtons(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        button(name)->setVisible(false);
    }
}

// --- The count-up and the unveil.

void LevelResults::enterFrameHandler(Event*) {
    const auto meter = _scoreMeter;
    if (!meter) {
        return;
    }
    const auto keep = sharedAs<LevelResults>();
    // True on the first frame that the meter is visible below its maximum. For a score of 300 the
    // reading jumps from 0 to 300 and the smoothed reading climbs after it. From then on the test
    // fails, so the tally is started once.
    if (meter->visible() && meter->maxReading() > meter->reading()) {
        meter->setReading(meter->maxReading());
        if (_status == STATUS_SUCCESS) {
            _scoreTally = core::audio::Sound::create(std::string(SCORE_TALLY));
            // Runs until countUpEnded() or onAdvanceExit() stops it.
            _scoreTally->play(SCORE_TALLY_VOLUME, true);
        } else {
            meter->snapSmoothedReadingToReading();
        }
    }
    // The meter ticks while hidden too, so that the count-up measures its time from when it starts.
    if (alive()) {
        meter->enterFrameHandler();
    }
}

void LevelResults::background_clickHandler(MouseEvent&) {
    const auto meter = _scoreMeter;
    if (!meter || !meter->visible()) {
        return;
    }
    const auto keep = sharedAs<LevelResults>();
    // A click can come before the first frame has raised the reading. Without this step the snap
    // would settle on the old reading instead of the full score.
    if (meter->maxReading() > meter->reading()) {
        meter->setReading(meter->maxReading());
    }
    meter->snapSmoothedReadingToReading();
}

void LevelResults::scoreMeter_smoothedReachedMaxHandler(MeterEvent&) {
    // The pause panel uses the same meter, and its reaching the maximum must not start the
    // unveiling.
    if (inState(STATE_ADVANCE)) {
        countUpEnded();
    }
}

void LevelResults::countUpEnded() {
    if (_status != STATUS_SUCCESS) {
        return;
    }
    if (_scoreTally) {
        _scoreTally->stop();
        _scoreTally.reset();
    }
    core::audio::Sound::playAsSfx(std::string(SCORE_TALLY_END));
    // First link of a chain of timeouts: label, title, then buttons. Without a next chapter the
    // first two steps pass straight on, and the buttons come after this one delay.
    setUnveilTimeout(UNVEIL_DELAY_MS, &LevelResults::unveilNextLabel);
}

void LevelResults::setUnveilTimeout(double delayMs, void (LevelResults::*step)()) {
    // There is one slot for a pending step, so a new timeout replaces the old one.
    clearUnveilTimeout();
    const std::weak_ptr<LevelResults> self = sharedAs<LevelResults>();
    _timeoutId = runtime::time::Timeouts::setTimeout(delayMs, [self, step] {
        if (const auto panel = self.lock(); panel && panel->alive()) {
            // Cleared before the step runs, because the step may store the id of the next timeout.
            // Clearing it afterwards would lose that id, and the next timeout could no longer be
            // cancelled.
            panel->_timeoutId = 0;
            ((*panel).*step)();
        }
    });
}

void LevelResults::clearUnveilTimeout() {
    if (_timeoutId != 0) {
        runtime::time::Timeouts::clearTimeout(_timeoutId);
        _timeoutId = 0;
    }
}

void LevelResults::unveilNextLabel() {
    if (!hasNextChapter()) {
        unveilNextTitle();
        return;
    }
    core::audio::Sound::playAsSfx(std::string(UNVEIL));
    _nextLabel->setText(NEXT_LABEL);
    _nextLabel->setVisible(true);
    layOutAgain();
    setUnveilTimeout(UNVEIL_TITLE_DELAY_MS, &LevelResults::unveilNextTitle);
}

void LevelResults::unveilNextTitle() {
    if (!hasNextChapter()) {
        unveilButtons();
        return;
    }
    core::audio::Sound::playAsSfx(std::string(UNVEIL));
    _next->setVisible(true);
    setUnveilTimeout(UNVEIL_BUTTONS_DELAY_MS, &LevelResults::unveilButtons);
}

void LevelResults::unveilButtons() {
    core::audio::Sound::playAsSfx(std::string(UNVEIL));
    showButtons({HOME, REPLAY});
    // After the last chapter there is nothing to go on to, which leaves home and replay.
    if (_status == STATUS_SUCCESS && hasNextChapter()) {
        showButtons({CONTINUE});
    }
}

// --- Input.

void LevelResults::button_clickHandler(ButtonEvent& event) {
    const std::string name = event.buttonName();
    const auto keep = sharedAs<LevelResults>();
    // What the continue button does depends on the state: the next reward, then the rating prompt.
    // In the other states the click goes out as an event. If no prompt is due, onRatePromptEnter()
    // sends continue at once, so the player sees one step.
    if (name == CONTINUE && inState(STATE_REWARD)) {
        changeState(STATE_REWARDS);
    } else if (name == CONTINUE && inState(STATE_ADVANCE)) {
        changeState(STATE_RATE_PROMPT);
    } else if (name == RATE && inState(STATE_RATE_PROMPT)) {
        // The rating counts only when the store's page really opened; otherwise the prompt stays, so
        // that the player can try again or go on.
        if (StoreRating::rate()) {
            changeState(STATE_RATE);
        }
    } else {
        sendEvent(name);
    }
}

// On the pause panel every key goes back to the game. The game pauses on the keys that leave a screen,
// so one key never both pauses a level and leaves it: leaving takes the panel's home button.
void LevelResults::stage_keyDownHandler(KeyboardEvent& event) {
    core::display::DeviceKeys::preventDefaultActions(event);
    const std::uint32_t key = event.keyCode();
    if (key == Keyboard::BACK || key == Keyboard::MENU || key == Keyboard::SEARCH) {
        sendEvent(_status == STATUS_SETTINGS ? CONTINUE : HOME);
    }
}

// Keys send their event straight out and do not step through the states as the continue button
// does.
void LevelResults::stage_keyUpHandler(KeyboardEvent& event) {
    const std::uint32_t key = event.keyCode();
    if (core::display::DeviceKeys::isLeaveKeyUp(event)) {
        sendEvent(_status == STATUS_SETTINGS ? CONTINUE : HOME);
    } else if (key == Keyboard::SPACE || key == Keyboard::ENTER) {
        sendEvent(_status == STATUS_FAILURE ? REPLAY : CONTINUE);
    }
}

// --- Stage and layout.

std::vector<SpritePtr> LevelResults::partsInDrawingOrder() const {
    std::vector<SpritePtr> parts;
    // From the back to the front: the backdrop, icon and actor stand behind the panel picture, the
    // texts and buttons on it. Removal from the stage and shutdown also go by this list, so a new
    // part has to be entered here.
    const SpritePtr inOrder[] = {_actorBackground,
                                 _rewardIcon,
                                 _actor,
                                 _background,
                                 _title,
                                 _rewardDisplayText,
                                 _rewardDisplayDetails,
                                 _highlightLabel,
                                 _scoreLabel,
                                 _scoreMeter,
                                 _nextLabel,
                                 _next,
                                 _home,
                                 _replay,
                                 _rate,
                                 _continue};
    for (const SpritePtr& part : inOrder) {
        // There is no actor without a game, and no reward icon outside the reward state.
        if (part) {
            parts.push_back(part);
        }
    }
    return parts;
}

void LevelResults::stageParts() {
    if (parent() == nullptr) {
        return;
    }
    const std::vector<SpritePtr> parts = partsInDrawingOrder();
    // Back to front in reverse: when each part goes in at the same place, right after the panel,
    // it pushes the earlier ones up. Putting in C, then B, then A leaves A, B, C.
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        (*part)->removeFromParent();
        insertPartAfter(*part);
    }
}

void LevelResults::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    stageParts();
    layOutAgain();
}

void LevelResults::removedFromStageHandler(Event* event) {
    // The parts are siblings of the panel, not its children, so they would stay on the stage when
    // it leaves.
    for (const SpritePtr& part : partsInDrawingOrder()) {
        part->removeFromParent();
    }
    Sprite::removedFromStageHandler(event);
}

void LevelResults::layOutAgain() {
    // Before the first resize there is no size to lay out for. Setting the size the panel already
    // has is meant, as it runs the layout again with the new texts and pictures.
    if (!_shutDown && staticWidth() > 0 && staticHeight() > 0) {
        resize(staticWidth(), staticHeight());
    }
}

void LevelResults::resizeChildren() {
    if (!_background) {
        return;
    }
    // For a view of 1000 by 800 the picture has to fit within 900 by 240.
    const Point panel = _background->getPreferredSizeBounded(PANEL_MAX_WIDTH * staticWidth(),
                                                             PANEL_MAX_HEIGHT * staticHeight());
    _background->resize(panel.x, panel.y);
    // The size the picture really took. Everything below is measured from it, not from the view.
    const double width = _background->staticWidth();
    const double height = _background->staticHeight();

    const double backdropShare =
        _status == STATUS_FAILURE ? ACTOR_BACKGROUND_WIDTH_FAILURE : ACTOR_BACKGROUND_WIDTH;
    const Point backdrop = _actorBackground->getPreferredSizeBounded(backdropShare * width);
    _actorBackground->resize(backdrop.x, backdrop.y);
    const double backdropWidth = _actorBackground->staticWidth();
    const double backdropHeight = _actorBackground->staticHeight();
    if (_actor) {
        // Scales the bound on the height alone. On a panel 200 high the bound is 350, or 262.5 for
        // a small protagonist.
        const double scale = _gameObject && _gameObject->protagonistIsSmall ? SMALL_ACTOR_SCALE : 1;
        const Point actor = _actor->getPreferredSizeBounded(backdropWidth, ACTOR_HEIGHT * height * scale);
        _actor->resize(actor.x, actor.y);
    }
    if (_rewardIcon) {
        const Point icon = _rewardIcon->getPreferredSizeBounded(REWARD_ICON_SIZE * backdropWidth,
                                                                REWARD_ICON_SIZE * backdropHeight);
        _rewardIcon->resize(icon.x, icon.y);
    }

    // The box is as wide as the panel whatever the text. repositionChildren() places the title by
    // the width its text really takes.
    _title->resize(width, TITLE_HEIGHT * height);
    // repositionChildren() has the same table, and a text has to be in both to get a size and a
    // place.
    const std::pair<const TextPtr*, const Box*> boxes[] = {
        {&_scoreLabel, &SCORE_LABEL_BOX},        {&_highlightLabel, &HIGHLIGHT_BOX},
        {&_rewardDisplayText, &REWARD_TEXT_BOX}, {&_rewardDisplayDetails, &REWARD_DETAILS_BOX},
        {&_nextLabel, &NEXT_LABEL_BOX},          {&_next, &NEXT_TITLE_BOX},
    };
    for (const auto& [text, box] : boxes) {
        (*text)->resize(box->width * width, box->height * height);
    }
    _scoreMeter->resize(SCORE_DIGITS_BOX.width * width, SCORE_DIGITS_BOX.height * height);
    for (const ButtonSpec& spec : BUTTONS) {
        const ButtonPtr each = button(spec.name);
        const Point size = each->getPreferredSizeBounded(BUTTON_WIDTH * width);
        each->resize(size.x, size.y);
    }
}

void LevelResults::repositionChildren() {
    if (!_background) {
        return;
    }
    const double width = _background->staticWidth();
    const double height = _background->staticHeight();
    // x() and y() are added because the parts lie in the parent's coordinates. A panel 720 wide in
    // a view of 1000 starts 140 to the right of x().
    const double left = x() + std::floor((staticWidth() - width) / 2);
    const double top = y() + std::floor((staticHeight() - height) / 2);
    _background->reposition(left, top);

    const double backdropWidth = _actorBackground->staticWidth();
    const double backdropHeight = _actorBackground->staticHeight();
    const double backdropLeft = left + std::floor((width - backdropWidth) / 2);
    // A backdrop 400 high starts 300 above the panel's top edge, and its lowest 100 lie behind the
    // panel.
    const double backdropTop = top - std::floor(ACTOR_BACKGROUND_RISE * backdropHeight);
    _actorBackground->reposition(backdropLeft, backdropTop);
    if (_actor) {
        _actor->reposition(backdropLeft + std::floor((backdropWidth - _actor->staticWidth()) / 2),
                           backdropTop + std::floor(ACTOR_DROP * backdropHeight));
    }
    if (_rewardIcon) {
        // With a backdrop 600 wide and an icon 240 wide, 360 is free, and the icon stands 171 from
        // the backdrop's left edge.
        _rewardIcon->reposition(
            backdropLeft + std::floor(REWARD_ICON_FREE_X * (backdropWidth - _rewardIcon->staticWidth())),
            backdropTop + std::floor(REWARD_ICON_FREE_Y * (backdropHeight - _rewardIcon->staticHeight())));
    }

    const double titleShare = _status == STATUS_FAILURE ? TITLE_FREE_X_FAILURE : TITLE_FREE_X;
    // Text 300 wide on a panel of 800 leaves 500 free: the title starts at 250, or at 125 after a
    // loss. The lower limit of 0 keeps a title wider than the panel from starting left of it.
    const double titleFree = std::max(0.0, width - _title->renderWidth());
    _title->reposition(left + std::floor(titleShare * titleFree),
                       top - std::floor(_title->staticHeight() / 2));

    const std::pair<const TextPtr*, const Box*> boxes[] = {
        {&_scoreLabel, &SCORE_LABEL_BOX},        {&_highlightLabel, &HIGHLIGHT_BOX},
        {&_rewardDisplayText, &REWARD_TEXT_BOX}, {&_rewardDisplayDetails, &REWARD_DETAILS_BOX},
        {&_nextLabel, &NEXT_LABEL_BOX},          {&_next, &NEXT_TITLE_BOX},
    };
    for (const auto& [text, box] : boxes) {
        (*text)->reposition(left + std::floor(box->left * width), top + std::floor(box->top * height));
    }
    _scoreMeter->reposition(left + std::floor(SCORE_DIGITS_BOX.left * width),
                            top + std::floor(SCORE_DIGITS_BOX.top * height));
    for (const ButtonSpec& spec : BUTTONS) {
        const ButtonPtr each = button(spec.name);
        // Half of each button hangs below the panel's bottom edge, as half of the title stands
        // above the top edge.
        each->reposition(left + std::floor(spec.left * width),
                         top + height - std::floor(each->staticHeight() / 2));
    }
}

// --- The end.

void LevelResults::shutdown() {
    if (_shutDown) {
        return;
    }
    // Set first, so that sendEvent(), layOutAgain() and init() do nothing if something calls them
    // during the teardown.
    _shutDown = true;
    // _fsm is empty before the machine shuts down, so a handler that runs now cannot change state
    // through it.
    if (const auto machine = std::exchange(_fsm, nullptr)) {
        machine->transitionDenied().removeAll();
        machine->shutdown();
    }
    clearUnveilTimeout();
    for (core::audio::Sound::Ptr* sound : {&_musicalHit, &_scoreTally}) {
        if (*sound) {
            (*sound)->shutdown();
            sound->reset();
        }
    }
    if (_background) {
        // Listeners come off while the members still point to the parts they were added to.
        _background->removeEventListener(MouseEvent::CLICK, this, &LevelResults::background_clickHandler);
    }
    if (_scoreMeter) {
        _scoreMeter->removeEventListener(MeterEvent::SMOOTHED_REACHED_MAX, this,
                                         &LevelResults::scoreMeter_smoothedReachedMaxHandler);
    }
    for (const ButtonPtr& each : {_home, _replay, _continue, _rate}) {
        if (each) {
            each->removeEventListener(ButtonEvent::BUTTON_CLICK, this, &LevelResults::button_clickHandler);
        }
    }
    // Has to come before the resets below, since the list is built from those members.
    for (const SpritePtr& part : partsInDrawingOrder()) {
        part->shutdown();
    }
    _background.reset();
    _actorBackground.reset();
    _actor.reset();
    _rewardIcon.reset();
    _title.reset();
    _highlightLabel.reset();
    _scoreLabel.reset();
    _scoreMeter.reset();
    _nextLabel.reset();
    _next.reset();
    _rewardDisplayText.reset();
    _rewardDisplayDetails.reset();
    _home.reset();
    _replay.reset();
    _continue.reset();
    _rate.reset();
    _chapterDef.reset();
    Sprite::shutdown();
}

} // namespace views
