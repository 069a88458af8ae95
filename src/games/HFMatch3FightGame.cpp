/*
 * Sets the player's gains on the progress meter against the pulls of a HFMatch3FightRival. Each
 * play frame runs the base game first, then hands the clock to the rival and takes the pull it
 * answers off the meter. The meter's smoothed reading decides warnings, win and loss. The rival is
 * made on first need by rivalForPlay() and has to be told of pauses and freezes, since it knows
 * only the times passed to it.
 */
#include "games/HFMatch3FightGame.hpp"

#include "core/display/Image.hpp"
#include "runtime/time/Clock.hpp"

namespace games {

namespace {

constexpr double WARNING_2_PERCENT = 25;
constexpr double WARNING_3_PERCENT = 7.5;

} // namespace

std::int64_t HFMatch3FightGame::nowMs() {
    return static_cast<std::int64_t>(runtime::time::Clock::current().millisecondsSinceStart());
}

// Stays null while there is no level, so callers test it and fall back on defaults. The answer
// refers to the cached member, which shutdown() empties; whoever needs the reader for longer must
// take a copy.
const gameoptions::HFMatch3FightOptionsDefPtr& HFMatch3FightGame::fightOptions() const {
    if (!_fightOptions && hfLevelDef()) {
        _fightOptions = hfLevelDef()->modeOptions<gameoptions::HFMatch3FightOptionsDef>();
    }
    return _fightOptions;
}

// A goal of 40 with a start of 25 percent begins at 10.
double HFMatch3FightGame::progressStart() const {
    const double percent = fightOptions() ? fightOptions()->startPercent()
                                          : gameoptions::HFMatch3FightOptionsDef::FAIR_START_PERCENT;
    return progressMax() * percent / 100;
}

int HFMatch3FightGame::statusWarningLevel() const {
    const MeterPtr& meter = progressMeter();
    if (!meter) {
        return 0;
    }
    const double percent = meter->smoothedReadingAsPercent();
    // The narrower band is tested first, as it lies inside the wider one: a reading of 5 gives 3,
    // 20 gives 2 and 30 gives 0.
    return percent <= WARNING_3_PERCENT ? 3 : percent <= WARNING_2_PERCENT ? 2 : 0;
}

bool HFMatch3FightGame::checkWinConditions() const {
    const MeterPtr& meter = progressMeter();
    return meter && meter->smoothedReadingAsPercent() >= 100;
}

// An empty meter alone is no loss: _pullUnderWay must have been set by an earlier look at the
// meter in game_enterFrameHandler().
bool HFMatch3FightGame::checkLoseConditions() const {
    const MeterPtr& meter = progressMeter();
    return _pullUnderWay && meter && meter->smoothedReadingAsPercent() <= 0;
}

HFMatch3Game::SpritePtr HFMatch3FightGame::newProgressBar() {
    return runtime::memory::create<gamegui::FightProgressBar>(
        progressMeter(),
        fightOptions() ? fightOptions()->objectImage()
                       : std::string(gameoptions::HFMatch3FightOptionsDef::NO_IMAGE),
        protagonist(), antagonist());
}

gamegui::FightProgressBar* HFMatch3FightGame::fightBar() const {
    return dynamic_cast<gamegui::FightProgressBar*>(progressBar().get());
}

// Builds the rival from the goal's rate and the level's options on the first call and answers the
// same one until shutdown(). Without options the defaults in Settings stand.
HFMatch3FightRival& HFMatch3FightGame::rivalForPlay() {
    if (!_rival) {
        const auto options = fightOptions();
        HFMatch3FightRival::Settings settings;
        settings.rateRaw = goalRateRaw();
        if (options) {
            settings.fatigueEffectPercent = options->antagonistFatigueEffectPercent();
            settings.fatiguePeriodMs = options->antagonistFatiguePeriodMs();
            // The lambda holds its own copy of the pointer, so the rival can still ask for a
            // period after _fightOptions is reset.
            settings.actionPeriodMs = [options] { return options->antagonistActionPeriodMs(); };
        }
        _rival.emplace(std::move(settings));
        // pauseHandler() reaches only a rival that exists, so one made during a pause has to be
        // paused here or its clocks would run.
        if (isPaused()) {
            _rival->pause(nowMs());
        }
    }
    return *_rival;
}

void HFMatch3FightGame::onGameEnter(const StateEvent& event) {
    rivalForPlay().enterPlay(nowMs());
    HFMatch3Game::onGameEnter(event);
}

void HFMatch3FightGame::game_enterFrameHandler(Event* event) {
    // Noted before the base frame and the rival's pull, so a meter that starts this frame above
    // zero counts as under way even if it is emptied within it.
    if (const MeterPtr& meter = progressMeter(); meter && meter->smoothedReadingAsPercent() > 0) {
        _pullUnderWay = true;
    }
    HFMatch3Game::game_enterFrameHandler(event);
    // Tested after the base frame, which may itself have paused, ended or left play. Time spent
    // outside STATE_GAME is not charged to the rival, because enterPlay() restarts its time count
    // on the way back in.
    if (isPaused() || gameOver() || !_rival || currentState() != STATE_GAME) {
        return;
    }
    const double pull = _rival->advance(nowMs());
    if (pull > 0 && progressMeter()) {
        progressMeter()->decrease(pull);
    }
}

void HFMatch3FightGame::pauseHandler() {
    if (_rival) {
        _rival->pause(nowMs());
    }
    HFMatch3Game::pauseHandler();
}

void HFMatch3FightGame::unpauseHandler() {
    if (_rival) {
        _rival->unpause(nowMs());
    }
    HFMatch3Game::unpauseHandler();
}

// Acts only when the base call really starts a freeze; activating during a running one adds no
// second delay. The rival's clocks keep running meanwhile, so the delay is added to what is left:
// with 10 seconds, a pull due in 400 ms falls due in 10,400 ms.
void HFMatch3FightGame::activatePlaydead() {
    const bool wasRunning = playdeadRunning();
    HFMatch3Game::activatePlaydead();
    if (wasRunning || !playdeadRunning()) {
        return;
    }
    const int delayMs = static_cast<int>(1000 * playdeadDuration());
    delayAntagonistActionByPeriodMs(delayMs);
    delayAntagonistFatigue(delayMs);
    if (auto* bar = fightBar()) {
        bar->setAntagonistDecoration(runtime::memory::create<core::display::Image>(
            std::string(SLEEPING_IMAGE), core::display::Image::SCALE_MODE_FIT, false));
    }
}

void HFMatch3FightGame::completePlaydead() {
    if (auto* bar = fightBar()) {
        bar->setAntagonistDecoration(nullptr);
    }
    HFMatch3Game::completePlaydead();
}

void HFMatch3FightGame::scheduleAntagonistActionByPeriodMs(int periodMs) {
    rivalForPlay().scheduleAntagonistActionByPeriodMs(periodMs);
}

void HFMatch3FightGame::delayAntagonistActionByPeriodMs(int delayMs) {
    rivalForPlay().delayAntagonistActionByPeriodMs(delayMs);
}

// Pulls at once, whatever time was left, and the rival schedules its next pull from here. A miss
// answers 0 and leaves the meter alone.
void HFMatch3FightGame::executeAntagonistAction() {
    const double pull = rivalForPlay().executeAntagonistAction();
    if (pull > 0 && progressMeter()) {
        progressMeter()->decrease(pull);
    }
}

void HFMatch3FightGame::scheduleAntagonistFatigue(int periodMs) {
    rivalForPlay().scheduleAntagonistFatigue(periodMs);
}

void HFMatch3FightGame::delayAntagonistFatigue(int delayMs) {
    rivalForPlay().delayAntagonistFatigue(delayMs);
}

void HFMatch3FightGame::executeAntagonistFatigue() {
    rivalForPlay().executeAntagonistFatigue();
}

void HFMatch3FightGame::shutdown() {
    // The reader is the level's; the level shuts it down with itself.
    _rival.reset();
    _fightOptions.reset();
    HFMatch3Game::shutdown();
}

} // namespace games
