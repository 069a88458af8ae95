#pragma once

#include "gameoptions/HFMatch3ExtractOptionsDef.hpp"
#include "games/HFMatch3Game.hpp"
#include "games/HFMatch3Token.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace games {

// The extraction: gravity runs upwards, tokens rise toward the top row and refills come in from below.
// The level's items (clues, then its objects) enter one by one as object tokens in the bottom row;
// they never match, and rise as the player clears the tokens above them. An object token that comes
// to rest in the top row leaves the board and flies to the protagonist's mark; each landing counts one
// item. Every item counted wins; the move limit running out first loses.
class HFMatch3ExtractGame : public HFMatch3Game {
public:
    static constexpr std::string_view OBJECT_TOKEN_PREFIX = "search/";
    static constexpr std::string_view OBJECT_TOKEN_BACKGROUND = "search-object";
    static constexpr std::string_view APPEAR_SOUND = "match3/extract/appear";
    static constexpr std::string_view FOUND_SOUND = "match3/extract/found";
    static constexpr std::string_view TRACK_EXTRACT = "extract";
    static constexpr std::string_view DELIVERY_MOVEMENT = "sailing";
    static constexpr double DELIVERY_TIME_S = 2.5;
    // Tokens of each clue name drawn before play, against one per object.
    static constexpr int WARM_UP_TOKENS_PER_CLUE = 3;

    // An object token on the board and the cell it was last seen in.
    struct ActiveObjectToken {
        HFMatch3TokenPtr token;
        int row = 0;
        int col = 0;
    };

    // Whether a new object token may enter now: a name is pending, fewer than the limit are on the
    // board, the last name waits for a board without object tokens, and with one already on the board
    // only one draw in numRows × numCols / 4 lets another in.
    static bool placingDue(int pendingNames, int activeTokens, int maxActive, int numRows, int numCols);

    const std::vector<std::string>& pendingObjectNames() const { return _pendingObjectNames; }
    const std::vector<ActiveObjectToken>& activeObjectTokens() const { return _activeObjectTokens; }
    int numActiveObjectTokens() const { return static_cast<int>(_activeObjectTokens.size()); }
    // The most object tokens on the board at once: the level's "maxActiveObjectTokens", 2 by default,
    // and never fewer than 1, so that every item can still come up.
    int maxActiveObjectTokens() const;
    const SpritePtr& playerProgressMark() const { return _playerProgressMark; }
    const gameoptions::HFMatch3ExtractOptionsDefPtr& extractOptions() const { return _options; }

    bool initialDropTokens() const override { return true; }
    bool finalDropTokens() const override { return false; }
    std::optional<Gravity> gravity() const override { return Gravity{-1}; }
    std::string musicCategory() const override { return std::string(MUSIC_SLEUTH); }
    std::string failureMessage() const override { return "CAME UP EMPTY..."; }
    std::string successMessage() const override { return "FOUND SOMETHING!"; }

    TokenPtr getFillToken(int row, int col) override;
    void piece_arrivedHandler(core::gamegrid::GameGridEvent* event) override;
    // The play frame, then the extraction check.
    void game_enterFrameHandler(Event* event = nullptr) override;
    // Object tokens keep their cells through the refill of a stuck board.
    void noValidMoves() override;
    void calculateValidMovesHintPriorities() override;
    void shutdown() override;

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3ExtractGame(HFMatch3LevelDefPtr levelDef)
        : HFMatch3Game(std::move(levelDef)) {}

    // The base first, then the items and the options.
    void setLevelDef(modules::match3::Match3LevelDefPtr levelDef) override;
    // The sniffing protagonist on a bar of marks, for every level.
    SpritePtr newProgressBar() override;
    // Every object token the level can bring up is drawn once before play.
    void onLoadingExit(const StateEvent& event) override;
    // The extraction check, then the settle step: items reaching the top after the last move count.
    void gameSettle_enterFrameHandler(Event* event) override;

    // Takes every object token resting in the top row off the board and flies its picture to the mark.
    virtual void checkExtraction();

private:
    ActiveObjectToken* findActive(const modules::match3::Match3Token* token);
    HFMatch3TokenPtr newObjectToken(const std::string& item) const;
    void extract(const HFMatch3TokenPtr& token);

    std::vector<std::string> _pendingObjectNames;
    std::vector<ActiveObjectToken> _activeObjectTokens;
    bool _recheckExtraction = false;
    SpritePtr _playerProgressMark;
    gameoptions::HFMatch3ExtractOptionsDefPtr _options;
};

using HFMatch3ExtractGamePtr = std::shared_ptr<HFMatch3ExtractGame>;

} // namespace games
