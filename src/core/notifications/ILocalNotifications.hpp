#pragma once

#include "runtime/platform/JsonNull.hpp"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace core::notifications {

// The device's local notifications. Reached through the global registry key "localNotifications".
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    virtual void init() = 0;
    virtual void shutdown() = 0;
    // Schedules one notification under the id for the date, in milliseconds since the epoch.
    virtual void
    scheduleNotification(const std::string& id, const std::string& title, const std::string& body,
                         std::int64_t date, const std::string& actionLabel = "Okay",
                         const nlohmann::ordered_json& actionData = runtime::platform::jsonNull(),
                         int badge = 1) = 0;
    virtual void cancelNotification(const std::string& id) = 0;
    // The number on the application's icon.
    virtual void setIconBadgeNumber(int count) = 0;
};

} // namespace core::notifications
