#pragma once

#include "games/HFMatch3Game.hpp"
#include "games/HFMatch3PayloadSpacing.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace modules::match3 {
class Match3Event;
} // namespace modules::match3

namespace games {

// The collect mode: some ordinary tokens carry a payload, a small picture of one of the level's
// objects. Matching such a token collects its payload, which flies to the protagonist's mark on the
// progress bar and counts one when it lands. At most three payload tokens are on the board at a time,
// new ones arriving with the refills at random spacing; the goal is a number of payloads in a limit
// of moves.
//
// Make it with runtime::memory::create<HFMatch3CollectGame>(levelDef).
class HFMatch3CollectGame : public HFMatch3Game {
public:
    static constexpr std::string_view GOAL_TYPE = "collect";
    // The object of a level that names none; its picture is not registered, so the placeholder shows.
    static constexpr std::string_view DEFAULT_OBJECT = "rock";
    static constexpr std::string_view PAYLOAD_PICTURES = "match3/tokens/collect/";
    static constexpr std::string_view COLLECTED_SOUND = "match3/collect/collected";
    static constexpr std::string_view FLIGHT_MOVEMENT = "sailing";
    static constexpr double FLIGHT_SECONDS = 1.5;

    // The level's objects, or the default object when it lists none: never empty.
    const std::vector<std::string>& objectNames() const { return _objectNames; }
    // Payload tokens on the board now.
    int numObjectsOnBoard() const { return _numObjectsOnBoard; }
    const HFMatch3PayloadSpacing& payloadSpacing() const { return _spacing; }

    bool allowInitialMatches() const override { return false; }
    // A fresh fill fades in.
    bool initialDropTokens() const override { return false; }
    std::string musicCategory() const override { return std::string(MUSIC_CASUAL); }
    std::string failureMessage() const override { return "NOT ENOUGH..."; }
    std::string successMessage() const override { return "GOT 'EM!"; }

    // The inherited token; while fewer than three payloads are on the board, it may carry one.
    TokenPtr getFillToken(int row, int col) override;
    // A token taken off the board with its payload still on loses the object.
    void grid_removePieceHandler(GameGridEvent* event) override;
    // A payload token that arrives changes the cells the hint tries first.
    void piece_arrivedHandler(GameGridEvent* event) override;
    // The inherited levels, then the cells around every payload token raised.
    void calculateValidMovesHintPriorities() override;

    // The names, the counters and the mark go, then the inherited shutdown.
    void shutdown() override;

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3CollectGame(HFMatch3LevelDefPtr levelDef)
        : HFMatch3Game(std::move(levelDef)) {}

    // The inherited level, then the object names and their payload pictures.
    void setLevelDef(modules::match3::Match3LevelDefPtr levelDef) override;
    // A searcher's bar for every level, whose mark is where the payloads fly.
    SpritePtr newProgressBar() override;
    // Every payload picture drawn once before play, then the inherited warm-up.
    void onLoadingExit(const StateEvent& event) override;

    // A payload token was matched, by a streak or a bomb: its payload flies to the mark.
    virtual void token_matchedHandler(modules::match3::Match3Event* event);

private:
    void collect(modules::match3::Match3Token& token);
    void forgetPayload(modules::match3::Match3Token& token);

    std::vector<std::string> _objectNames;
    int _numObjectsOnBoard = 0;
    HFMatch3PayloadSpacing _spacing;
    SpritePtr _playerProgressMark;
};

using HFMatch3CollectGamePtr = std::shared_ptr<HFMatch3CollectGame>;

} // namespace games
