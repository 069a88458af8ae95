// The special-moves bar as the engine's game builds it: its parts in the stage list, staged again,
// laid out, its promoted move, the game's notices and the currency counter.
#include "modules/match3/Match3SpecialMovesBar.hpp"

#include "Match3TestSupport.hpp"
#include "core/display/ImageTestSupport.hpp"
#include "core/gui/Button.hpp"
#include "core/gui/MeterCounterDigits.hpp"
#include "modules/match3/Match3Game.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/tween/TweenSystem.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace modules::match3::testing {
namespace {

using core::gui::Button;
using core::gui::ButtonPtr;
using runtime::display::DisplayObject;

// A bar with two move buttons, "left" and "right", whose toggles ask the game for the move, over a
// background picture of the test's own.
class TwoMoveBar : public Match3SpecialMovesBar {
public:
protected:
    friend class runtime::memory::Construction;

    TwoMoveBar(const std::shared_ptr<Match3Game>& game, std::string background, int buttons)
        : Match3SpecialMovesBar(game)
        , _backgroundName(std::move(background))
        , _buttons(buttons) {}

    std::string backgroundImageName() const override { return _backgroundName; }
    // Takes names in order until the asked-for count is reached: 0 gives an empty bar, 1 gives
    // "left" alone, and anything above 2 still gives both.
    std::vector<ButtonPtr> createMoveButtons() override {
        std::vector<ButtonPtr> buttons;
        for (const char* name : {"left", "right"}) {
            if (static_cast<int>(buttons.size()) < _buttons) {
                buttons.push_back(runtime::memory::create<Button>(name, nullptr, nullptr, nullptr, true));
            }
        }
        return buttons;
    }
    // Only switching a button on asks for its move; switching it off passes in silence, so one
    // on-and-off of a button yields a single prompt.
    void moveButton_toggleHandler(ButtonEvent& event) override {
        if (event.selected()) {
            // The button's name doubles as the move's name, so the strings in createMoveButtons
            // are the ones the game receives and setPromotedMove looks for.
            dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_PROMPT, event.buttonName());
        }
    }

private:
    std::string _backgroundName;
    int _buttons;
};

// The engine's game with a two-move bar, noting the moves its bar asks for.
class BarGame : public Match3Game {
public:
    // Every request is appended, repeats included, so comparing the whole list also catches a
    // toggle that is reported twice.
    std::vector<std::string> prompts;
    std::string backgroundName;
    // Read when newSpecialMovesBar runs; changing it later leaves a bar that is already built as
    // it is.
    int buttons = 2;

    using Match3Game::setSpecialMovesBar;

protected:
    friend class runtime::memory::Construction;

    BarGame(Match3LevelDefPtr levelDef, std::string background)
        : Match3Game(std::move(levelDef))
        , backgroundName(std::move(background)) {}

    // The bar is given a shared pointer to this game, so the game must itself be owned by one. Its
    // listeners and references are expected to be gone after shutdown, which the shutdown test
    // checks through a weak pointer.
    std::shared_ptr<Match3SpecialMovesBar> newSpecialMovesBar() override {
        return runtime::memory::create<TwoMoveBar>(sharedAs<Match3Game>(), backgroundName, buttons);
    }
    // Stands in for the engine's handler without calling it, so a prompt is written down and
    // nothing further follows from it here.
    void specialMovesBar_specialMovePromptHandler(Match3Event* event) override {
        prompts.push_back(event->move);
    }
};

