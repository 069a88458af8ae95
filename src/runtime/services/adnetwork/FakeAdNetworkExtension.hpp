#pragma once

#include "runtime/services/adnetwork/AdNetworkExtension.hpp"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace runtime::services::adnetwork {

// An advertising-network extension for tests. It remembers every call and answers as scripted:
// points requests with reports, failures or nothing, after a delay; spends with success, failure or
// nothing; and it sends video and points notices when told. Unscripted requests report the fake
// network's own balance, unscripted spends take from it (failing when it is short). Like the real
// extension it delivers every answer from the runtime's timeouts, never inside the call.
class FakeAdNetworkExtension : public AdNetworkExtension {
public:
    // Never: the call is lost on its way and changes nothing. Lost (spends): the spend is made at the
    // network, but its answer is lost.
    enum class Outcome { Succeed, Fail, Never, Lost };
    enum class VideoEnd { Complete, Close, Error };

    // The currency and the player's points at the fake network.
    std::string currencyName = "Treats";
    int networkPoints = 0;

    void connect(const std::string& appId, const std::string& secretKey) override;
    bool isConnected() const override { return _connected; }
    RequestId requestPoints() override;
    RequestId spendPoints(int amount) override;
    void startVideoAds() override;
    void showOfferWall(const std::string& currencyId, bool showCurrencySelector) override;

    // The next points request is answered by a report of `points` (of `currency`, or the fake's
    // own), by a failure, or not at all; scripts are used in the order given.
    void answerReport(int points, double delayMs = 0, std::optional<std::string> currency = std::nullopt);
    void answerFailure(double delayMs = 0);
    void answerNever();
    // The next spend succeeds (taking from the balance, or failing when it is short), fails, is
    // never answered, or is made and its answer lost.
    void answerSpend(Outcome outcome, double delayMs = 0);

    // A notice as the network would send it.
    void notify(const AdNetworkEvent& notice, double delayMs = 0);
    // Points earned on the offer wall: added to the balance at once, the earned notice delayMs later.
    void earn(int points, double delayMs = 0);
    // A video advert: it begins after startMs, and durationMs later completes and closes, only
    // closes, or fails.
    void playVideo(VideoEnd end, double startMs = 0, double durationMs = 30000);

    // Each call as "operation" or "operation(argument, ...)"; the secret key is never among them.
    const std::vector<std::string>& calls() const { return _calls; }
    int count(const std::string& call) const;
    void clearCalls() { _calls.clear(); }

    const std::string& appId() const { return _appId; }
    // What connect was given as the key, so that a test can see where it came from.
    const std::string& secretKey() const { return _secretKey; }

private:
    struct Answer {
        Outcome outcome = Outcome::Succeed;
        std::optional<int> points;
        std::optional<std::string> currency;
        double delayMs = 0;
    };

    bool _connected = false;
    std::string _appId;
    std::string _secretKey;
    std::vector<std::string> _calls;
    std::deque<Answer> _pointsAnswers;
    std::deque<Answer> _spendAnswers;
};

} // namespace runtime::services::adnetwork
