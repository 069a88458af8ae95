#pragma once

#include "gameoptions/HFMatch3HuntOptionsDef.hpp"
#include "games/HFMatch3Game.hpp"
#include "games/HFMatch3HuntPatch.hpp"
#include "games/HFMatch3Square.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace games {

// The hunt: the board is a window onto a field. Each view holds one patch of long grass (locked
// squares), one of which hides the next item. Matching on grass searches it; searching the hiding
// square finds the item, whose picture flies to the protagonist's mark on the progress bar while the
// tokens fade out, and the whole field pans sideways to a fresh patch. Every item found wins; the
// move limit runs out while one is still hidden loses.
//
// A find runs "Game" → "AdvanceHunt" → "SendDelivery" → "AHFadeTokensOut" → "WaitForDelivery" →
// "DetermineFate" → "MoveBoard" → "FillBoard" → "FadeTokensIn" → "Game"; after the last item
// "DetermineFate" → "WinFadeTokensIn" → "WaitForGameOver". The first patch comes with a pan from
// "GameStart".
class HFMatch3HuntGame : public HFMatch3Game {
public:
    // Seconds of a pan, and of the progress mark's step of one item.
    static constexpr double BOARD_PAN_TIME = 2;
    static constexpr double CLUE_DELIVERY_TIME_S = 3;
    static constexpr std::string_view FOUND_SQUARE_IMAGE_NAME = "hunt/found";
    static constexpr std::string_view PATCH_WIDTH_ANY = HFMatch3HuntPatch::WIDTH_ANY;
    static constexpr std::string_view PATCH_WIDTH_MIN = HFMatch3HuntPatch::WIDTH_MIN;
    static constexpr std::string_view PATCH_WIDTH_MED = HFMatch3HuntPatch::WIDTH_MED;
    static constexpr std::string_view PATCH_WIDTH_MAX = HFMatch3HuntPatch::WIDTH_MAX;
    // What a square's searchObject holds when the item lies under it.
    static constexpr std::string_view HUNT_OBJECT = "hunt-object";
    static constexpr std::string_view ITEM_IMAGE_FOLDER = "match3/tokens/search/";
    static constexpr std::string_view FOUND_SOUND = "match3/hunt/found";
    static constexpr std::string_view TRACK_HUNT = "hunt";
    static constexpr std::string_view FADE_MOVEMENT = "sailing";
    static constexpr int FIND_FADE_OUT_TIME_MS = 1500;

    static constexpr std::string_view STATE_ADVANCE_HUNT = "AdvanceHunt";
    static constexpr std::string_view STATE_SEND_DELIVERY = "SendDelivery";
    static constexpr std::string_view STATE_AH_FADE_TOKENS_OUT = "AHFadeTokensOut";
    static constexpr std::string_view STATE_WAIT_FOR_DELIVERY = "WaitForDelivery";
    static constexpr std::string_view STATE_DETERMINE_FATE = "DetermineFate";
    static constexpr std::string_view STATE_MOVE_BOARD = "MoveBoard";
    static constexpr std::string_view STATE_WIN_FADE_TOKENS_IN = "WinFadeTokensIn";

    // A bomb kept across a pan.
    struct PowerBurst {
        std::string type;
        std::string matchEffect;
    };

    const std::string& patchWidth() const { return _patchWidth; }
    void setPatchWidth(std::string width) { _patchWidth = std::move(width); }
    // The items still to find, the one under the current patch first.
    const std::vector<std::string>& pendingObjectNames() const { return _pendingObjectNames; }
    // The bombs the next fill puts back, by "row.column".
    const std::map<std::string, PowerBurst, std::less<>>& restorePowerBurstsTokens() const {
        return _restorePowerBurstsTokens;
    }
    // The squares of the previous view while they slide away.
    const std::vector<HFMatch3SquarePtr>& oldSquares() const { return _oldSquares; }
    const SpritePtr& playerProgressMark() const { return _playerProgressMark; }
    const gameoptions::HFMatch3HuntOptionsDefPtr& huntOptions() const { return _options; }
    // The key of a cell in the bombs to restore: 3.5 for row 3, column 5.
    static std::string cellKey(int row, int col);

