// The trick bar: which tricks it offers, their prices against the count it shows, the player's taps,
// the game's answers (refusals included), the freeze countdown, the flying treats and the layout.
#include "TrickBarTestSupport.hpp"
#include "core/display/Delivery.hpp"
#include "core/display/Image.hpp"
#include "gamegui/DigitCounter.hpp"
#include "gamegui/FPSMeter.hpp"
#include "gamegui/TrickButton.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace gamegui::testing {
namespace {

using core::display::Delivery;

constexpr std::string_view SNIFF = TrickBar::TRICK_SNIFF;
constexpr std::string_view FETCH = TrickBar::TRICK_FETCH;
constexpr std::string_view PLAYDEAD = TrickBar::TRICK_PLAYDEAD;
const std::string INVALID(TrickBar::INVALID_SELECTION_SOUND);

// The cast yields null for a null view as well as for a sprite of another kind, so both give an
// empty name and a failed comparison rather than a crash.
std::string pictureOf(const core::display::SpritePtr& view) {
    const auto* image = dynamic_cast<const core::display::Image*>(view.get());
    return image != nullptr ? image->imageName() : std::string();
}

// One row of the offer table: the tricks unlocked, the level's settings, and the buttons expected,
// in the order in which the bar lists them.
struct OfferCase {
    const char* what;
    std::vector<std::string_view> unlocked;
    TrickLevel level;
    std::vector<std::string> buttons;
};

// clang-format off
const std::vector<OfferCase> OFFER_CASES = {
    {"nothing unlocked",            {},                        {},                    {}},
    {"all, a timed level",          {SNIFF, FETCH, PLAYDEAD},  {},                    {"sniff", "playdead"}},
    {"the freeze still locked",     {SNIFF, FETCH},            {},                    {"sniff", "fetch"}},
    {"all, counted in moves",       {SNIFF, FETCH, PLAYDEAD},  {.includeMoveMeter = true}, {"sniff", "fetch"}},
    {"all, the dig mode",           {SNIFF, FETCH, PLAYDEAD},  {.forceFetch = true},  {"sniff", "fetch"}},
    {"all, nothing to freeze",      {SNIFF, FETCH, PLAYDEAD},  {.freezable = false},  {"sniff", "fetch"}},
    {"only the freeze",             {PLAYDEAD},                {},                    {"playdead"}},
    {"only the freeze, untimed",    {PLAYDEAD},                {.freezable = false},  {}},
    {"the dormant tricks",          {TrickBar::TRICK_SIT, TrickBar::TRICK_DOWN}, {}, {}},
};
// clang-format on

TEST_F(TrickBarTest, TheBarOffersTheUnlockedTricksTheLevelAllows) {
    for (const OfferCase& row : OFFER_CASES) {
        SCOPED_TRACE(row.what);
        // Unlocks outlast a game, so they are cleared for each row. Otherwise the freeze unlocked
        // by the second row would still be there in the third, which expects it locked.
        state::HFUnlockables::resetSaveData();
        for (const std::string_view trick : row.unlocked) {
            unlock({trick});
        }
        TreatsGame& level = play(row.level);
        // The freeze and the jump share a place: an unlocked freeze takes it from the jump, unless
        // the level counts moves, forces the jump or has nothing to freeze. The hint depends only
        // on being unlocked.
        EXPECT_EQ(buttonNames(), row.buttons);
        // Going through the bar's whole list of tricks also checks that the ones without a button
        // are reported as not offered.
        for (const std::string_view trick : TrickBar::TRICKS) {
            const bool listed = std::find(row.buttons.begin(), row.buttons.end(), trick) != row.buttons.end();
            EXPECT_EQ(level.bar().offers(trick), listed) << trick;
        }
        EXPECT_EQ(pictureOf(level.bar().background()),
                  row.level.includeMoveMeter ? "match3/trickbar/bg-moves" : "match3/trickbar/bg");
        // With or without buttons the treat count shows, beside an anchor that draws nothing.
        const auto counter = std::dynamic_pointer_cast<DigitCounter>(level.bar().currencyMeter());
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->maxDigits(), 4);
        EXPECT_EQ(counter->style().entries, SwapMeter::STYLE.entries);
        EXPECT_NE(counter->parent(), nullptr);
        EXPECT_FALSE(level.bar().currencyIcon()->visible());
        // The row's game ends here so that the next play() starts a fresh one. The reference held
        // in level must not be used after the reset.
        game->shutdown();
        game.reset();
    }
}

