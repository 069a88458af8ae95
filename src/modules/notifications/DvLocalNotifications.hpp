#pragma once

#include "core/notifications/ILocalNotifications.hpp"

#include <memory>

namespace runtime::services::notifications {
class NotificationManager;
}

namespace modules::notifications {

// The local notifications of the device: each one goes to the device's notification extension, which
// shows it at its date also while the game is not running. Where the device has no local
// notifications every operation does nothing.
class DvLocalNotifications : public core::notifications::ILocalNotifications {
public:
    void init() override;
    void shutdown() override;
    void scheduleNotification(const std::string& id, const std::string& title, const std::string& body,
                              std::int64_t date, const std::string& actionLabel = "Okay",
                              const nlohmann::ordered_json& actionData = runtime::platform::jsonNull(),
                              int badge = 1) override;
    void cancelNotification(const std::string& id) override;
    void setIconBadgeNumber(int count) override;

private:
    // The game has nothing to do when the player chooses a notification: opening the game is enough.
    static void notificationManager_notificationChosenHandler(const std::string& id,
                                                              const nlohmann::ordered_json& actionData);

    std::shared_ptr<runtime::services::notifications::NotificationManager> _notificationManager;
};

} // namespace modules::notifications
