#pragma once

#include "games/HFMatch3Game.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace games {

// The game of a level with nothing to play: no board, no buttons, no progress display and no trick
// bar, only a score counter that stays at 0. It plays no music and no ready prompt, skips the fill
// and the warm-up, and its first play frame sends "complete" and lets the engine end the game with a
// win, so that the host sees a won level with its one result event and one stored play.
class HFMatch3NullGame : public HFMatch3Game {
public:
    // Sent by the play frame.
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr double SCORE_SMOOTH_RATE = 200;

    // Sends "complete"; the win test then ends the game through the engine's wait for game over.
    void game_enterFrameHandler(Event* event = nullptr) override;
    bool checkWinConditions() const override { return true; }

    void resizeChildren() override {}
    void repositionChildren() override {}

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3NullGame(HFMatch3LevelDefPtr levelDef)
        : HFMatch3Game(std::move(levelDef)) {}

    modules::match3::Match3BoardPtr newBoard(const modules::match3::Match3BoardDefPtr& boardDef) override;
    SpritePtr newSettingsButton() override { return nullptr; }
    SpritePtr newHelpButton() override { return nullptr; }
    MeterPtr newProgressMeter() override { return nullptr; }
    SpritePtr newProgressBar() override { return nullptr; }
    std::shared_ptr<modules::match3::Match3SpecialMovesBar> newSpecialMovesBar() override { return nullptr; }
    MeterPtr newScoreMeter() override;
    std::optional<std::string> readyPromptCutsceneName() const override { return std::nullopt; }

    // Straight from the start to play: there is no board to fill or fade in.
    std::string nextState() const override;
    // Nothing to warm up without a board.
    void onLoadingExit(const StateEvent& event) override;
    // No music.
    void onGameStartEnter(const StateEvent& event) override;
};

} // namespace games