    bool initialDropTokens() const override { return false; }
    // The tokens drop off the board only after a loss.
    bool finalDropTokens() const override;
    std::string musicCategory() const override { return std::string(MUSIC_SLEUTH); }
    std::string failureMessage() const override { return "LOST THE SCENT..."; }
    std::string successMessage() const override { return "FOUND IT!"; }

    // The engine's fill with the bombs of the last view put back, every new token transparent.
    void fillBoard() override;
    TokenPtr getFillToken(int row, int col) override;
    void square_unlockedHandler(modules::match3::Match3Event* event) override;
    // Nothing is lost once the last item was found.
    bool checkLoseConditions() const override;
    // Nothing drops while the found item flies.
    bool checkForDrops() override;
    // A find on the last move while another item is still hidden loses in that frame.
    void game_enterFrameHandler(Event* event = nullptr) override;
    // Only the play takes a board without moves for stuck: while an item flies the emptied squares
    // wait for the next view.
    void noValidMoves() override;
    void calculateValidMovesHintPriorities() override;

    void pauseHandler() override;
    void unpauseHandler() override;
    void shutdown() override;

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3HuntGame(HFMatch3LevelDefPtr levelDef)
        : HFMatch3Game(std::move(levelDef)) {}

    // The base first, then the items, the patch width and the options.
    void setLevelDef(modules::match3::Match3LevelDefPtr levelDef) override;
    // Every square outside the play until the first pan brings a patch.
    modules::match3::Match3BoardPtr newBoard(const modules::match3::Match3BoardDefPtr& boardDef) override;
    // The mark steps one item per pan.
    MeterPtr newProgressMeter() override;
    // The sniffing protagonist on a bar of marks, for every level.
    SpritePtr newProgressBar() override;
    int fadeTokensOutTimeMs() const override;

    StateMachinePtr createStateMachine() override;
    std::string nextState() const override;
    // Every picture the hunt shows is drawn once before play.
    void onLoadingExit(const StateEvent& event) override;

    virtual void onAdvanceHuntEnter(const StateEvent& event);
    // The machine's exit takes the state's frame step off; nothing else is to undo.
    void onFrameStepExit(const StateEvent& event) { (void)event; }
    virtual void advanceHunt_enterFrameHandler(Event* event);
    virtual void onSendDeliveryEnter(const StateEvent& event);
    virtual void onAHFadeTokensOutExit(const StateEvent& event);
    virtual void onWaitForDeliveryEnter(const StateEvent& event);
    virtual void onWaitForDeliveryExit(const StateEvent& event);
    virtual void waitForDelivery_enterFrameHandler(Event* event);
    virtual void onDetermineFateEnter(const StateEvent& event);
    virtual void onMoveBoardEnter(const StateEvent& event);
    virtual void onMoveBoardExit(const StateEvent& event);
    void oldSquare_moveCompleteHandler(core::display::Sprite* square);

private:
    // Keeps the squares' tiles within the game's area while they slide past its edges.
    void clipToGame(modules::match3::Match3Square& square, bool clip);
    void shutdownOldSquares();
    void recordPowerBursts();
    std::string itemImageName(const std::string& item) const;

    std::string _patchWidth{PATCH_WIDTH_ANY};
    std::vector<std::string> _pendingObjectNames;
    HFMatch3SquarePtr _objectSquare;
    SpritePtr _objectImage;
    SpritePtr _playerProgressMark;
    std::map<std::string, PowerBurst, std::less<>> _restorePowerBurstsTokens;
    bool _inFillBoard = false;
    std::vector<HFMatch3SquarePtr> _oldSquares;
    gameoptions::HFMatch3HuntOptionsDefPtr _options;
};

using HFMatch3HuntGamePtr = std::shared_ptr<HFMatch3HuntGame>;

} // namespace games
