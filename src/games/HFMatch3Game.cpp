/*
 * Runs what the match-3 modes share on top of the engine's Match3Game: the adaptive goal, the
 * meters and bars, scenes, warnings, tips, and tricks paid for with treats. A level definition
 * sets the goal rules, and the goal decides whether a clock or a swap counter exists; the status
 * bar, the freeze trick and the warnings then depend on which meter is there. The treat balance is
 * copied into the game's currency at the start, changed there by play, and written back once the
 * game has a result. Trick requests come in as events from the trick bar, are paid here, and are
 * answered with active, complete or cancel events.
 */
#include "games/HFMatch3Game.hpp"

#include "core/analytics/IAnalytics.hpp"
#include "core/analytics/IFlurryAnalytics.hpp"
#include "core/audio/Sound.hpp"
#include "core/cutscene/Cutscene.hpp"
#include "core/cutscene/CutsceneResource.hpp"
#include "core/cutscene/views/HFCutscene.hpp"
#include "core/display/Bouncer.hpp"
#include "core/display/Delivery.hpp"
#include "core/display/Floater.hpp"
#include "core/display/Image.hpp"
#include "core/display/QuadCacheable.hpp"
#include "core/gui/Button.hpp"
#include "core/gui/MeterBar.hpp"
#include "gamegui/MatchProgressBar.hpp"
#include "gamegui/ScoreMeter.hpp"
#include "gamegui/StatusBar.hpp"
#include "gamegui/SwapMeter.hpp"
#include "gamegui/TrickBar.hpp"
#include "games/HFMatch3Board.hpp"
#include "games/HFMatch3GameFactory.hpp"
#include "games/HFMatch3Square.hpp"
#include "games/HFMatch3Token.hpp"
#include "modules/match3/Match3Event.hpp"
#include "modules/match3/Match3Signals.hpp"
#include "runtime/random/Random.hpp"
#include "state/HFTreatsState.hpp"
#include "state/HFUnlockables.hpp"

#include <algorithm>
#include <cctype>

