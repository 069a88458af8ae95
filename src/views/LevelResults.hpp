#pragma once

#include "core/audio/Sound.hpp"
#include "core/display/Image.hpp"
#include "core/display/Sprite.hpp"
#include "core/display/Text.hpp"
#include "core/gui/Button.hpp"
#include "core/gui/ButtonEvent.hpp"
#include "core/gui/MeterEvent.hpp"
#include "gamegui/ResultsScoreMeter.hpp"
#include "runtime/events/MouseEvent.hpp"
#include "runtime/fsm/StateMachine.hpp"
#include "runtime/time/TimeoutQueue.hpp"
#include "views/LevelFigures.hpp"
#include "views/StoreRating.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace story {
class ChapterDef;
} // namespace story

namespace views {

// The panel over a level: the pause panel (status "settings"), the results after a win ("success")
// and after a loss ("failure"). After a win it shows the chapter's rewards one at a time, awarding
// each as it shows, then the success message, the score counting up and the unveiling of the next
// chapter, and now and then a prompt to rate the game. After a loss it shows the failure message and
// a tip. Without a game (status "success" only) it shows the rewards still owed and then reports
// "continue": the story view grants owed rewards so.
//
// It reports the player's choice as "home", "replay" or "continue" and does nothing about them itself.
//
// Make it with runtime::memory::create<LevelResults>(chapter, figures or none, status), lay it out
// and call init(), which starts it. Its parts are stage children right after it.
class LevelResults : public core::display::Sprite {
public:
    using ButtonEvent = core::gui::ButtonEvent;
    using MeterEvent = core::gui::MeterEvent;
    using MouseEvent = runtime::events::MouseEvent;
    using StateMachineEvent = runtime::fsm::StateMachineEvent;

    static constexpr std::string_view HOME = "home";
    static constexpr std::string_view REPLAY = "replay";
    static constexpr std::string_view CONTINUE = "continue";
    static constexpr std::string_view RATE = "rate";
    static constexpr std::string_view STATUS_SUCCESS = "success";
    static constexpr std::string_view STATUS_FAILURE = "failure";
    static constexpr std::string_view STATUS_SETTINGS = "settings";

    // The rating prompt may show after the chapters numbered 5, 15, 25, ... and not within two days
    // of the last time it showed.
    static constexpr int RATE_REMINDER_LEVEL_FIRST = 5;
    static constexpr int RATE_REMINDER_LEVEL_INTERVAL = 10;
    static constexpr double RATE_REMINDER_TIME_INTERVAL_S = 2 * 24 * 60 * 60;
    static constexpr std::string_view SAVE_PATH = StoreRating::SAVE_PATH;
    static constexpr std::string_view SAVE_KEY_LAST_RATING_PROMPT_TIME = "lastRatingTime";
    static constexpr std::string_view SAVE_KEY_LAST_RATING_VERSION =
        StoreRating::SAVE_KEY_LAST_RATING_VERSION;

    static constexpr std::string_view STATE_SETTINGS = "Settings";
    static constexpr std::string_view STATE_SUCCESS = "Success";
    static constexpr std::string_view STATE_REWARDS = "Rewards";
    static constexpr std::string_view STATE_REWARD = "Reward";
    static constexpr std::string_view STATE_ADVANCE = "Advance";
    static constexpr std::string_view STATE_RATE_PROMPT = "RatePrompt";
    static constexpr std::string_view STATE_RATE = "Rate";
    static constexpr std::string_view STATE_FAILURE = "Failure";
    static constexpr std::string_view STATE_QUIT = "Quit";

    static constexpr std::string_view BACKGROUND_IMAGE = "gui/results/bg";
    static constexpr std::string_view SUN_IMAGE = "gui/results/sun";
    static constexpr std::string_view RAIN_IMAGE = "gui/results/rain";

