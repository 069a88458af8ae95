#include "modules/adverts/TapJoy.hpp"

#include "core/audio/Sound.hpp"
#include "runtime/services/adnetwork/AdNetworkExtension.hpp"
#include "runtime/settings/Settings.hpp"
#include "runtime/time/Clock.hpp"
#include "runtime/time/Timeouts.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace modules::adverts {

namespace {

static_assert(TapJoy::POINTS_REQUEST_TIMEOUT_MS < TapJoy::RETRY_WINDOW_MS,
              "a lost request after a video is asked for again before the window closes");

using runtime::services::adnetwork::AdNetworkEvent;
using runtime::services::adnetwork::AdNetworkExtension;

struct Spend {
    std::string currencyName;
    int amount = 0;
};

struct State {
    std::shared_ptr<AdNetworkExtension> extension;
    std::vector<std::pair<std::string_view, runtime::events::ListenerId>> noticeListeners;
    std::weak_ptr<runtime::display::Stage> stage;
    runtime::events::ListenerId activateListener = 0;

    TapJoy::CurrencyCallback currencyCallback;
    std::function<void()> unsettledCallback;
    std::map<std::string, int, std::less<>> currencyTotals;
    bool outstandingGetTapPoints = false;
    runtime::time::TimeoutId pointsRequestTimeout = 0;
    double endTimeRetryGetTapPoints = 0;

    // Spends asked of the network and not answered yet, in the order asked: the network answers in
    // that order.
    std::deque<Spend> spendsInFlight;
    // Points the game took whose spend failed: still at the network, already the game's.
    std::map<std::string, int, std::less<>> unspent;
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

void cancelRequestTimeout() {
    State& s = state();
    if (s.pointsRequestTimeout != 0) {
        runtime::time::Timeouts::clearTimeout(s.pointsRequestTimeout);
        s.pointsRequestTimeout = 0;
    }
}

void requestAnswered() {
    state().outstandingGetTapPoints = false;
    cancelRequestTimeout();
}

void askForPoints();

void requestFailed() {
    requestAnswered();
    if (retryWindowOpen()) {
        askForPoints();
    }
}

void askForPoints() {
    State& s = state();
    if (!s.extension || s.outstandingGetTapPoints) {
        return;
    }
    s.outstandingGetTapPoints = true;
    s.pointsRequestTimeout = runtime::time::Timeouts::setTimeout(TapJoy::POINTS_REQUEST_TIMEOUT_MS, [] {
        state().pointsRequestTimeout = 0;
        requestFailed();
    });
    s.extension->requestPoints();
}

void unsettledChanged() {
    // A copy: the callback may subscribe another one.
    const std::function<void()> callback = state().unsettledCallback;
    if (callback) {
        callback();
    }
}

int inFlightFor(const std::string& currencyName) {
    int total = 0;
    for (const Spend& spend : state().spendsInFlight) {
        if (spend.currencyName == currencyName) {
            total += spend.amount;
        }
    }
    return total;
}

void askToSpend(const std::string& currencyName, int amount) {
    State& s = state();
    s.spendsInFlight.push_back({currencyName, amount});
    s.extension->spendPoints(amount);
    unsettledChanged();
}

// The part of a reported total that the game has not taken yet. Points of failed spends that the
// network still holds are spent again here, once nothing else of that currency is in flight (so the
// report shows what the network holds after every earlier spend).
int untakenPoints(const std::string& currencyName, int reportedTotal) {
    State& s = state();
    const int total = std::max(0, reportedTotal);
    int inFlight = inFlightFor(currencyName);
    const auto failed = s.unspent.find(currencyName);
    int unspent = failed != s.unspent.end() ? failed->second : 0;
    if (inFlight == 0 && unspent > 0) {
        // The network can't hold more of them than it reports.
        const int stillThere = std::min(unspent, total);
        s.unspent.erase(failed);
        unspent = 0;
        if (stillThere > 0) {
            askToSpend(currencyName, stillThere);
            inFlight = stillThere;
        } else {
            unsettledChanged();
        }
    }
    return std::max(0, total - inFlight - unspent);
}

void onPointsReport(runtime::events::Event& event) {
    const auto* report = dynamic_cast<const AdNetworkEvent*>(&event);
    if (report == nullptr) {
        return;
    }
    requestAnswered();
    State& s = state();
    const int points = untakenPoints(report->currencyName(), report->points());
    s.currencyTotals[report->currencyName()] = points;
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
}

void onSpendAnswered(runtime::events::Event& event) {
    State& s = state();
    if (s.spendsInFlight.empty()) {
        return;
    }
    const Spend spend = s.spendsInFlight.front();
    s.spendsInFlight.pop_front();
    if (event.type() == AdNetworkEvent::SPEND_FAILED) {
        s.unspent[spend.currencyName] += spend.amount;
    } else {
        unsettledChanged();
    }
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
        listen(AdNetworkEvent::POINTS_REQUEST_FAILED, [](runtime::events::Event&) { requestFailed(); });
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
    const auto it = s.currencyTotals.find(currencyName);
    return s.extension && it != s.currencyTotals.end() ? it->second : 0;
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
    }
}

void TapJoy::restoreUnsettledPoints(const std::string& currencyName, int amount) {
    const int missing = amount - unsettledPoints(currencyName);
    if (missing > 0) {
        state().unspent[currencyName] += missing;
        unsettledChanged();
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
    const State& s = state();
    const auto failed = s.unspent.find(currencyName);
    return inFlightFor(currencyName) + (failed != s.unspent.end() ? failed->second : 0);
}

void TapJoy::reset() {
    State& s = state();
    cancelRequestTimeout();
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
