#pragma once

#include "core/display/NativeSprite.hpp"
#include "core/display/Sprite.hpp"
#include "core/gamegrid/GameGridEvent.hpp"
#include "core/gui/Meter.hpp"
#include "modules/autotune/Autotune.hpp"
#include "modules/match3/IMatch3Play.hpp"
#include "modules/match3/Match3Board.hpp"
#include "modules/match3/Match3LevelDef.hpp"
#include "modules/match3/Match3MatchSet.hpp"
#include "modules/match3/Match3OptionsDef.hpp"
#include "modules/match3/Match3PlayRules.hpp"
#include "modules/match3/Match3Square.hpp"
#include "modules/match3/Match3Token.hpp"
#include "runtime/fsm/StateMachine.hpp"
#include "runtime/fsm/StateMachineEvent.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace modules::match3 {

class Match3Event;
class Match3SpecialMovesBar;

// One play of one level on one board: from loading through the start scene, the ready prompt, the
// fill and play to the game over and its result event. It owns the board, the head-up display (score
// counter, progress meter and bar, timer, swap meter, status bar, special-moves bar, settings and help
// buttons), the backdrop, the overlays, its state machine and the play frame.
//
// The engine's game plays no level by itself: it has no token kinds, so getFillToken gives none. Games
// that are played derive from it and answer its hooks (the factories of the parts, the options, the
// token supply and the bomb kinds). The engine never names those classes; it asks through the hooks.
//
// The game is a flat composite: its parts are stage siblings between the game and its end marker, the
// backdrop first; everything added later (a part, an overlay, a floater, a delivery) goes directly
// below the end marker, so the newest lies on top.
//
// Make it with runtime::memory::create<Match3Game>(levelDef): the construction runs the virtual chain
// levelDef, initializeAutotune, createStateMachine and, by entering "Loading", initializeGame, so the
// whole display exists when create returns. A subclass keeps whatever its overrides read in its C++
// constructor. The host stages it, lays it out, forwards every frame and key, may pause it, listens
// for "requestBack", "win", "lose" and "abort", and shuts it down.
//
// The rules of play (streaks, registration, scores, removal, drops, hints) are collaborators that work
// on the board and ask the game what they need through IMatch3Play; the game's hooks of the same names
// hand on to them, so that a mode overrides the hook and not the collaborator.
class Match3Game : public core::display::Sprite, public IMatch3Play {
public:
    using TokenPtr = Match3TokenPtr;
    using SquarePtr = Match3SquarePtr;
    using MeterPtr = core::gui::MeterPtr;
    using SpritePtr = core::display::SpritePtr;
    using GameGridEvent = core::gamegrid::GameGridEvent;
    using StateEvent = runtime::fsm::StateMachineEvent;
    using StateMachinePtr = std::shared_ptr<runtime::fsm::StateMachine>;
    using Gravity = Match3OptionsDef::Gravity;
    using FrameHandler = void (Match3Game::*)(Event*);

    // Host events.
    static constexpr std::string_view REQUEST_BACK = "requestBack";
    static constexpr std::string_view GAME_OVER_WIN = "win";
    static constexpr std::string_view GAME_OVER_LOSE = "lose";
    static constexpr std::string_view GAME_OVER_ABORT = "abort";

    // Pause and mute causes.
    static constexpr std::string_view NOT_IN_GAME = "Match3Game.notInGame";
    static constexpr std::string_view GAME_OVER_PAUSE = "Match3Game.gameOver";
    static constexpr std::string_view PAUSE_CAUSE = "Match3Game";
    static constexpr std::string_view OVERLAY_PAUSE = "overlay";

    // Select modes.
    static constexpr std::string_view SELECT_SWAP = "swap";
    static constexpr std::string_view SELECT_TOKEN = "token";
    static constexpr std::string_view SELECT_ROW = "row";
    static constexpr std::string_view SELECT_COLUMN = "column";

    static constexpr double MIN_TILE_FRACTION_FOR_SWIPE = 0.25;
    static constexpr int DEFAULT_MIN_STREAK_LENGTH = 3;
    static constexpr std::string_view FSM_INITIAL_STATE = "Loading";
    static constexpr int MAX_CHECK_FOR_DROP_LAPSE_MS = 333;
    static constexpr double MOVEMENT_TIME_FALL = 1.13;
    static constexpr int FADE_TOKENS_OUT_TIME_MS = 1000;
    static constexpr int FADE_TOKENS_IN_TIME_MS = 1000;
    // The autohint time until it is first set: never.
    static constexpr std::int64_t AUTOHINT_NEVER = Match3Hint::NEVER;

