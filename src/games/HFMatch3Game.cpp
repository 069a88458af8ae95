#include "games/HFMatch3Game.hpp"

#include "core/analytics/IAnalytics.hpp"
#include "core/analytics/IFlurryAnalytics.hpp"
#include "core/audio/Sound.hpp"
#include "core/cutscene/Cutscene.hpp"
#include "core/cutscene/CutsceneResource.hpp"
#include "core/cutscene/views/HFCutscene.hpp"
#include "core/display/Image.hpp"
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
#include "state/HFTreatsState.hpp"

#include <cctype>

namespace games {

namespace {

using modules::match3::Match3Square;
using modules::match3::Match3Token;

bool theGamesOwn(const Match3Square& square, const Match3Token& token) {
    return dynamic_cast<const HFMatch3Square*>(&square) != nullptr &&
           dynamic_cast<const HFMatch3Token*>(&token) != nullptr;
}

std::string upperFirst(std::string text) {
    if (!text.empty()) {
        text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    }
    return text;
}

} // namespace

std::shared_ptr<HFMatch3Game> HFMatch3Game::newGame(const std::string& levelId, int tryCount) {
    auto game =
        HFMatch3GameFactory::newGame(runtime::memory::create<gameoptions::HFMatch3LevelDef>(levelId)).game;
    game->setTryCount(tryCount);
    return game;
}

HFMatch3Game::HFMatch3Game(HFMatch3LevelDefPtr levelDef)
    : Match3Game(levelDef)
    , _hfLevelDef(levelDef)
    , _goal(std::make_unique<HFMatch3AdaptiveGoal>(HFMatch3GoalRules::forLevel(*levelDef))) {}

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
    auto level = std::dynamic_pointer_cast<gameoptions::HFMatch3LevelDef>(levelDef);
    if (level) {
        _hfLevelDef = level;
        _goal = std::make_unique<HFMatch3AdaptiveGoal>(newGoalRules());
    }
    Match3Game::setLevelDef(std::move(levelDef));
    if (!level || autotune() == nullptr) {
        return;
    }
    const gameoptions::HFMatch3BoardDefPtr boardDef = level->hfBoardDef();
    if (boardDef) {
        HFMatch3Square::setBaseImage(boardDef->tileBaseImage());
        HFMatch3Square::setLockImages(boardDef->tileLockImages());
    }
    _goal->setDifficulty(*autotune(), level->id());
    reportLevelStart();
}

void HFMatch3Game::initializeAutotune() {
    Match3Game::initializeAutotune();
    if (autotune() != nullptr) {
        _goal->rules().applyTrackingLimits(*autotune());
    }
}

void HFMatch3Game::reportLevelStart() {
    const std::string levelName = analyticsLevelName();
    const std::string& modeName = analyticsModeName();
    if (const auto service = analytics()) {
        service->levelInit(levelName);
        service->levelEvent(levelName, "diff" + modeName);
        service->levelInit(modeName);
    }
    if (const auto events = flurryAnalytics()) {
        events->setContextProperty("level", "name", levelName);
        events->setContextProperty("level", "mode", mode());
        events->setContextProperty("level", "difficulty", goalDifficulty());
        events->logEvent("levelBegin", std::string("level"),
                         {{"goalAmount", goalAmount()},
                          {"goalMeterAmount", goalMeterAmount()},
                          {"goalRateRaw", goalRateRaw()},
                          {"treats", state::HFTreatsState::instance()->total()}});
    }
}

// --- The engine's questions

bool HFMatch3Game::settleBeforeGameOver() const {
    return countsSwaps();
}

bool HFMatch3Game::finalDropTokens() const {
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
    button->setUpSoundName({});
    return button;
}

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

bool HFMatch3Game::wantsTimer() const {
    if (countsSwaps() || endless() || getNumTimesModeGameOver(HFMatch3AdaptiveGoal::GAME_OVER_WIN) < 1) {
        return false;
    }
    const double minimum = goalRules().goalAmountMinimum();
    return goalAmount() != minimum || minimum == goalRules().goalAmountMaximum();
}