    static constexpr std::string_view SUCCESS_MUSIC = "gui/music/level-success-loop";
    static constexpr std::string_view FAILURE_HIT = "gui/music/level-failure-hit";
    static constexpr std::string_view FAILURE_MUSIC = "gui/music/level-failure-loop";
    static constexpr std::string_view REWARD_HIT = "gui/music/reward-hit";
    static constexpr std::string_view SCORE_TALLY = "gui/level-results-score-tally";
    static constexpr double SCORE_TALLY_VOLUME = 0.35;
    static constexpr std::string_view SCORE_TALLY_END = "gui/level-results-score-tally-end";
    static constexpr std::string_view UNVEIL = "gui/level-results-unveil";

    static constexpr std::string_view TITLE_SETTINGS = "PAWSED";
    static constexpr std::string_view TITLE_FAILURE = "Try Again?";
    static constexpr std::string_view TITLE_RATE_PROMPT = "Having Fun?";
    static constexpr std::string_view SCORE_LABEL = "Your Score:";
    static constexpr std::string_view NEXT_LABEL = "Next level:";
    static constexpr std::string_view PLAYING_LABEL = "You're Playing:";
    static constexpr std::string_view RATE_PROMPT_DETAILS =
        "Help us improve this game by rating it 5 stars!\n\nThank you!!!";
    static constexpr std::string_view RATE_THANKS = "Thank you!!!";

    // The score's opacity on success, and in the other statuses.
    static constexpr double SCORE_ALPHA_SUCCESS = 1;
    static constexpr double SCORE_ALPHA_OTHER = 0.33;

    // The unveil's steps after the count-up ends.
    static constexpr double UNVEIL_DELAY_MS = 500;
    static constexpr double UNVEIL_TITLE_DELAY_MS = 500;
    static constexpr double UNVEIL_BUTTONS_DELAY_MS = 750;

    // Starts the state machine in the state of the status.
    void init();
    // The machine, the pending unveil step, the hit and the tally sounds, then every part.
    void shutdown() override;

    // The parts, in drawing order, directly after the panel.
    void addedToStageHandler(Event* event = nullptr) override;
    void removedFromStageHandler(Event* event = nullptr) override;
    // The score's count-up.
    void enterFrameHandler(Event* event = nullptr) override;
    void stage_keyDownHandler(KeyboardEvent& event) override;
    void stage_keyUpHandler(KeyboardEvent& event) override;
    void resizeChildren() override;
    void repositionChildren() override;

    static std::string savePath() { return std::string(SAVE_PATH); }
    // Forgets when the prompt last showed and whether the player rated.
    static void resetSaveData();
    static double secondsSinceLastRatingPromptTime();
    // Now (wall clock) when no time is given.
    static void recordLastRatingPromptTimeMs(std::optional<std::int64_t> timeMs = std::nullopt);
    static bool hasRatedThisVersion();
    // The application's version when none is given.
    static void recordLastRatingVersion(std::optional<std::string> version = std::nullopt);

    const std::string& status() const { return _status; }
    // The machine's state; empty before init and after shutdown.
    std::string state() const;
    // The reward ids not shown yet.
    const std::vector<std::string>& rewards() const { return _rewards; }

    const core::display::ImagePtr& background() const { return _background; }
    const core::display::ImagePtr& actorBackground() const { return _actorBackground; }
    const core::display::ImagePtr& actor() const { return _actor; }
    const core::display::ImagePtr& rewardIcon() const { return _rewardIcon; }
    const core::display::TextPtr& title() const { return _title; }
    const core::display::TextPtr& highlightLabel() const { return _highlightLabel; }
    const core::display::TextPtr& scoreLabel() const { return _scoreLabel; }
    const gamegui::ResultsScoreMeterPtr& scoreMeter() const { return _scoreMeter; }
    const core::display::TextPtr& nextLabel() const { return _nextLabel; }
    const core::display::TextPtr& next() const { return _next; }
    const core::display::TextPtr& rewardDisplayText() const { return _rewardDisplayText; }
    const core::display::TextPtr& rewardDisplayDetails() const { return _rewardDisplayDetails; }
    // "home", "replay", "continue" or "rate"; null for any other name.
    core::gui::ButtonPtr button(std::string_view name) const;
    const core::audio::Sound::Ptr& scoreTally() const { return _scoreTally; }
    const core::audio::Sound::Ptr& musicalHit() const { return _musicalHit; }

protected:
    friend class runtime::memory::Construction;

