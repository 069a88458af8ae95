#pragma once

#include "runtime/services/notifications/Notification.hpp"

#include <functional>
#include <string>

namespace runtime::services::notifications {

// The notification extension's manager: schedules notifications under ids for the device to show at
// their dates, also while the game is not running.
class NotificationManager {
public:
    // The id of the notification the user chose, and its action data.
    using ChosenListener =
        std::function<void(const std::string& id, const nlohmann::ordered_json& actionData)>;

    virtual ~NotificationManager() = default;

    // Schedules the notification under the id, in place of any other under the same id.
    virtual void notifyUser(const std::string& id, const Notification& notification) = 0;
    virtual void cancel(const std::string& id) = 0;
    // The number on the application's icon.
    virtual void setBadgeNumber(int count) = 0;
    // Releases the manager; later calls do nothing.
    virtual void dispose() = 0;

    // Called when the user chooses one of this application's notifications.
    virtual void setChosenListener(ChosenListener listener) = 0;
};

} // namespace runtime::services::notifications
