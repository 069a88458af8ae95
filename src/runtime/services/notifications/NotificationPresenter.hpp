#pragma once

#include "runtime/services/notifications/Notification.hpp"

#include <string>

namespace runtime::services::notifications {

// Shows a notification that has come due.
class NotificationPresenter {
public:
    virtual ~NotificationPresenter() = default;

    // True when the notification was shown; false leaves it queued for the next delivery.
    virtual bool present(const std::string& id, const Notification& notification) = 0;
};

} // namespace runtime::services::notifications