// Holds one game and one stage for each test but does not put the game on the stage. Tests either
// stage the game and use the bar it built, or call stagedBar for a bar that stands alone in the
// stage list, where child counts then belong to that bar only.
class Match3SpecialMovesBarTest : public core::display::testing::ImageTest {
protected:
    void SetUp() override {
        ImageTest::SetUp();
        // 200 x 50: the bar's preferred height is a quarter of its width.
        wideBackground = registerPicture(
            "test/bar-wide-bg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="50"><rect width="200" height="50" fill="#336699"/></svg>)");
        // The picture has to be registered first, since the game is given the id that the
        // registration returned.
        game = runtime::memory::create<BarGame>(levelOf(R"({"board": {"numRows": 2, "numCols": 2}})"),
                                                wideBackground);
    }
    void TearDown() override {
        // The shutdown test has already shut its game down and let go of it, so the pointer may be
        // null here.
        if (game) {
            game->shutdown();
        }
        // Tweens are stopped through a static call rather than through the game, so one started by
        // a test is not left running for the next.
        runtime::tween::TweenSystem::stopAll();
        ImageTest::TearDown();
    }

    // A bar of its own (not the game's), on the stage.
    std::shared_ptr<TwoMoveBar> stagedBar(int buttons = 2) {
        // The position (20, 30) and size 400 x 100 set here are the base of the numbers in the
        // layout test. The caller shuts the bar down; TearDown only does so for the game.
        auto bar = runtime::memory::create<TwoMoveBar>(game, wideBackground, buttons);
        stage->addChild(bar);
        bar->reposition(20, 30);
        bar->resize(400, 100);
        return bar;
    }
    // Gives -1 for null or for an object without a parent, before the stage is asked. An object
    // under another parent is not caught, which is why the container test looks up its indices in
    // the holder instead.
    int indexOf(const DisplayObject* object) const {
        return object == nullptr || object->parent() == nullptr ? -1 : stage->getChildIndex(object);
    }
    // The bar's parts in the order they stand in the stage list; -1 for a part that is not there.
    std::vector<int> order(const Match3SpecialMovesBar& bar) const {
        // The highlight is left out because it has a parent only while a move is promoted; tests
        // that need it look it up separately.
        return {indexOf(&bar),
                indexOf(bar.background().get()),
                indexOf(bar.currencyMeter().get()),
                indexOf(bar.currencyIcon().get()),
                indexOf(bar.buttonBar().get()),
                indexOf(bar.endMarker().get())};
    }
    static bool rising(const std::vector<int>& indices) {
        for (std::size_t i = 1; i < indices.size(); ++i) {
            // Indices must strictly increase and none may be missing: {3, 4, 7} passes, {3, 3}
            // fails, and {3, -1} fails because -1 is not above 3. Gaps are allowed, as the move
            // buttons stand between the button bar and the end marker.
            if (indices[i - 1] < 0 || indices[i] <= indices[i - 1]) {
                return false;
            }
        }
        return true;
    }

    std::string wideBackground;
    std::shared_ptr<runtime::display::Stage> stage = std::make_shared<runtime::display::Stage>(800, 600);
    std::shared_ptr<BarGame> game;
};

TEST_F(Match3SpecialMovesBarTest, TheBaseBarShowsItsBackgroundIconAndCounterAndNoButtons) {
    auto bar = runtime::memory::create<Match3SpecialMovesBar>(game);
    stage->addChild(bar);
    bar->resize(400, 100);

    EXPECT_EQ(layerName(bar->background()), "match3/specialmovesbar/bg");
    EXPECT_EQ(layerName(bar->currencyIcon()), "match3/specialmovesbar/currency");
    EXPECT_EQ(layerName(bar->buttonHighlight()), "gui/buttons/highlight-rounded");
    EXPECT_TRUE(bar->moveButtons().empty());
    EXPECT_NE(std::dynamic_pointer_cast<core::gui::MeterCounterDigits>(bar->currencyMeter()), nullptr);
    EXPECT_EQ(bar->currentState(), "Ready");
    EXPECT_TRUE(rising(order(*bar)));
    // With no buttons the highlight is never sized, and no move can be promoted.
    EXPECT_TRUE(std::isnan(bar->buttonHighlight()->staticWidth()));
    bar->setPromotedMove("left");
    EXPECT_EQ(bar->promotedMove(), std::nullopt);
    // No parent means that the refused promotion did not put the highlight into the list either.
    EXPECT_EQ(bar->buttonHighlight()->parent(), nullptr);
    EXPECT_FALSE(bar->isMoveActive("left"));
    bar->shutdown();
}

TEST_F(Match3SpecialMovesBarTest, TheGameStagesItsBarAndLaysItOutAboveTheBoard) {
    stage->addChild(game);
    game->resize(480, 800);
    const auto& bar = game->specialMovesBar();
    ASSERT_NE(bar, nullptr);
    // Between the board and the score counter, with the bar's own parts right behind it.
    EXPECT_LT(indexOf(game->gameBoard().get()), indexOf(bar.get()));
    EXPECT_TRUE(rising(order(*bar)));
    // The end marker is the last of the rising parts, so finding it before the score counter
    // places the whole bar before it.
    EXPECT_LT(indexOf(bar->endMarker().get()), indexOf(game->scoreMeter().get()));
    // The background's proportions within the board's width: 448 x 112, right above the board.
    EXPECT_EQ(bar->staticWidth(), 448);
    // The picture is 200 x 50, so a width of 448 gives 448 * 50 / 200 = 112.
    EXPECT_EQ(bar->staticHeight(), 112);
    EXPECT_EQ(bar->y() + bar->staticHeight(), game->gameBoard()->y());
}

TEST_F(Match3SpecialMovesBarTest, AStagedAgainBarComesBackWholeInItsOrder) {
    auto bar = stagedBar();
    bar->setPromotedMove("right");
    // Counted after the promotion, so the highlight is part of the number that each later round
    // must reach again.
    const int staged = stage->numChildren();
    const std::vector<int> first = order(*bar);
    ASSERT_TRUE(rising(first));
    const int highlight = indexOf(bar->buttonHighlight().get());
    EXPECT_EQ(highlight, first.back() - 1);

    // The second round shows that coming back once leaves the bar fit to leave and return again,
    // with no part doubled or lost.
    for (int round = 0; round < 2; ++round) {
        stage->removeChild(bar.get());
        // Nothing of the bar is left behind in the stage list.
        EXPECT_EQ(stage->numChildren(), 0) << round;
        EXPECT_EQ(bar->currentState(), "");

        stage->addChild(bar);
        bar->resize(400, 100);
        EXPECT_EQ(stage->numChildren(), staged) << round;
        EXPECT_EQ(order(*bar), first) << round;
        // The move is not promoted again in the loop, so the highlight's return shows that the
        // promotion outlives leaving the stage.
        EXPECT_EQ(indexOf(bar->buttonHighlight().get()), highlight) << round;
        EXPECT_EQ(bar->currentState(), "Ready");
        for (const ButtonPtr& button : bar->moveButtons()) {
            EXPECT_GT(indexOf(button.get()), indexOf(bar->buttonBar().get()));
            EXPECT_LT(indexOf(button.get()), indexOf(bar->endMarker().get()));
        }
    }
    bar->shutdown();
    EXPECT_EQ(stage->numChildren(), 0);
}

TEST_F(Match3SpecialMovesBarTest, AGameInAContainerThatLeavesAndReturnsKeepsItsBarWhole) {
    auto holder = runtime::memory::create<core::display::Sprite>();
    stage->addChild(holder);
    holder->addChild(game);
    game->resize(480, 800);
    const auto& bar = game->specialMovesBar();
    // The count covers the game and all that it placed beside itself in the holder; an equal count
    // afterwards rules out doubled or lost parts.
    const int parts = holder->numChildren();

    stage->removeChild(holder.get());
    stage->addChild(holder);
    game->resize(480, 800);

    EXPECT_EQ(holder->numChildren(), parts);
    // Has no parent check, unlike indexOf, so it is meant for objects that are children of the
    // holder.
    const auto at = [&](const DisplayObject* object) { return holder->getChildIndex(object); };
    EXPECT_LT(at(bar.get()), at(bar->background().get()));
    EXPECT_LT(at(bar->background().get()), at(bar->currencyMeter().get()));
    EXPECT_LT(at(bar->currencyIcon().get()), at(bar->buttonBar().get()));
    EXPECT_LT(at(bar->buttonBar().get()), at(bar->endMarker().get()));
    EXPECT_EQ(bar->currentState(), "Ready");
}

TEST_F(Match3SpecialMovesBarTest, TheLayoutSharesTheBarBetweenItsParts) {
    auto bar = stagedBar();
    // With no limit on the height the width alone decides: 400 wide at four to one gives 100.
    const auto& size = bar->getPreferredSizeBounded(400, Match3SpecialMovesBar::Infinity);
    EXPECT_EQ(size.x, 400);
    EXPECT_EQ(size.y, 100);

    // The parts are children of the stage beside the bar, not inside it, so their positions
    // include the bar's own (20, 30).
    EXPECT_EQ(bar->background()->x(), 20);
    EXPECT_EQ(bar->background()->y(), 30);
    EXPECT_EQ(bar->background()->staticWidth(), 400);
    EXPECT_EQ(bar->currencyIcon()->staticWidth(), 45);
    EXPECT_EQ(bar->currencyIcon()->staticHeight(), 45);
    EXPECT_EQ(bar->currencyMeter()->staticWidth(), 60);
    EXPECT_EQ(bar->currencyMeter()->staticHeight(), 52);
    // Icon and counter share one corner: 0.345 of the width less one and a half icons and the counter.
    EXPECT_DOUBLE_EQ(bar->currencyMeter()->x(), 20 + 138 - 67.5 - 60);
    // The counter leaves 100 - 52 = 48 of the height free and 0.725 of that, 34.8, lies above it,
    // which puts its top at 64.8.
    EXPECT_DOUBLE_EQ(bar->currencyMeter()->y(), 30 + 0.725 * (100 - 52));
    EXPECT_EQ(bar->currencyIcon()->x(), bar->currencyMeter()->x());
    EXPECT_EQ(bar->currencyIcon()->y(), bar->currencyMeter()->y());
    EXPECT_EQ(bar->buttonBar()->staticWidth(), 120);
    EXPECT_EQ(bar->buttonBar()->staticHeight(), 70);
    // The button bar is centred both ways: (400 - 120) / 2 = 140 across and (100 - 70) / 2 = 15
    // down.
    EXPECT_DOUBLE_EQ(bar->buttonBar()->x(), 20 + 140);
    EXPECT_DOUBLE_EQ(bar->buttonBar()->y(), 30 + 15);
    // The highlight takes the first button's size.
    const ButtonPtr& left = bar->moveButtons()[0];
    EXPECT_EQ(bar->buttonHighlight()->staticWidth(), left->staticWidth());
    EXPECT_EQ(bar->buttonHighlight()->staticHeight(), left->staticHeight());
    bar->shutdown();
}

TEST_F(Match3SpecialMovesBarTest, APromotedMoveCarriesTheHighlightOnItsButton) {
    auto bar = stagedBar();
    const ButtonPtr right = bar->moveButtons()[1];

    bar->setPromotedMove("right");
    EXPECT_EQ(bar->promotedMove(), "right");
    EXPECT_EQ(bar->buttonHighlight()->x(), right->x());
    EXPECT_EQ(bar->buttonHighlight()->y(), right->y());
    // Above every part of the bar, just before its end.
    EXPECT_EQ(indexOf(bar->buttonHighlight().get()), indexOf(bar->endMarker().get()) - 1);

    // The same move again changes nothing; the highlight follows its button when the bar moves.
    bar->setPromotedMove("right");
    EXPECT_EQ(indexOf(bar->buttonHighlight().get()), indexOf(bar->endMarker().get()) - 1);
    bar->reposition(60, 30);
    EXPECT_EQ(bar->buttonHighlight()->x(), right->x());

    // A move without a button takes the highlight away and leaves no promoted move.
    bar->setPromotedMove("elsewhere");
    // An unknown name clears the promotion instead of keeping "right", the move promoted before
    // it.
    EXPECT_EQ(bar->promotedMove(), std::nullopt);
    EXPECT_EQ(bar->buttonHighlight()->parent(), nullptr);
    bar->setPromotedMove("left");
    EXPECT_EQ(bar->promotedMove(), "left");
    bar->setPromotedMove(std::nullopt);
    EXPECT_EQ(bar->buttonHighlight()->parent(), nullptr);
    bar->shutdown();
}

TEST_F(Match3SpecialMovesBarTest, NewButtonsReplaceTheOldOnesWhichNoLongerReachTheBar) {
    stage->addChild(game);
    game->resize(480, 800);
    auto& bar = game->specialMovesBar();
    // A copy of the pointer, not a reference, keeps the old button alive after it is replaced, so
    // that it can still be toggled below.
    const ButtonPtr oldLeft = bar->moveButtons()[0];
    bar->setPromotedMove("left");

    bar->setMoveButtons({runtime::memory::create<Button>("solo", nullptr, nullptr, nullptr, true)});
    EXPECT_EQ(oldLeft->parent(), nullptr);
    // Were the bar still listening, this would run its toggle handler and leave "left" among the
    // prompts.
    oldLeft->setSelected(true);
    EXPECT_TRUE(game->prompts.empty());
    // The promoted move lost its button.
    EXPECT_EQ(bar->promotedMove(), std::nullopt);

    bar->moveButtons()[0]->setSelected(true);
    EXPECT_EQ(game->prompts, (std::vector<std::string>{"solo"}));
    EXPECT_GT(indexOf(bar->moveButtons()[0].get()), indexOf(bar->buttonBar().get()));
}

TEST_F(Match3SpecialMovesBarTest, ABarToggleReachesTheGameAndTheGamesNoticesLeaveTheBaseReady) {
    stage->addChild(game);
    game->resize(480, 800);
    const auto& bar = game->specialMovesBar();
    // The toggle runs through the bar's handler, which sends the prompt signal, to the game's
    // handler, which notes the name.
    bar->moveButtons()[1]->setSelectedByUser(true);
    EXPECT_EQ(game->prompts, (std::vector<std::string>{"right"}));

    const std::vector<int> staged = order(*bar);
    for (const std::string_view notice :
         {Match3Signals::SPECIAL_MOVE_ACTIVE, Match3Signals::SPECIAL_MOVE_COMPLETE,
          Match3Signals::SPECIAL_MOVE_CANCEL}) {
        game->dispatchMatch3Event(notice, "right");
        EXPECT_EQ(bar->currentState(), "Ready") << notice;
        EXPECT_EQ(order(*bar), staged) << notice;
    }
}

TEST_F(Match3SpecialMovesBarTest, TheCounterShowsTheFirstAmountAtOnceThenCountsTenASecond) {
    stage->addChild(game);
    game->resize(480, 800);
    const auto& bar = game->specialMovesBar();
    const auto counter = std::dynamic_pointer_cast<core::gui::MeterCounterDigits>(bar->currencyMeter());
    // Time moves only here: the clock is advanced by hand and the game then runs one frame, so the
    // count depends on the sum of these steps.
    const auto frame = [&](double ms) {
        clock->advance(ms);
        game->enterFrameHandler();
    };

    game->dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_ACTIVE, "left");
    bar->setCurrency(2);
    frame(16);
    // At ten a second, 16 ms would have counted only 0.16, so a reading of 2 shows that the first
    // amount was not counted up to.
    EXPECT_EQ(counter->displayReading(), 2);

