/*
 * Holds one shared extension in a function's static variable, filled at the first request. Setting
 * nullptr only empties it; the next request makes a new queue-file extension, while holders of the
 * former one keep it alive through their own pointers.
 */
#include "runtime/services/notifications/NotificationExtension.hpp"

#include "runtime/services/notifications/QueueFileNotificationExtension.hpp"

namespace runtime::services::notifications {

namespace {

std::shared_ptr<NotificationExtension>& installed() {
    static std::shared_ptr<NotificationExtension> extension;
    return extension;
}

} // namespace

std::shared_ptr<NotificationExtension> NotificationExtension::instance() {
    if (!installed()) {
        installed() = std::make_shared<QueueFileNotificationExtension>();
    }
    return installed();
}

void NotificationExtension::setInstance(std::shared_ptr<NotificationExtension> extension) {
    installed() = std::move(extension);
}

} // namespace runtime::services::notifications
