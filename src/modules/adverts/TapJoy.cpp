#include "modules/adverts/TapJoy.hpp"

#include "core/audio/Sound.hpp"
#include "runtime/services/adnetwork/AdNetworkExtension.hpp"
#include "runtime/settings/Settings.hpp"
#include "runtime/time/Clock.hpp"
#include "runtime/time/Timeouts.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace modules::adverts {

namespace {

static_assert(TapJoy::POINTS_REQUEST_TIMEOUT_MS < TapJoy::RETRY_WINDOW_MS,
              "a lost request after a video is asked for again before the window closes");

using runtime::services::adnetwork::AdNetworkEvent;
using runtime::services::adnetwork::AdNetworkExtension;
using RequestId = AdNetworkExtension::RequestId;

struct Spend {
    std::string currencyName;
    int amount = 0;
    RequestId id = 0; // once asked of the network
};

using Points = std::map<std::string, int, std::less<>>;

struct State {
    std::shared_ptr<AdNetworkExtension> extension;
    std::vector<std::pair<std::string_view, runtime::events::ListenerId>> noticeListeners;
    std::weak_ptr<runtime::display::Stage> stage;
    runtime::events::ListenerId activateListener = 0;

    TapJoy::CurrencyCallback currencyCallback;
    std::function<void()> unsettledCallback;
    // unsettledPoints of each currency as the unsettled callback last heard them.
    Points unsettledHeard;
    // What the game may still take of each currency.
    Points currencyTotals;
    bool outstandingGetTapPoints = false;
    double endTimeRetryGetTapPoints = 0;

