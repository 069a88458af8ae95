#pragma once

// A match-3 game that can be played in a test: tokens of kinds named by letters, a board laid out from
// rows of letters, refills from a queue, and a stage under a hand-driven clock.

#include "Match3TestSupport.hpp"
#include "core/display/Delivery.hpp"
#include "core/display/Floater.hpp"
#include "core/gui/Meter.hpp"
#include "core/storage/SaveGame.hpp"
#include "modules/autotune/Autotune.hpp"
#include "modules/match3/Match3Game.hpp"
#include "modules/match3/Match3SpecialMovesBar.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/events/MouseEvent.hpp"
#include "runtime/memory/ReleaseQueue.hpp"
#include "runtime/time/Timeouts.hpp"
#include "runtime/tween/TweenSystem.hpp"
#include "support/TestSupport.hpp"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The tests make their setups with designated initializers that name only the switches they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace modules::match3::testing {

// A token of one kind (a letter); it matches tokens of its kind.
class LetterToken : public Match3Token {
public:
    char kind = '?';
    bool isMatch(const Match3Token& other) const override {
        if (matchType() != MATCH_TYPE_SAME) {
            return Match3Token::isMatch(other);
        }
        const auto* same = dynamic_cast<const LetterToken*>(&other);
        return same != nullptr && same->kind == kind;
    }

protected:
    friend class runtime::memory::Construction;
    LetterToken() = default;
};

using LetterTokenPtr = std::shared_ptr<LetterToken>;

// A special-moves bar that states no preferred height, so that the game's layout gives it its
// fallback height whatever its background picture.
class UnsizedSpecialMovesBar : public Match3SpecialMovesBar {
public:
    const Point& getPreferredSizeBounded(double maxWidth = Infinity, double maxHeight = Infinity,
                                         double aspect = NaN) override {
        return Sprite::getPreferredSizeBounded(maxWidth, maxHeight, aspect);
    }

protected:
    friend class runtime::memory::Construction;
    using Match3SpecialMovesBar::Match3SpecialMovesBar;
};

// What the test game is made with; every switch is read at the moment of use.
struct LetterGameSetup {
    // Rows of letters, row 0 first: the first fill. A letter in lower case is a cross bomb.
    std::vector<std::string> layout;
    // The kinds of the refills, in order; after them the kinds cycle through "QRSTUVW".
    std::string refills;
    bool settleBeforeGameOver = false;
    double autohintDelay = Match3Game::NaN;
    std::optional<double> swapLimit;
    std::optional<double> timeLimit;
    bool withSpecialMovesBar = false;
};

// The engine's game with letter tokens, every bomb firing at a win, and a trace of the states it
// entered and the events it sent.
class LetterGame : public Match3Game {
public:
    std::vector<std::string> states;
    int validMoveSearches = 0;
    int dropChecks = 0;
    std::vector<std::pair<char, char>> completedSelections;

    LetterGameSetup& setup() { return _setup; }
    // The token of the letter at a cell, or null.
    LetterTokenPtr tokenAt(int row, int col) const {
        const auto cell = gameBoard() ? gameBoard()->getGridCell(row, col) : nullptr;
        return cell ? std::dynamic_pointer_cast<LetterToken>(cell->piece()) : nullptr;
    }
    // The board as rows of letters, "." for an empty cell.
    std::vector<std::string> letters() const {
        std::vector<std::string> rows;
        for (int row = 0; row < gameBoard()->numRows(); ++row) {
            std::string line;
            for (int col = 0; col < gameBoard()->numCols(); ++col) {
                const auto token = tokenAt(row, col);
                line += token ? token->kind : '.';
            }
            rows.push_back(line);
        }
        return rows;
    }

