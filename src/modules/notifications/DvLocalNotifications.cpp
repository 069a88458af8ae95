/*
 * Passes the game's reminders to the device through a manager obtained in init(). The manager
 * pointer doubles as the on/off state: it is null before init(), after shutdown() and where
 * notifications are unsupported, and each operation checks it first. Calls made in that state are
 * dropped, not queued, so init() has to come before scheduling.
 */
#include "modules/notifications/DvLocalNotifications.hpp"

#include "runtime/services/notifications/NotificationExtension.hpp"

namespace modules::notifications {

using runtime::services::notifications::Notification;
using runtime::services::notifications::NotificationExtension;

void DvLocalNotifications::init() {
    const auto extension = NotificationExtension::instance();
    if (!extension->isSupported()) {
        return;
    }
    _notificationManager = extension->createManager();
    if (_notificationManager) {
        // The handler is a static function, so the manager holds no pointer back to this object.
        _notificationManager->setChosenListener(
            &DvLocalNotifications::notificationManager_notificationChosenHandler);
    }
}

void DvLocalNotifications::shutdown() {
    if (_notificationManager) {
        // Held while it runs, in case disposing calls back into this service.
        const auto manager = std::move(_notificationManager);
        // Moving from the shared pointer has emptied the member, so a call that comes back during
        // disposal finds no manager and returns, as does a second shutdown().
        manager->dispose();
    }
}

void DvLocalNotifications::scheduleNotification(const std::string& id, const std::string& title,
                                                const std::string& body, std::int64_t date,
                                                const std::string& actionLabel,
                                                const nlohmann::ordered_json& actionData, int badge) {
    if (!_notificationManager) {
        return;
    }
    Notification notification;
    notification.title = title;
    notification.body = body;
    notification.tickerText = body;
    notification.fireDate = date;
    notification.actionLabel = actionLabel;
    notification.actionData = actionData;
    notification.numberAnnotation = badge;
    notification.iconType = Notification::ICON_FLAG;
    notification.cancelOnSelect = true;
    // The id is the handle for later: cancelNotification() must be given the same one.
    _notificationManager->notifyUser(id, notification);
}

void DvLocalNotifications::cancelNotification(const std::string& id) {
    if (_notificationManager) {
        _notificationManager->cancel(id);
    }
}

void DvLocalNotifications::setIconBadgeNumber(int count) {
    if (_notificationManager) {
        _notificationManager->setBadgeNumber(count);
    }
}

void DvLocalNotifications::notificationManager_notificationChosenHandler(const std::string&,
                                                                         const nlohmann::ordered_json&) {}

} // namespace modules::notifications
