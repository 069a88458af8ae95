/*
 * Serves points requests and spends from a local points file and shows an offer wall page over a
 * stage. Each request or spend takes an id, does its file work inside the call and posts exactly
 * one notice with that id, on failure as well. All of them depend on the connected flag that
 * connect sets.
 */
#include "runtime/services/adnetwork/LocalAdNetworkExtension.hpp"

#include "runtime/app/ApplicationHost.hpp"
#include "runtime/platform/Directories.hpp"

namespace runtime::services::adnetwork {

namespace {

constexpr const char* NOT_CONNECTED = "not connected to the network";

} // namespace

// Turns the running application's stage off for good: once the given stage is gone, no offer wall
// opens.
LocalAdNetworkExtension::LocalAdNetworkExtension(std::filesystem::path file,
                                                 std::weak_ptr<display::Stage> stage)
    : _file(std::move(file))
    , _stage(std::move(stage))
    , _useRunningStage(false) {}

void LocalAdNetworkExtension::connect(const std::string& appId, const std::string& secretKey) {
    // Nothing to check the pair against offline: any id and key that are both set connect.
    _connected = !appId.empty() && !secretKey.empty();
}

// Builds a new PointsFile for each call; a path given at construction takes precedence over the
// data directory.
PointsFile LocalAdNetworkExtension::pointsFile() const {
    return PointsFile(_file.empty() ? platform::Directories::dataDirectory() / FILE_NAME : _file);
}

AdNetworkExtension::RequestId LocalAdNetworkExtension::requestPoints() {
    const RequestId id = nextRequestId();
    if (!_connected) {
        postNotice(
            AdNetworkEvent(AdNetworkEvent::POINTS_REQUEST_FAILED, {}, 0, 0, NOT_CONNECTED).answering(id));
        return id;
    }
    const PointsFile::Result result = pointsFile().read();
    // Without a balance there is nothing to report, so the file's error becomes the message of the
    // failure.
    if (!result.balance) {
        postNotice(
            AdNetworkEvent(AdNetworkEvent::POINTS_REQUEST_FAILED, {}, 0, 0, result.error).answering(id));
        return id;
    }
    postNotice(
        AdNetworkEvent(AdNetworkEvent::POINTS_REPORT, result.balance->currencyName, result.balance->points)
            .answering(id));
    return id;
}

AdNetworkExtension::RequestId LocalAdNetworkExtension::spendPoints(int amount) {
    const RequestId id = nextRequestId();
    if (!_connected) {
        postNotice(AdNetworkEvent(AdNetworkEvent::SPEND_FAILED, {}, 0, amount, NOT_CONNECTED).answering(id));
        return id;
    }
    const PointsFile::SpendResult result = pointsFile().spend(amount);
    // A failed spend may still come with a balance, which the notice then reports; without one it
    // carries an empty currency name and 0 points.
    const std::string currencyName = result.balance ? result.balance->currencyName : std::string();
    const int points = result.balance ? result.balance->points : 0;
    postNotice(AdNetworkEvent(result.spent ? AdNetworkEvent::POINTS_SPENT : AdNetworkEvent::SPEND_FAILED,
                              currencyName, points, amount, result.error)
                   .answering(id));
    return id;
}

// May be null, either because the given stage has expired or because no application host is
// current.
std::shared_ptr<display::Stage> LocalAdNetworkExtension::stage() const {
    if (!_useRunningStage) {
        return _stage.lock();
    }
    app::ApplicationHost* host = app::ApplicationHost::current();
    return host != nullptr ? host->sharedStage() : nullptr;
}

void LocalAdNetworkExtension::showOfferWall(const std::string&, bool) {
    // Offline there is one page whatever the currency: no offers, so nothing to choose between.
    if (!_connected || openOfferWall()) {
        return;
    }
    // Without a stage the call ends quietly, with no page and no notice.
    if (const std::shared_ptr<display::Stage> onStage = stage()) {
        _offerWall = std::make_shared<OfferWallPage>();
        _offerWall->open(onStage);
    }
}

// A closed page stays in _offerWall until the next one replaces it, so isOpen decides and not the
// pointer alone.
OfferWallPagePtr LocalAdNetworkExtension::openOfferWall() const {
    return _offerWall && _offerWall->isOpen() ? _offerWall : nullptr;
}

} // namespace runtime::services::adnetwork