namespace games {

namespace {

using modules::match3::Match3Square;
using modules::match3::Match3Token;

// Both casts must succeed, so a plain engine square or token, or a mix of the two kinds, is left
// out of the win effects and of the performance test that ask here.
bool theGamesOwn(const Match3Square& square, const Match3Token& token) {
    return dynamic_cast<const HFMatch3Square*>(&square) != nullptr &&
           dynamic_cast<const HFMatch3Token*>(&token) != nullptr;
}

// Turns "dig" into "Dig" and leaves an empty text as it is. The cast to unsigned char is needed
// because toupper is undefined for negative char values.
std::string upperFirst(std::string text) {
    if (!text.empty()) {
        text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    }
    return text;
}

} // namespace

// The factory picks the concrete game for the level. The try count is set only once the game is
// built, so code that runs during construction must not rely on it; reportLevelEnd reads it at the
// end.
std::shared_ptr<HFMatch3Game> HFMatch3Game::newGame(const std::string& levelId, int tryCount) {
    auto game =
        HFMatch3GameFactory::newGame(runtime::memory::create<gameoptions::HFMatch3LevelDef>(levelId));
    game->setTryCount(tryCount);
    return game;
}

// The balance is followed before anything else, so that no change during the construction is missed.
HFMatch3Game::HFMatch3Game(HFMatch3LevelDefPtr levelDef)
    : Match3Game(levelDef)
    , _hfLevelDef(levelDef)
    , _goal(std::make_unique<HFMatch3AdaptiveGoal>(HFMatch3GoalRules::forLevel(*levelDef)))
    , _treatsState(state::HFTreatsState::instance()) {
    // The subscription holds a raw this, so it has to be undone exactly once: by shutdown, or by
    // the destructor if shutdown never ran.
    _treatsState->subscribe(state::HFTreatsState::CURRENCY_CHANGE, this, &HFMatch3Game::treats_changeHandler);
}

// Leaves the treat balance alone. A game destroyed without a shutdown gives up its subscription
// here, and writing back is left to setGameOver and shutdown.
HFMatch3Game::~HFMatch3Game() {
    if (!_shutDown) {
        _treatsState->unsubscribe(state::HFTreatsState::CURRENCY_CHANGE, this,
                                  &HFMatch3Game::treats_changeHandler);
    }
}

void HFMatch3Game::initialize() {
    Match3Game::initialize();
    if (autotune() != nullptr) {
        autotune()->track(TRACK_PLAYED, 1);
    }
}

std::unique_ptr<HFMatch3GoalRules> HFMatch3Game::newGoalRules() const {
    return HFMatch3GoalRules::forLevel(*_hfLevelDef);
}

// --- Construction chain

void HFMatch3Game::setLevelDef(modules::match3::Match3LevelDefPtr levelDef) {
    // A definition of another type still goes to the base class, but _hfLevelDef and _goal then
    // keep their former values and nothing is reported.
    auto level = std::dynamic_pointer_cast<gameoptions::HFMatch3LevelDef>(levelDef);
    if (level) {
        _hfLevelDef = level;
        // The goal is replaced before the base call, so that initializeAutotune, which applies
        // limits to the goal's rules, and setDifficulty below work on the new level's rules and
        // not on the old ones.
        _goal = std::make_unique<HFMatch3AdaptiveGoal>(newGoalRules());
    }
    Match3Game::setLevelDef(std::move(levelDef));
    if (!level || autotune() == nullptr) {
        return;
    }
    const gameoptions::HFMatch3BoardDefPtr boardDef = level->hfBoardDef();
    if (boardDef) {
        // These setters are static: the images are shared by the whole square class, so the level
        // set last decides them for every board.
        HFMatch3Square::setBaseImage(boardDef->tileBaseImage());
        HFMatch3Square::setLockImages(boardDef->tileLockImages());
    }
    // The difficulty must be set before the report. analyticsModeName builds its text from the
    // difficulty on first use and keeps it, so an earlier call would fix the wrong name for the
    // rest of the game.
    _goal->setDifficulty(*autotune(), level->id());
    reportLevelStart();
}

void HFMatch3Game::initializeAutotune() {
    Match3Game::initializeAutotune();
    if (autotune() != nullptr) {
        _goal->rules().applyTrackingLimits(*autotune());
    }
}

// The two services are independent and either may be absent. The treats logged are the stored
// balance, not the game's running count.
void HFMatch3Game::reportLevelStart() {
    const std::string levelName = analyticsLevelName();
    const std::string& modeName = analyticsModeName();
    if (const auto service = analytics()) {
        service->levelInit(levelName);
        service->levelEvent(levelName, "diff" + modeName);
        service->levelInit(modeName);
    }
    // The context properties are set before levelBegin is logged, so that the event is logged with
    // this level's name, mode and difficulty in place.
    if (const auto events = flurryAnalytics()) {
        events->setContextProperty("level", "name", levelName);
        events->setContextProperty("level", "mode", mode());
        events->setContextProperty("level", "difficulty", goalDifficulty());
        events->logEvent("levelBegin", std::string("level"),
                         {{"goalAmount", goalAmount()},
                          {"goalMeterAmount", goalMeterAmount()},
                          {"goalRateRaw", goalRateRaw()},
                          {"treats", _treatsState->total()}});
    }
}

// --- The engine's questions

bool HFMatch3Game::settleBeforeGameOver() const {
    // A game that counts swaps lets the board come to rest before its result; a game without a
    // swap count does not wait.
    return countsSwaps();
}

bool HFMatch3Game::finalDropTokens() const {
    // The result is optional, so it is tested before it is compared: a running game and a lost one
    // both answer false.
    return gameOver() && *gameOver() == GAME_OVER_WIN;
}

double HFMatch3Game::autohintDelay() const {
    return _hfLevelDef ? _hfLevelDef->autohintDelay() : NaN;
}

double HFMatch3Game::progressMax() const {
    return goalAmount();
}

std::string HFMatch3Game::progressDriver() const {
    return goalRules().goalType();
}

// The cell's position plays no part in the choice. The number of kinds in play is limited by
// numFillTokens, and without a level or a board definition the answer is null.
HFMatch3Game::TokenPtr HFMatch3Game::getFillToken(int, int) {
    const auto& definition = levelDef();
    if (!definition || !definition->boardDef()) {
        return nullptr;
    }
    return HFMatch3Token::acquire(definition->boardDef()->getFillToken(numFillTokens()));
}

bool HFMatch3Game::firesTokenEffectAtWin(const Match3Square& square, const Match3Token& token) const {
    return theGamesOwn(square, token);
}

bool HFMatch3Game::takenByPerformanceTest(const Match3Square& square, const Match3Token& token) const {
    return theGamesOwn(square, token);
}

// --- The display

modules::match3::Match3BoardPtr HFMatch3Game::newBoard(const modules::match3::Match3BoardDefPtr& boardDef) {
    return boardDef ? runtime::memory::create<HFMatch3Board>(boardDef) : nullptr;
}

// The button gets no click action here; settingsButton_clickHandler turns the click into a
// REQUEST_BACK event for the host.
HFMatch3Game::SpritePtr HFMatch3Game::newSettingsButton() {
    auto image = runtime::memory::create<core::display::Image>(std::string(SETTINGS_IMAGE),
                                                               core::display::Image::SCALE_MODE_FIT);
    return runtime::memory::create<core::gui::Button>(std::string(SETTINGS_BUTTON_NAME), std::move(image));
}

HFMatch3Game::SpritePtr HFMatch3Game::newHelpButton() {
    auto image = runtime::memory::create<core::display::Image>(std::string(HELP_BUTTON_IMAGE),
                                                               core::display::Image::SCALE_MODE_FIT);
    auto button = runtime::memory::create<core::gui::Button>(std::string(HELP_BUTTON_NAME), std::move(image));
    button->setDownSoundName(std::string(HELP_BUTTON_SOUND));
    // An empty name leaves the button without a sound on release, so a click is heard once, on the
    // press.
    button->setUpSoundName({});
    return button;
}

// The runner's mark is tied to the progress meter, so the meter must exist before this is called.
// Endless games have no end to run to and get no bar.
HFMatch3Game::SpritePtr HFMatch3Game::newProgressBar() {
    if (endless() || !progressMeter()) {
        return nullptr;
    }
    auto bar = runtime::memory::create<gamegui::MatchProgressBar>();
    auto runner = runtime::memory::create<core::display::Image>(
        std::string(gamegui::MatchProgressBar::MARK_FOLDER) + protagonist(),
        core::display::Image::SCALE_MODE_FIT, false);
    bar->addMark(std::string(gamegui::MarksProgressBar::PROTAGONIST), std::move(runner), progressMeter());
    return bar;
}

// A clock is held back until the mode has been won at least once, and also while the goal is still
// at its easiest. With a goal range of 20 to 50, a goal of 20 shows no clock and 21 does. If the
// range is 20 to 20 the goal can never leave its minimum, so the clock is shown. Without autotune
// the win count is 0 and there is no clock.
bool HFMatch3Game::wantsTimer() const {
    if (countsSwaps() || endless() || getNumTimesModeGameOver(HFMatch3AdaptiveGoal::GAME_OVER_WIN) < 1) {
        return false;
    }
    const double minimum = goalRules().goalAmountMinimum();
    return goalAmount() != minimum || minimum == goalRules().goalAmountMaximum();
}

// A null result has effects further on: no status bar is made, freezable answers false, and the
// warning level stays 0 unless there is a swap meter.
HFMatch3Game::MeterPtr HFMatch3Game::newTimer() {
    if (!wantsTimer()) {
        return nullptr;
    }
    const double seconds = goalMeterAmount();
    auto timer = runtime::memory::create<core::gui::MeterBar>(seconds, 0, seconds, 1);
    // The target reading goes to 0 at once. The time left is the smoothed reading, which is what
    // statusWarningLevel uses; the plain reading does not tell it.
    timer->setReading(0);
    timer->setCompleteColor(STATUS_BAR_COLOR_NORMAL);
    timer->setRemainingColor(STATUS_BAR_COLOR_REMAINING);
    return timer;
}

HFMatch3Game::MeterPtr HFMatch3Game::newSwapMeter() {
    if (!countsSwaps()) {
        return nullptr;
    }
    return runtime::memory::create<gamegui::SwapMeter>(gamegui::SwapMeter::DIGITS, goalMeterAmount(), 0,
                                                       goalMeterAmount());
}

// Asks timer(), so the timer has to be made before the status bar.
HFMatch3Game::SpritePtr HFMatch3Game::newStatusBar() {
    return timer() ? runtime::memory::create<gamegui::StatusBar>(timer()) : nullptr;
}

// freezable asks whether a timer exists at this moment. The timer must therefore be made before
// this bar, or the bar would be told that freezing is impossible.
std::shared_ptr<modules::match3::Match3SpecialMovesBar> HFMatch3Game::newSpecialMovesBar() {
    return runtime::memory::create<gamegui::TrickBar>(sharedAs<Match3Game>(), countsSwaps(), mode() == "dig",
                                                      freezable());
}

HFMatch3Game::MeterPtr HFMatch3Game::newScoreMeter() {
    return runtime::memory::create<gamegui::ScoreMeter>(gamegui::ScoreMeter::DIGITS, 0, 0, NaN,
                                                        gamegui::ScoreMeter::SMOOTH_RATE);
}

// Null when there is no bar or when it is of another type; callers have to test it.
gamegui::TrickBar* HFMatch3Game::trickBar() const {
    return dynamic_cast<gamegui::TrickBar*>(specialMovesBar().get());
}

// --- Scenes

bool HFMatch3Game::cutsceneRegistered(const std::string& name) {
    return core::cutscene::CutsceneResource::isRegisteredCutscene(name);
}

// Returns whether the scene was put up. With firstViewOnly, a scene the player has seen before is
// skipped. A scene that is shown takes the place of the current overlay.
bool HFMatch3Game::showCutscene(const std::string& name, bool firstViewOnly) {
    if (!cutsceneRegistered(name) ||
        (firstViewOnly && core::cutscene::views::HFCutscene::getViewCount(name) > 0)) {
        return false;
    }
    setOverlay(runtime::memory::create<core::cutscene::views::HFCutscene>(name));
    return true;
}

HFMatch3Game::SpritePtr HFMatch3Game::newStartCutscene() {
    if (!_hfLevelDef) {
        return nullptr;
    }
    // A level that names no start scene falls back on its id: level "12" looks for "12-start". An
    // unregistered name, or a scene already viewed, gives no scene at all.
    const std::string name = _hfLevelDef->startCutscene().value_or(_hfLevelDef->id() + "-start");
    if (!cutsceneRegistered(name) || core::cutscene::views::HFCutscene::getViewCount(name) > 0) {
        return nullptr;
    }
    return runtime::memory::create<core::cutscene::views::HFCutscene>(name);
}

void HFMatch3Game::onReadyPromptEnter(const StateEvent& event) {
    Match3Game::onReadyPromptEnter(event);
    // The overlay is looked up only after the base call, which enters the prompt state first. The
    // cast skips an overlay that is not a scene, and also a missing one.
    if (auto* prompt = dynamic_cast<core::cutscene::Cutscene*>(overlay().get()); prompt && _hfLevelDef) {
        prompt->setVar(std::string(READY_PROMPT_VARIABLE), _hfLevelDef->readyPrompt());
    }
}

// The level's own help wins over the mode's. In the dig mode the fallback is "dig-help", and it is
// returned only if such a scene exists, so the caller can show the result without a further test.
std::optional<std::string> HFMatch3Game::helpCutsceneName() const {
    if (!_hfLevelDef) {
        return std::nullopt;
    }
    if (std::optional<std::string> help = _hfLevelDef->help()) {
        return help;
    }
    std::string byMode = mode() + "-help";
    if (core::cutscene::CutsceneResource::getCutsceneObject(byMode)) {
        return byMode;
    }
    return std::nullopt;
}

void HFMatch3Game::settingsButton_clickHandler(Event&) {
    // Clicks are ignored while the game is paused and once it has a result.
    if (isPaused() || gameOver()) {
        return;
    }
    runtime::events::Event request(REQUEST_BACK);
    dispatchEvent(request);
}

void HFMatch3Game::helpButton_clickHandler(Event&) {
    if (isPaused() || gameOver()) {
        return;
    }
    if (const std::optional<std::string> help = helpCutsceneName()) {
        showCutscene(*help, false);
    }
}

void HFMatch3Game::triggerProgressCutscene(const std::optional<std::string>& suffix) {
    // Progress after the result (a win's bombs) would hold the results screen behind a hint the
    // player can no longer use.
    if (gameOver()) {
        return;
    }
    const std::string key = suffix.value_or(std::string());
    // The key is recorded whether or not a scene is then shown, so each suffix is tried once per
    // game. This lets increaseProgress call on every gain past its threshold. A missing suffix and
    // an empty one share a key.
    if (!_progressCutscenesTriggered.insert(key).second) {
        return;
    }
    // In the dig mode this gives "dig-progress" without a suffix and "dig-progress-half" for the
    // suffix "half".
    showCutscene(mode() + "-progress" + (suffix ? "-" + *suffix : std::string()), true);
}

// --- Counts of stored plays

int HFMatch3Game::getNumTimesModeGameOver(std::string_view result) const {
    return autotune() ? HFMatch3AdaptiveGoal::getNumTimesModeGameOver(*autotune(), result) : 0;
}

int HFMatch3Game::getNumTimesModeDifficulty(std::string_view difficulty) const {
    return autotune() ? HFMatch3AdaptiveGoal::getNumTimesModeDifficulty(*autotune(), difficulty) : 0;
}

// --- Warnings

int HFMatch3Game::warningLevelForClock(double secondsLeft, double seconds) {
    // Adds one step for each share reached and one more for the last 6 seconds. On a 60 second
    // clock, 30 left gives 1, 15 gives 2, and 6 gives 4, as the last share and the extra step come
    // together. On a 20 second clock, 6 left gives only 2.
    int level = 0;
    for (const double share : {0.5, 0.25, 0.1}) {
        level += secondsLeft <= seconds * share ? 1 : 0;
    }
    return level + (secondsLeft <= 6 ? 1 : 0);
}

int HFMatch3Game::warningLevelForMoves(double movesLeft) {
    // Level 1 is never given: 11 moves left is 0, 10 is 2, and 3 is 3.
    return movesLeft <= 3 ? 3 : movesLeft <= 10 ? 2 : 0;
}

// A swap meter takes precedence over a clock, and with neither there is no warning. A mode with
// another way to lose overrides this, and both the colour and the sound follow.
int HFMatch3Game::statusWarningLevel() const {
    if (const auto& moves = swapMeter()) {
        return warningLevelForMoves(moves->reading());
    }
    const auto& clock = timer();
    return clock ? warningLevelForClock(clock->getSmoothedReading(), goalMeterAmount()) : 0;
}

std::uint32_t HFMatch3Game::statusBarCompleteColor() const {
    switch (statusWarningLevel()) {
    case 0:
        return STATUS_BAR_COLOR_NORMAL;
    case 1:
        return STATUS_BAR_COLOR_WARNING_1;
    case 2:
        return STATUS_BAR_COLOR_WARNING_2;
    // Takes level 3 and also level 4, which the clock reaches in its last seconds: the colour
    // stays the same while the sound still steps up.
    default:
        return STATUS_BAR_COLOR_WARNING_3;
    }
}

// The status bar may hold a meter or a plain coloured quad, and each takes its colour through a
// different call. With another kind of child, or no status bar, nothing changes.
void HFMatch3Game::setStatusBarCompleteColor(std::uint32_t rgb) {
    const auto* frame = dynamic_cast<const gamegui::StatusBar*>(statusBar().get());
    if (frame == nullptr) {
        return;
    }
    if (auto* bar = dynamic_cast<core::gui::MeterBar*>(frame->childBar().get())) {
        bar->setCompleteColor(rgb);
    } else if (auto* quad = dynamic_cast<core::display::QuadCacheable*>(frame->childBar().get())) {
        quad->setColor(rgb);
    }
}

void HFMatch3Game::updateStatusWarning() {
    // While the freeze runs the bar keeps the freeze colours set by activatePlaydead; without this
    // test the next frame would paint over them.
    if (statusBar() && !playdeadRunning()) {
        setStatusBarCompleteColor(statusBarCompleteColor());
    }
    const int level = statusWarningLevel();
    // A sound plays only when the level passes the highest one so far. A level that falls and
    // climbs back is silent, and a jump from 1 to 3 plays only the sound for 3.
    if (level > _highestWarningLevel) {
        _highestWarningLevel = level;
        core::audio::Sound::playAsSfx(std::string(WARNING_SOUND_PREFIX) + std::to_string(level));
    }
}

void HFMatch3Game::game_enterFrameHandler(Event* event) {
    // Warnings are worked out before the base class handles the frame, and not while paused or
    // after the result. The base call is made in either case.
    if (!isPaused() && !gameOver()) {
        updateStatusWarning();
    }
    Match3Game::game_enterFrameHandler(event);
}

// --- Texts

std::string HFMatch3Game::failureMessage() const {
    return countsSwaps() ? "OUT OF MOVES..." : "OUT OF TIME...";
}

std::string HFMatch3Game::successMessage() const {
    return "YOU DID IT!";
}

namespace {

// Tips keyed by their text: a text added again takes the new weight in its first place.
void addTip(std::vector<HFMatch3Game::WeightedTip>& tips, std::string text, int weight) {
    for (auto& tip : tips) {
        if (tip.first == text) {
            tip.second = weight;
            return;
        }
    }
    tips.emplace_back(std::move(text), weight);
}

} // namespace

// Builds the tips that fit the meter, the mode and the unlocked tricks. The numbers are relative
// weights for pickTip: a tip of 20 is drawn twice as often as one of 10. Tips that name a trick
// are added only if that trick is unlocked, and the closing tips are always there, so the list is
// never empty.
std::vector<HFMatch3Game::WeightedTip> HFMatch3Game::gameTips() const {
    using state::HFUnlockables;
    const bool sniff = HFUnlockables::isUnlocked(std::string(HFUnlockables::TRICKS_SNIFF));
    const bool fetch = HFUnlockables::isUnlocked(std::string(HFUnlockables::TRICKS_FETCH));
    const bool playdead = HFUnlockables::isUnlocked(std::string(HFUnlockables::TRICKS_PLAYDEAD));
    const std::string level = mode();
    // A level without a rival has only the clock for the freeze to stop and no one to follow.
    const std::string rival = antagonistPretty();
    std::vector<WeightedTip> tips;
    if (goalRules().goalMeterType() == HFMatch3GoalRules::METER_TIME) {
        addTip(tips, "Match near the bottom of the board to create more chain reactions!", 7);
        addTip(tips, "For extra speed, keep swapping pieces even while other pieces are still falling!", 7);
        if (level == "dig") {
            addTip(tips, "Watch the timer or this game will go to the dogs!", 20);
            if (playdead) {
                addTip(tips, "Need a moment's paws?\nUse Freeze to stop the timer!", 10);
                addTip(tips, "Dog tired?\nUse Freeze and take a moment to chill out!", 10);
            }
        } else {
            if (playdead) {
                addTip(tips,
                       rival.empty() ? "The Freeze trick will stop the clock in its tracks!  Good dog!"
                                     : "The Freeze trick will stop " + rival + " in his tracks!  Good dog!",
                       10);
                addTip(tips, "Dog tired?\nUse Freeze and take a moment to chill out!", 10);
            }
            if (level == "follow") {
                addTip(tips,
                       "Dogs travel in packs.\nStay close to " +
                           (rival.empty() ? std::string("the pack") : rival) + "!",
                       30);
            } else {
                addTip(tips, "It's a dog-chase-dog world!", 10);
            }
        }
    }
    if (countsSwaps()) {
        if (level != "extract") {
            addTip(tips, "Match near the bottom of the board to create more chain reactions!", 7);
        }
        if (fetch) {
            addTip(tips, "Use Jump to help go the distance!", 3);
            addTip(tips, "Stuck in a corner?\nUse Jump to bring a match to you!", 4);
            addTip(tips, "Chasing your tail?\nJump your way to freedom!", 4);
            addTip(tips, "Get creative!\nJump can be used in many different ways.", 6);
            addTip(tips, "Use Jump to create Power Bursts!", 3);
            addTip(tips, "Use Jump to move Power Bursts to where you need them most!", 2);
            addTip(tips, "You can use Jump to move special pieces!", 1);
        }
    }
    if (sniff) {
        addTip(tips, "Don't get hot under the collar... Use Hint and get a helpful clue!", 7);
    }
    if (sniff || fetch || playdead) {
        addTip(tips, "Having a ruff day?\nTry a Trick next time!", 5);
        addTip(tips, "Don't get ticked off..\nTry a handy trick instead!", 5);
        addTip(tips, "There's life in the old dog yet... show 'em a trick or two next time!", 5);
    }
    addTip(tips, "Match 4-in-a-row to create a vertical Power Burst!", 3);
    addTip(tips, "Match 4-in-a-column to create a horizontal Power Burst!", 3);
    addTip(tips, "Match 5-in-a-row to create a CROSS POWER BURST!", 2);
    addTip(tips, "Match 5-in-a-column to create a CROSS POWER BURST!", 2);
    addTip(tips, "Don't give up...\nEvery dog has its day!", 10);
    return tips;
}

// Walks the list, taking weights off a share of their sum, and picks the tip that brings it to 0
// or below. With weights 7 and 3, a draw of 0.8 starts at 8: the first tip leaves 1, the second
// goes to -2 and is picked. A draw of 0.5 starts at 5 and picks the first. The draw is expected
// between 0 and 1; an empty list gives TIP_NONE.
std::string HFMatch3Game::pickTip(const std::vector<WeightedTip>& tips, double draw) {
    double sum = 0;
    for (const auto& tip : tips) {
        sum += tip.second;
    }
    double left = sum * draw;
    for (const auto& tip : tips) {
        left -= tip.second;
        if (left <= 0) {
            return tip.first;
        }
    }
    return std::string(TIP_NONE);
}

std::string HFMatch3Game::gameTip() const {
    return pickTip(gameTips(), runtime::random::Random::next());
}

// Lower-cases the whole name before raising its first letter, so "MISTY" becomes "Misty". An empty
// name stays empty, which gameTips relies on to tell that there is no rival.
std::string HFMatch3Game::pretty(const std::string& name) {
    std::string text;
    text.reserve(name.size());
    for (const char letter : name) {
        text += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return upperFirst(std::move(text));
}

std::string HFMatch3Game::protagonist() const {
    return _hfLevelDef ? _hfLevelDef->protagonist() : std::string();
}

std::string HFMatch3Game::antagonist() const {
    return _hfLevelDef ? _hfLevelDef->antagonist() : std::string();
}

std::string HFMatch3Game::protagonistPretty() const {
    return pretty(protagonist());
}

std::string HFMatch3Game::antagonistPretty() const {
    return pretty(antagonist());
}

bool HFMatch3Game::protagonistIsSmall() const {
    const std::string who = protagonist();
    // Compares the name as the level spells it, in lower case, so the raw name belongs here and
    // not the pretty one.
    return who == "junior" || who == "mac" || who == "misty";
}

std::string HFMatch3Game::analyticsLevelName() const {
    return _hfLevelDef ? _hfLevelDef->analyticsId() : std::string();
}

const std::string& HFMatch3Game::analyticsModeName() const {
    // Built once and then kept, so the start and end reports use the same name even if the
    // difficulty were to change between them. The returned reference stays valid as long as the
    // game does.
    if (!_analyticsModeName) {
        _analyticsModeName = "mode" + upperFirst(mode()) + "V2D" + goalDifficulty();
    }
    return *_analyticsModeName;
}

// --- Music and the freeze

void HFMatch3Game::playMusic() {
    core::audio::Sound::playMusic(std::string(MUSIC_FOLDER) + musicCategory(), MUSIC_VOLUME);
    // The flag records that this game started the music. stopMusic is called at the result and
    // again at shutdown; the second call then does nothing and cannot cut music that something
    // else has started since.
    _musicPlaying = true;
}

void HFMatch3Game::stopMusic() {
    if (_musicPlaying) {
        core::audio::Sound::stopMusic();
        _musicPlaying = false;
    }
}

double HFMatch3Game::playdeadDuration() const {
    // A fifteenth of the goal's meter amount: a 60 second level freezes for 4 seconds.
    return goalMeterAmount() / 15;
}

// --- Game over and shutdown

void HFMatch3Game::setGameOver(const std::string& result) {
    // The result event may have the host let go of the game before the write-back below.
    const auto keep = weak_from_this().lock();
    // This part runs once: not for an empty result, a second result, or a game already shut down.
    // The base call below is made regardless.
    if (!gameOver() && !_shutDown && !result.empty()) {
        // Deliveries under way are finalized first, so that the report and the write-back read the
        // currency after them.
        core::display::Delivery::finalizeDeliveries();
        if (autotune() != nullptr) {
            autotune()->qualifiers().add(std::string(HFMatch3AdaptiveGoal::QUALIFIER_GAME_OVER), result);
        }
        stopMusic();
        // The report comes before the goal hears of the result, because it reads the goal's rate
        // and the counts of earlier plays. It also has to come before writeTreatsBack, since it
        // compares the running count with the old balance.
        reportLevelEnd(result);
        _goal->gameOver(result);
        releaseHintMarker();
    }
    // Worked out before the base call, which is what sets the result; afterwards a first result
    // could not be told from a repeated one.
    const bool ending = !gameOver() && !_shutDown;
    Match3Game::setGameOver(result);
    // What was spent or won is the player's as soon as the level ends, whatever the host does next.
    if (ending && gameOver()) {
        writeTreatsBack();
    }
}

void HFMatch3Game::reportLevelEnd(const std::string& result) {
    const int running = static_cast<int>(currentCurrency());
    // The stored balance is still the one from before this game's spending: a balance of 40 and a
    // running count of 28 make 12 spent. If the player gained more than was spent, the number is
    // negative.
    const int spent = _treatsState->total() - running;
    if (const auto events = flurryAnalytics()) {
        events->logEvent("levelEnd", std::string("level"),
                         {{"status", result}, {"treats", running}, {"treatsSpent", spent}});
        // A play is preliminary while the try count is above the number of stored plays at this
        // difficulty: a third try with one stored play gets "Prel", with three stored plays
        // "Subs". An "X" is added when the goal rate has reached its maximum.
        const bool preliminary = _tryCount > getNumTimesModeDifficulty(goalDifficulty());
        const bool atMaximum = goalRateRaw() == goalRules().goalRateMaximum();
        events->logEvent("modeEnd" + upperFirst(mode()) + "D" + goalDifficulty() +
                             (preliminary ? "Prel" : "Subs") + (atMaximum ? "X" : ""),
                         std::string("level"), {{"status", result}, {"treatsSpent", spent}});
    }
    if (const auto service = analytics()) {
        const std::string event = "gameOver" + upperFirst(result);
        const std::string levelName = analyticsLevelName();
        service->levelEvent(levelName, event);
        service->levelShutdown(levelName);
        service->levelEvent(analyticsModeName(), event);
        service->levelShutdown(analyticsModeName());
    }
}

bool HFMatch3Game::gameSettled() const {
    // A delivery still in flight keeps the game unsettled even when the board itself is at rest.
    return !core::display::Delivery::deliveriesInProgress() && Match3Game::gameSettled();
}

void HFMatch3Game::shutdown() {
    if (_shutDown) {
        return;
    }
    // Set before the rest, so a nested call returns at once, setGameOver no longer reports or
    // writes, and the destructor does not unsubscribe a second time.
    _shutDown = true;
    stopMusic();
    releaseHintMarker();
    // Unsubscribed before the write-back and the base shutdown, so no balance change reaches a
    // game that is being taken down.
    _treatsState->unsubscribe(state::HFTreatsState::CURRENCY_CHANGE, this,
                              &HFMatch3Game::treats_changeHandler);
    // A game left before its end takes nothing from the balance.
    if (gameOver()) {
        writeTreatsBack();
    }
    Match3Game::shutdown();
}

// --- Layout

void HFMatch3Game::resizeChildren() {
    Match3Game::resizeChildren();
    const auto& bar = specialMovesBar();
    if (const auto& moves = swapMeter(); moves && bar) {
        // The size is a share of the trick bar's size, so this must follow the base call that
        // sizes the bar. repositionChildren in turn uses the meter's size.
        moves->resize(SWAP_METER_WIDTH_SHARE * bar->staticWidth(),
                      SWAP_METER_HEIGHT_SHARE * bar->staticHeight());
    }
}

void HFMatch3Game::repositionChildren() {
    Match3Game::repositionChildren();
    const auto& bar = specialMovesBar();
    if (const auto& moves = swapMeter(); moves && bar) {
        // The horizontal share marks the meter's right edge, so its own width is taken off. The
        // vertical share splits the height left over: 0 puts the meter at the bar's top, 0.5 in
        // the middle, 1 at the bottom.
        moves->reposition(bar->x() + SWAP_METER_RIGHT_SHARE * bar->staticWidth() - moves->staticWidth(),
                          bar->y() + SWAP_METER_TOP_SHARE * (bar->staticHeight() - moves->staticHeight()));
    }
}

// --- Tricks and treats

void HFMatch3Game::treats_changeHandler(int amount, const std::string&) {
    if (!_writingTreats) {
        setCurrency(currentCurrency() + amount);
    }
}

void HFMatch3Game::writeTreatsBack() {
    // The flag keeps treats_changeHandler from counting the game's own write. With a balance of 40
    // and a count of 28, the write is a change of -12, which would otherwise bring the count down
    // to 16. It covers changes announced while these calls run.
    _writingTreats = true;
    _treatsState->setTotal(treats());
    _treatsState->save();
    _writingTreats = false;
}

// Also without a trick bar: a game over writes the count back as the balance.
void HFMatch3Game::initializeGame() {
    Match3Game::initializeGame();
    setCurrency(currentCurrency() + _treatsState->total());
}

// True while the count has not dropped below the balance less its earned part. With a balance of
// 50 of which 10 are earned, play counts as normal down to 40 treats; below that, trick-aided
// progress is kept out of autotune.
bool HFMatch3Game::trackSpecialMove() const {
    return treats() >= _treatsState->total() - _treatsState->getTreats(state::HFTreatsState::EARNED);
}

void HFMatch3Game::logLevelEvent(const std::string& name, const nlohmann::ordered_json& properties) const {
    if (const auto events = flurryAnalytics()) {
        events->logEvent(name, std::string("level"), properties);
    }
}

// Takes the price from the count and tells the bar. The caller may carry out the trick only on
// true. A price equal to the count is accepted; a higher one sends a cancel, so callers need not
// send their own, while a missing bar just gives false.
bool HFMatch3Game::payForTrick(std::string_view move) {
    gamegui::TrickBar* bar = trickBar();
    if (bar == nullptr) {
        return false;
    }
    const int price = bar->costForMove(move);
    if (price > treats()) {
        dispatchMatch3Event(modules::match3::Match3Signals::SPECIAL_MOVE_CANCEL, move);
        return false;
    }
    setCurrency(treats() - price);
    bar->payFor(move);
    return true;
}

// The freeze works by pausing the clock, so it depends on the timer alone.
bool HFMatch3Game::freezable() const {
    return timer() != nullptr;
}

// Armed means that the jump button is selected. Nothing has been paid at that point; onSwapMatched
// charges once a swap has made a match.
bool HFMatch3Game::jumpArmed() const {
    const gamegui::TrickBar* bar = trickBar();
    const auto button = bar ? bar->buttonFor(gamegui::TrickBar::TRICK_FETCH) : nullptr;
    return button && button->selected();
}

// While the jump is active, two tokens that are not neighbours may be swapped. Without a trick bar
// neighbours are required.
bool HFMatch3Game::requireAdjacency() const {
    const gamegui::TrickBar* bar = trickBar();
    return !(bar && bar->isMoveActive(gamegui::TrickBar::TRICK_FETCH));
}

// Applies the multiplier only when trackSpecialMove says the trick should not count; otherwise
// autotune goes on tracking at its present rate.
void HFMatch3Game::setTrackProgressInAutotuneMultiplierSM(double multiplier, int durationMs) {
    if (!trackSpecialMove()) {
        setTrackProgressInAutotuneMultiplier(multiplier, durationMs);
    }
}

void HFMatch3Game::trackProgressInAutotune(std::string_view type, double amount) {
    // Progress made with an armed jump is dropped from autotune under the same rule, which covers
    // the time before payment, when no multiplier has been set yet.
    if (jumpArmed() && !trackSpecialMove()) {
        return;
    }
    Match3Game::trackProgressInAutotune(type, amount);
}

void HFMatch3Game::addSwaps(double amount) {
    Match3Game::addSwaps(amount);
    // Reacts to moves being used, not to moves being added, and reads the meter after the base
    // class has changed it. Running low makes the bar promote the jump.
    if (amount < 0 && swapMeter() && swapMeter()->reading() <= FETCH_PROMOTION_MOVES && specialMovesBar()) {
        specialMovesBar()->setPromotedMove(gamegui::TrickBar::TRICK_FETCH);
    }
}

void HFMatch3Game::specialMovesBar_specialMovePromptHandler(modules::match3::Match3Event* event) {
    gamegui::TrickBar* bar = trickBar();
    if (event == nullptr || bar == nullptr) {
        return;
    }
    using modules::match3::Match3Signals;
    const std::string move = event->move;
    // Without a clock there is nothing to freeze: the bar offers no freeze then, and none is charged.
    if (move == gamegui::TrickBar::TRICK_PLAYDEAD && !freezable()) {
        dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_CANCEL, move);
        return;
    }
    // This test comes before the tricks are told apart, so each of them is refused in the same
    // way, with a cancel and the scene about missing treats. The same price is tested again in
    // payForTrick, as the jump is paid much later.
    if (bar->costForMove(move) > treats()) {
        logLevelEvent("treatsInsufficient", {{"move", move}});
        dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_CANCEL, move);
        showCutscene(std::string(INSUFFICIENT_TREATS_SCENE), false);
        return;
    }
    if (move == gamegui::TrickBar::TRICK_FETCH) {
        // The jump is only armed here and stays free until it makes a match, so cancelling it
        // costs nothing.
        setSelectMode(SELECT_SWAP);
        logLevelEvent("trickJump");
    } else if (move == gamegui::TrickBar::TRICK_PLAYDEAD) {
        activatePlaydead();
        logLevelEvent("trickFreeze");
    } else if (move == gamegui::TrickBar::TRICK_SNIFF) {
        // An automatic hint already shows the pair: the trick waits for it to go, free of charge.
        if (!showValidMovesHintOn() && payForTrick(move)) {
            setShowValidMovesHint(true);
            logLevelEvent("trickHint");
        }
    } else {
        return;
    }
    // The trick's help scene is shown on its first use only; its name is the move's own name with
    // the suffix added.
    showCutscene(move + std::string(TRICK_HELP_SUFFIX), true);
}

