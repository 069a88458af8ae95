/*
 * Gives each manager a NotificationQueue object of its own built from the one stored folder, so
 * managers of the same extension meet only through what lies there.
 */
#include "runtime/services/notifications/QueueFileNotificationExtension.hpp"

#include "runtime/services/notifications/QueueFileNotificationManager.hpp"

namespace runtime::services::notifications {

QueueFileNotificationExtension::QueueFileNotificationExtension(std::filesystem::path folder)
    : _folder(std::move(folder)) {}

std::shared_ptr<NotificationManager> QueueFileNotificationExtension::createManager() {
    return std::make_shared<QueueFileNotificationManager>(NotificationQueue(_folder));
}

} // namespace runtime::services::notifications
