/*
 * Runs the rival's meter beside the game's own progress meter. newProgressBar makes the chase
 * timer first and then the bar, whose two marks each follow one of the meters. The timer starts
 * under the NOT_IN_GAME pause, and the handlers for play, pause and game over add or lift causes
 * under separate names, so that lifting one leaves the others in force. The freeze goes another
 * way, through pauseAutoInc.
 */
#include "games/HFMatch3ChaseGame.hpp"

#include "core/cutscene/views/HFCutscene.hpp"
#include "core/display/Image.hpp"
#include "gamegui/LayeredProgressBar.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/registry/Registry.hpp"

namespace games {

using gamegui::MarksProgressBar;
using gameoptions::HFMatch3ChaseOptionsDef;
using gameoptions::HFMatch3ChaseOptionsDefPtr;

const HFMatch3ChaseOptionsDefPtr& HFMatch3ChaseGame::chaseOptions() const {
    if (!_chaseOptions) {
        const auto& level = hfLevelDef();
        // Once shut down, or without a level, every key answers its default.
        _chaseOptions =
            level && !_chaseShutDown
                ? level->modeOptions<HFMatch3ChaseOptionsDef>()
                : runtime::memory::create<HFMatch3ChaseOptionsDef>(HFMatch3ChaseOptionsDef::JsonPtr());
    }
    return _chaseOptions;
}

// The game answers for its reader: a replaced one is shut down here, while handing in the same one
// again leaves it running.
void HFMatch3ChaseGame::setChaseOptions(HFMatch3ChaseOptionsDefPtr options) {
    if (_chaseOptions && _chaseOptions != options) {
        _chaseOptions->shutdown();
    }
    _chaseOptions = std::move(options);
}

double HFMatch3ChaseGame::headStartPercent() const {
    return chaseOptions()->chaseeStartPercent(defaultHeadStartPercent());
}

double HFMatch3ChaseGame::rivalSeconds() const {
    const auto& level = hfLevelDef();
    // NaN stands for a missing level and makes the rule fall back to the mode's default time.
    return HFMatch3ChaseRules::rivalSeconds(level ? level->time() : NaN, goalRules().goalMeterDefault());
}

double HFMatch3ChaseGame::progressMin() const {
    const double behind = playerIsChasee() ? headStartPercent() : chaseOptions()->chaserStartPercent();
    return HFMatch3ChaseRules::progressMin(progressMax(), behind);
}

// Null is accepted and leaves the game without a rival. A new timer gets the pause at once, so it
// stands still until releaseRival lifts it.
void HFMatch3ChaseGame::setChaseTimer(MeterPtr timer) {
    if (_chaseTimer && _chaseTimer != timer) {
        _chaseTimer->shutdown();
    }
    _chaseTimer = std::move(timer);
    if (_chaseTimer) {
        _chaseTimer->addPause(NOT_IN_GAME);
    }
}

// A chasing rival starts at the bottom of the range; a chased one starts ahead by the head start.
// Both get the same seconds to the goal, so the chased one runs slower.
HFMatch3ChaseGame::MeterPtr HFMatch3ChaseGame::newChaseTimer() const {
    const double goal = progressMax();
    const double min = progressMin();
    if (playerIsChasee()) {
        return HFMatch3ChaseRules::newChaserTimer(goal, min, rivalSeconds());
    }
    return HFMatch3ChaseRules::newChaseeTimer(goal, min, headStartPercent(), rivalSeconds());
}

gamegui::ChaseProgressBarPtr HFMatch3ChaseGame::newChaseProgressBar() const {
    return runtime::memory::create<gamegui::ChaseProgressBar>();
}

void HFMatch3ChaseGame::addRunners(MarksProgressBar& bar, SpritePtr rival, SpritePtr player) const {
    // The mark is given the timer itself, so setChaseTimer must have run before.
    bar.addMark(std::string(MarksProgressBar::ANTAGONIST), std::move(rival), _chaseTimer);
    bar.addMark(std::string(MarksProgressBar::PROTAGONIST), std::move(player), progressMeter());
}

HFMatch3ChaseGame::SpritePtr HFMatch3ChaseGame::newRunnerImage(const std::string& character) const {
    return runtime::memory::create<core::display::Image>(std::string(gamegui::ChaseProgressBar::MARK_FOLDER) +
                                                             character,
                                                         core::display::Image::SCALE_MODE_FIT, false);
}

HFMatch3ChaseGame::SpritePtr HFMatch3ChaseGame::newRivalImage() const {
    using core::cutscene::views::HFCutscene;
    // Shares the cutscenes' tint for characters other than the protagonist, with their default
    // when the registry holds no number.
    const double tint = runtime::registry::Registry::number(HFCutscene::NON_PROTAGONIST_TINT_KEY)
                            .value_or(HFCutscene::DEFAULT_NON_PROTAGONIST_TINT);
    SpritePtr image = newRunnerImage(antagonist());
    image->setTint(tint, tint, tint);
    return image;
}

HFMatch3ChaseGame::SpritePtr HFMatch3ChaseGame::newProgressBar() {
    // Made ahead of the guard, so an endless level has a chase timer too, though no bar; racing()
    // keeps it from deciding anything.
    setChaseTimer(newChaseTimer());
    if (endless() || !progressMeter()) {
        return nullptr;
    }
    auto bar = newChaseProgressBar();
    addRunners(*bar, newRivalImage(), newRunnerImage(protagonist()));
    return bar;
}

// Uses the smoothed readings, so that the race is judged by what the bar shows. A missing meter
// counts as 0 percent, which is why end tests ask racing() first.
HFMatch3ChaseGame::Standing HFMatch3ChaseGame::standing() const {
    const auto& player = progressMeter();
    return {.player = player ? player->smoothedReadingAsPercent() : 0,
            .rival = _chaseTimer ? _chaseTimer->smoothedReadingAsPercent() : 0};
}

bool HFMatch3ChaseGame::racing() const {
    return !endless() && progressMeter() && _chaseTimer;
}

void HFMatch3ChaseGame::enterFrameHandler(Event* event) {
    HFMatch3Game::enterFrameHandler(event);
    // Read after the inherited frame, so a timer replaced there is the one ticked; the local
    // pointer keeps it alive during its own tick.
    if (const auto rival = _chaseTimer) {
        rival->enterFrameHandler(event);
    }
}

void HFMatch3ChaseGame::pauseHandler() {
    if (_chaseTimer) {
        // A cause of its own: unpausing during a scene leaves NOT_IN_GAME in place and the rival
        // still waits.
        _chaseTimer->addPause(PAUSE_CAUSE);
    }
    HFMatch3Game::pauseHandler();
}

void HFMatch3ChaseGame::unpauseHandler() {
    if (_chaseTimer) {
        _chaseTimer->removePause(PAUSE_CAUSE);
    }
    HFMatch3Game::unpauseHandler();
}

void HFMatch3ChaseGame::setGameOver(const std::string& result) {
    if (_chaseTimer) {
        // Nothing in this class lifts this cause, so a later unpause or releaseRival does not set
        // the rival going again.
        _chaseTimer->addPause(GAME_OVER_PAUSE);
    }
    HFMatch3Game::setGameOver(result);
}

void HFMatch3ChaseGame::onGameEnter(const StateEvent& event) {
    releaseRival();
    HFMatch3Game::onGameEnter(event);
}

void HFMatch3ChaseGame::onGameExit(const StateEvent& event) {
    if (_chaseTimer) {
        _chaseTimer->addPause(NOT_IN_GAME);
    }
    HFMatch3Game::onGameExit(event);
}

void HFMatch3ChaseGame::releaseRival() {
    if (_chaseTimer) {
        _chaseTimer->removePause(NOT_IN_GAME);
    }
}

void HFMatch3ChaseGame::activatePlaydead() {
    // Taken before the inherited call, which may start the freeze. Comparing both states tells a
    // fresh start from one already running, which must not give the rival another ten seconds.
    const bool before = playdeadRunning();
    HFMatch3Game::activatePlaydead();
    // Refused for want of treats, or already running: the rival runs on.
    if (before || !playdeadRunning()) {
        return;
    }
    if (_chaseTimer) {
        _chaseTimer->pauseAutoInc(PLAYDEAD_DURATION);
    }
    // The cast gives null when there is no bar, as in an endless level; the freeze then goes
    // without the sleeping mark.
    if (auto* bar = dynamic_cast<MarksProgressBar*>(progressBar().get())) {
        bar->addMarkDecoration(MarksProgressBar::ANTAGONIST, MarksProgressBar::SLEEPING_KEY,
                               gamegui::LayeredProgressBar::barImage(MarksProgressBar::SLEEPING_IMAGE));
    }
}

void HFMatch3ChaseGame::completePlaydead() {
    // Asked before the inherited call, while the freeze still counts as running; afterwards the
    // mark could stay asleep.
    if (playdeadRunning()) {
        if (auto* bar = dynamic_cast<MarksProgressBar*>(progressBar().get())) {
            bar->removeMarkDecoration(MarksProgressBar::ANTAGONIST, MarksProgressBar::SLEEPING_KEY);
        }
        if (_chaseTimer) {
            // A length of 0 replaces what is left of the freeze, so ending it early lets the rival
            // run on.
            _chaseTimer->pauseAutoInc(0);
        }
    }
    HFMatch3Game::completePlaydead();
}

void HFMatch3ChaseGame::shutdown() {
    if (!_chaseShutDown) {
        // Set first, so that a chaseOptions() call during the teardown no longer reads from the
        // level. The flag guards this class's own members; the inherited shutdown runs on every
        // call.
        _chaseShutDown = true;
        if (_chaseOptions) {
            _chaseOptions->shutdown();
        }
        if (_chaseTimer) {
            _chaseTimer->shutdown();
        }
    }
    HFMatch3Game::shutdown();
}

} // namespace games