void HFMatch3Game::specialMovesBar_specialMoveCancelHandler(modules::match3::Match3Event* event) {
    // The freeze is the one trick with something running here to undo, so cancels for other moves,
    // and for a freeze that is not running, are ignored.
    if (event != nullptr && event->move == gamegui::TrickBar::TRICK_PLAYDEAD && _playdeadRunning) {
        completePlaydead();
    }
}

void HFMatch3Game::activatePlaydead() {
    // The running test stands before the payment, so a second request during a freeze is not
    // charged.
    if (_playdeadRunning || !payForTrick(gamegui::TrickBar::TRICK_PLAYDEAD)) {
        return;
    }
    _playdeadRunning = true;
    if (const auto& clock = timer()) {
        // The pause is added under a name, and completePlaydead must remove it under the same one,
        // or the clock would stay stopped.
        clock->addPause(PLAYDEAD_PAUSE);
        if (auto* bar = dynamic_cast<core::gui::MeterBar*>(clock.get())) {
            bar->setCompleteColor(STATUS_BAR_COLOR_NORMAL);
            bar->setRemainingColor(STATUS_BAR_COLOR_PLAYDEAD);
        }
    }
    // The freeze does not time itself here: its length goes out with the event, and the clock
    // stays paused until completePlaydead is called.
    dispatchMatch3Event(modules::match3::Match3Signals::SPECIAL_MOVE_ACTIVE,
                        gamegui::TrickBar::TRICK_PLAYDEAD, playdeadDuration());
}