    // The states, in the order the machine is built with.
    static constexpr std::string_view STATE_LOADING = "Loading";
    static constexpr std::string_view STATE_START_CUTSCENE = "StartCutscene";
    static constexpr std::string_view STATE_READY_PROMPT = "ReadyPrompt";
    static constexpr std::string_view STATE_GAME_START = "GameStart";
    static constexpr std::string_view STATE_NO_VALID_MOVES = "NoValidMoves";
    static constexpr std::string_view STATE_NVM_DROP_TOKENS_OFF = "NVMDropTokensOff";
    static constexpr std::string_view STATE_NVM_FADE_TOKENS_OUT = "NVMFadeTokensOut";
    static constexpr std::string_view STATE_FILL_BOARD = "FillBoard";
    static constexpr std::string_view STATE_FADE_TOKENS_IN = "FadeTokensIn";
    static constexpr std::string_view STATE_DROP_TOKENS_ON = "DropTokensOn";
    static constexpr std::string_view STATE_GAME = "Game";
    static constexpr std::string_view STATE_GAME_SETTLE = "GameSettle";
    static constexpr std::string_view STATE_WAIT_FOR_GAME_OVER = "WaitForGameOver";
    static constexpr std::string_view STATE_GAME_OVER = "GameOver";
    static constexpr std::string_view STATE_GO_FIRE_TOKEN_EFFECTS = "GOFireTokenEffects";
    static constexpr std::string_view STATE_GO_DROP_TOKENS_OFF = "GODropTokensOff";
    static constexpr std::string_view STATE_GO_DROP_SQUARES_OFF = "GODropSquaresOff";
    static constexpr std::string_view STATE_QUIT = "Quit";
    static constexpr std::string_view STATE_NULL = "Null";

    // The scenes and sounds the engine shows and plays.
    static constexpr std::string_view READY_PROMPT_CUTSCENE = "match3/ready-prompt";
    static constexpr std::string_view WIN_PROMPT_CUTSCENE = "match3/prompts/win";
    static constexpr std::string_view HELP_IMAGE = "gui/help";
    static constexpr std::string_view HELP_BUTTON_NAME = "help";

    // Progress drivers.
    static constexpr std::string_view DRIVER_SCORE = "score";
    static constexpr std::string_view DRIVER_TOKEN = "token";
    static constexpr std::string_view DRIVER_TOKEN_DIRECT = "tokenDirect";
    static constexpr std::string_view DRIVER_MAX_LOCKED_SQUARES = "maxLockedSquares";

    // The benchmark run: while on, every play frame destroys the resting tokens of the bottom row.
    static inline bool PerformanceTest = false;

    static constexpr double SCORE_BONUS_TOKEN = 10;
    static constexpr double SCORE_BONUS_TOKEN_SPECIAL_MOVE = 99;

    // The game of a level id: the definition's newGame.
    static std::shared_ptr<Match3Game> newGame(const std::string& levelId);

    ~Match3Game() override;

    // --- What the host uses.

    // One frame: the overlays, the counters, the bars and the backdrop, then the state's frame work.
    // Called every frame, also while paused or over.
    void enterFrameHandler(Event* event = nullptr) override;
    // Back, menu and search ask for "requestBack" unless the game is over; their default action is
    // prevented in any case.
    void stage_keyDownHandler(KeyboardEvent& event) override;
    // L loses and P wins at once, escape, backspace and skip-backward ask for "requestBack"; none of it
    // once the game is over.
    void stage_keyUpHandler(KeyboardEvent& event) override;

    // The result; none while the game runs.
    const std::optional<std::string>& gameOver() const { return _gameOver; }
    // Ends the game with the result: the selection and the overlay go, the timer stops, the tuner stores
    // its record and the machine goes to "GameOver". A game that already has a result keeps it: the
    // first result is the one sent, and the tuner stores one record per play.
    virtual void setGameOver(const std::string& result);
    // The score counter's reading as a whole number; 0 without a counter.
    int score() const;