    // One call is out at the network at a time, a points request or a spend, so that every report
    // comes after every earlier spend was settled and before any later one was made.
    RequestId outstandingId = 0;
    runtime::time::TimeoutId answerTimeout = 0;
    std::optional<Spend> spendOut;
    // Points were asked for while a spend was out; the request goes when the spend is settled.
    bool pointsWanted = false;
    // Points the game took that wait for their turn to be spent at the network.
    std::deque<Spend> spendsWaiting;
    // A spend unanswered within its timeout: made or not, the next report tells.
    std::optional<Spend> spendInDoubt;
    // Points the game took whose spend failed: still at the network, already the game's; the next
    // report spends what the network still holds of them.
    Points unspent;
    // The least each currency's total can be at the network without a spend in doubt having been
    // made: the last report less the spends confirmed since.
    Points lowestTotals;
};

State& state() {
    static State shared;
    return shared;
}

double now() {
    return runtime::time::Clock::current().millisecondsSinceStart();
}

bool retryWindowOpen() {
    return state().endTimeRetryGetTapPoints > now();
}

int pointsIn(const Points& points, const std::string& currencyName) {
    const auto it = points.find(currencyName);
    return it != points.end() ? it->second : 0;
}

int waitingFor(const std::string& currencyName) {
    int total = 0;
    for (const Spend& spend : state().spendsWaiting) {
        total += spend.currencyName == currencyName ? spend.amount : 0;
    }
    return total;
}

int unsettledFor(const std::string& currencyName) {
    const State& s = state();
    int total = waitingFor(currencyName) + pointsIn(s.unspent, currencyName);
    for (const auto& spend : {s.spendOut, s.spendInDoubt}) {
        total += spend && spend->currencyName == currencyName ? spend->amount : 0;
    }
    return total;
}

// Runs the unsettled callback when unsettledPoints of some currency is not what it last heard.
void tellUnsettled() {
    State& s = state();
    Points now;
    const auto add = [&now](const std::string& currencyName) {
        now[currencyName] = unsettledFor(currencyName);
    };
    for (const Spend& spend : s.spendsWaiting) {
        add(spend.currencyName);
    }
    for (const auto& spend : {s.spendOut, s.spendInDoubt}) {
        if (spend) {
            add(spend->currencyName);
        }
    }
    for (const auto& [currencyName, points] : s.unspent) {
        add(currencyName);
    }
    std::erase_if(now, [](const auto& entry) { return entry.second == 0; });
    if (now == s.unsettledHeard) {
        return;
    }
    s.unsettledHeard = std::move(now);
    // A copy: the callback may subscribe another one.
    const std::function<void()> callback = s.unsettledCallback;
    if (callback) {
        callback();
    }
}

// The call out is answered, failed or given up: the next one may go.
void callEnded() {
    State& s = state();
    if (s.answerTimeout != 0) {
        runtime::time::Timeouts::clearTimeout(s.answerTimeout);
        s.answerTimeout = 0;
    }
    s.outstandingId = 0;
    s.outstandingGetTapPoints = false;
    s.spendOut.reset();
}

void sendNext();

void requestGivenUp() {
    state().answerTimeout = 0;
    callEnded();
    if (retryWindowOpen()) {
        state().pointsWanted = true;
    }
    sendNext();
}

void spendGivenUp() {
    State& s = state();
    s.answerTimeout = 0;
    const Spend spend = *s.spendOut;
    callEnded();
    s.spendInDoubt = spend;
    s.pointsWanted = true;
    sendNext();
}

// Spends first: a report then shows what the network holds after them. While a spend is in doubt
// the others wait, so that the next report can tell what became of it.
void sendNext() {
    State& s = state();
    if (!s.extension || s.outstandingId != 0) {
        return;
    }
    if (!s.spendInDoubt && !s.spendsWaiting.empty()) {
        Spend spend = s.spendsWaiting.front();
        s.spendsWaiting.pop_front();
        spend.id = s.extension->spendPoints(spend.amount);
        s.spendOut = spend;
        s.outstandingId = spend.id;
        s.answerTimeout = runtime::time::Timeouts::setTimeout(TapJoy::SPEND_TIMEOUT_MS, spendGivenUp);
        return;
    }
    if (s.pointsWanted) {
        s.pointsWanted = false;
        s.outstandingGetTapPoints = true;
        s.outstandingId = s.extension->requestPoints();
        // A request unanswered for this long counts as failed; its answer, should it come, is dropped.
        s.answerTimeout =
            runtime::time::Timeouts::setTimeout(TapJoy::POINTS_REQUEST_TIMEOUT_MS, requestGivenUp);
    }
}

// Asks made while a request is on its way, or already waiting for its turn, are dropped.
void askForPoints() {
    State& s = state();
    if (!s.extension || s.outstandingGetTapPoints || s.pointsWanted) {
        return;
    }
    s.pointsWanted = true;
    sendNext();
}

void askToSpend(const std::string& currencyName, int amount) {
    state().spendsWaiting.push_back({currencyName, amount});
    sendNext();
}

// What became of a spend in doubt, by a report of its currency: with it not made the network would
// hold at least the lowest total, so less than that means it was made. Otherwise it counts as not
// made and is made again, never crediting its points a second time.
void settleSpendInDoubt(const std::string& currencyName, int reportedTotal) {
    State& s = state();
    if (!s.spendInDoubt || s.spendInDoubt->currencyName != currencyName) {
        return;
    }
    if (reportedTotal >= pointsIn(s.lowestTotals, currencyName)) {
        s.unspent[currencyName] += s.spendInDoubt->amount;
    }
    s.spendInDoubt.reset();
}

// The part of a reported total that the game has not taken yet. Points the game took that the
// network still holds (failed spends) are spent again here, as far as the network holds them.
int untakenPoints(const std::string& currencyName, int reportedTotal) {
    State& s = state();
    const int total = std::max(0, reportedTotal);
    settleSpendInDoubt(currencyName, total);
    s.lowestTotals[currencyName] = total;
    const int waiting = waitingFor(currencyName);
    const int failed = pointsIn(s.unspent, currencyName);
    s.unspent.erase(currencyName);
    const int stillThere = std::min(failed, std::max(0, total - waiting));
    if (stillThere > 0) {
        askToSpend(currencyName, stillThere);
    }
    return std::max(0, total - waiting - stillThere);
}

bool answersCallOut(const runtime::events::Event& event) {
    const auto* notice = dynamic_cast<const AdNetworkEvent*>(&event);
    return notice != nullptr && notice->requestId() != 0 && notice->requestId() == state().outstandingId;
}

void onPointsReport(runtime::events::Event& event) {
    State& s = state();
    if (!s.outstandingGetTapPoints || !answersCallOut(event)) {
        return;
    }
    const auto& report = static_cast<const AdNetworkEvent&>(event);
    callEnded();
    const int points = untakenPoints(report.currencyName(), report.points());
    s.currencyTotals[report.currencyName()] = points;
    if (points != 0) {
        // A copy: the callback may subscribe another one.
        const TapJoy::CurrencyCallback callback = s.currencyCallback;
        if (callback) {
            callback();
        }
        s.endTimeRetryGetTapPoints = 0;
    }
    if (retryWindowOpen()) {
        askForPoints();
    }
    sendNext();
    tellUnsettled();
}

void onPointsRequestFailed(runtime::events::Event& event) {
    if (!state().outstandingGetTapPoints || !answersCallOut(event)) {
        return;
    }
    callEnded();
    if (retryWindowOpen()) {
        askForPoints();
    }
    sendNext();
}

void settleSpend(const Spend& spend, bool made) {
    State& s = state();
    if (made) {
        int& lowest = s.lowestTotals[spend.currencyName];
        lowest = std::max(0, lowest - spend.amount);
    } else {
        s.unspent[spend.currencyName] += spend.amount;
    }
}

// The answer to the spend out, or a late one to the spend in doubt, which it settles.
void onSpendAnswered(runtime::events::Event& event) {
    State& s = state();
    const auto* notice = dynamic_cast<const AdNetworkEvent*>(&event);
    if (notice == nullptr || notice->requestId() == 0) {
        return;
    }
    const bool made = event.type() == AdNetworkEvent::POINTS_SPENT;
    if (s.spendOut && notice->requestId() == s.spendOut->id) {
        const Spend spend = *s.spendOut;
        callEnded();
        settleSpend(spend, made);
        sendNext();
    } else if (s.spendInDoubt && notice->requestId() == s.spendInDoubt->id) {
        const Spend spend = *s.spendInDoubt;
        s.spendInDoubt.reset();
        settleSpend(spend, made);
        sendNext();
    }
    tellUnsettled();
}

void onVideoBegan(runtime::events::Event&) {
    core::audio::Sound::mute(std::string(TapJoy::MUTE_CAUSE_VIDEO));
}

void onVideoEnded(runtime::events::Event&) {
    core::audio::Sound::unmute(std::string(TapJoy::MUTE_CAUSE_VIDEO));
    state().endTimeRetryGetTapPoints = now() + TapJoy::RETRY_WINDOW_MS;
    askForPoints();
}

// A video that fails after it began must not leave the game muted; it earned nothing to ask for.
void onVideoFailed(runtime::events::Event&) {
    core::audio::Sound::unmute(std::string(TapJoy::MUTE_CAUSE_VIDEO));
}

void listen(std::string_view type, void (*handler)(runtime::events::Event&)) {
    State& s = state();
    s.noticeListeners.emplace_back(type, s.extension->addEventListener(type, handler));
}

} // namespace