    TokenPtr getFillToken(int row, int col) override {
        auto token = runtime::memory::create<LetterToken>();
        // Each cell of the layout is handed out once; what comes after it is a refill.
        if (row < static_cast<int>(_setup.layout.size()) &&
            col < static_cast<int>(_setup.layout[static_cast<std::size_t>(row)].size()) &&
            _layoutCellsUsed.insert({row, col}).second) {
            const char letter = _setup.layout[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            token->kind = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
            if (std::islower(static_cast<unsigned char>(letter))) {
                token->setMatchEffect(std::string(Match3Token::MATCH_EFFECT_BOMB_CROSS));
            }
            return token;
        }
        if (_refillIndex < _setup.refills.size()) {
            token->kind = _setup.refills[_refillIndex++];
        } else {
            static constexpr std::string_view CYCLE = "QRSTUVW";
            token->kind = CYCLE[_cycle++ % CYCLE.size()];
        }
        return token;
    }
    bool firesTokenEffectAtWin(const Match3Square&, const Match3Token&) const override { return true; }
    bool takenByPerformanceTest(const Match3Square&, const Match3Token&) const override { return true; }
    bool settleBeforeGameOver() const override { return _setup.settleBeforeGameOver; }
    double autohintDelay() const override { return _setup.autohintDelay; }
    bool checkForDrops() override {
        ++dropChecks;
        return Match3Game::checkForDrops();
    }
    void checkForValidMoves() override {
        ++validMoveSearches;
        Match3Game::checkForValidMoves();
    }

    using Match3Game::addDeliverySprite;
    using Match3Game::getScoreFloaterTextStyle;
    using Match3Game::getSpecialFloaterTextString;
    using Match3Game::getSpecialFloaterTextStyle;
    void selectComplete(const TokenPtr& first, const TokenPtr& second) override {
        const auto* a = dynamic_cast<const LetterToken*>(first.get());
        const auto* b = dynamic_cast<const LetterToken*>(second.get());
        completedSelections.emplace_back(a ? a->kind : '?', b ? b->kind : '?');
        Match3Game::selectComplete(first, second);
    }
    using Match3Game::setNonMatchingSwapAttemptStreak;
    using Match3Game::setSelectMode;
    using Match3Game::setTrackProgressInAutotuneMultiplier;

protected:
    friend class runtime::memory::Construction;

    LetterGame(Match3LevelDefPtr levelDef, LetterGameSetup setup)
        : Match3Game(std::move(levelDef))
        , _setup(std::move(setup)) {}

    void traceStateEnter(const StateEvent& event) override { states.push_back(event.toState); }
    MeterPtr newSwapMeter() override {
        return _setup.swapLimit
                   ? runtime::memory::create<core::gui::Meter>(*_setup.swapLimit, 0, *_setup.swapLimit)
                   : nullptr;
    }
    MeterPtr newTimer() override {
        return _setup.timeLimit
                   ? runtime::memory::create<core::gui::Meter>(*_setup.timeLimit, 0, *_setup.timeLimit)
                   : nullptr;
    }
    std::shared_ptr<Match3SpecialMovesBar> newSpecialMovesBar() override {
        return _setup.withSpecialMovesBar
                   ? runtime::memory::create<UnsizedSpecialMovesBar>(sharedAs<Match3Game>())
                   : nullptr;
    }

private:
    LetterGameSetup _setup;
    std::set<std::pair<int, int>> _layoutCellsUsed;
    std::size_t _refillIndex = 0;
    std::size_t _cycle = 0;
};

using LetterGamePtr = std::shared_ptr<LetterGame>;

// The events a game sent, by type, in order.
struct ResultLog {
    std::vector<std::string> events;
    void listen(Match3Game& game) {
        for (const std::string_view type : {Match3Game::GAME_OVER_WIN, Match3Game::GAME_OVER_LOSE,
                                            Match3Game::GAME_OVER_ABORT, Match3Game::REQUEST_BACK}) {
            game.addEventListener(
                type, [this](runtime::events::Event& event) { events.emplace_back(event.type()); });
        }
    }
};

// A game on a stage with its frames driven by hand, 60 a second unless told otherwise.
class GameTest : public BoardTest {
protected:
    static constexpr double FRAME_MS = 1000.0 / 60;

    void SetUp() override {
        BoardTest::SetUp();
        core::storage::SaveGame::initialize("KTFreeAND", "1.0.0");
        modules::autotune::Autotune::resetSaveData();
    }
    void TearDown() override {
        if (game) {
            game->shutdown();
            game.reset();
        }
        core::display::Floater::cancelFloaters();
        core::display::Delivery::cancelDeliveries();
        runtime::memory::ReleaseQueue::drain();
        runtime::time::Timeouts::clearAll();
        core::storage::SaveGame::shutdown();
        BoardTest::TearDown();
    }