    // Every pause cause goes, the machine is detached, the parts, the level definition and the
    // recorder are let go, then the display base; last, deliveries still flying are cancelled. Safe
    // from inside any of the game's own dispatches, its result event included.
    void shutdown() override;

    // The end marker after the game, then the parts below it.
    void addedToStageHandler(Event* event = nullptr) override;
    // The layout for any box: the board square at the bottom, the bars and the score row above it.
    void resizeChildren() override;
    void repositionChildren() override;

    // The game's pause edges: every part but the backdrop and an overlay that paused the game stops,
    // the recorder and the play clock stand still and sound is muted while the game runs.
    void pauseHandler() override;
    void unpauseHandler() override;

    // --- Options, read at the moment of use.

    virtual std::string mode() const;
    // Autoplay's progress per second of play; NaN for off.
    double autoplayRate() const override { return NaN; }
    bool hintFromTop() const override;
    bool allowInitialMatches() const override;
    virtual bool initialDropTokens() const;
    virtual bool settleBeforeGameOver() const { return false; }
    virtual bool finalDropTokens() const;
    virtual bool finalDropSquares() const;
    int minStreakLength() const override { return DEFAULT_MIN_STREAK_LENGTH; }
    virtual bool requireAdjacency() const { return true; }
    bool matchHorizontally() const override;
    bool matchVertically() const override;
    bool matchDiagonally() const override;
    // The row tokens fall toward; none for no drops at all.
    virtual std::optional<Gravity> gravity() const;
    std::optional<int> gravityRow() const override;
    // Seconds without a good swap before the hint shows by itself; NaN for never.
    double autohintDelay() const override { return NaN; }
    bool aggressiveHints() const override;
    virtual bool endless() const;
    virtual double progressStart() const { return 0; }
    virtual double progressMin() const;
    virtual double progressMax() const;
    std::string progressDriver() const override;
    // The points each token of a streak earns per token of that streak, and those of a token picked by
    // a row or column special move; a subclass may change both.
    double scoreBonusToken() const override { return _scoreBonusToken; }
    double scoreBonusTokenSpecialMove() const override { return _scoreBonusTokenSpecialMove; }
    void setScoreBonusToken(double points) { _scoreBonusToken = points; }
    void setScoreBonusTokenSpecialMove(double points) { _scoreBonusTokenSpecialMove = points; }
    std::string levelId() const override;

    // --- Building and the host contract for subclasses and collaborators.

    // Builds the parts through their factories: backdrop, board, settings button, help button,
    // progress meter, progress bar, timer, swap meter, status bar, special-moves bar, score counter.
    virtual void initializeGame();

    // The tracker of this play (Part of every game; none only after shutdown).
    modules::autotune::Autotune* autotune() const { return _autotune.get(); }
    // Tracks amount x the running multiplier (while its window runs) under type.
    void trackProgressInAutotune(std::string_view type, double amount) override;
    // A window in which tracked amounts are multiplied; a window that ends sooner than the running one
    // changes nothing.
    virtual void setTrackProgressInAutotuneMultiplier(double multiplier, int durationMs);
    // Adds to the raw progress and to the progress meter (which clamps).
    void increaseProgress(double amount) override;
    // Adds to the swap meter, when there is one; a completed swap adds -1.
    virtual void addSwaps(double amount);
    virtual void addCurrency(double amount);
    double currentCurrency() const { return _currency; }

    // Sends a pooled Match3Event with the move and duration (seconds) on the game's signal of that
    // name: "specialMoveActive", "specialMoveComplete" or "specialMoveCancel".
    void dispatchMatch3Event(std::string_view type, std::string_view move = {}, double duration = 0);

    // Whether the swap in flight holds the token.
    bool isSwapToken(const Match3Token* token) const;
    // The swap in flight, first and second; empty while no swap flies.
    std::span<const TokenPtr> swappedTokens() const override {
        return swapInFlight() ? std::span<const TokenPtr>(_swappedTokens) : std::span<const TokenPtr>();
    }
    bool swapInFlight() const { return _swappedTokens[0] != nullptr; }

    // Input is taken while the game is neither paused nor over, a swap meter (if any) is not at 0 and
    // the state takes input (only "Game" in the engine).
    virtual bool playerInputAllowed() const;
    virtual bool playerInputAllowedForState() const;

