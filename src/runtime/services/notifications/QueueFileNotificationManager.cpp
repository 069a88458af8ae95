/*
 * Passes requests on to the queue it owns until dispose sets _disposed; from then on they return
 * without effect, and nothing sets the flag back.
 */
#include "runtime/services/notifications/QueueFileNotificationManager.hpp"

namespace runtime::services::notifications {

QueueFileNotificationManager::QueueFileNotificationManager(NotificationQueue queue)
    : _queue(std::move(queue)) {}

void QueueFileNotificationManager::notifyUser(const std::string& id, const Notification& notification) {
    if (!_disposed) {
        _queue.schedule(id, notification);
    }
}

void QueueFileNotificationManager::cancel(const std::string& id) {
    if (!_disposed) {
        _queue.cancel(id);
    }
}

void QueueFileNotificationManager::setBadgeNumber(int count) {
    if (!_disposed) {
        _queue.setBadgeNumber(count);
    }
}

void QueueFileNotificationManager::dispose() {
    // What is queued stays queued: the device shows scheduled notifications after the game has quit.
    _disposed = true;
    // Also frees whatever the function captured, so a disposed manager keeps none of it alive;
    // setChosenListener takes no new one afterwards.
    _chosenListener = nullptr;
}

void QueueFileNotificationManager::setChosenListener(ChosenListener listener) {
    if (!_disposed) {
        _chosenListener = std::move(listener);
    }
}

} // namespace runtime::services::notifications