HFMatch3Game::MeterPtr HFMatch3Game::newTimer() {
    if (!wantsTimer()) {
        return nullptr;
    }
    const double seconds = goalMeterAmount();
    auto timer = runtime::memory::create<core::gui::MeterBar>(seconds, 0, seconds, 1);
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

HFMatch3Game::SpritePtr HFMatch3Game::newStatusBar() {
    return timer() ? runtime::memory::create<gamegui::StatusBar>(timer()) : nullptr;
}

std::shared_ptr<modules::match3::Match3SpecialMovesBar> HFMatch3Game::newSpecialMovesBar() {
    return runtime::memory::create<gamegui::TrickBar>(sharedAs<Match3Game>(), countsSwaps(), mode() == "dig",
                                                      timer() != nullptr);
}

HFMatch3Game::MeterPtr HFMatch3Game::newScoreMeter() {
    return runtime::memory::create<gamegui::ScoreMeter>(gamegui::ScoreMeter::DIGITS, 0, 0, NaN,
                                                        gamegui::ScoreMeter::SMOOTH_RATE);
}

gamegui::TrickBar* HFMatch3Game::trickBar() const {
    return dynamic_cast<gamegui::TrickBar*>(specialMovesBar().get());
}

// --- Scenes

bool HFMatch3Game::cutsceneRegistered(const std::string& name) {
    return core::cutscene::CutsceneResource::isRegisteredCutscene(name);
}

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
    const std::string name = _hfLevelDef->startCutscene().value_or(_hfLevelDef->id() + "-start");
    if (!cutsceneRegistered(name) || core::cutscene::views::HFCutscene::getViewCount(name) > 0) {
        return nullptr;
    }
    return runtime::memory::create<core::cutscene::views::HFCutscene>(name);
}

void HFMatch3Game::onReadyPromptEnter(const StateEvent& event) {
    Match3Game::onReadyPromptEnter(event);
    if (auto* prompt = dynamic_cast<core::cutscene::Cutscene*>(overlay().get()); prompt && _hfLevelDef) {
        prompt->setVar(std::string(READY_PROMPT_VARIABLE), _hfLevelDef->readyPrompt());
    }
}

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
    const std::string key = suffix.value_or(std::string());
    if (!_progressCutscenesTriggered.insert(key).second) {
        return;
    }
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

int HFMatch3Game::statusWarningLevel() const {
    if (const auto& moves = swapMeter()) {
        const double left = moves->reading();
        return left <= 3 ? 3 : left <= 10 ? 2 : 0;
    }
    const auto& clock = timer();
    if (!clock) {
        return 0;
    }
    const double left = clock->getSmoothedReading();
    const double whole = goalMeterAmount();
    int level = 0;
    level += left <= whole * 0.5 ? 1 : 0;
    level += left <= whole * 0.25 ? 1 : 0;
    level += left <= whole * 0.1 ? 1 : 0;
    level += left <= 6 ? 1 : 0;
    return level;
}

std::uint32_t HFMatch3Game::statusBarCompleteColor() const {
    switch (statusWarningLevel()) {
    case 0:
        return STATUS_BAR_COLOR_NORMAL;
    case 1:
        return STATUS_BAR_COLOR_WARNING_1;
    case 2:
        return STATUS_BAR_COLOR_WARNING_2;
    default:
        return STATUS_BAR_COLOR_WARNING_3;
    }
}

// --- Texts

std::string HFMatch3Game::failureMessage() const {
    return countsSwaps() ? "OUT OF MOVES..." : "OUT OF TIME...";
}

std::string HFMatch3Game::successMessage() const {
    return "YOU DID IT!";
}

std::string HFMatch3Game::gameTip() const {
    return ":(";
}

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
    return who == "junior" || who == "mac" || who == "misty";
}

std::string HFMatch3Game::analyticsLevelName() const {
    return _hfLevelDef ? _hfLevelDef->analyticsId() : std::string();
}

const std::string& HFMatch3Game::analyticsModeName() const {
    if (!_analyticsModeName) {
        _analyticsModeName = "mode" + upperFirst(mode()) + "V2D" + goalDifficulty();
    }
    return *_analyticsModeName;
}

// --- Music and the freeze

void HFMatch3Game::playMusic() {
    core::audio::Sound::playMusic(std::string(MUSIC_FOLDER) + musicCategory(), MUSIC_VOLUME);
    _musicPlaying = true;
}

void HFMatch3Game::stopMusic() {
    if (_musicPlaying) {
        core::audio::Sound::stopMusic();
        _musicPlaying = false;
    }
}

double HFMatch3Game::playdeadDuration() const {
    return goalMeterAmount() / 15;
}

// --- Shutdown

void HFMatch3Game::shutdown() {
    stopMusic();
    Match3Game::shutdown();
}

} // namespace games