TEST_F(TrickBarTest, EachTrickButtonTogglesBetweenItsTwoPicturesWithTheTrickSounds) {
    unlock({SNIFF});
    // buttonFor hands out a more general type, so the cast is needed to reach the pictures and
    // sounds. A null result stops the test before they are read.
    const auto button = std::dynamic_pointer_cast<TrickButton>(play().bar().buttonFor(SNIFF));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isToggle());
    EXPECT_EQ(pictureOf(button->upImage()), "match3/trickbar/sniff-up");
    EXPECT_EQ(pictureOf(button->downImage()), "match3/trickbar/sniff-down");
    EXPECT_EQ(button->downSoundName(), "match3/trick/select");
    EXPECT_EQ(button->upSoundName(), "match3/trick/cancel");
}

TEST_F(TrickBarTest, PricesAreTheBarsAndAreCoveredByTheCountItShows) {
    TreatsGame& level = play({}, 3);
    // clang-format off
    const std::vector<std::pair<std::string_view, int>> prices = {
        {SNIFF, 1}, {FETCH, 3}, {PLAYDEAD, 5}, {TrickBar::TRICK_SIT, 0}, {TrickBar::TRICK_DOWN, 0},
        {TrickBar::SPECIAL_MOVE_NONE, 0}, {"", 0}};
    // clang-format on
    for (const auto& [move, price] : prices) {
        // The dormant tricks, the name for no move and an empty name cost 0 instead of failing.
        EXPECT_EQ(level.bar().costForMove(move), price) << move;
    }
    EXPECT_EQ(level.bar().treats(), 3);
    // A price equal to the count is covered: 3 treats pay for the jump at 3. After one is taken
    // away, 2 are too few for it but still enough for the hint at 1.
    EXPECT_TRUE(level.bar().covers(FETCH));
    EXPECT_FALSE(level.bar().covers(PLAYDEAD));
    level.addCurrency(-1);
    EXPECT_FALSE(level.bar().covers(FETCH));
    EXPECT_TRUE(level.bar().covers(SNIFF));
}

TEST_F(TrickBarTest, TheTreatCounterShowsFourPlacesAndNeverGoesBelowZero) {
    TreatsGame& level = play({}, 9999);
    const auto counter = std::dynamic_pointer_cast<DigitCounter>(level.bar().currencyMeter());
    // The displayed value is only brought up to date by a frame. 9999 is the largest number that
    // four places can hold.
    frame(16);
    // The first amount shows at once.
    EXPECT_EQ(counter->displayReading(), 9999);
    // The count is held at zero on its way into the counter, so the reading itself is 0 and not
    // merely what is drawn.
    level.bar().setCurrency(-3);
    EXPECT_EQ(counter->reading(), 0);
}

TEST_F(TrickBarTest, UnderTheBenchmarkTheCounterShowsFramesAndTheCountStillPrices) {
    // The flag has to be set before play(), because the kind of counter is settled when the bar is
    // built.
    Match3Game::PerformanceTest = true;
    unlock({SNIFF});
    TreatsGame& level = play({}, 7);
    const auto fps = std::dynamic_pointer_cast<FPSMeter>(level.bar().currencyMeter());
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->maxDigits(), 3);
    // The frame counter has no reading before a frame has been measured. In particular the 7
    // treats do not end up in it, though the bar still uses them for its prices.
    EXPECT_TRUE(std::isnan(fps->reading()));
    EXPECT_TRUE(level.bar().covers(SNIFF));
}