    const std::string& selectMode() const { return _selectMode; }
    const TokenPtr& selectedToken() const { return _selectedToken; }

    // The board's "addPiece" and "removePiece".
    virtual void grid_addPieceHandler(GameGridEvent* event);
    virtual void grid_removePieceHandler(GameGridEvent* event);

    // --- Input (the pieces' pointer notices) and the play frame.

    virtual void piece_mouseDownHandler(GameGridEvent* event);
    virtual void piece_mouseUpHandler(GameGridEvent* event);
    virtual void piece_mouseRollOutHandler(GameGridEvent* event);
    virtual void piece_arrivedHandler(GameGridEvent* event);
    virtual void token_unlockedHandler(Match3Event* event);
    virtual void square_unlockedHandler(Match3Event* event);
    // The benchmark's destruction: the token is matched and scores 3 x scoreBonusToken with a floater.
    virtual void test_destroyToken(const TokenPtr& token);
    // One play frame: destruction, drops, matches, scores, the end of a swap, the score due, the valid
    // move search on idle frames, autoplay, then the win and lose tests.
    virtual void game_enterFrameHandler(Event* event = nullptr);

    // --- The machine.

    // The current state's name; empty before the first and after shutdown.
    const std::string& currentState() const;
    // Nothing matched, no piece or square moving, and the progress and score counters done counting.
    virtual bool gameSettled() const;
    // Fills every empty cell (getFillToken), then, unless initial matches are allowed, takes the tokens
    // of every match off and fills again until no match is left.
    virtual void fillBoard();
    virtual void fillWithRandomTokens();
    // The movement type of drops and refills.
    std::string_view dropMovementType() const override { return Match3Token::MOVEMENT_FALL; }
    // The new token for an empty cell; none in the engine.
    TokenPtr getFillToken(int row, int col) override;

    // Work requests of the play and settle frames.
    void requestDropCheck() { _recheckForDrops = true; }
    void requestMatchCheck() { _recheckForMatches = true; }
    void requestMatchedScores() override { _registerMatchScores = true; }
    void requestShiftGridUp() { _shiftGridUp = true; }
    // Points gathered in this frame; added to the score counter at the frame's end.
    void addScoreDue(double points) override { _scoreDue += points; }
    double scoreDue() const { return _scoreDue; }

    // --- Matching, scoring and bombs.

    virtual bool tokensMatched() const;
    // Scans the whole board, writing each streak's scores; none when nothing matched. The set is the
    // streak finder's own, reused by the next scan.
    virtual const Match3MatchSet* checkForMatches();
    // The streak starting at the cell in the direction, into the streak when given; false for none.
    // Without registerScores the test changes nothing.
    virtual bool checkForMatchStreak(int row, int col, int dRow, int dCol, bool registerScores = true,
                                     Match3Streak* streak = nullptr);
    virtual void removeMatches(const Match3MatchSet& matches);
    virtual void registerSpecialMoveMatches();
    virtual void registerMatches(const Match3MatchSet& matches);
    virtual void registerMatchedToken(Match3Token& token, double bonus = 0);
    // Turns the points of matched tokens into score, progress and floaters.
    virtual void registerMatchedScores();
    virtual void checkForDestroyTokens();

    // --- Drops and refills.

    virtual void shiftGridUp();
    // True when new tokens were added.
    virtual bool checkForDrops();
    // The number of new tokens.
    virtual int checkColumnForDropsTowardsRowFromDir(int targetRow, int col, int dir);
    virtual void dropTokensOffBoard();
    virtual void dropSquaresOffBoard();

    // --- Parts, for subclasses, collaborators and tests.

    const Match3LevelDefPtr& levelDef() const { return _levelDef; }
    const Match3BoardPtr& gameBoard() const override { return _gameBoard; }
    const SpritePtr& backdrop() const { return _backdrop; }
    const SpritePtr& overlay() const { return _overlay; }
    const SpritePtr& overlayPassive() const { return _overlayPassive; }
    const MeterPtr& scoreMeter() const { return _scoreMeter; }
    const SpritePtr& settingsButton() const { return _settingsButton; }
    const SpritePtr& helpButton() const { return _helpButton; }
    const MeterPtr& progressMeter() const { return _progressMeter; }
    const SpritePtr& progressBar() const { return _progressBar; }
    const MeterPtr& timer() const { return _timer; }
    const MeterPtr& swapMeter() const { return _swapMeter; }
    const SpritePtr& statusBar() const { return _statusBar; }
    const std::shared_ptr<Match3SpecialMovesBar>& specialMovesBar() const { return _specialMovesBar; }
    const std::shared_ptr<core::display::NativeSprite>& endSprite() const { return _endSprite; }

