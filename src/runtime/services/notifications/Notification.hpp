#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace runtime::services::notifications {

// One local notification as the device's notification extension takes it.
struct Notification {
    // The extension's icon kinds; the game uses only the flag.
    static constexpr std::string_view ICON_FLAG = "flag";

    std::string title;
    std::string body;
    std::string tickerText;    // the short text shown as the notification arrives
    std::int64_t fireDate = 0; // wall-clock milliseconds since the epoch
    std::string actionLabel;
    nlohmann::ordered_json actionData = nullptr;
    int numberAnnotation = 1;
    std::string iconType{ICON_FLAG};
    bool cancelOnSelect = true; // choosing it removes it

    bool operator==(const Notification&) const = default;

    nlohmann::ordered_json toJson() const;
    // Nothing when the value is not an object with a text title and body and a whole-number fire
    // date; the other fields fall back to their defaults.
    static std::optional<Notification> fromJson(const nlohmann::ordered_json& value);
};

} // namespace runtime::services::notifications
