/*
 * Each manager goes into a list as well as to the caller, so a test can still inspect it after the
 * caller has let go.
 */
#include "runtime/services/notifications/FakeNotificationExtension.hpp"

namespace runtime::services::notifications {

std::shared_ptr<NotificationManager> FakeNotificationExtension::createManager() {
    auto manager = std::make_shared<FakeNotificationManager>();
    _managers.push_back(manager);
    return manager;
}

std::shared_ptr<FakeNotificationManager> FakeNotificationExtension::manager() const {
    return _managers.empty() ? nullptr : _managers.back();
}

} // namespace runtime::services::notifications
