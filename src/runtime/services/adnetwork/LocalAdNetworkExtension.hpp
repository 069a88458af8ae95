#pragma once

#include "runtime/display/Stage.hpp"
#include "runtime/services/adnetwork/AdNetworkExtension.hpp"
#include "runtime/services/adnetwork/OfferWallPage.hpp"
#include "runtime/services/adnetwork/PointsFile.hpp"

#include <filesystem>
#include <memory>
#include <string_view>

namespace runtime::services::adnetwork {

// The advertising network of the desktop, which has none: a local stand-in. The player's points are
// those of a points file (PointsFile) in the data directory; a points request reports them, a spend
// takes them from the file (locked, as other runs of the game may spend from it too), and the offer wall is a
// page of our own over the stage saying that there are no offers offline. There are no video adverts. Every
// answer is a notice delivered from the runtime's timeouts, never inside the call.
//
// Before connecting (with an id and a key that are both set), requests and spends fail and the
// offer wall does not open. The key is not kept.
class LocalAdNetworkExtension : public AdNetworkExtension {
public:
    static constexpr std::string_view FILE_NAME = "adnetwork-points.json";

    // The points file in the data directory of the moment of each call; the offer wall over the
    // stage of the running application.
    LocalAdNetworkExtension() = default;
    // The given points file and stage (tests).
    LocalAdNetworkExtension(std::filesystem::path file, std::weak_ptr<display::Stage> stage);

    void connect(const std::string& appId, const std::string& secretKey) override;
    bool isConnected() const override { return _connected; }
    RequestId requestPoints() override;
    RequestId spendPoints(int amount) override;
    void startVideoAds() override {}
    void showOfferWall(const std::string& currencyId, bool showCurrencySelector) override;

    PointsFile pointsFile() const;
    // The offer wall while it is open, else none.
    OfferWallPagePtr openOfferWall() const;

private:
    std::shared_ptr<display::Stage> stage() const;

    std::filesystem::path _file;
    std::weak_ptr<display::Stage> _stage;
    bool _useRunningStage = true;
    bool _connected = false;
    OfferWallPagePtr _offerWall;
};

} // namespace runtime::services::adnetwork