    // A level document of a square board of that many rows and columns, with extra members.
    static std::string levelText(int size, const std::string& extra = R"("objectiveGoal": 100000)") {
        return R"({"board": {"numRows": )" + std::to_string(size) + R"(, "numCols": )" +
               std::to_string(size) + "}" + (extra.empty() ? "" : ", " + extra) + "}";
    }
    LetterGamePtr makeGame(LetterGameSetup setup, const std::string& text = {}) {
        const int size = setup.layout.empty() ? 4 : static_cast<int>(setup.layout.size());
        game = runtime::memory::create<LetterGame>(levelOf(text.empty() ? levelText(size) : text),
                                                   std::move(setup));
        results.listen(*game);
        return game;
    }
    // Stages the game in the stage's box.
    void stageGame(double width = 480, double height = 800) {
        stage->addChild(game);
        game->resize(width, height);
        game->reposition(0, 0);
    }
    void frame(double ms = FRAME_MS) {
        clock->advance(ms);
        runtime::tween::TweenSystem::tick();
        runtime::time::Timeouts::tick();
        if (game) {
            const auto held = game;
            held->enterFrameHandler();
        }
        runtime::memory::ReleaseQueue::drain();
    }
    // Frames until the condition holds; false when it did not within the frames.
    bool runUntil(const std::function<bool()>& condition, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            frame();
        }
        return condition();
    }
    bool runUntilState(std::string_view state, int maxFrames = 2000) {
        return runUntil([&] { return game && game->currentState() == state; }, maxFrames);
    }
    // Plays from loading to the state "Game" with the board at rest.
    void startPlaying(double width = 480, double height = 800) {
        stageGame(width, height);
        ASSERT_TRUE(runUntilState(Match3Game::STATE_GAME));
        ASSERT_TRUE(runUntil([&] { return !game->gameBoard()->piecesMoving(); }));
        frame();
    }
    // The number of records the tuner stored.
    static std::size_t storedRecords() {
        modules::autotune::Autotune reader("Match3Game");
        reader.loadHistoryForType("swap");
        const std::size_t swaps = reader.historyLength();
        reader.loadHistoryForType("score");
        return std::max(swaps, reader.historyLength());
    }

    // A pointer notice of a piece as the board relays it.
    struct Pointer {
        runtime::events::MouseEvent mouse{runtime::events::MouseEvent::MOUSE_DOWN};
        core::gamegrid::GameGridEvent event{"piece"};
    };
    Pointer pointerAt(const Match3TokenPtr& token, double dx = 0, double dy = 0, bool buttonDown = true) {
        Pointer pointer;
        pointer.mouse.setStagePosition(token->x() + token->staticWidth() / 2 + dx,
                                       token->y() + token->staticHeight() / 2 + dy);
        pointer.mouse.setButtonDown(buttonDown);
        pointer.event.piece = token;
        pointer.event.mouseEvent = &pointer.mouse;
        return pointer;
    }
    void press(const Match3TokenPtr& token, double dx = 0, double dy = 0) {
        Pointer pointer = pointerAt(token, dx, dy);
        game->piece_mouseDownHandler(&pointer.event);
    }
    void enter(const Match3TokenPtr& token, bool buttonDown = true) {
        Pointer pointer = pointerAt(token, 0, 0, buttonDown);
        game->piece_mouseDownHandler(&pointer.event);
    }
    void release(const Match3TokenPtr& token, double dx = 0, double dy = 0) {
        Pointer pointer = pointerAt(token, dx, dy, false);
        game->piece_mouseUpHandler(&pointer.event);
    }
    void leave(const Match3TokenPtr& token) {
        Pointer pointer = pointerAt(token, 0, 0, false);
        game->piece_mouseRollOutHandler(&pointer.event);
    }

    test_support::ScratchDataDirectory saves{"match3-game"};
    LetterGamePtr game;
    ResultLog results;
};

} // namespace modules::match3::testing
