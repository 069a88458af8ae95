/*
 * Plays the advertising network for tests, from scripted answers and a simulated balance. Each
 * operation is logged as text; a request or spend also takes the next entry of its own queue and
 * posts the matching notice under the id it returns. Balance changes happen inside the call, while
 * the notices arrive later through postNotice. Requests and spends are answered whether or not
 * connect succeeded.
 */
#include "runtime/services/adnetwork/FakeAdNetworkExtension.hpp"

#include <algorithm>

namespace runtime::services::adnetwork {

void FakeAdNetworkExtension::connect(const std::string& appId, const std::string& secretKey) {
    _calls.push_back("connect(" + appId + ")");
    _appId = appId;
    _secretKey = secretKey;
    // Recomputed on each call, so connecting again with an empty id or key disconnects.
    _connected = !appId.empty() && !secretKey.empty();
}

AdNetworkExtension::RequestId FakeAdNetworkExtension::requestPoints() {
    const RequestId id = nextRequestId();
    _calls.emplace_back("requestPoints");
    // With no script left this default stands: success, no delay, and no points or currency of its
    // own.
    Answer answer;
    if (!_pointsAnswers.empty()) {
        answer = _pointsAnswers.front();
        _pointsAnswers.pop_front();
    }
    switch (answer.outcome) {
    case Outcome::Succeed:
        // The balance is read now, not at delivery, so a later earn or spend does not alter this
        // report. Scripted points are reported without changing networkPoints.
        postNotice(AdNetworkEvent(AdNetworkEvent::POINTS_REPORT, answer.currency.value_or(currencyName),
                                  answer.points.value_or(networkPoints))
                       .answering(id),
                   answer.delayMs);
        break;
    case Outcome::Fail:
        postNotice(
            AdNetworkEvent(AdNetworkEvent::POINTS_REQUEST_FAILED, {}, 0, 0, "scripted failure").answering(id),
            answer.delayMs);
        break;
    case Outcome::Never:
    // A request changes nothing at the network, so Lost equals Never here.
    case Outcome::Lost:
        break;
    }
    return id;
}

AdNetworkExtension::RequestId FakeAdNetworkExtension::spendPoints(int amount) {
    const RequestId id = nextRequestId();
    _calls.push_back("spendPoints(" + std::to_string(amount) + ")");
    Answer answer;
    if (!_spendAnswers.empty()) {
        answer = _spendAnswers.front();
        _spendAnswers.pop_front();
    }
    // Returns before the balance is touched, unlike Lost below.
    if (answer.outcome == Outcome::Never) {
        return id;
    }
    // Zero and negative amounts are refused too, whatever the balance.
    const bool spendable = amount > 0 && amount <= networkPoints;
    if (answer.outcome == Outcome::Lost) {
        networkPoints -= spendable ? amount : 0;
        return id;
    }
    // From 100 points a spend of 30 reports 70 left; a spend of 80 after that fails and still
    // reports 70. A scripted success cannot overdraw.
    if (answer.outcome == Outcome::Succeed && spendable) {
        networkPoints -= amount;
        postNotice(
            AdNetworkEvent(AdNetworkEvent::POINTS_SPENT, currencyName, networkPoints, amount).answering(id),
            answer.delayMs);
    } else {
        postNotice(AdNetworkEvent(AdNetworkEvent::SPEND_FAILED, currencyName, networkPoints, amount,
                                  answer.outcome == Outcome::Fail ? "scripted failure" : "not enough points")
                       .answering(id),
                   answer.delayMs);
    }
    return id;
}

void FakeAdNetworkExtension::startVideoAds() {
    _calls.emplace_back("startVideoAds");
}

void FakeAdNetworkExtension::showOfferWall(const std::string& currencyId, bool showCurrencySelector) {
    _calls.push_back("showOfferWall(" + currencyId + ", " +
                     (showCurrencySelector ? "selector" : "no selector") + ")");
}

void FakeAdNetworkExtension::answerReport(int points, double delayMs, std::optional<std::string> currency) {
    _pointsAnswers.push_back({Outcome::Succeed, points, std::move(currency), delayMs});
}

void FakeAdNetworkExtension::answerFailure(double delayMs) {
    _pointsAnswers.push_back({Outcome::Fail, std::nullopt, std::nullopt, delayMs});
}

void FakeAdNetworkExtension::answerNever() {
    _pointsAnswers.push_back({Outcome::Never, std::nullopt, std::nullopt, 0});
}

void FakeAdNetworkExtension::answerSpend(Outcome outcome, double delayMs) {
    _spendAnswers.push_back({outcome, std::nullopt, std::nullopt, delayMs});
}

void FakeAdNetworkExtension::notify(const AdNetworkEvent& notice, double delayMs) {
    postNotice(notice, delayMs);
}

void FakeAdNetworkExtension::earn(int points, double delayMs) {
    networkPoints += points;
    // Carries the new total as points and the gain as amount: earning 25 on top of 100 sends 125
    // and 25.
    postNotice(AdNetworkEvent(AdNetworkEvent::POINTS_EARNED, currencyName, networkPoints, points), delayMs);
}

void FakeAdNetworkExtension::playVideo(VideoEnd end, double startMs, double durationMs) {
    postNotice(AdNetworkEvent(AdNetworkEvent::VIDEO_BEGAN), startMs);
    // Both times count from this call, so a start of 1000 and a duration of 30000 end the video at
    // 31000.
    const double endMs = startMs + durationMs;
    switch (end) {
    case VideoEnd::Complete:
        postNotice(AdNetworkEvent(AdNetworkEvent::VIDEO_COMPLETE), endMs);
        // A completed video also closes, at the same moment; one that fails sends no closed
        // notice.
        postNotice(AdNetworkEvent(AdNetworkEvent::VIDEO_CLOSED), endMs);
        break;
    case VideoEnd::Close:
        postNotice(AdNetworkEvent(AdNetworkEvent::VIDEO_CLOSED), endMs);
        break;
    case VideoEnd::Error:
        postNotice(AdNetworkEvent(AdNetworkEvent::VIDEO_ERROR, {}, 0, 0, "scripted failure"), endMs);
        break;
    }
}

// Matches the whole logged text: "spendPoints(30)" counts only spends of 30, and "requestPoints"
// has no parentheses.
int FakeAdNetworkExtension::count(const std::string& call) const {
    return static_cast<int>(std::count(_calls.begin(), _calls.end(), call));
}

} // namespace runtime::services::adnetwork