TEST_F(TrickBarTest, TooFewTreatsRefuseTheTrickEveryTimeAndPayNothing) {
    unlock({SNIFF, PLAYDEAD});
    TreatsGame& level = play({}, 4);
    // The freeze is tapped three times to show that a refusal leaves its button ready for the next
    // tap. The hint then takes its turn with the count brought down from 4 to 0.
    for (const std::string_view trick : {PLAYDEAD, PLAYDEAD, PLAYDEAD, SNIFF}) {
        SCOPED_TRACE(trick);
        if (trick == SNIFF) {
            level.addCurrency(-4);
        }
        const auto button = level.bar().buttonFor(trick);
        const std::size_t prompts = level.prompts.size();
        tap(trick);
        // The time is read after the tap, so playedSince has to count a sound played at that very
        // moment.
        const std::int64_t tapped = now();
        EXPECT_EQ(level.prompts.size(), prompts + 1);
        // The button went down with the prompt and popped up with the refusal.
        EXPECT_FALSE(button->selected());
        EXPECT_FALSE(button->locked());
        EXPECT_TRUE(playedSince(INVALID, tapped));
        EXPECT_EQ(level.count(), trick == SNIFF ? 0 : 4);
    }
    // A refused tap still reaches the game as a prompt. The refusal is the game's answer, so the
    // bar has no cancel of its own to send.
    EXPECT_EQ(level.prompts, (std::vector<std::string>{"playdead", "playdead", "playdead", "sniff"}));
    EXPECT_TRUE(level.barCancels.empty());
}

TEST_F(TrickBarTest, AHintHoldsItsButtonDownAndLockedUntilTheGameReportsItDone) {
    unlock({SNIFF});
    TreatsGame& level = play({}, 5);
    const auto button = level.bar().buttonFor(SNIFF);
    tap(SNIFF);
    // The hint is paid for as soon as it starts, 5 - 1 = 4, and its completion further down takes
    // nothing more.
    EXPECT_EQ(level.count(), 4);
    EXPECT_TRUE(button->selected());
    EXPECT_TRUE(button->locked());
    EXPECT_TRUE(level.bar().isMoveActive(SNIFF));

    // Taps on the locked button make no sound and ask for nothing.
    const std::int64_t before = now();
    tap(SNIFF);
    // Starting one millisecond later leaves out whatever was played at the moment noted before the
    // tap.
    EXPECT_FALSE(playedSince("match3/trick/cancel", before + 1));
    EXPECT_EQ(level.prompts.size(), 1u);
    EXPECT_TRUE(button->selected());

    level.completeHint();
    EXPECT_FALSE(button->selected());
    EXPECT_FALSE(button->locked());
    EXPECT_FALSE(level.bar().isMoveActive(SNIFF));
    EXPECT_EQ(level.count(), 4);
}

TEST_F(TrickBarTest, AJumpStaysArmedUnpaidAndASecondTapDropsItWithoutTellingTheGame) {
    unlock({SNIFF, FETCH});
    TreatsGame& level = play({}, 3);
    const auto button = level.bar().buttonFor(FETCH);
    tap(FETCH);
    EXPECT_TRUE(button->selected());
    EXPECT_FALSE(button->locked());
    EXPECT_TRUE(level.bar().isMoveActive(FETCH));
    // Unlike the hint, the jump costs nothing while it is armed. Its 3 treats are taken only when
    // it is used, so dropping it needs no refund.
    EXPECT_EQ(level.count(), 3);

    tap(FETCH);
    const std::int64_t dropped = now();
    EXPECT_FALSE(button->selected());
    EXPECT_TRUE(playedSince("match3/trick/cancel", dropped));
    EXPECT_EQ(level.prompts, (std::vector<std::string>{"fetch"}));
    EXPECT_TRUE(level.barCancels.empty());
    EXPECT_EQ(level.count(), 3);

    // Armed again and used: its own payment lets it up without the invalid sound.
    tap(FETCH);
    // Using the jump brings the count from 3 to 0, which would no longer cover a jump.
    level.completeJump();
    const std::int64_t paid = now();
    EXPECT_EQ(level.count(), 0);
    EXPECT_FALSE(button->selected());
    // The frames give the bar its chance to let up a jump the count cannot cover. The jump just
    // paid for must not be mistaken for one of those, so no invalid sound may follow.
    frame();
    frame();
    EXPECT_FALSE(playedSince(INVALID, paid));
}

