#pragma once

#include "games/HFMatch3ChaseGame.hpp"
#include "modules/match3/Match3Event.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace games {

// The follow mode: the rival runs ahead and the player must keep up. Falling further behind than the
// level allows loses, reaching the end wins. Once the player has won follow games, the bottom row (and
// later the two bottom rows) holds treats: a treat token is locked, and the match after the one that
// opens its lock flies the treat to the trick bar's counter.
class HFMatch3FollowGame : public HFMatch3ChaseGame {
public:
    static constexpr int FARM_TREATS_FIRST_GAME = HFMatch3ChaseRules::FARM_TREATS_FIRST_GAME;
    static constexpr int FARM_TREATS_MAX_ROWS = HFMatch3ChaseRules::FARM_TREATS_MAX_ROWS;
    static constexpr std::string_view QUALIFIER_FARM_TREAT_ROWS = "farmTreatRows";
    static constexpr std::string_view TREAT_PAYLOAD = "treat";
    static constexpr std::string_view TREAT_COLLECTED_SOUND = "match3/follow/treat-collected";
    static constexpr std::string_view TREAT_MOVEMENT = "sailing";
    static constexpr double TREAT_FLIGHT_SECONDS = 1.5;
    static constexpr std::string_view WARM_UP_MOVEMENT = "snap";
    // The rival's head start for a level that gives none.
    static constexpr double DEFAULT_HEAD_START_PERCENT =
        gameoptions::HFMatch3ChaseOptionsDef::DEFAULT_CHASEE_START_PERCENT;

    std::string failureMessage() const override { return "FELL BEHIND..."; }
    std::string successMessage() const override { return "MADE IT!"; }
    std::string musicCategory() const override { return std::string(MUSIC_CASUAL); }
    // 2 past half the lag allowed, 3 past 85 % of it.
    int statusWarningLevel() const override;
    bool checkLoseConditions() const override;

    // The rows of treats in this game: 0 to 2.
    int farmTreatRows() const { return _farmTreatRows; }

    // Then the treats of the bottom rows.
    void fillBoard() override;
    // A treat token that leaves without being matched takes no treat with it.
    void grid_removePieceHandler(GameGridEvent* event) override;

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3FollowGame(HFMatch3LevelDefPtr levelDef)
        : HFMatch3ChaseGame(std::move(levelDef)) {}

    // The treat rows from the won follow games, labelled on this play before its goal is set.
    void initializeAutotune() override;
    double defaultHeadStartPercent() const override { return DEFAULT_HEAD_START_PERCENT; }
    // The treat's picture is drawn once before play.
    void onLoadingExit(const StateEvent& event) override;
    void onFillBoardExit(const StateEvent& event) override;

    virtual void token_matchedHandler(modules::match3::Match3Event* event);

private:
    void layTreat(modules::match3::Match3Token& token);
    void dropTreat(modules::match3::Match3Token& token);

    int _farmTreatRows = 0;
};

} // namespace games
