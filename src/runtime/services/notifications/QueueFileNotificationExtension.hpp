#pragma once

#include "runtime/services/notifications/NotificationExtension.hpp"

#include <filesystem>

namespace runtime::services::notifications {

// The desktop's notification extension: always supported; its managers keep the queue file in the
// given folder, or in the data directory.
class QueueFileNotificationExtension : public NotificationExtension {
public:
    explicit QueueFileNotificationExtension(std::filesystem::path folder = {});

    bool isSupported() const override { return true; }
    std::shared_ptr<NotificationManager> createManager() override;

private:
    std::filesystem::path _folder;
};

} // namespace runtime::services::notifications