TEST_F(TrickBarTest, AJumpTheCountNoLongerCoversCannotBeUsedAndIsLetUp) {
    unlock({SNIFF, FETCH});
    TreatsGame& level = play({}, 3);
    const auto jump = level.bar().buttonFor(FETCH);
    tap(FETCH);
    // The hint is paid from the same treats: the jump can no longer be paid for after its swap.
    tap(SNIFF);
    const std::int64_t spent = now();
    EXPECT_EQ(level.count(), 2);
    // The jump stops being active as soon as 3 - 1 = 2 treats are left, before any frame has let
    // its button up. A swap made in between therefore cannot use it, and completeJump leaves the
    // count at 2.
    EXPECT_FALSE(level.bar().isMoveActive(FETCH));
    level.completeJump();
    EXPECT_EQ(level.count(), 2);

    // The button itself is let up by the next frame, with the invalid sound.
    frame();
    EXPECT_FALSE(jump->selected());
    EXPECT_TRUE(playedSince(INVALID, spent));
    // Treats that arrive later pay for a new jump.
    level.addCurrency(1);
    tap(FETCH);
    EXPECT_TRUE(level.bar().isMoveActive(FETCH));
}

TEST_F(TrickBarTest, TheGamesCancelOfAJumpLetsItUpWithTheInvalidSound) {
    unlock({SNIFF, FETCH});
    TreatsGame& level = play({}, 3);
    tap(FETCH);
    // No frame runs between emptying the count and the cancel, so it is the game's event that lets
    // the button up and not the bar's own check of the count.
    level.addCurrency(-3);
    const std::int64_t cancelled = now();
    level.dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_CANCEL, FETCH);
    EXPECT_FALSE(level.bar().buttonFor(FETCH)->selected());
    EXPECT_TRUE(playedSince(INVALID, cancelled));
}

TEST_F(TrickBarTest, AFreezeCountsDownOnItsButtonForItsUnpausedSecondsAndEndsItself) {
    unlock({SNIFF, PLAYDEAD});
    TreatsGame& level = play({.freezeSeconds = 8}, 5);
    TrickBar& bar = level.bar();
    const auto button = bar.buttonFor(PLAYDEAD);
    tap(PLAYDEAD);
    EXPECT_EQ(level.count(), 0);
    EXPECT_TRUE(button->locked());
    const auto countdown = bar.playdeadMeter();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->maxDigits(), 2);
    EXPECT_EQ(countdown->textAlignment(), "left");
    EXPECT_EQ(countdown->style().entries, FPSMeter::STYLE.entries);
    // Half the button's size, a fifth of its width and half its height into it, above the bar's parts.
    EXPECT_EQ(countdown->staticWidth(), std::trunc(button->staticWidth() / 2));
    EXPECT_EQ(countdown->staticHeight(), std::trunc(button->staticHeight() / 2));
    EXPECT_DOUBLE_EQ(countdown->x(), button->x() + 0.2 * button->staticWidth());
    EXPECT_DOUBLE_EQ(countdown->y(), button->y() + 0.5 * button->staticHeight());
    // The countdown has to lie between the button and the bar's end marker in the stage list:
    // above the button to be seen, below the marker to count among the bar's parts.
    EXPECT_LT(stage->getChildIndex(countdown.get()), stage->getChildIndex(bar.endMarker().get()));
    EXPECT_GT(stage->getChildIndex(countdown.get()), stage->getChildIndex(button.get()));

    // After 16 ms there are 7.984 seconds left and the counter shows 7, so the seconds are rounded
    // down. Forty frames of 100 ms later 3.984 are left and it shows 3.
    frame(16);
    EXPECT_EQ(countdown->displayReading(), 7);
    for (int i = 0; i < 40; ++i) {
        frame(100);
    }
    EXPECT_EQ(countdown->displayReading(), 3);
    // A paused game holds the countdown.
    level.addPause("test");
    for (int i = 0; i < 30; ++i) {
        frame(100);
    }
    EXPECT_EQ(countdown->displayReading(), 3);
    level.removePause("test");
    int frames = 0;
    // The limit of 100 frames keeps the loop from running for ever should the countdown never end.
    while (bar.playdeadMeter() && frames < 100) {
        frame(100);
        ++frames;
    }
    // It ends with the frame that brings the unpaused time to 8 s: 4016 ms before, 3984 after.
    EXPECT_EQ(frames, 40);
    // The bar reports the end of the freeze to the game itself, and only once. The button is
    // released with it.
    EXPECT_EQ(level.barCancels, (std::vector<std::string>{"playdead"}));
    EXPECT_EQ(bar.playdeadMeter(), nullptr);
    EXPECT_EQ(countdown->parent(), nullptr);
    EXPECT_FALSE(button->selected());
    EXPECT_FALSE(button->locked());
}