void TapJoy::init(const std::shared_ptr<runtime::display::Stage>& stage, const std::string& appId,
                  const std::string& secretKey) {
    State& s = state();
    if (s.extension) {
        return;
    }
    const auto& settings = runtime::settings::Settings::instance();
    const std::string id = !appId.empty() ? appId : settings.get(std::string(APP_ID_SETTING), "");
    const std::string key =
        !secretKey.empty() ? secretKey : settings.get(std::string(SECRET_KEY_SETTING), "");
    if (id.empty() || key.empty()) {
        return;
    }
    if (stage) {
        s.stage = stage;
        s.activateListener = stage->addEventListener(runtime::events::Event::ACTIVATE,
                                                     [](runtime::events::Event&) { askForPoints(); });
    }
    s.extension = AdNetworkExtension::instance();
    s.extension->connect(id, key);
    if (currencyEnabled) {
        listen(AdNetworkEvent::POINTS_REPORT, onPointsReport);
        listen(AdNetworkEvent::POINTS_REQUEST_FAILED, onPointsRequestFailed);
        listen(AdNetworkEvent::POINTS_EARNED, [](runtime::events::Event&) { askForPoints(); });
        listen(AdNetworkEvent::POINTS_AWARDED, [](runtime::events::Event&) { askForPoints(); });
        listen(AdNetworkEvent::POINTS_SPENT, onSpendAnswered);
        listen(AdNetworkEvent::SPEND_FAILED, onSpendAnswered);
    }
    if (videoAdsEnabled) {
        s.extension->startVideoAds();
        listen(AdNetworkEvent::VIDEO_BEGAN, onVideoBegan);
        listen(AdNetworkEvent::VIDEO_CLOSED, onVideoEnded);
        listen(AdNetworkEvent::VIDEO_COMPLETE, onVideoEnded);
        listen(AdNetworkEvent::VIDEO_ERROR, onVideoFailed);
    }
    askForPoints();
}

