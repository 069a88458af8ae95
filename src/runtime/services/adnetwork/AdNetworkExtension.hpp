#pragma once

#include "runtime/events/EventDispatcher.hpp"
#include "runtime/services/adnetwork/AdNetworkEvent.hpp"
#include "runtime/time/TimeoutQueue.hpp"

#include <cstddef>
#include <memory>
#include <set>
#include <string>

namespace runtime::services::adnetwork {

// The advertising network's device extension. Operations return at once; their outcomes come back
// as AdNetworkEvents sent by the extension, from the runtime's timeouts, so never inside the call
// that asked for them. Make extensions with std::make_shared: a notice is only delivered while its
// extension is still owned.
class AdNetworkExtension : public events::EventDispatcher {
public:
    using RequestId = AdNetworkEvent::RequestId;

    // The secret key is used to connect and is not kept by any extension of ours.
    virtual void connect(const std::string& appId, const std::string& secretKey) = 0;
    virtual bool isConnected() const = 0;
    // Answered by POINTS_REPORT or POINTS_REQUEST_FAILED (or, on a bad connection, by nothing) that
    // carries the id returned, so that a late answer is never taken for the answer to a later call.
    virtual RequestId requestPoints() = 0;
    // Answered by POINTS_SPENT or SPEND_FAILED (or by nothing) that carries the id returned.
    virtual RequestId spendPoints(int amount) = 0;
    virtual void startVideoAds() = 0;
    virtual void showOfferWall(const std::string& currencyId, bool showCurrencySelector) = 0;

    // Notices posted and not delivered yet; cancelNotices drops them.
    std::size_t pendingNotices() const { return _pending.size(); }
    void cancelNotices();

    // The process-wide extension; the local stand-in unless another was set.
    static std::shared_ptr<AdNetworkExtension> instance();
    // Tests put a fake here; nullptr goes back to the local stand-in.
    static void setInstance(std::shared_ptr<AdNetworkExtension> extension);

protected:
    // Sends the notice from a timeout delayMs from now: at the earliest on the next timeout tick.
    void postNotice(const AdNetworkEvent& notice, double delayMs = 0);
    // A new id for a call, never one given before by this extension.
    RequestId nextRequestId() { return ++_lastRequestId; }

private:
    std::set<time::TimeoutId> _pending;
    RequestId _lastRequestId = 0;
};

} // namespace runtime::services::adnetwork