TEST_F(TrickBarTest, AFreezeWithNoTimeToRunEndsAtOnce) {
    // NaN compares false with every number, so a plain check for zero or less would not catch it.
    // It needs its own case beside zero and the negative time.
    for (const double seconds : {0.0, TrickBar::NaN, -2.0}) {
        SCOPED_TRACE(seconds);
        state::HFUnlockables::resetSaveData();
        unlock({PLAYDEAD});
        TreatsGame& level = play({.freezeSeconds = seconds}, 5);
        tap(PLAYDEAD);
        EXPECT_EQ(level.barCancels, (std::vector<std::string>{"playdead"}));
        EXPECT_EQ(level.bar().playdeadMeter(), nullptr);
        EXPECT_FALSE(level.bar().buttonFor(PLAYDEAD)->selected());
        game->shutdown();
        game.reset();
    }
}

TEST_F(TrickBarTest, PaidTreatsFlyFromTheAnchorToTheButtonLandingAQuarterSecondApart) {
    unlock({SNIFF, PLAYDEAD});
    TreatsGame& level = play({}, 0);
    TrickBar& bar = level.bar();
    const auto& anchor = *bar.currencyIcon();
    const auto button = bar.buttonFor(PLAYDEAD);
    // The count is 0 here, so the call itself neither checks nor takes treats: it only shows five
    // of them flying.
    bar.deliverTreats(anchor, PLAYDEAD, 5);

    // Holding the flights here keeps them available for checking after they have landed.
    std::vector<std::shared_ptr<Delivery>> flights;
    for (int i = 0; i < stage->numChildren(); ++i) {
        if (auto delivery = std::dynamic_pointer_cast<Delivery>(stage->getChildAt(i))) {
            flights.push_back(delivery);
            EXPECT_LT(i, stage->getChildIndex(bar.endMarker().get()));
        }
    }
    ASSERT_EQ(flights.size(), 5u);
    const double side = anchor.staticWidth();
    EXPECT_EQ(side, std::trunc(0.45 * bar.staticHeight()));
    for (const auto& flight : flights) {
        EXPECT_EQ(flight->staticWidth(), side);
        EXPECT_NEAR(flight->x() + side / 2, anchor.x() + anchor.staticWidth() / 2, 1);
        EXPECT_EQ(pictureOf(flight->image()), "match3/icons/treat");
    }
    // The flight time grows with the distance: crossing the bar's full width would take 1750 ms,
    // half of it 875 ms.
    const double distance = std::hypot(button->x() - anchor.x(), button->y() - anchor.y());
    const double firstMs = 1750 * distance / bar.staticWidth();
    const auto inFlight = [&] {
        int count = 0;
        for (const auto& flight : flights) {
            count += flight->inDelivery() ? 1 : 0;
        }
        return count;
    };
    // This stops 20 ms short of the first landing, with the five treats still in the air.
    // Advancing the clock alone moves nothing; the tick does.
    clock->advance(firstMs - 20);
    runtime::tween::TweenSystem::tick();
    EXPECT_EQ(inFlight(), 5);
    for (int landed = 1; landed <= 5; ++landed) {
        // The first step of 40 ms ends 20 ms after the first landing. Each further step of 250 ms
        // then ends 20 ms after the next one, so exactly one treat lands per step.
        clock->advance(landed == 1 ? 40 : 250);
        runtime::tween::TweenSystem::tick();
        EXPECT_EQ(inFlight(), 5 - landed) << landed;
    }
    // The last one ended on the button's centre.
    EXPECT_NEAR(flights.back()->x() + side / 2, button->x() + button->staticWidth() / 2, 1);
    EXPECT_NEAR(flights.back()->y() + side / 2, button->y() + button->staticHeight() / 2, 1);
}