void HFMatch3Game::completePlaydead() {
    if (!_playdeadRunning) {
        return;
    }
    // Cleared first, so a repeated call does nothing and updateStatusWarning may colour the bar
    // again.
    _playdeadRunning = false;
    if (const auto& clock = timer()) {
        clock->removePause(PLAYDEAD_PAUSE);
        if (auto* bar = dynamic_cast<core::gui::MeterBar*>(clock.get())) {
            // The colour is worked out afresh from the time left, since the freeze replaced
            // whatever warning colour the bar had.
            bar->setCompleteColor(statusBarCompleteColor());
            bar->setRemainingColor(STATUS_BAR_COLOR_REMAINING);
        }
    }
    dispatchMatch3Event(modules::match3::Match3Signals::SPECIAL_MOVE_COMPLETE,
                        gamegui::TrickBar::TRICK_PLAYDEAD);
}

void HFMatch3Game::onSwapMatched(const TokenPtr& first, const TokenPtr& second) {
    Match3Game::onSwapMatched(first, second);
    if (!jumpArmed()) {
        return;
    }
    using modules::match3::Match3Signals;
    // The count may have fallen below the price since the jump was armed (another trick was paid):
    // the jump is then called off unpaid.
    if (!payForTrick(gamegui::TrickBar::TRICK_FETCH)) {
        return;
    }
    // Set after the payment on purpose: the price just taken can be what brings the count below
    // the limit in trackSpecialMove, and then the progress of this match is left out of autotune
    // for a while.
    setTrackProgressInAutotuneMultiplierSM(0, JUMP_UNTRACKED_MS);
    // A jump is over as soon as it has matched, so active and complete are sent one after the
    // other.
    dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_ACTIVE, gamegui::TrickBar::TRICK_FETCH);
    dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_COMPLETE, gamegui::TrickBar::TRICK_FETCH);
}

