#pragma once

#include "BarTestSupport.hpp"
#include "core/audio/Sound.hpp"
#include "core/storage/SaveGame.hpp"
#include "gamegui/TrickBar.hpp"
#include "modules/match3/Match3Event.hpp"
#include "modules/match3/Match3Game.hpp"
#include "modules/match3/Match3Signals.hpp"
#include "modules/match3/Match3TestSupport.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/tween/TweenSystem.hpp"
#include "state/HFUnlockables.hpp"
#include "support/TestSupport.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The tests make their levels with designated initializers that name only the switches they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace gamegui::testing {

using modules::match3::Match3Event;
using modules::match3::Match3Game;
using modules::match3::Match3Signals;

// What the game's trick bar is built with.
struct TrickLevel {
    bool includeMoveMeter = false;
    bool forceFetch = false;
    bool freezable = true;
    // Seconds of one freeze.
    double freezeSeconds = 8;
};

// The engine's game with a trick bar, answering the bar as the game's match-3 game does: a trick the
// count does not cover is refused; the hint and the freeze are paid at once (the freeze then runs for
// freezeSeconds); the jump is paid by completeJump, as after its swap; a freeze the bar counted down
// is completed. It notes every prompt and every cancel the bar sends.
class TreatsGame : public Match3Game {
public:
    std::vector<std::string> prompts;
    std::vector<std::string> barCancels;

    TrickBar& bar() const { return static_cast<TrickBar&>(*specialMovesBar()); }
    double count() const { return currentCurrency(); }

    // The game's side of a payment: refused when the count does not cover the price.
    bool pay(std::string_view move) {
        if (!bar().covers(move)) {
            dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_CANCEL, move);
            return false;
        }
        addCurrency(-bar().costForMove(move));
        bar().payFor(move);
        return true;
    }
    // A swap made with the jump armed has matched.
    void completeJump() {
        if (bar().isMoveActive(TrickBar::TRICK_FETCH) && pay(TrickBar::TRICK_FETCH)) {
            dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_ACTIVE, TrickBar::TRICK_FETCH);
            dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_COMPLETE, TrickBar::TRICK_FETCH);
        }
    }
    // The hint that the hint trick showed has gone.
    void completeHint() {
        dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_ACTIVE, TrickBar::TRICK_SNIFF);
        dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_COMPLETE, TrickBar::TRICK_SNIFF);
    }

protected:
    friend class runtime::memory::Construction;

    TreatsGame(modules::match3::Match3LevelDefPtr levelDef, TrickLevel level)
        : Match3Game(std::move(levelDef))
        , _level(level) {}

    std::shared_ptr<modules::match3::Match3SpecialMovesBar> newSpecialMovesBar() override {
        return runtime::memory::create<TrickBar>(sharedAs<Match3Game>(), _level.includeMoveMeter,
                                                 _level.forceFetch, _level.freezable);
    }
    void specialMovesBar_specialMovePromptHandler(Match3Event* event) override {
        const std::string move = event->move;
        prompts.push_back(move);
        if (!bar().covers(move)) {
            dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_CANCEL, move);
        } else if (move == TrickBar::TRICK_SNIFF) {
            pay(move);
        } else if (move == TrickBar::TRICK_PLAYDEAD && pay(move)) {
            dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_ACTIVE, move, _level.freezeSeconds);
        }
    }
    void specialMovesBar_specialMoveCancelHandler(Match3Event* event) override {
        const std::string move = event->move;
        barCancels.push_back(move);
        if (move == TrickBar::TRICK_PLAYDEAD) {
            dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_COMPLETE, move);
        }
    }

private:
    TrickLevel _level;
};

using TreatsGamePtr = std::shared_ptr<TreatsGame>;

// Trick bar tests: the game's pictures registered, a save store for the unlocks, sound on, and the
// frames and tweens driven by hand.
class TrickBarTest : public BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        // Effects are told apart by their start times, and the effects' record outlives a test: every
        // test runs at times of its own.
        static int serial = 0;
        clock->set(10'000'000.0 * ++serial);
        core::storage::SaveGame::initialize("KTFreeAND", "1.0.0");
        state::HFUnlockables::resetSaveData();
        core::audio::Sound::unmute();
        for (const char* name :
             {"match3/trickbar/bg", "match3/trickbar/bg-moves", "match3/trickbar/sniff-up",
              "match3/trickbar/sniff-down", "match3/trickbar/fetch-up", "match3/trickbar/fetch-down",
              "match3/trickbar/playdead-up", "match3/trickbar/playdead-down", "match3/icons/treat",
              "gui/buttons/highlight-rounded"}) {
            registerContent(name);
        }
    }
    void TearDown() override {
        if (game) {
            game->shutdown();
            game.reset();
        }
        Match3Game::PerformanceTest = false;
        runtime::tween::TweenSystem::stopAll();
        core::storage::SaveGame::shutdown();
        BarTest::TearDown();
    }

    static void unlock(std::initializer_list<std::string_view> tricks) {
        for (const std::string_view trick : tricks) {
            state::HFUnlockables::unlock(std::string(state::HFUnlockables::TRICKS_PATH) + std::string(trick));
        }
    }
    // A game on the stage whose bar was chosen from the unlocks made so far.
    TreatsGame& play(TrickLevel level = {}, double treats = 0) {
        game = runtime::memory::create<TreatsGame>(
            modules::match3::testing::levelOf(R"({"board": {"numRows": 2, "numCols": 2}})"), level);
        stage->addChild(game);
        game->resize(640, 480);
        game->addCurrency(treats);
        return *game;
    }
    std::vector<std::string> buttonNames() const {
        std::vector<std::string> names;
        for (const auto& button : game->bar().moveButtons()) {
            names.push_back(button->buttonName());
        }
        return names;
    }
    // One frame of the bar after `ms` milliseconds, tweens included. The bar alone: the game's own
    // states (its prompts pause it) are no part of these tests.
    void frame(double ms = 100) {
        clock->advance(ms);
        runtime::tween::TweenSystem::tick();
        game->bar().enterFrameHandler();
    }
    // Whether the effect started at or after the clock reading.
    static bool playedSince(const std::string& effect, std::int64_t since) {
        return modules::match3::testing::lastPlayed(effect) >= since;
    }
    std::int64_t now() const { return static_cast<std::int64_t>(clock->millisecondsSinceStart()); }
    // A tap of the player's on the trick's button.
    void tap(std::string_view trick) {
        const auto button = game->bar().buttonFor(trick);
        ASSERT_NE(button, nullptr) << trick;
        // Effects are told apart by their start times, and one effect does not start twice within
        // a quarter of a second.
        clock->advance(300);
        button->setSelectedByUser(!button->selected());
    }

    test_support::ScratchDataDirectory data{"trick-bar"};
    TreatsGamePtr game;
};

} // namespace gamegui::testing
