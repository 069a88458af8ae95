/*
 * Checks the treat balances, kept separately for awarded, earned and tapjoy treats: how additions,
 * spends and a new total move them, what they announce and report, and what is stored. The fixture
 * adds a listener for balance changes to the shared player-state fixture, which supplies the fake
 * network, the event logs and the restart. Network points are reported, credited as tapjoy treats
 * and then spent at the network. The restart tests end a run between the credit and the
 * confirmation of that spend, and check that the points are neither credited twice nor held back
 * later.
 */
#include "state/HFTreatsState.hpp"

#include "state/HFUnlockables.hpp"
#include "state/PlayerStateTestSupport.hpp"

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using player_test::Json;
using player_test::LoggedEvent;
using Change = std::pair<int, std::string>;

// Every change the balance announces, as a level in progress would see them.
struct ChangeListener {
    // In the order announced, with the amount signed: a spend of 3 earned treats is kept as -3 and
    // "earned".
    std::vector<Change> changes;
    void onChange(int amount, const std::string& source) { changes.emplace_back(amount, source); }
};

class HFTreatsStateTest : public player_test::PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        listen();
    }
    // The restart tests call this again after a restart to subscribe the listener anew.
    void listen() { treats->subscribe(HFTreatsState::CURRENCY_CHANGE, &listener, &ChangeListener::onChange); }
    // Adds to what is there, so the balances come out as given only when they start at zero; the
    // tables reset the data first. Nothing is saved, and the traces of the setup are cleared so
    // that a test sees only what it does itself.
    void setBalances(int awarded, int earned, int tapjoy) {
        treats->addTreats(awarded, HFTreatsState::AWARDED, false);
        treats->addTreats(earned, HFTreatsState::EARNED, false);
        treats->addTreats(tapjoy, HFTreatsState::TAPJOY, false);
        listener.changes.clear();
        events->events.clear();
        levels->globalEvents.clear();
    }
    // The network holds the points and reports them: the report of the start (none) is delivered
    // first, then a fresh one is asked for and delivered.
    void reportPoints(int points) {
        deliver();
        // Set after the first delivery, so the report of the start cannot already carry these
        // points.
        network->networkPoints = points;
        TapJoy::refreshCurrency();
        deliver();
    }
    std::vector<int> balances() const {
        // The order awarded, earned, tapjoy is the one used by every expected triple below.
        return {treats->getTreats(HFTreatsState::AWARDED), treats->getTreats(HFTreatsState::EARNED),
                treats->getTreats(HFTreatsState::TAPJOY)};
    }

    ChangeListener listener;
};

