#pragma once

#include "runtime/services/notifications/NotificationManager.hpp"
#include "runtime/services/notifications/NotificationQueue.hpp"

namespace runtime::services::notifications {

// The desktop's notification manager: notifications go to the queue file, from which the delivery
// tool (notify-due) shows them at their dates through the desktop's notification service. The desktop
// tells the tool, not the game, when a notification is chosen (and closes it then), so the chosen
// listener is kept but never called.
class QueueFileNotificationManager : public NotificationManager {
public:
    explicit QueueFileNotificationManager(NotificationQueue queue = NotificationQueue());

    void notifyUser(const std::string& id, const Notification& notification) override;
    void cancel(const std::string& id) override;
    void setBadgeNumber(int count) override;
    void dispose() override;
    void setChosenListener(ChosenListener listener) override;

    bool isDisposed() const { return _disposed; }
    const NotificationQueue& queue() const { return _queue; }

private:
    NotificationQueue _queue;
    ChosenListener _chosenListener;
    bool _disposed = false;
};

} // namespace runtime::services::notifications