void HFMatch3Game::setShowValidMovesHint(bool show) {
    Match3Game::setShowValidMovesHint(show);
    const gamegui::TrickBar* bar = trickBar();
    // The hint trick was paid when it was asked for, but it is reported as used only when the hint
    // goes away. Testing that it is active keeps automatic hints from sending these events.
    if (!show && bar != nullptr && bar->isMoveActive(gamegui::TrickBar::TRICK_SNIFF)) {
        using modules::match3::Match3Signals;
        dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_ACTIVE, gamegui::TrickBar::TRICK_SNIFF);
        dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_COMPLETE, gamegui::TrickBar::TRICK_SNIFF);
    }
}

void HFMatch3Game::updateShowValidMovesHint(bool show) {
    // A hint needs two existing tokens. With fewer, or when the hint is turned off, the old marker
    // is taken away and none replaces it.
    const auto pair = hintTokens();
    if (!show || pair.size() < 2 || !pair[0] || !pair[1]) {
        releaseHintMarker();
        return;
    }
    // The old marker is given back before a new one is taken, so at most one is held by the game.
    releaseHintMarker();
    _hintMarker = core::display::Bouncer::acquire(HINT_MARKER_POOL);
    // A marker from the pool may still have its image from an earlier use, so the image is made
    // only when there is none.
    if (!_hintMarker->hasImage()) {
        _hintMarker->setImage(runtime::memory::create<core::display::Image>(
            std::string(HINT_MARKER_IMAGE), core::display::Image::SCALE_MODE_FIT));
    }
    _hintMarker->resize(pair[0]->staticWidth(), pair[0]->staticHeight());
    insertPartBeforeEnd(_hintMarker);
    // The marker gets the two positions as they are now, not the tokens, so it would not follow
    // tokens that move later.
    _hintMarker->startBouncing({{pair[0]->x(), pair[0]->y()}, {pair[1]->x(), pair[1]->y()}},
                               core::display::Bouncer::MOVEMENT_SWAP, HINT_MARKER_LEG_SECONDS);
}