bool TapJoy::isConnected() {
    return state().extension != nullptr;
}

void TapJoy::viewOfferWall(const std::string& currencyId) {
    if (const auto& extension = state().extension) {
        extension->showOfferWall(currencyId, false);
    }
}

std::string TapJoy::offerWallCurrencyId() {
    return runtime::settings::Settings::instance().get(std::string(OFFER_WALL_CURRENCY_ID_SETTING), "");
}

void TapJoy::refreshCurrency() {
    askForPoints();
}

void TapJoy::subscribeCurrency(CurrencyCallback callback) {
    State& s = state();
    s.currencyCallback = std::move(callback);
    if (s.currencyCallback) {
        askForPoints();
    }
}

int TapJoy::getCurrency(const std::string& currencyName) {
    const State& s = state();
    return s.extension ? pointsIn(s.currencyTotals, currencyName) : 0;
}

void TapJoy::spendCurrency(const std::string& currencyName, int amount) {
    State& s = state();
    const auto it = s.currencyTotals.find(currencyName);
    if (!s.extension || amount <= 0 || it == s.currencyTotals.end()) {
        return;
    }
    const int taken = std::min(amount, std::max(0, it->second));
    it->second -= taken;
    // Nothing to ask of the network when the total was already 0.
    if (taken > 0) {
        askToSpend(currencyName, taken);
        tellUnsettled();
    }
}

void TapJoy::restoreUnsettledPoints(const std::string& currencyName, int amount) {
    const int missing = amount - unsettledPoints(currencyName);
    if (missing > 0) {
        state().unspent[currencyName] += missing;
        tellUnsettled();
    }
}

void TapJoy::subscribeUnsettled(std::function<void()> callback) {
    state().unsettledCallback = std::move(callback);
}

bool TapJoy::isPointsRequestOutstanding() {
    return state().outstandingGetTapPoints;
}

bool TapJoy::isRetryWindowOpen() {
    return retryWindowOpen();
}

int TapJoy::unsettledPoints(const std::string& currencyName) {
    return unsettledFor(currencyName);
}

void TapJoy::reset() {
    State& s = state();
    if (s.answerTimeout != 0) {
        runtime::time::Timeouts::clearTimeout(s.answerTimeout);
    }
    if (s.extension) {
        for (const auto& [type, id] : s.noticeListeners) {
            s.extension->removeEventListener(type, id);
        }
    }
    if (const auto stage = s.stage.lock(); stage && s.activateListener != 0) {
        stage->removeEventListener(runtime::events::Event::ACTIVATE, s.activateListener);
    }
    if (s.extension) {
        core::audio::Sound::unmute(std::string(MUTE_CAUSE_VIDEO));
    }
    s = State{};
}

} // namespace modules::adverts