    // Play time: milliseconds spent in unpaused play frames.
    std::int64_t playActionElapsedTimeMs() const { return _playActionElapsedTimeMs; }
    std::int64_t playActionAutohintTimeMs() const { return _rules->hint().autohintTimeMs(); }
    double rawProgress() const { return _rawProgress; }
    int nonAdjacentSwapAttemptStreak() const { return _nonAdjacentSwapAttemptStreak; }
    int nonMatchingSwapAttemptStreak() const { return _nonMatchingSwapAttemptStreak; }

    // --- Hints.

    // The hint pair; empty while no pair is known.
    std::span<const TokenPtr> hintTokens() const { return _rules->hint().hintTokens(); }
    bool showValidMovesHintOn() const { return _rules->hint().showValidMovesHint(); }
    // Asks the search to rebuild the hint levels the next time a hint is wanted (the modes, when their
    // targets move).
    void setRecalculateValidMovesHintOrdering(bool recalculate) {
        _rules->hint().priorities().setRecalculateRequested(recalculate);
    }

    // --- Feedback (floaters and deliveries).

    // The points of a token rising from it; none for a token whose floater is suppressed.
    void addScoreFloater(Match3Token& token, double points) override;
    // The word of a long streak over it.
    virtual void addSpecialFloater(std::span<const TokenPtr> streak);
    virtual void addImageFloater(const std::string& imageName, const Match3Square& square);

    // The hooks of matching.
    void onMatchLong(std::span<const TokenPtr> streak) override;
    void onMatchCross(Match3Token& token) override { (void)token; }
    void onMatchBoth(Match3Token& first, Match3Token& second) override {
        (void)first;
        (void)second;
    }
    // Whether a bomb on this square fires at a win, and whether the benchmark may take this token from
    // the bottom row: the games that are played say which of their squares and tokens count. None in
    // the engine.
    bool firesTokenEffectAtWin(const Match3Square& square, const Match3Token& token) const override;
    virtual bool takenByPerformanceTest(const Match3Square& square, const Match3Token& token) const;
    bool firingTokenEffectsAtWin() const override { return currentState() == STATE_GO_FIRE_TOKEN_EFFECTS; }

    // The base win and lose tests.
    virtual bool checkWinConditions() const;
    virtual bool checkLoseConditions() const;

    // The hint's hooks.
    virtual void resetAutohintTimer();
    virtual void setShowValidMovesHint(bool show);
    void updateShowValidMovesHint(bool show) override;
    virtual void setValidMovesHint(const TokenPtr& token, const TokenPtr& partner);
    virtual void resetValidMovesHint();
    virtual void checkForValidMoves();
    void noValidMoves() override;
    void calculateValidMovesHintPriorities() override;
    virtual void adjustValidMovesHintPriority(int row, int col, int delta = 1);

protected:
    friend class runtime::memory::Construction;

    explicit Match3Game(Match3LevelDefPtr levelDef);
    // The display base, the analytics freeze, levelDef (which starts the recorder), then the machine,
    // whose first state builds the game.
    void initialize() override;

    // --- Factories, each called once by initializeGame in this order.

    // The backdrop: a scene playing behind everything, or an empty sprite.
    virtual SpritePtr newBackdrop();
    virtual Match3BoardPtr newBoard(const Match3BoardDefPtr& boardDef);
    virtual SpritePtr newSettingsButton();
    virtual SpritePtr newHelpButton();
    virtual MeterPtr newProgressMeter();
    virtual SpritePtr newProgressBar();
    virtual MeterPtr newTimer() { return nullptr; }
    virtual MeterPtr newSwapMeter() { return nullptr; }
    virtual SpritePtr newStatusBar() { return nullptr; }
    virtual std::shared_ptr<Match3SpecialMovesBar> newSpecialMovesBar();
    virtual MeterPtr newScoreMeter();