void HFMatch3Game::releaseHintMarker() {
    // Moving the pointer out empties the member before release runs, so the marker is given back
    // once however often this is called, as it is at the result and again at shutdown.
    if (auto marker = std::move(_hintMarker)) {
        marker->release();
    }
}

// --- Progress, bombs and floaters

void HFMatch3Game::increaseProgress(double amount) {
    Match3Game::increaseProgress(amount);
    // Read after the base call, so the gain just made counts. The percentage must be above the
    // threshold, not equal to it; triggerProgressCutscene sees to it that repeated calls show
    // nothing more.
    if (progressMeter() && _hfLevelDef &&
        progressMeter()->readingAsPercent() > _hfLevelDef->progressHintPercent()) {
        triggerProgressCutscene();
    }
}

// An odd length has one middle: 5 gives index 2. An even one has two, and the draw chooses: for 4,
// a draw below 0.5 makes it 3 and gives index 1, otherwise 5 and index 2.
std::size_t HFMatch3Game::bombIndex(std::size_t length, double draw) {
    if (length % 2 == 0) {
        length = draw < 0.5 ? length - 1 : length + 1;
    }
    return length / 2;
}

// Five or more make a cross. A shorter match makes a bomb that fires across its own line: a column
// gives a horizontal one, a row a vertical one.
std::string_view HFMatch3Game::bombEffect(std::size_t length, bool vertical) {
    if (length >= 5) {
        return Match3Token::MATCH_EFFECT_BOMB_CROSS;
    }
    return vertical ? Match3Token::MATCH_EFFECT_BOMB_HORIZONTAL : Match3Token::MATCH_EFFECT_BOMB_VERTICAL;
}

