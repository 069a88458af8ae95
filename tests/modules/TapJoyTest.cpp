#include "modules/adverts/TapJoy.hpp"

#include "core/audio/Sound.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/services/adnetwork/FakeAdNetworkExtension.hpp"
#include "runtime/services/adnetwork/LocalAdNetworkExtension.hpp"
#include "runtime/settings/Settings.hpp"
#include "runtime/time/Clock.hpp"
#include "runtime/time/Timeouts.hpp"
#include "support/TestSupport.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using core::audio::Sound;
using modules::adverts::TapJoy;
using runtime::services::adnetwork::AdNetworkEvent;
using runtime::services::adnetwork::AdNetworkExtension;
using runtime::services::adnetwork::FakeAdNetworkExtension;
using Outcome = FakeAdNetworkExtension::Outcome;
using VideoEnd = FakeAdNetworkExtension::VideoEnd;

const std::string APP_ID = "0b7e3c52-19d4-4c8e-9a61-5f2d8e04b7a3";
const std::string SECRET_KEY = "Qz8rTn2WbX5vLm0KpY7c";
const std::string TREATS = "Treats";

// What the treats balance does with the points: credits the reported total and spends it at once.
struct TreatsTaker {
    int credited = 0;
    int calls = 0;

    void operator()() {
        ++calls;
        const int points = TapJoy::getCurrency(TREATS);
        if (points > 0) {
            credited += points;
            TapJoy::spendCurrency(TREATS, points);
        }
    }
};