    // --- Part setters: the old part is unwired and shut down, the new one kept and, on the stage, put
    // directly below the end marker (the backdrop directly after the game, sized to it at once).

    virtual void setLevelDef(Match3LevelDefPtr levelDef);
    virtual void initializeAutotune();
    virtual void setBackdrop(SpritePtr backdrop);
    virtual void setGameBoard(Match3BoardPtr board);
    virtual void setSettingsButton(SpritePtr button);
    virtual void setHelpButton(SpritePtr button);
    virtual void setProgressMeter(MeterPtr meter);
    virtual void setProgressBar(SpritePtr bar);
    virtual void setTimer(MeterPtr timer);
    virtual void setSwapMeter(MeterPtr meter);
    virtual void setStatusBar(SpritePtr bar);
    virtual void setSpecialMovesBar(std::shared_ptr<Match3SpecialMovesBar> bar);
    virtual void setScoreMeter(MeterPtr meter);
    // An overlay pauses the game while it lasts; a scene's end event closes it.
    virtual void setOverlay(SpritePtr overlay);
    // Shown over the game without pausing it.
    virtual void setOverlayPassive(SpritePtr overlay);

    virtual void settingsButton_clickHandler(Event& event) { (void)event; }
    virtual void helpButton_clickHandler(Event& event) { (void)event; }
    virtual void specialMovesBar_specialMovePromptHandler(Match3Event* event) { (void)event; }
    virtual void specialMovesBar_specialMoveCancelHandler(Match3Event* event) { (void)event; }

    virtual void setCurrency(double currency);

    // --- Selection.

    virtual void setSelectMode(std::string_view mode);
    virtual void setSelectedToken(TokenPtr token);
    virtual void selectByToken(const TokenPtr& token);
    virtual void deselectByToken(const TokenPtr& token);
    virtual void selectComplete(const TokenPtr& first, const TokenPtr& second);
    virtual bool isValidSwap(const Match3Token& a, const Match3Token& b) const;
    // A landed swap matched, before it is counted (swap meter, tracker) and completed.
    virtual void onSwapMatched(const TokenPtr& first, const TokenPtr& second) {
        (void)first;
        (void)second;
    }
    virtual void onSwapComplete(const TokenPtr& first, const TokenPtr& second);
    virtual void onSwapRejected(const TokenPtr& first, const TokenPtr& second);
    // The two streaks are changed only through these, so that a subclass sees every change.
    virtual void setNonAdjacentSwapAttemptStreak(int streak) { _nonAdjacentSwapAttemptStreak = streak; }
    virtual void setNonMatchingSwapAttemptStreak(int streak) { _nonMatchingSwapAttemptStreak = streak; }

    // --- Deliveries and floater styles.

    // Flies a new image of that name from one sprite to the other, then the callback.
    void addDelivery(const std::string& imageName, const Sprite& from, const Sprite& to,
                     std::function<void()> callback, std::string_view movement, double time = NaN);
    void addDeliverySprite(SpritePtr sprite, const Sprite& from, const Sprite& to,
                           std::function<void()> callback, std::string_view movement, double time = NaN);
    virtual std::string getSpecialFloaterTextString(std::span<const TokenPtr> streak) const;
    virtual std::string getSpecialFloaterTextStyle(std::span<const TokenPtr> streak) const;
    virtual std::string getScoreFloaterTextStyle(const Match3Token& token, double points) const;

    // --- The machine and its states.

    virtual StateMachinePtr createStateMachine();
    // Detaches the old machine (to "Null", unwired, shut down) and attaches the new one in "Loading".
    virtual void setFsm(StateMachinePtr fsm);
    const StateMachinePtr& fsm() const { return _fsm; }
    // The state that follows the current one; empty for none.
    virtual std::string nextState() const;
    // Asks the machine for the state; a denied change keeps the state.
    void changeState(std::string_view state);
    // Installs the current state's frame work; null clears it.
    void setStateFrameHandler(FrameHandler handler) { _state_enterFrameHandler = handler; }
    // Adds a state with the enter and exit hooks, reachable from any state.
    void addState(runtime::fsm::StateMachine& fsm, std::string_view name,
                  void (Match3Game::*enter)(const StateEvent&), void (Match3Game::*exit)(const StateEvent&));