    // The status "settings" and "failure" come with a game's figures; "success" may come without.
    LevelResults(std::shared_ptr<story::ChapterDef> chapterDef, std::optional<LevelFigures> game,
                 std::string status);
    // Every part, hidden but the panel, the actor backdrop and the empty title.
    void initialize() override;

    virtual void button_clickHandler(ButtonEvent& event);
    // A tap on the panel ends the count-up at once.
    virtual void background_clickHandler(MouseEvent& event);
    virtual void scoreMeter_smoothedReachedMaxHandler(MeterEvent& event);
    virtual void fsm_transitionDeniedHandler(const StateMachineEvent& event);

    virtual void onSettingsEnter(const StateMachineEvent& event);
    virtual void onSuccessEnter(const StateMachineEvent& event);
    virtual void onRewardsEnter(const StateMachineEvent& event);
    virtual void onRewardEnter(const StateMachineEvent& event);
    virtual void onRewardExit(const StateMachineEvent& event);
    virtual void onAdvanceEnter(const StateMachineEvent& event);
    virtual void onAdvanceExit(const StateMachineEvent& event);
    virtual void onRatePromptEnter(const StateMachineEvent& event);
    virtual void onRatePromptExit(const StateMachineEvent& event);
    virtual void onRateEnter(const StateMachineEvent& event);
    virtual void onRateExit(const StateMachineEvent& event);
    virtual void onFailureEnter(const StateMachineEvent& event);

    // Whether the rating prompt is due after this chapter.
    virtual bool ratePromptDue() const;
    // Whether a reward item of the list may still be shown: available after a game; owed in the
    // reward-only use.
    virtual bool rewardShowable(const std::string& rewardId) const;

private:
    std::shared_ptr<runtime::fsm::StateMachine> createStateMachine();
    void changeState(std::string_view name);
    bool inState(std::string_view name) const;
    void sendEvent(std::string_view type);
    // False once shut down: a callback that sent an event checks it before going on.
    bool alive() const { return !_shutDown; }

    bool hasNextChapter() const;
    std::string nextChapterTitle() const;
    void showActor(std::string_view mood);
    void setTitle(std::string_view text);
    void setScoreShown(bool shown);
    void hideButtons(std::initializer_list<std::string_view> names);
    void showButtons(std::initializer_list<std::string_view> names);

    void countUpEnded();
    void setUnveilTimeout(double delayMs, void (LevelResults::*step)());
    void clearUnveilTimeout();
    void unveilNextLabel();
    void unveilNextTitle();
    void unveilButtons();

    std::vector<core::display::SpritePtr> partsInDrawingOrder() const;
    void stageParts();
    // Lays the panel out again at its size, after texts or the reward icon changed.
    void layOutAgain();
    static core::display::TextPtr newText(std::string_view style);

    std::shared_ptr<story::ChapterDef> _chapterDef;
    std::optional<LevelFigures> _gameObject;
    std::string _status;
    std::vector<std::string> _rewards;
    runtime::time::TimeoutId _timeoutId = 0;
    std::shared_ptr<runtime::fsm::StateMachine> _fsm;
    bool _shutDown = false;

    core::display::ImagePtr _background;
    core::display::ImagePtr _actorBackground;
    core::display::ImagePtr _actor;
    core::display::ImagePtr _rewardIcon;
    core::display::TextPtr _title;
    core::display::TextPtr _highlightLabel;
    core::display::TextPtr _scoreLabel;
    gamegui::ResultsScoreMeterPtr _scoreMeter;
    core::display::TextPtr _nextLabel;
    core::display::TextPtr _next;
    core::display::TextPtr _rewardDisplayText;
    core::display::TextPtr _rewardDisplayDetails;
    core::gui::ButtonPtr _home;
    core::gui::ButtonPtr _replay;
    core::gui::ButtonPtr _continue;
    core::gui::ButtonPtr _rate;
    core::audio::Sound::Ptr _scoreTally;
    core::audio::Sound::Ptr _musicalHit;
};

using LevelResultsPtr = std::shared_ptr<LevelResults>;

} // namespace views