TEST_F(TrickBarTest, ThePaymentOfATrickFliesItsPrice) {
    unlock({SNIFF});
    TreatsGame& level = play({}, 2);
    tap(SNIFF);
    int flights = 0;
    for (int i = 0; i < stage->numChildren(); ++i) {
        // The cast is null for the other stage children, so only deliveries are counted. The hint
        // costs 1, hence one flight, and the count falls from 2 to 1.
        flights += std::dynamic_pointer_cast<Delivery>(stage->getChildAt(i)) ? 1 : 0;
    }
    EXPECT_EQ(flights, 1);
    EXPECT_EQ(level.count(), 1);
}

TEST_F(TrickBarTest, TheBackgroundReachesAboveTheBarItsScaleTellsHowFar) {
    unlock({SNIFF, PLAYDEAD});
    TrickBar& bar = play().bar();
    // The picture is 900 x 200: within 450 it is 450 x 100, and the bar 100 / 1.175 of that.
    const auto& size = bar.getPreferredSizeBounded(450, TrickBar::Infinity);
    EXPECT_EQ(size.x, 450);
    EXPECT_DOUBLE_EQ(size.y, 100 / 1.175);
    bar.resize(450, 85);
    bar.reposition(10, 300);
    EXPECT_EQ(bar.background()->staticWidth(), 450);
    // 1.175 * 85 is 99.875, which is cut to 99 for the height. The y below uses the uncut value,
    // 385 - 99.875 = 285.125, and so is compared as a fraction.
    EXPECT_EQ(bar.background()->staticHeight(), 99);
    EXPECT_DOUBLE_EQ(bar.background()->y(), 300 + 85 - 1.175 * 85);
    EXPECT_EQ(bar.background()->x(), 10);
    // The base's shares of the rest: the button bar a third of the way along.
    EXPECT_DOUBLE_EQ(bar.buttonBar()->x(), 10 + 0.35 * 450);
}

TEST_F(TrickBarTest, StagedAgainDuringAFreezeTheBarComesBackWithItsCountdown) {
    unlock({PLAYDEAD});
    TreatsGame& level = play({}, 5);
    TrickBar& bar = level.bar();
    tap(PLAYDEAD);
    const auto countdown = bar.playdeadMeter();
    ASSERT_NE(countdown, nullptr);
    // Taken while the countdown is staged, so the same number later means that it came back too
    // and that nothing was added twice.
    const int staged = stage->numChildren();
    // This pointer keeps the bar alive while it is off the stage.
    const auto keep = level.specialMovesBar();
    stage->removeChild(keep.get());
    EXPECT_EQ(countdown->parent(), nullptr);
    EXPECT_EQ(bar.background()->parent(), nullptr);
    // The bar returns directly above the game board, and its parts have to find their places
    // around it again. The resize then lays the game out anew.
    stage->addChildAt(keep, stage->getChildIndex(level.gameBoard().get()) + 1);
    game->resize(640, 480);
    EXPECT_EQ(stage->numChildren(), staged);
    EXPECT_LT(stage->getChildIndex(countdown.get()), stage->getChildIndex(bar.endMarker().get()));
    EXPECT_GT(stage->getChildIndex(countdown.get()), stage->getChildIndex(&bar));
    EXPECT_EQ(bar.currentState(), "Ready");
}

TEST_F(TrickBarTest, AGameShutDownDuringAFreezeLeavesNoPartOfTheBarBehind) {
    unlock({PLAYDEAD});
    TreatsGame& level = play({}, 5);
    tap(PLAYDEAD);
    const auto countdown = level.bar().playdeadMeter();
    // A weak pointer does not keep the bar alive, so it can tell whether anything else still does
    // once the game is gone.
    const std::weak_ptr<modules::match3::Match3SpecialMovesBar> bar = level.specialMovesBar();
    game->shutdown();
    game.reset();
    // The countdown is still held by this test, yet it must have left the stage with the rest of
    // the bar. After the reset neither level nor a reference taken from it may be used.
    EXPECT_EQ(countdown->parent(), nullptr);
    EXPECT_EQ(stage->numChildren(), 1);
    EXPECT_TRUE(bar.expired());
}

} // namespace
} // namespace gamegui::testing