    bar->setCurrency(12);
    frame(500);
    // Half a second at ten a second adds 5 to the 2 already shown.
    EXPECT_EQ(counter->displayReading(), 7);
    // A paused game holds the count where it is; it goes on when the game does.
    game->addPause("test");
    // Had the pause been ignored, these two seconds would be worth 20 and the count would have
    // reached 12.
    frame(2000);
    EXPECT_EQ(counter->displayReading(), 7);
    game->removePause("test");
    frame(16);
    // Together with the 16 ms before it this makes the 500 ms that the remaining 5 need.
    frame(484);
    EXPECT_EQ(counter->displayReading(), 12);
}

TEST_F(Match3SpecialMovesBarTest, ShuttingTheGameDownTakesTheBarAndItsListenersAway) {
    stage->addChild(game);
    game->resize(480, 800);
    // A weak pointer, so that the test does not keep alive the bar whose end it checks; the
    // background is held strongly because its parent is read after the shutdown.
    std::weak_ptr<Match3SpecialMovesBar> bar = game->specialMovesBar();
    const auto background = bar.lock()->background();
    game->shutdown();
    game.reset();
    EXPECT_EQ(background->parent(), nullptr);
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_TRUE(bar.expired());
}

TEST_F(Match3SpecialMovesBarTest, AReplacedBarLeavesTheGamesNotices) {
    stage->addChild(game);
    game->resize(480, 800);
    const auto* active = game->signal(Match3Signals::SPECIAL_MOVE_ACTIVE);
    const std::size_t listeners = active->numListeners();
    game->setSpecialMovesBar(nullptr);
    // The bar holds exactly one listener on this signal, and replacing the bar, even with none,
    // has to take it off while the others stay.
    EXPECT_EQ(active->numListeners(), listeners - 1);
}

} // namespace
} // namespace modules::match3::testing