TEST_F(HFTreatsStateTest, AFreshInstallHoldsNoTreatsAndNoTricks) {
    EXPECT_EQ(balances(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(treats->total(), 0);
    // A source that does not exist reads as zero.
    EXPECT_EQ(treats->getTreats("bones"), 0);
    for (const auto id : {state::HFUnlockables::TRICKS_SNIFF, state::HFUnlockables::TRICKS_FETCH,
                          state::HFUnlockables::TRICKS_PLAYDEAD, state::HFUnlockables::TRICKS_SIT,
                          state::HFUnlockables::TRICKS_DOWN}) {
        EXPECT_TRUE(state::HFUnlockables::isLocked(std::string(id))) << id;
    }
    // Reading the balances wrote none of them.
    EXPECT_TRUE(playerOnDisk("HFTreatsState").is_null() || playerOnDisk("HFTreatsState").empty());
}

TEST_F(HFTreatsStateTest, AdditionsAndSpendsChangeOneSourceAndASpendNeverGoesBelowZero) {
    struct Case {
        const char* operation;
        int amount;
        std::string_view source;
        std::vector<int> after; // awarded, earned, tapjoy, from 35, 4, 10
        // The change actually made, not the one asked for: spending 10 of 4 earned treats
        // announces -4. An addition of 0 is still announced, as 0, and a spend of -6 counts as a
        // spend of nothing instead of adding 6.
        int announced;
    };
    // clang-format off
    const Case cases[] = {
        {"add",   5,  HFTreatsState::AWARDED, {40, 4, 10},  5},
        {"add",   0,  HFTreatsState::EARNED,  {35, 4, 10},  0},
        {"add",   7,  HFTreatsState::TAPJOY,  {35, 4, 17},  7},
        {"spend", 3,  HFTreatsState::EARNED,  {35, 1, 10}, -3},
        {"spend", 4,  HFTreatsState::EARNED,  {35, 0, 10}, -4},
        {"spend", 10, HFTreatsState::EARNED,  {35, 0, 10}, -4},
        {"spend", 99, HFTreatsState::TAPJOY,  {35, 4, 0},  -10},
        {"spend", -6, HFTreatsState::AWARDED, {35, 4, 10},  0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + std::to_string(c.amount) + " " + std::string(c.source));
        // The balances carry over between cases, and setBalances adds to them, so each case starts
        // from a reset.
        HFTreatsState::resetSaveData();
        setBalances(35, 4, 10);
        if (std::string(c.operation) == "add") {
            treats->addTreats(c.amount, c.source, false);
        } else {
            treats->spendTreats(c.amount, c.source, false);
        }
        EXPECT_EQ(balances(), c.after);
        EXPECT_EQ(listener.changes, (std::vector<Change>{{c.announced, std::string(c.source)}}));
    }
}

TEST_F(HFTreatsStateTest, ABalanceAndTheTotalStopAtTheLargestInt) {
    treats->addTreats(INT_MAX - 1, HFTreatsState::AWARDED, false);
    // Only 1 of these 5 still fits below INT_MAX, and 1 is what the listener hears.
    treats->addTreats(5, HFTreatsState::AWARDED, false);
    treats->addTreats(INT_MAX, HFTreatsState::EARNED, false);
    EXPECT_EQ(treats->getTreats(HFTreatsState::AWARDED), INT_MAX);
    // Two balances are now at INT_MAX; their plain sum would overflow an int, so the total has to
    // be limited as well.
    EXPECT_EQ(treats->total(), INT_MAX);
    EXPECT_EQ(listener.changes.at(1), (Change{1, "awarded"}));
}

TEST_F(HFTreatsStateTest, AFallOfTheTotalDrainsEarnedThenAwardedThenTapjoy) {
    struct Case {
        int total;
        std::vector<int> after;
        // Worked from a total of 49. A total of 40 is a fall of 9: the 4 earned go first, then 5
        // awarded, leaving 30. A total of 5 is a fall of 44: 4 earned, 35 awarded and 5 of the
        // tapjoy treats. A negative total empties everything, as 0 would, and an equal one
        // announces nothing.
        std::vector<Change> announced;
    };
    // clang-format off
    const Case cases[] = {
        {40, {30, 0, 10}, {{-4, "earned"}, {-5, "awarded"}}},
        {49, {35, 4, 10}, {}},
        {12, {2, 0, 10},  {{-4, "earned"}, {-33, "awarded"}}},
        {5,  {0, 0, 5},   {{-4, "earned"}, {-35, "awarded"}, {-5, "tapjoy"}}},
        {-5, {0, 0, 0},   {{-4, "earned"}, {-35, "awarded"}, {-10, "tapjoy"}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        HFTreatsState::resetSaveData();
        setBalances(35, 4, 10);
        treats->setTotal(c.total);
        EXPECT_EQ(balances(), c.after);
        EXPECT_EQ(listener.changes, c.announced);
        // A fall is announced to listeners but logs no event, unlike a rise.
        EXPECT_TRUE(events->events.empty());
    }
}

TEST_F(HFTreatsStateTest, ARiseOfTheTotalIsAddedToTheSourceGiven) {
    setBalances(35, 4, 10);
    // The rise is 60 - 49 = 11, and without a source given it goes to earned.
    treats->setTotal(60);
    EXPECT_EQ(balances(), (std::vector<int>{35, 15, 10}));
    EXPECT_EQ(listener.changes, (std::vector<Change>{{11, "earned"}}));
    // A rise logs the same pair as an addition, the event of the source and then the general one,
    // both with the total from before the change.
    EXPECT_EQ(events->events, (std::vector<LoggedEvent>{
                                  {"treatsEarned", {{"amount", 11}, {"totalBefore", 49}}},
                                  {"addTreats", {{"source", "earned"}, {"amount", 11}, {"totalBefore", 49}}},
                              }));

    // The rise is counted from the new total: 70 - 60 = 10, so awarded goes from 35 to 45.
    treats->setTotal(70, HFTreatsState::AWARDED);
    EXPECT_EQ(balances(), (std::vector<int>{45, 15, 10}));
}

TEST_F(HFTreatsStateTest, SetTotalSavesOnlyWhenAskedEvenWithoutAChange) {
    setBalances(35, 4, 10);
    treats->setTotal(49);
    // Neither setBalances nor this setTotal asked for a save, so the balance is not on disk.
    EXPECT_TRUE(playerOnDisk("HFTreatsState/awarded").is_null());
    treats->setTotal(49, HFTreatsState::EARNED, true);
    // The total did not change, yet the save asked for writes all three balances.
    EXPECT_EQ(playerOnDisk("HFTreatsState"), (Json{{"awarded", 35}, {"earned", 4}, {"tapjoy", 10}}));
    EXPECT_TRUE(listener.changes.empty());
}

TEST_F(HFTreatsStateTest, EachSourceReportsItsAdditionAndNetworkTreatsAlsoAGlobalEventByTens) {
    treats->addTreats(5, HFTreatsState::AWARDED, false);
    EXPECT_EQ(events->events, (std::vector<LoggedEvent>{
                                  {"treatsAwarded", {{"amount", 5}, {"totalBefore", 0}}},
                                  {"addTreats", {{"source", "awarded"}, {"amount", 5}, {"totalBefore", 0}}},
                              }));
    EXPECT_TRUE(levels->globalEvents.empty());

    events->events.clear();
    treats->addTreats(7, HFTreatsState::TAPJOY, false);
    // The event for tapjoy treats has no totalBefore; the general one does, and its 5 are the
    // awarded treats added above.
    EXPECT_EQ(events->events, (std::vector<LoggedEvent>{
                                  {"treatsTapjoy", {{"amount", 7}}},
                                  {"addTreats", {{"source", "tapjoy"}, {"amount", 7}, {"totalBefore", 5}}},
                              }));
    for (const int amount : {10, 11, 25}) {
        treats->addTreats(amount, HFTreatsState::TAPJOY, false);
    }
    // The amount is rounded up to the next ten and an exact ten stays: 7 and 10 give 10, 11 gives
    // 20, 25 gives 30.
    EXPECT_EQ(levels->globalEvents,
              (std::vector<std::string>{"TapjoyTreatsEarned10", "TapjoyTreatsEarned10",
                                        "TapjoyTreatsEarned20", "TapjoyTreatsEarned30"}));
}

TEST_F(HFTreatsStateTest, ASpendReportsNothing) {
    setBalances(35, 4, 10);
    treats->spendTreats(3, HFTreatsState::AWARDED, true);
    EXPECT_TRUE(events->events.empty());
    EXPECT_TRUE(levels->globalEvents.empty());
}

TEST_F(HFTreatsStateTest, SavedBalancesAreThereAfterARestartAndUnsavedChangesAreNot) {
    treats->addTreats(35, HFTreatsState::AWARDED, true);
    treats->addTreats(4, HFTreatsState::EARNED, false);
    // The 4 earned treats exist in memory only, so the file still has 0 for them and the restart
    // below loses them.
    EXPECT_EQ(playerOnDisk("HFTreatsState"), (Json{{"awarded", 35}, {"earned", 0}, {"tapjoy", 0}}));

    restart();
    EXPECT_EQ(balances(), (std::vector<int>{35, 0, 0}));

    treats->spendTreats(5, HFTreatsState::AWARDED, false);
    // An explicit save also writes changes made without one, here the spend: 35 - 5 = 30.
    treats->save();
    restart();
    EXPECT_EQ(treats->total(), 30);
}

TEST_F(HFTreatsStateTest, StoredValuesOfTheWrongKindReadAsNoTreats) {
    // Written straight to storage and read after the restart: text and a negative number count as
    // 0, while a number too large for an int is limited to INT_MAX.
    core::storage::SaveGame::setData("HFTreatsState", "awarded", "lots");
    core::storage::SaveGame::setData("HFTreatsState", "earned", -5);
    core::storage::SaveGame::setData("HFTreatsState", "tapjoy", 1e12);
    restart();
    EXPECT_EQ(balances(), (std::vector<int>{0, 0, INT_MAX}));
}

TEST_F(HFTreatsStateTest, AResetEmptiesEveryBalanceWithoutASignal) {
    setBalances(35, 4, 10);
    // Saved first, so that the reset has stored balances to remove and not just those in memory.
    treats->save();
    HFTreatsState::resetSaveData();
    EXPECT_EQ(balances(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(listener.changes.empty());
    EXPECT_TRUE(playerOnDisk("HFTreatsState").is_null() || playerOnDisk("HFTreatsState").empty());
    // After a restart the zero must come from storage, which shows that the old balances do not
    // return.
    restart();
    EXPECT_EQ(treats->total(), 0);
}

TEST_F(HFTreatsStateTest, NetworkPointsBecomeSavedTapjoyTreatsAndAreSpentAtTheNetwork) {
    reportPoints(25);

    EXPECT_EQ(treats->getTreats(HFTreatsState::TAPJOY), 25);
    EXPECT_EQ(playerOnDisk("HFTreatsState/tapjoy"), 25);
    // The credited points are spent at the network once; left there, the next report would offer
    // them again.
    EXPECT_EQ(network->count("spendPoints(25)"), 1);
    EXPECT_EQ(network->networkPoints, 0);
    // A level in progress adds what the balance announces.
    EXPECT_EQ(listener.changes, (std::vector<Change>{{25, "tapjoy"}}));
    EXPECT_EQ(events->events.front(), (LoggedEvent{"treatsTapjoy", {{"amount", 25}}}));
    // 25 is rounded up to 30 in the name, while the balance gets the exact 25.
    EXPECT_EQ(levels->globalEvents, (std::vector<std::string>{"TapjoyTreatsEarned30"}));

    // Points earned later arrive the same way, once.
    network->earn(10);
    // The test asks for no refresh here: the passing frames have to bring the points in. Five of
    // them leave room for a second credit, which would show as 45 instead of 35.
    for (int frame = 0; frame < 5; ++frame) {
        advance(16);
    }
    EXPECT_EQ(treats->getTreats(HFTreatsState::TAPJOY), 35);
    EXPECT_EQ(network->networkPoints, 0);
}

TEST_F(HFTreatsStateTest, ReportsOfAnotherCurrencyOrOfNoPointsCreditNothing) {
    // The report of the start is taken first, so the answers set below belong to the requests made
    // here.
    deliver();
    network->answerReport(25, 0, "Gems");
    TapJoy::refreshCurrency();
    deliver();
    network->answerReport(0);
    TapJoy::refreshCurrency();
    deliver();
    EXPECT_EQ(treats->total(), 0);
    EXPECT_EQ(network->count("spendPoints(25)"), 0);
    EXPECT_TRUE(listener.changes.empty());
}

// The network spend of credited points is asked for, and the run ends before the network answers.
class HFTreatsStateRestartTest : public HFTreatsStateTest {
protected:
    void creditThenQuitBeforeTheSpendIsAnswered(FakeNetwork::Outcome spend) {
        // The answer is delayed far beyond the restart, so the run ends with the points credited
        // and their spend unconfirmed. The outcome decides whether the network gives up its
        // points: it still holds 25 after Never and 0 after Succeed.
        network->answerSpend(spend, 60'000);
        reportPoints(25);
        // A failed assertion returns from this helper only; the calling test carries on.
        ASSERT_EQ(treats->getTreats(HFTreatsState::TAPJOY), 25);
        restart();
        // Drops the credit of the first run, so that changes shows only what is credited after the
        // restart.
        listener.changes.clear();
        listen();
    }
    void frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            advance(16);
        }
    }
};

TEST_F(HFTreatsStateRestartTest, TheCreditAndItsUnconfirmedSpendAreWrittenTogether) {
    network->answerSpend(FakeNetwork::Outcome::Never);
    reportPoints(25);
    // tapjoyUnsettled records points already credited whose spend is not confirmed. It has to
    // reach the disk along with the credit: a credit saved without it would be repeated after a
    // restart.
    EXPECT_EQ(playerOnDisk("HFTreatsState"),
              (Json{{"tapjoyUnsettled", 25}, {"awarded", 0}, {"earned", 0}, {"tapjoy", 25}}));
}

TEST_F(HFTreatsStateRestartTest, PointsTheNetworkStillHoldsAfterARestartAreNotCreditedAgain) {
    creditThenQuitBeforeTheSpendIsAnswered(FakeNetwork::Outcome::Never);
    // The spend did not land, so the next report offers the same 25 points again, and the stored
    // record is what identifies them as already credited.
    ASSERT_EQ(network->networkPoints, 25);

    frames(5);
    EXPECT_EQ(treats->getTreats(HFTreatsState::TAPJOY), 25);
    EXPECT_TRUE(listener.changes.empty());
    // They are spent again instead, and once that is confirmed nothing is left on record.
    EXPECT_EQ(network->networkPoints, 0);
    EXPECT_EQ(TapJoy::unsettledPoints("Treats"), 0);
    EXPECT_TRUE(playerOnDisk("HFTreatsState/tapjoyUnsettled").is_null());

    network->earn(10);
    frames(5);
    // With the record settled, the new 10 points are credited in full: 25 + 10 = 35.
    EXPECT_EQ(treats->getTreats(HFTreatsState::TAPJOY), 35);
}

TEST_F(HFTreatsStateRestartTest, ASpendThatLandedBeforeTheRestartKeepsNothingBack) {
    creditThenQuitBeforeTheSpendIsAnswered(FakeNetwork::Outcome::Succeed);
    // The spend landed but its answer was not seen: the record says 25 while the network holds
    // nothing. A record kept from here on would be set against points earned later.
    ASSERT_EQ(network->networkPoints, 0);

    frames(5);
    EXPECT_EQ(treats->getTreats(HFTreatsState::TAPJOY), 25);
    EXPECT_EQ(TapJoy::unsettledPoints("Treats"), 0);
    EXPECT_TRUE(playerOnDisk("HFTreatsState/tapjoyUnsettled").is_null());

    // Points earned afterwards are the player's in full.
    network->earn(10);
    frames(5);
    EXPECT_EQ(treats->getTreats(HFTreatsState::TAPJOY), 35);
    EXPECT_EQ(listener.changes, (std::vector<Change>{{10, "tapjoy"}}));
}

TEST_F(HFTreatsStateRestartTest, AConfirmedSpendLeavesNoRecord) {
    reportPoints(25);
    // reportPoints ends with the credit made and the answer to the spend still to come; the next
    // deliver brings it and removes the record.
    EXPECT_EQ(playerOnDisk("HFTreatsState/tapjoyUnsettled"), 25);
    deliver();
    EXPECT_TRUE(playerOnDisk("HFTreatsState/tapjoyUnsettled").is_null());
    restart();
    // The same amount as before, on purpose: a leftover record of 25 would swallow exactly these
    // points, and the balance would stay at 25 instead of 50.
    network->earn(25);
    frames(5);
    EXPECT_EQ(treats->getTreats(HFTreatsState::TAPJOY), 50);
}

TEST_F(HFTreatsStateRestartTest, ATreatsResetKeepsTheRecordOfUnconfirmedPoints) {
    network->answerSpend(FakeNetwork::Outcome::Never);
    reportPoints(25);
    HFTreatsState::resetSaveData();
    EXPECT_EQ(treats->total(), 0);
    // The reset empties the balances but not this record, because the network still holds the 25
    // points.
    EXPECT_EQ(playerOnDisk("HFTreatsState/tapjoyUnsettled"), 25);
    restart();
    frames(5);
    // Without the record, the points still at the network would come back as a new credit after
    // the restart and undo the reset.
    EXPECT_EQ(treats->total(), 0);
}

} // namespace
