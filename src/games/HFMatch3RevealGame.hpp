#pragma once

#include "games/HFMatch3Game.hpp"
#include "games/PausableTimeout.hpp"

#include <string>
#include <string_view>

namespace games {

// The reveal mode: every square starts covered over part of a picture, the board's background.
// Matching a token on a covered square uncovers it, scoring by where it lies (corner, edge, middle),
// and its cover falls away. The goal is the whole board; the adaptive goal sets only the moves. After
// a win the pieces drop off and the picture stays on view a while before the win is reported.
//
// The closing pause is held while the game is paused, so that no win is reported under a pause
// panel.
class HFMatch3RevealGame : public HFMatch3Game {
public:
    static constexpr int CORNER_VAL = 13;
    static constexpr int SIDE_VAL = 8;
    static constexpr int MIDDLE_VAL = 1;
    static constexpr int REVEAL_PAUSE1_DURATION_MS = 500;
    static constexpr int REVEAL_PAUSE2_DURATION_MS = 3500;
    static constexpr std::string_view STATE_REVEAL_PAUSE = "RevealPause";
    static constexpr std::string_view MUSIC_CATEGORY = "sleuth";
    static constexpr std::string_view REVEAL_HIT_SOUND = "match3/reveal/reveal-hit";
    static constexpr double COVER_FALL_TIME_S = 1;

    bool allowInitialMatches() const override { return false; }
    bool initialDropTokens() const override { return false; }
    bool finalDropSquares() const override;
    std::string musicCategory() const override { return std::string(MUSIC_CATEGORY); }
    std::string failureMessage() const override { return "BAMBOOZLED..."; }
    std::string successMessage() const override { return "SOLVED IT!"; }
    // The goal, or what the board's covered squares are worth when that is less: a board that covers
    // fewer squares can still be won.
    double progressMax() const override;

    // The pending timeout of the closing pause; 0 when none runs.
    runtime::time::TimeoutId revealPauseTimeoutId() const { return _revealPause.timeoutId(); }
    const SpritePtr& playerProgressMark() const { return _playerProgressMark; }

    void square_unlockedHandler(modules::match3::Match3Event* event) override;
    void calculateValidMovesHintPriorities() override;

    void pauseHandler() override;
    void unpauseHandler() override;
    // Clears a pending pause, drops the mark, then the game's shutdown.
    void shutdown() override;

protected:
    friend class runtime::memory::Construction;
    using HFMatch3Game::HFMatch3Game;

    modules::match3::Match3BoardPtr newBoard(const modules::match3::Match3BoardDefPtr& boardDef) override;
    SpritePtr newProgressBar() override;
    StateMachinePtr createStateMachine() override;
    std::string nextState() const override;

    virtual void onRevealPauseEnter(const StateEvent& event);
    virtual void onRevealPauseExit(const StateEvent& event);

private:
    // Hands the square's cover to a floater that drops it below the board.
    void dropCover(modules::match3::Match3Square& square);

    SpritePtr _playerProgressMark;
    PausableTimeout _revealPause;
    // What the board's covered squares were worth when it was built; -1 before.
    int _coveredValue = -1;
};

} // namespace games