void HFMatch3Game::onMatchLong(std::span<const TokenPtr> streak) {
    Match3Game::onMatchLong(streak);
    // Two tokens are needed to tell a row from a column below.
    if (streak.size() < 2) {
        return;
    }
    const std::size_t index =
        std::min(bombIndex(streak.size(), runtime::random::Random::next()), streak.size() - 1);
    const auto* middle = dynamic_cast<const HFMatch3Token*>(streak[index].get());
    const auto firstCell = streak[0]->cell();
    const auto secondCell = streak[1]->cell();
    if (middle == nullptr || !firstCell || !secondCell) {
        return;
    }
    // The bomb has the type of the token it replaces, so it goes on matching the same kind. It is
    // set as that token's replacement and not put on the board directly.
    auto bomb = HFMatch3Token::acquire(middle->type());
    bomb->setMatchEffect(std::string(bombEffect(streak.size(), firstCell->col() == secondCell->col())));
    streak[index]->setReplaceToken(std::move(bomb));
    // The meeting point is read once, before the moves begin, so that every token heads for the
    // same place.
    const double x = streak[index]->x();
    const double y = streak[index]->y();
    for (const TokenPtr& token : streak) {
        token->moveTo(x, y, Match3Token::MOVEMENT_STRAIGHT, BOMB_GATHER_SECONDS);
    }
    core::audio::Sound::playAsSfx(std::string(BOMB_FORMED_SOUND));
}

std::string HFMatch3Game::floaterStyle(bool cascade) {
    return std::string(FLOATER_STYLE) + std::string(cascade ? FLOATER_COLOR_CASCADE : FLOATER_COLOR);
}

std::string HFMatch3Game::getSpecialFloaterTextStyle(std::span<const TokenPtr> streak) const {
    return floaterStyle(!streak.empty() && streak.front()->cascade);
}

