#pragma once

#include "runtime/services/notifications/FakeNotificationManager.hpp"
#include "runtime/services/notifications/NotificationExtension.hpp"

#include <memory>
#include <vector>

namespace runtime::services::notifications {

// A notification extension for tests, supported or not as the test says; remembers its managers.
class FakeNotificationExtension : public NotificationExtension {
public:
    explicit FakeNotificationExtension(bool supported = true)
        : _supported(supported) {}

    bool isSupported() const override { return _supported; }
    void setSupported(bool supported) { _supported = supported; }
    std::shared_ptr<NotificationManager> createManager() override;

    const std::vector<std::shared_ptr<FakeNotificationManager>>& managers() const { return _managers; }
    // The last manager made, or none.
    std::shared_ptr<FakeNotificationManager> manager() const;

private:
    bool _supported;
    std::vector<std::shared_ptr<FakeNotificationManager>> _managers;
};

} // namespace runtime::services::notifications
