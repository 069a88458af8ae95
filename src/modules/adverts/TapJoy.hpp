#pragma once

#include "runtime/display/Stage.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace modules::adverts {

// The advertising network for the whole application, over its device extension
// (runtime::services::adnetwork::AdNetworkExtension). It connects once at start, keeps the player's
// points per currency as the network reports them, asks for them again whenever new points may have
// arrived (points earned or awarded, the application back in front, a video advert ended), hands
// them to the game through one callback, spends them at the network, mutes sound while a video
// plays, and opens the offer wall. Static members only.
//
// The network's application id and secret key are settings (APP_ID_SETTING, SECRET_KEY_SETTING);
// they are handed to the extension and kept nowhere else, and never logged.
//
// The wrapper has one call out at the network at a time (a points request or a spend), and takes an
// answer only as the answer to the call it names, so every report it takes was reckoned after every
// earlier spend was settled. Points that the game has taken (spendCurrency) wait their turn and are
// not offered again by a report meanwhile. Points of a failed spend are spent again once a report
// shows the network still holds them. A spend unanswered within its timeout is settled by the next
// report: a total below what the network would hold without it means it was made; otherwise it
// counts as failed, so its points are never credited twice.
class TapJoy {
public:
    using CurrencyCallback = std::function<void()>;

    static constexpr std::string_view APP_ID_SETTING = "adnetwork.appId";
    static constexpr std::string_view SECRET_KEY_SETTING = "adnetwork.secretKey";
    // The currency id the main menu opens the offer wall with.
    static constexpr std::string_view OFFER_WALL_CURRENCY_ID_SETTING = "adnetwork.offerWallCurrencyId";

    // Sound is muted with this cause while a video advert plays.
    static constexpr std::string_view MUTE_CAUSE_VIDEO = "Tapjoy.video";
    // After a video the network may take a while to credit its points: for this long, reports of 0
    // and failed requests ask again at once.
    static constexpr double RETRY_WINDOW_MS = 10'000;
    // A points request unanswered for this long counts as failed, so a lost answer cannot stop
    // every later request; short enough that a lost answer is asked for again within the window.
    static constexpr double POINTS_REQUEST_TIMEOUT_MS = 5'000;
    // A spend unanswered for this long is in doubt until the next report settles it.
    static constexpr double SPEND_TIMEOUT_MS = 5'000;

    // Read once by init: whether the video notices and the points notices are listened to.
    static inline bool videoAdsEnabled = true;
    static inline bool currencyEnabled = true;

    TapJoy() = delete;

    // Connects and asks for the points; an empty id or key is taken from the settings, and with
    // either still empty the wrapper stays unconnected. With a stage, the points are asked for again
    // each time the application is activated. Only the first connection counts.
    static void init(const std::shared_ptr<runtime::display::Stage>& stage, const std::string& appId = {},
                     const std::string& secretKey = {});
    static bool isConnected();

    // The network's offer wall for that currency id, without its currency selector.
    static void viewOfferWall(const std::string& currencyId);
    // The setting OFFER_WALL_CURRENCY_ID_SETTING; empty when unset.
    static std::string offerWallCurrencyId();

    // Asks for the points (unless a request is already on its way; while a spend is out, once it is
    // settled).
    static void refreshCurrency();
    // The one callback run when a report brings points (a total above what the game already took);
    // it replaces any earlier one, and a callback (not an empty one) also asks for the points.
    static void subscribeCurrency(CurrencyCallback callback);
    // The last total reported for the currency, less what the game took since; 0 when none.
    static int getCurrency(const std::string& currencyName);
    // For an amount above 0 and a reported currency: takes the amount from the stored total (at most
    // the whole total) and asks the network to spend what was taken.
    static void spendCurrency(const std::string& currencyName, int amount);

    // Points taken by the game that the network has not yet confirmed as spent (waiting, out, in
    // doubt, or failed and to be spent again).
    static int unsettledPoints(const std::string& currencyName);
    // The game keeps its own record of unsettledPoints across runs. restoreUnsettledPoints hands back
    // what an earlier run left unconfirmed, raising the currency's unsettled points to at least that
    // amount: they count like the points of a failed spend. subscribeUnsettled sets the one callback
    // run after every change of unsettledPoints (replacing any earlier one).
    static void restoreUnsettledPoints(const std::string& currencyName, int amount);
    static void subscribeUnsettled(std::function<void()> callback);

    // For tests and diagnostics.
    static bool isPointsRequestOutstanding();
    static bool isRetryWindowOpen();
    // Back to unconnected with nothing stored: for tests, which connect afresh.
    static void reset();
};

} // namespace modules::adverts