    // Debugging: told of every state entered, before its enter hook; does nothing.
    virtual void traceStateEnter(const StateEvent& event) { (void)event; }
    virtual void transitionDeniedHandler(const StateEvent& event) { (void)event; }
    virtual void transitionCompleteHandler(const StateEvent& event) { (void)event; }

    virtual void onLoadingEnter(const StateEvent& event);
    virtual void onLoadingExit(const StateEvent& event);
    virtual void loading_enterFrameHandler(Event* event);
    virtual void onStartCutsceneEnter(const StateEvent& event);
    virtual void onStartCutsceneExit(const StateEvent& event);
    virtual void startCutscene_enterFrameHandler(Event* event);
    virtual void onReadyPromptEnter(const StateEvent& event);
    virtual void onReadyPromptExit(const StateEvent& event);
    virtual void readyPrompt_enterFrameHandler(Event* event);
    virtual void onGameStartEnter(const StateEvent& event);
    virtual void onGameStartExit(const StateEvent& event);
    virtual void gameStart_enterFrameHandler(Event* event);
    virtual void onNoValidMovesEnter(const StateEvent& event);
    virtual void onNoValidMovesExit(const StateEvent& event);
    virtual void noValidMoves_enterFrameHandler(Event* event);
    virtual void onDropTokensOffEnter(const StateEvent& event);
    virtual void onDropTokensOffExit(const StateEvent& event);
    virtual void dropTokensOff_enterFrameHandler(Event* event);
    virtual void onFadeTokensOutEnter(const StateEvent& event);
    virtual void onFadeTokensOutExit(const StateEvent& event);
    virtual void fadeTokensOut_enterFrameHandler(Event* event);
    virtual void onFillBoardEnter(const StateEvent& event);
    virtual void onFillBoardExit(const StateEvent& event) { (void)event; }
    virtual void onFadeTokensInEnter(const StateEvent& event);
    virtual void onFadeTokensInExit(const StateEvent& event);
    virtual void fadeTokensIn_enterFrameHandler(Event* event);
    virtual void onDropTokensOnEnter(const StateEvent& event);
    virtual void onDropTokensOnExit(const StateEvent& event);
    virtual void dropTokensOn_enterFrameHandler(Event* event);
    virtual void onGameEnter(const StateEvent& event);
    virtual void onGameExit(const StateEvent& event);
    virtual void onGameSettleEnter(const StateEvent& event);
    virtual void onGameSettleExit(const StateEvent& event);
    virtual void gameSettle_enterFrameHandler(Event* event);
    virtual void onWaitForGameOverEnter(const StateEvent& event);
    virtual void onWaitForGameOverExit(const StateEvent& event);
    virtual void waitForGameOver_enterFrameHandler(Event* event);
    virtual void onGameOverEnter(const StateEvent& event);
    virtual void onGameOverExit(const StateEvent& event) { (void)event; }
    virtual void onGOFireTokenEffectsEnter(const StateEvent& event);
    virtual void onFireTokenEffectsEnter(const StateEvent& event);
    virtual void onFireTokenEffectsExit(const StateEvent& event);
    virtual void fireTokenEffects_enterFrameHandler(Event* event);
    virtual void onDropSquaresOffEnter(const StateEvent& event);
    virtual void onDropSquaresOffExit(const StateEvent& event);
    virtual void dropSquaresOff_enterFrameHandler(Event* event);
    virtual void onQuitEnter(const StateEvent& event);
    virtual void onQuitExit(const StateEvent& event) { (void)event; }

    // The start scene; the engine's plays the level's "startCutscene", none without one.
    virtual SpritePtr newStartCutscene();
    // The ready prompt's scene; none skips the prompt.
    virtual std::optional<std::string> readyPromptCutsceneName() const {
        return std::string(READY_PROMPT_CUTSCENE);
    }
    virtual int fadeTokensOutTimeMs() const { return FADE_TOKENS_OUT_TIME_MS; }
    // A scene player of the registered scene (an empty scene for a name nothing registered).
    virtual SpritePtr newCutscene(const std::string& sceneName);
    // Gives every token the tint (1, 1, 1, alpha).
    virtual void applyAlphaToTokens(double alpha);
    // Fires the first bomb from the side tokens fall towards; false when none is left.
    virtual bool fireLowestTokenEffect();
    // Drops every token onto the board from outside it.
    virtual void dropTokensOnBoard();

