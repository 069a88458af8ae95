#pragma once

#include "runtime/services/notifications/NotificationManager.hpp"

#include <map>
#include <string>
#include <vector>

namespace runtime::services::notifications {

// A notification manager for tests: keeps what is scheduled in memory, records every call in order,
// and lets a test choose a notification as the user would.
class FakeNotificationManager : public NotificationManager {
public:
    void notifyUser(const std::string& id, const Notification& notification) override;
    void cancel(const std::string& id) override;
    void setBadgeNumber(int count) override;
    void dispose() override;
    void setChosenListener(ChosenListener listener) override;

    // The user chooses the notification under id: it is removed when it cancels on select, then the
    // listener hears of it. False when nothing is scheduled under id.
    bool choose(const std::string& id);

    const std::map<std::string, Notification>& scheduled() const { return _scheduled; }
    int badgeNumber() const { return _badgeNumber; }
    bool isDisposed() const { return _disposed; }
    bool hasChosenListener() const { return static_cast<bool>(_chosenListener); }
    // "notifyUser(id)", "cancel(id)", "setBadgeNumber(n)", "dispose", "setChosenListener".
    const std::vector<std::string>& calls() const { return _calls; }

private:
    std::map<std::string, Notification> _scheduled;
    std::vector<std::string> _calls;
    ChosenListener _chosenListener;
    int _badgeNumber = 0;
    bool _disposed = false;
};

} // namespace runtime::services::notifications