class TapJoyTest : public ::testing::Test {
protected:
    test_support::ScopedManualClock clock{5'000};
    std::shared_ptr<FakeAdNetworkExtension> network = std::make_shared<FakeAdNetworkExtension>();
    std::shared_ptr<runtime::display::Stage> stage = std::make_shared<runtime::display::Stage>(800, 600);
    std::shared_ptr<TreatsTaker> taker = std::make_shared<TreatsTaker>();

    void SetUp() override {
        runtime::time::Timeouts::clearAll();
        TapJoy::reset();
        Sound::unmute();
        AdNetworkExtension::setInstance(network);
        auto& settings = runtime::settings::Settings::instance();
        settings.setOverride(std::string(TapJoy::APP_ID_SETTING), APP_ID);
        settings.setOverride(std::string(TapJoy::SECRET_KEY_SETTING), SECRET_KEY);
    }
    void TearDown() override {
        TapJoy::reset();
        AdNetworkExtension::setInstance(nullptr);
        runtime::settings::Settings::instance().clearOverrides();
        runtime::time::Timeouts::clearAll();
        Sound::unmute();
    }

    // The start of the application: connect, then the treats balance subscribes.
    void start() {
        TapJoy::init(stage);
        TapJoy::subscribeCurrency([taker = taker] { (*taker)(); });
    }
    // The notices due now, as between two frames.
    static void deliver() { runtime::time::Timeouts::tick(); }
    void advance(double milliseconds) {
        clock->advance(milliseconds);
        deliver();
    }
    int requests() const { return network->count("requestPoints"); }
};

TEST_F(TapJoyTest, InitConnectsWithTheSettingsAndAsksOnceAndTheFirstReportRunsTheCallback) {
    network->networkPoints = 25;
    start();

    EXPECT_EQ(network->calls(),
              (std::vector<std::string>{"connect(" + APP_ID + ")", "startVideoAds", "requestPoints"}));
    EXPECT_EQ(network->secretKey(), SECRET_KEY);
    EXPECT_TRUE(TapJoy::isPointsRequestOutstanding());
    // Nothing arrives inside the calls: the answer comes between frames.
    EXPECT_EQ(taker->calls, 0);
    EXPECT_EQ(TapJoy::getCurrency(TREATS), 0);

    deliver();
    EXPECT_EQ(taker->calls, 1);
    EXPECT_EQ(taker->credited, 25);
    EXPECT_EQ(TapJoy::getCurrency(TREATS), 0);
    EXPECT_EQ(network->count("spendPoints(25)"), 1);
    EXPECT_FALSE(TapJoy::isPointsRequestOutstanding());
    EXPECT_EQ(requests(), 1);
}

// A first start with no settings of the player's own: the shipped defaults connect the desktop's
// stand-in, and "more games" opens its page.
TEST_F(TapJoyTest, WithoutSettingsOfItsOwnTheGameReachesTheLocalStandIn) {
    auto& settings = runtime::settings::Settings::instance();
    settings.clearOverrides();
    for (const auto& setting :
         {TapJoy::APP_ID_SETTING, TapJoy::SECRET_KEY_SETTING, TapJoy::OFFER_WALL_CURRENCY_ID_SETTING}) {
        if (std::getenv(runtime::settings::Settings::environmentName(std::string(setting)).c_str()) !=
            nullptr) {
            GTEST_SKIP() << "this machine sets " << setting << " in the environment";
        }
    }
    const auto local = std::make_shared<runtime::services::adnetwork::LocalAdNetworkExtension>(
        fs::temp_directory_path() / ("snoutwick-tapjoy-defaults-" + std::to_string(::getpid()) + ".json"),
        std::weak_ptr<runtime::display::Stage>(stage));
    AdNetworkExtension::setInstance(local);
    start();
    EXPECT_TRUE(TapJoy::isConnected());
    EXPECT_TRUE(local->isConnected());
    ASSERT_FALSE(TapJoy::offerWallCurrencyId().empty());
    TapJoy::viewOfferWall(TapJoy::offerWallCurrencyId());
    EXPECT_NE(local->openOfferWall(), nullptr);
    local->openOfferWall()->close();
}

TEST_F(TapJoyTest, ArgumentsComeBeforeTheSettings) {
    TapJoy::init(stage, "11111111-2222-4333-8444-555555555555", "AbCdEfGhIjKlMnOpQrSt");
    EXPECT_EQ(network->appId(), "11111111-2222-4333-8444-555555555555");
    EXPECT_EQ(network->secretKey(), "AbCdEfGhIjKlMnOpQrSt");
}

TEST_F(TapJoyTest, WithoutAnIdOrAKeyTheWrapperStaysUnconnectedAndDoesNothing) {
    for (const auto& setting : {TapJoy::APP_ID_SETTING, TapJoy::SECRET_KEY_SETTING}) {
        SCOPED_TRACE(std::string(setting));
        TapJoy::reset();
        network->clearCalls();
        runtime::settings::Settings::instance().setOverride(std::string(TapJoy::APP_ID_SETTING), APP_ID);
        runtime::settings::Settings::instance().setOverride(std::string(TapJoy::SECRET_KEY_SETTING),
                                                            SECRET_KEY);
        runtime::settings::Settings::instance().setOverride(std::string(setting), "");

        start();
        TapJoy::refreshCurrency();
        TapJoy::viewOfferWall("currency");
        TapJoy::spendCurrency(TREATS, 5);
        runtime::events::Event activate(runtime::events::Event::ACTIVATE);
        stage->dispatchEvent(activate);
        deliver();

        EXPECT_FALSE(TapJoy::isConnected());
        EXPECT_TRUE(network->calls().empty());
        EXPECT_EQ(TapJoy::getCurrency(TREATS), 0);
    }
}

TEST_F(TapJoyTest, AReportOfZeroOutsideTheWindowIsStoredAndAsksNothing) {
    network->answerReport(0);
    start();
    deliver();
    deliver();
    EXPECT_EQ(taker->calls, 0);
    EXPECT_EQ(requests(), 1);
    EXPECT_FALSE(TapJoy::isPointsRequestOutstanding());
    EXPECT_EQ(TapJoy::getCurrency(TREATS), 0);
    // A reported currency can be spent from; an unreported one reads 0.
    EXPECT_EQ(TapJoy::getCurrency("Bones"), 0);
}

TEST_F(TapJoyTest, EarnedAwardedAndActivationEachAskAgainButNeverTwiceAtOnce) {
    const std::vector<std::pair<std::string, std::function<void()>>> triggers = {
        {"earned", [this] { network->earn(3); }},
        {"awarded",
         [this] { network->notify(AdNetworkEvent(AdNetworkEvent::POINTS_AWARDED, TREATS, 0, 2)); }},
        {"activation",
         [this] {
             runtime::events::Event activate(runtime::events::Event::ACTIVATE);
             stage->dispatchEvent(activate);
         }},
    };
    start();
    deliver();
    for (const auto& [name, trigger] : triggers) {
        SCOPED_TRACE(name);
        const int before = requests();
        network->answerReport(network->networkPoints, 1'000);
        trigger();
        deliver();
        EXPECT_EQ(requests(), before + 1);
        // While that request is on its way, another trigger is dropped.
        trigger();
        deliver();
        EXPECT_EQ(requests(), before + 1);
        advance(1'000);
    }
    // Points earned and awarded reached the game through the reports.
    EXPECT_EQ(taker->credited, 6);
}

TEST_F(TapJoyTest, WithinTenSecondsAfterAVideoZeroReportsAndFailuresAskAgainUntilPointsArrive) {
    start();
    deliver();
    const int before = requests();

    network->answerReport(0);
    network->answerFailure();
    network->answerReport(0);
    network->answerReport(7);
    network->playVideo(VideoEnd::Complete, 0, 15'000);
    deliver();
    advance(15'000); // video complete and closed: the window opens, a request goes out
    EXPECT_TRUE(TapJoy::isRetryWindowOpen());
    for (int answer = 0; answer < 4; ++answer) {
        deliver();
    }
    EXPECT_EQ(requests(), before + 4);
    EXPECT_EQ(taker->credited, 7);
    EXPECT_FALSE(TapJoy::isRetryWindowOpen());
    // The non-zero report stopped the retries.
    deliver();
    deliver();
    EXPECT_EQ(requests(), before + 4);
}

TEST_F(TapJoyTest, TheRetryWindowClosesAfterTenSeconds) {
    start();
    deliver();
    network->playVideo(VideoEnd::Close, 0, 1'000);
    deliver();
    advance(1'000);
    const int afterVideo = requests();
    // Answers of 0 that take 4 s each: asked at 0, 4 and 8 s; the report at 12 s asks no more.
    for (int i = 0; i < 5; ++i) {
        network->answerReport(0, 4'000);
    }
    // The request the video sent is answered at once with the balance, 0.
    deliver();
    for (int step = 0; step < 4; ++step) {
        advance(4'000);
    }
    EXPECT_FALSE(TapJoy::isRetryWindowOpen());
    EXPECT_EQ(requests(), afterVideo + 3);
    EXPECT_FALSE(TapJoy::isPointsRequestOutstanding());
}

TEST_F(TapJoyTest, SpendingIsClampedToTheStoredTotalAndNeedsAPositiveAmountAndAReportedCurrency) {
    struct Case {
        std::string currency;
        int amount;
        int leftOver;
        std::string spend; // the call the network sees, if any
    };
    const std::vector<Case> cases = {
        {TREATS, 25, 0, "spendPoints(10)"},
        {TREATS, 4, 6, "spendPoints(4)"},
        {TREATS, 0, 10, ""},
        {TREATS, -3, 10, ""},
        {"Bones", 5, 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency + " " + std::to_string(c.amount));
        TapJoy::reset();
        runtime::time::Timeouts::clearAll();
        network->clearCalls();
        network->answerReport(10);
        TapJoy::init(stage);
        deliver();
        network->clearCalls();

        TapJoy::spendCurrency(c.currency, c.amount);
        EXPECT_EQ(TapJoy::getCurrency(TREATS), c.leftOver);
        EXPECT_EQ(network->calls(),
                  c.spend.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.spend});
    }
    // With the total already 0 there is nothing to ask the network to spend.
    network->clearCalls();
    TapJoy::spendCurrency(TREATS, 10);
    TapJoy::spendCurrency(TREATS, 10);
    EXPECT_EQ(network->calls(), (std::vector<std::string>{"spendPoints(10)"}));
    EXPECT_EQ(TapJoy::getCurrency(TREATS), 0);
}

TEST_F(TapJoyTest, AVideoMutesSoundForExactlyItsLengthLeavingOtherCausesAlone) {
    for (const VideoEnd end : {VideoEnd::Complete, VideoEnd::Close, VideoEnd::Error}) {
        SCOPED_TRACE(static_cast<int>(end));
        TapJoy::reset();
        Sound::unmute();
        start();
        deliver();

        network->playVideo(end, 1'000, 30'000);
        deliver();
        EXPECT_FALSE(Sound::isMuted());
        advance(1'000);
        EXPECT_TRUE(Sound::isMuted());
        Sound::mute("user");
        advance(29'999);
        EXPECT_TRUE(Sound::isMuted());
        advance(1);
        // The video's cause is gone, also when the video failed; the player's stays.
        Sound::unmute("user");
        EXPECT_FALSE(Sound::isMuted());
    }
}

TEST_F(TapJoyTest, AVideoEndingDoesNotUnmuteWhatAnotherCauseMuted) {
    start();
    deliver();
    Sound::mute("deactivated");
    network->playVideo(VideoEnd::Complete, 0, 100);
    deliver();
    advance(100);
    EXPECT_TRUE(Sound::isMuted());
    Sound::unmute("deactivated");
    EXPECT_FALSE(Sound::isMuted());
}

TEST_F(TapJoyTest, AFailedSpendFollowedByAReportCreditsNothingTwice) {
    network->networkPoints = 25;
    network->answerSpend(Outcome::Fail);
    start();
    deliver(); // report 25: credited, spend asked
    EXPECT_EQ(taker->credited, 25);
    deliver(); // the spend fails: the network still holds the 25
    EXPECT_EQ(network->networkPoints, 25);
    EXPECT_EQ(TapJoy::unsettledPoints(TREATS), 25);

    TapJoy::refreshCurrency();
    deliver(); // report 25 again: nothing new, and the 25 are spent again
    EXPECT_EQ(taker->credited, 25);
    EXPECT_EQ(taker->calls, 1);
    EXPECT_EQ(network->count("spendPoints(25)"), 2);
    deliver();
    EXPECT_EQ(network->networkPoints, 0);
    EXPECT_EQ(TapJoy::unsettledPoints(TREATS), 0);

    // New points still arrive as they should.
    network->earn(5);
    deliver();
    deliver();
    EXPECT_EQ(taker->credited, 30);
}

// One call at the network at a time: while a spend is unanswered no points request goes out, so no
// report can be reckoned before the spend and arrive after it.
TEST_F(TapJoyTest, NoPointsRequestGoesOutWhileASpendIsUnanswered) {
    network->networkPoints = 25;
    network->answerSpend(Outcome::Succeed, 3'000);
    start();
    deliver();
    EXPECT_EQ(taker->credited, 25);
    EXPECT_EQ(requests(), 1);

    network->earn(0);
    runtime::events::Event activate(runtime::events::Event::ACTIVATE);
    stage->dispatchEvent(activate);
    TapJoy::refreshCurrency();
    deliver();
    EXPECT_EQ(requests(), 1) << "asked while the spend is out";
    EXPECT_FALSE(TapJoy::isPointsRequestOutstanding());

    advance(3'000); // the spend is confirmed; then the one request that was asked for goes out
    EXPECT_EQ(requests(), 2);
    deliver();
    EXPECT_EQ(taker->credited, 25);
    EXPECT_EQ(TapJoy::unsettledPoints(TREATS), 0);

    network->earn(4);
    deliver();
    deliver();
    EXPECT_EQ(taker->credited, 29);
}

// A request given up after its timeout may still be answered: that late answer, reckoned before
// points were credited and spent, is not taken for the answer of the request out at the time.
TEST_F(TapJoyTest, AnAnswerToARequestGivenUpIsNotCreditedAgain) {
    network->networkPoints = 25;
    network->answerReport(25, TapJoy::POINTS_REQUEST_TIMEOUT_MS + 1'000);
    network->answerReport(25);
    network->answerReport(0, 2'000);
    start();
    advance(TapJoy::POINTS_REQUEST_TIMEOUT_MS); // the first request is given up
    EXPECT_FALSE(TapJoy::isPointsRequestOutstanding());
    TapJoy::refreshCurrency();
    deliver(); // the second is answered at once: 25 credited and spent
    deliver();
    EXPECT_EQ(taker->credited, 25);
    EXPECT_EQ(network->networkPoints, 0);

    TapJoy::refreshCurrency(); // a third, answered 2 s later
    advance(1'000);            // meanwhile the first one's answer arrives
    advance(1'000);
    EXPECT_EQ(taker->credited, 25);
    EXPECT_EQ(network->count("spendPoints(25)"), 1);
    EXPECT_EQ(TapJoy::getCurrency(TREATS), 0);
    EXPECT_FALSE(TapJoy::isPointsRequestOutstanding());
}

// A spend whose answer never comes is settled by the next report: the network either holds less
// than it would without the spend (it was made) or not (it is asked again). Either way later points
// are credited once, and no points are credited twice.
TEST_F(TapJoyTest, ASpendNeverAnsweredIsSettledByTheNextReport) {
    struct Case {
        std::string name;
        Outcome spend;
        int earnedLater;
        int credited;
        int spendsOf25;
    };
    const std::vector<Case> cases = {
        {"made, answer lost", Outcome::Lost, 10, 35, 1},
        {"never made", Outcome::Never, 10, 35, 2},
        // The report can't tell a spend made and 30 earned from a spend never made and 5 earned: the
        // spend is made again, at the cost of 25 of the points earned, rather than crediting 25 that
        // may be the ones already credited.
        {"made, then more earned than spent", Outcome::Lost, 30, 30, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapJoy::reset();
        runtime::time::Timeouts::clearAll();
        network = std::make_shared<FakeAdNetworkExtension>();
        AdNetworkExtension::setInstance(network);
        *taker = TreatsTaker{};

        network->networkPoints = 25;
        network->answerSpend(c.spend);
        start();
        deliver();
        EXPECT_EQ(taker->credited, 25);
        network->earn(c.earnedLater);
        advance(TapJoy::SPEND_TIMEOUT_MS);
        for (int frame = 0; frame < 6; ++frame) {
            deliver();
        }
        EXPECT_EQ(taker->credited, c.credited);
        EXPECT_EQ(network->count("spendPoints(25)"), c.spendsOf25);
        EXPECT_EQ(network->networkPoints, 0) << "what was credited was spent";
        EXPECT_EQ(TapJoy::unsettledPoints(TREATS), 0);
    }
}

TEST_F(TapJoyTest, AFailedSpendThatTheNetworkNoLongerHoldsIsNotSpentAgain) {
    network->networkPoints = 10;
    network->answerSpend(Outcome::Fail);
    start();
    deliver();
    deliver();
    // Meanwhile the network dropped the points by itself.
    network->answerReport(0);
    TapJoy::refreshCurrency();
    deliver();
    EXPECT_EQ(network->count("spendPoints(10)"), 1);
    EXPECT_EQ(TapJoy::unsettledPoints(TREATS), 0);
    EXPECT_EQ(taker->credited, 10);
}

TEST_F(TapJoyTest, AnUnansweredRequestDoesNotBlockTheNextOne) {
    network->answerNever();
    start();
    deliver();
    TapJoy::refreshCurrency();
    EXPECT_EQ(requests(), 1);
    EXPECT_TRUE(TapJoy::isPointsRequestOutstanding());

    advance(TapJoy::POINTS_REQUEST_TIMEOUT_MS);
    EXPECT_FALSE(TapJoy::isPointsRequestOutstanding());
    network->networkPoints = 8;
    TapJoy::refreshCurrency();
    EXPECT_EQ(requests(), 2);
    deliver();
    EXPECT_EQ(taker->credited, 8);
}

TEST_F(TapJoyTest, AnUnansweredRequestInsideTheWindowIsFollowedByAnother) {
    start();
    deliver();
    network->answerNever();
    network->answerReport(6);
    network->playVideo(VideoEnd::Close, 0, 100);
    deliver();
    advance(100);
    const int afterVideo = requests();
    advance(TapJoy::POINTS_REQUEST_TIMEOUT_MS - 1);
    EXPECT_EQ(requests(), afterVideo);
    advance(1);
    EXPECT_EQ(requests(), afterVideo + 1);
    deliver();
    EXPECT_EQ(taker->credited, 6);
}

TEST_F(TapJoyTest, TheOfferWallOpensForTheCurrencyIdWithoutTheSelector) {
    runtime::settings::Settings::instance().setOverride(std::string(TapJoy::OFFER_WALL_CURRENCY_ID_SETTING),
                                                        "7d1c44aa-0e5b-4f8e-b2c1-93a0d6e1f2b4");
    start();
    TapJoy::viewOfferWall(TapJoy::offerWallCurrencyId());
    EXPECT_EQ(network->count("showOfferWall(7d1c44aa-0e5b-4f8e-b2c1-93a0d6e1f2b4, no selector)"), 1);
}

TEST_F(TapJoyTest, SwitchesOffLeaveTheirNoticesUnheard) {
    TapJoy::videoAdsEnabled = false;
    TapJoy::currencyEnabled = false;
    network->networkPoints = 9;
    start();
    TapJoy::videoAdsEnabled = true;
    TapJoy::currencyEnabled = true;
    network->playVideo(VideoEnd::Close, 0, 100);
    deliver();
    EXPECT_FALSE(Sound::isMuted());
    EXPECT_EQ(network->count("startVideoAds"), 0);
    EXPECT_EQ(taker->credited, 0);
}

// Points an earlier run took whose spend was never confirmed, as the game recorded them.
TEST_F(TapJoyTest, RestoredUnsettledPointsAreSpentAgainWhileTheNetworkHoldsThemAndNeverOffered) {
    int changes = 0;
    TapJoy::subscribeUnsettled([&changes] { ++changes; });
    TapJoy::restoreUnsettledPoints(TREATS, 25);
    EXPECT_EQ(TapJoy::unsettledPoints(TREATS), 25);
    EXPECT_EQ(changes, 1);
    // What is already counted is not counted twice.
    TapJoy::restoreUnsettledPoints(TREATS, 20);
    EXPECT_EQ(TapJoy::unsettledPoints(TREATS), 25);

    network->networkPoints = 30;
    start();
    deliver();
    EXPECT_EQ(taker->credited, 5);
    EXPECT_EQ(network->count("spendPoints(25)"), 1);
    deliver(); // the 25 spent again, then the 5 credited: one spend after the other
    deliver();
    EXPECT_EQ(TapJoy::unsettledPoints(TREATS), 0);
    EXPECT_EQ(network->networkPoints, 0);
    EXPECT_GE(changes, 3);
}

TEST_F(TapJoyTest, RestoredUnsettledPointsTheNetworkNoLongerHoldsAreDropped) {
    TapJoy::restoreUnsettledPoints(TREATS, 25);
    int changes = 0;
    TapJoy::subscribeUnsettled([&changes] { ++changes; });
    start();
    deliver();
    EXPECT_EQ(TapJoy::unsettledPoints(TREATS), 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(network->count("spendPoints(25)"), 0);

    network->earn(10);
    for (int frame = 0; frame < 3; ++frame) {
        deliver();
    }
    EXPECT_EQ(taker->credited, 10);
}

// The whole path over the desktop's stand-in: points in its file become treats and leave the file.
TEST_F(TapJoyTest, PointsInTheLocalFileBecomeTreatsOnce) {
    const test_support::ScratchDirectory scratch("tapjoy");
    const fs::path file = scratch.create() / "points.json";
    {
        std::ofstream out(file);
        out << R"({"currencyName": "Treats", "points": 12})";
    }
    const auto local = std::make_shared<runtime::services::adnetwork::LocalAdNetworkExtension>(
        file, std::weak_ptr<runtime::display::Stage>(stage));
    AdNetworkExtension::setInstance(local);
    start();
    for (int frame = 0; frame < 4; ++frame) {
        deliver();
    }
    TapJoy::refreshCurrency();
    deliver();
    EXPECT_EQ(taker->credited, 12);
    EXPECT_EQ(local->pointsFile().read().balance->points, 0);
    fs::remove(file);
}

} // namespace
