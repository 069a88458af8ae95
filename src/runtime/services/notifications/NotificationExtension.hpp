#pragma once

#include "runtime/services/notifications/NotificationManager.hpp"

#include <memory>

namespace runtime::services::notifications {

// The device's local-notification extension.
class NotificationExtension {
public:
    virtual ~NotificationExtension() = default;

    virtual bool isSupported() const = 0;
    // A manager for this application's notifications; only asked for where supported.
    virtual std::shared_ptr<NotificationManager> createManager() = 0;

    // The process-wide extension; the desktop's queue file unless another was set.
    static std::shared_ptr<NotificationExtension> instance();
    // Tests put a fake here; nullptr goes back to the queue file.
    static void setInstance(std::shared_ptr<NotificationExtension> extension);
};

} // namespace runtime::services::notifications