std::string HFMatch3Game::getScoreFloaterTextStyle(const Match3Token& token, double) const {
    return floaterStyle(token.cascade);
}

// --- States

void HFMatch3Game::onLoadingExit(const StateEvent& event) {
    // Done before the base class leaves the loading state, while the board's first square already
    // exists and play has not begun.
    warmUp();
    Match3Game::onLoadingExit(event);
}

// Uses the lock pictures, token kinds, overlays and score texts once ahead of play, borrowing the
// first square and pooled tokens. It must leave no trace: the square gets its state back, the
// tokens are released and the floaters cancelled.
void HFMatch3Game::warmUp() {
    const auto& board = gameBoard();
    const auto square = board ? std::dynamic_pointer_cast<HFMatch3Square>(board->getGridCell(0, 0)) : nullptr;
    const auto boardDef = _hfLevelDef ? _hfLevelDef->hfBoardDef() : nullptr;
    if (!square || !boardDef) {
        return;
    }
    const int lockLevel = square->lockLevel();
    const std::string imageName = square->imageName();
    square->setLockLevel(-1);
    const std::size_t lockImages = boardDef->tileLockImages().size();
    for (std::size_t i = 0; i < lockImages; ++i) {
        square->setLockLevel(static_cast<int>(i));
        // Going back to -1 in between makes each lock picture a fresh change of level.
        square->setLockLevel(-1);
    }
    square->setLockLevel(lockLevel);
    // Restored after the lock level, so that whatever setLockLevel does to the picture is
    // overwritten by the saved name.
    square->setImageName(imageName);

    const double width = square->staticWidth();
    const double height = square->staticHeight();
    const std::vector<std::string> kinds = boardDef->fillTokens();
    // A negative count is raised to 0 before the cast; as an unsigned number it would be huge, and
    // min would then pick all the kinds.
    const std::size_t kindCount =
        std::min(kinds.size(), static_cast<std::size_t>(std::max(0, numFillTokens())));
    std::vector<std::shared_ptr<HFMatch3Token>> tokens;
    tokens.reserve(WARM_UP_TOKENS_PER_KIND);
    for (std::size_t kind = 0; kind < kindCount; ++kind) {
        // The tokens of one kind are held together and released only afterwards. Released one by
        // one, the pool could hand out the same token each time and would never grow to this
        // number.
        for (int k = 0; k < WARM_UP_TOKENS_PER_KIND; ++k) {
            auto token = HFMatch3Token::acquire(kinds[kind]);
            token->setMatchEffect(
                std::string(Match3Token::MATCH_EFFECT_LIST[static_cast<std::size_t>(k) % 3]));
            token->resize(width, height);
            tokens.push_back(std::move(token));
        }
        for (auto& token : tokens) {
            token->release();
        }
        tokens.clear();
    }
    if (kinds.empty()) {
        return;
    }

    auto token = HFMatch3Token::acquire(kinds.front());
    // Resizing after each change has the new part laid out at the size of a real cell.
    const auto sized = [&] { token->resize(width, height); };
    token->setBackgroundImageName(std::string("search-object"));
    sized();
    token->setLockCount(1);
    sized();
    token->setLockCount(0);
    sized();
    for (const std::optional<std::string>& overlay :
         {std::optional<std::string>(HFMatch3Token::OVERLAY_HINT),
          std::optional<std::string>(HFMatch3Token::OVERLAY_MATCHED),
          std::optional<std::string>(HFMatch3Token::OVERLAY_SELECTED), std::optional<std::string>()}) {
        token->setOverlayImageName(overlay);
        sized();
    }
    // Placed on the square so that the floaters made below have a position on the board.
    token->moveTo(square->x(), square->y());
    const double points = scoreBonusToken();
    for (const bool cascade : {true, false}) {
        token->cascade = cascade;
        // Each pair is a multiple of the token bonus and the number of floaters to make with it:
        // 39 for each cascade setting, 78 in all. The setting changes the colour that floaterStyle
        // picks.
        for (const auto& [times, count] : {std::pair{3, 18}, {4, 8}, {5, 10}, {6, 1}, {7, 1}, {8, 1}}) {
            for (int i = 0; i < count; ++i) {
                addScoreFloater(*token, points * times);
            }
        }
    }
    for (std::size_t length = 4; length <= 8; ++length) {
        // One token repeated is enough here, as the streak serves for its length and for the
        // cascade flag of its first token. Lengths 4 to 8 in both colours make 10 floaters.
        const std::vector<TokenPtr> streak(length, token);
        for (const bool cascade : {true, false}) {
            token->cascade = cascade;
            addSpecialFloater(streak);
        }
    }
    token->release();
    // Takes away the floaters made above, so that none of them is seen when play starts.
    core::display::Floater::cancelFloaters();
}

void HFMatch3Game::onGameStartEnter(const StateEvent& event) {
    Match3Game::onGameStartEnter(event);
    playMusic();
}

void HFMatch3Game::onNoValidMovesEnter(const StateEvent& event) {
    Match3Game::onNoValidMovesEnter(event);
    showCutscene(std::string(NO_VALID_MOVES_SCENE), false);
}

void HFMatch3Game::onNoValidMovesExit(const StateEvent& event) {
    setOverlay(nullptr);
    Match3Game::onNoValidMovesExit(event);
}

void HFMatch3Game::setNonAdjacentSwapAttemptStreak(int streak) {
    // Compared before the base call, which stores the new value. Setting the same streak again
    // must not bring the scene up a second time.
    const bool changed = streak != nonAdjacentSwapAttemptStreak();
    Match3Game::setNonAdjacentSwapAttemptStreak(streak);
    if (!changed) {
        return;
    }
    // The thresholds are matched exactly, so a scene comes up when the streak arrives at the
    // number and not on each attempt after it; scenes already seen are skipped.
    if (streak == NON_ADJACENT_SWAP_TUTORIAL_THRESHHOLD) {
        showCutscene(std::string(ADJACENCY_TUTORIAL_SCENE), true);
    }
    if (streak == NON_ADJACENT_SWAP_HELP_THRESHHOLD) {
        showCutscene(std::string(MATCHING_HELP_SCENE), true);
    }
}

void HFMatch3Game::setNonMatchingSwapAttemptStreak(int streak) {
    // Works like the streak above, with the old value compared before it is replaced, but for
    // swaps that make no match. Both streaks lead to the same matching help in the end, so a
    // player who has seen it through one is not shown it through the other.
    const bool changed = streak != nonMatchingSwapAttemptStreak();
    Match3Game::setNonMatchingSwapAttemptStreak(streak);
    if (!changed) {
        return;
    }
    if (streak == NON_MATCHING_SWAP_TUTORIAL_THRESHHOLD) {
        showCutscene(std::string(MATCHING_TUTORIAL_SCENE), true);
    }
    if (streak == NON_MATCHING_SWAP_HELP_THRESHHOLD) {
        showCutscene(std::string(MATCHING_HELP_SCENE), true);
    }
}

} // namespace games
