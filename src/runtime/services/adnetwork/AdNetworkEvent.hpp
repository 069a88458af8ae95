#pragma once

#include "runtime/events/Event.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace runtime::services::adnetwork {

// A notice of the advertising network's extension. Points reports and spends carry the currency's
// name and the network's current total for it (never an increase); spends also carry the amount
// asked for, failures a reason for the log. An answer carries the id of the call it answers.
class AdNetworkEvent : public events::Event {
public:
    // Ids of calls start at 1; 0 is a notice that answers no call (points earned, videos).
    using RequestId = std::uint64_t;

    // Answers to a points request.
    static constexpr std::string_view POINTS_REPORT = "pointsReport";
    static constexpr std::string_view POINTS_REQUEST_FAILED = "pointsRequestFailed";
    // The network credited points by itself (an award) or the player earned them on the offer wall.
    static constexpr std::string_view POINTS_AWARDED = "pointsAwarded";
    static constexpr std::string_view AWARD_FAILED = "awardFailed";
    static constexpr std::string_view POINTS_EARNED = "pointsEarned";
    // Answers to a spend.
    static constexpr std::string_view POINTS_SPENT = "pointsSpent";
    static constexpr std::string_view SPEND_FAILED = "spendFailed";
    // Video adverts.
    static constexpr std::string_view VIDEO_READY = "videoReady";
    static constexpr std::string_view VIDEO_BEGAN = "videoBegan";
    static constexpr std::string_view VIDEO_COMPLETE = "videoComplete";
    static constexpr std::string_view VIDEO_CLOSED = "videoClosed";
    static constexpr std::string_view VIDEO_ERROR = "videoError";

    explicit AdNetworkEvent(std::string_view type, std::string currencyName = {}, int points = 0,
                            int amount = 0, std::string message = {})
        : Event(type)
        , _currencyName(std::move(currencyName))
        , _points(points)
        , _amount(amount)
        , _message(std::move(message)) {}

    const std::string& currencyName() const { return _currencyName; }
    int points() const { return _points; }
    int amount() const { return _amount; }
    const std::string& message() const { return _message; }
    RequestId requestId() const { return _requestId; }

    // The notice as the answer to that call.
    AdNetworkEvent& answering(RequestId id) {
        _requestId = id;
        return *this;
    }

private:
    std::string _currencyName;
    int _points;
    int _amount;
    std::string _message;
    RequestId _requestId = 0;
};

} // namespace runtime::services::adnetwork
