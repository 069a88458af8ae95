/*
 * Most calls first add a line to the call record and then change the in-memory state that a test
 * reads back. Choosing adds no line of its own, since it plays the user's part, and reaches the
 * code under test through the listener.
 */
#include "runtime/services/notifications/FakeNotificationManager.hpp"

namespace runtime::services::notifications {

void FakeNotificationManager::notifyUser(const std::string& id, const Notification& notification) {
    _calls.push_back("notifyUser(" + id + ")");
    _scheduled[id] = notification;
}

void FakeNotificationManager::cancel(const std::string& id) {
    _calls.push_back("cancel(" + id + ")");
    _scheduled.erase(id);
}

void FakeNotificationManager::setBadgeNumber(int count) {
    _calls.push_back("setBadgeNumber(" + std::to_string(count) + ")");
    _badgeNumber = count;
}

void FakeNotificationManager::dispose() {
    _calls.push_back("dispose");
    _disposed = true;
    _chosenListener = nullptr;
}

void FakeNotificationManager::setChosenListener(ChosenListener listener) {
    _calls.push_back("setChosenListener");
    _chosenListener = std::move(listener);
}

bool FakeNotificationManager::choose(const std::string& id) {
    const auto it = _scheduled.find(id);
    if (it == _scheduled.end()) {
        return false;
    }
    // Copied before the erase, which destroys the notification that holds it.
    const nlohmann::ordered_json actionData = it->second.actionData;
    if (it->second.cancelOnSelect) {
        _scheduled.erase(it);
    }
    if (_chosenListener) {
        // The call runs on a copy, so a listener that sets another one or disposes the manager
        // does not destroy itself while running.
        const ChosenListener listener = _chosenListener;
        listener(id, actionData);
    }
    return true;
}

} // namespace runtime::services::notifications