    void overlay_finishHandler(Event& event);
    void overlay_skipHandler(Event& event);
    void overlay_abortHandler(Event& event);
    void overlayPassive_completeHandler(Event& event);

    // --- Hint levels, for subclasses.

    virtual void initValidMovesHintOrdering();
    virtual void invalidateValidMovesHintOrdering();
    virtual void calculateValidMovesHintOrdering();
    virtual bool checkForValidMoveSwapRight(int row, int col);
    virtual bool checkForValidMoveSwapUp(int row, int col);

private:
    class SelfReference;

    // Every token on the board, rows outer.
    template <class Visit>
    void forEachToken(Visit&& visit) const;
    // Shuts a part down through its release and takes it off the stage.
    static void releasePart(SpritePtr part);
    void stagePart(const SpritePtr& part);
    void wireOverlay(Sprite& overlay, bool passive, bool wire);
    void wireBoard(Match3Board& board, bool wire);
    void wirePiece(core::gamegrid::GameGridPiece& piece, bool wire);
    void pauseParts(bool pause, bool includeBackdropAndOverlay);
    static void playAsSfx(const std::string& name, double volume = NaN);
    // Points of the settle and play frames: destroy, drops, matches, scores.
    void runDropCheck(double now);
    void addDueScore();
    // The swap's end in the play frame.
    void judgeLandedSwap();
    // The run of the benchmark on the bottom row.
    void performanceTestPass();
    void clearSelection();
    void sizePreferred(const SpritePtr& part, double bound, double fallbackHeight, double& height);
    static std::int64_t nowMs();

    // The constructor's argument, until the construction chain sets it.
    Match3LevelDefPtr _levelDefToSet;
    Match3LevelDefPtr _levelDef;
    SpritePtr _backdrop;
    SpritePtr _overlay;
    SpritePtr _overlayPassive;
    MeterPtr _scoreMeter;
    SpritePtr _settingsButton;
    SpritePtr _helpButton;
    SpritePtr _progressBar;
    MeterPtr _swapMeter;
    SpritePtr _statusBar;
    std::shared_ptr<Match3SpecialMovesBar> _specialMovesBar;
    Match3BoardPtr _gameBoard;
    bool _shiftGridUp = false;
    std::int64_t _fadeStartTime = 0;
    bool _recheckForMatches = false;
    bool _recheckForDrops = false;
    std::int64_t _lastCheckForDropsMs = 0;
    bool _registerMatchScores = false;
    std::string _selectMode{SELECT_SWAP};
    TokenPtr _selectedToken;
    double _selectedX = 0;
    double _selectedY = 0;
    std::array<TokenPtr, 2> _swappedTokens;
    std::unique_ptr<modules::autotune::Autotune> _autotune;
    double _trackProgressMultiplier = 0;
    std::int64_t _trackProgressMultiplierEndTime = 0;
    int _nonAdjacentSwapAttemptStreak = 0;
    int _nonMatchingSwapAttemptStreak = 0;
    StateMachinePtr _fsm;
    FrameHandler _state_enterFrameHandler = nullptr;
    std::string _settleExitState;
    MeterPtr _progressMeter;
    MeterPtr _timer;
    std::optional<std::string> _gameOver;
    double _scoreDue = 0;
    double _currency = 0;
    std::int64_t _lastPlayActionFrameTimeMs = 0;
    std::int64_t _playActionElapsedTimeMs = 0;
    double _rawProgress = 0;
    std::shared_ptr<core::display::NativeSprite> _endSprite;
    // Set while the play frame's steps mark it busy: no valid-move search then.
    bool _frameBusy = false;
    // Set while the game lays its parts out, when pieces at rest are put back in place without moving.
    int _layoutDepth = 0;
    bool _analyticsFrozen = false;
    bool _shutDown = false;

    double _scoreBonusToken = SCORE_BONUS_TOKEN;
    double _scoreBonusTokenSpecialMove = SCORE_BONUS_TOKEN_SPECIAL_MOVE;

    std::unique_ptr<Match3PlayRules> _rules;
};

using Match3GamePtr = std::shared_ptr<Match3Game>;

} // namespace modules::match3
