/*
 * Drives the notification service that does nothing through its interface, from init to shutdown;
 * the test passes as long as no call throws or crashes.
 */
#include "core/notifications/NullLocalNotifications.hpp"

#include <memory>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace core::notifications {
namespace {

TEST(NullLocalNotifications, AcceptsEveryOperationThroughTheInterface) {
    std::unique_ptr<ILocalNotifications> notifications = std::make_unique<NullLocalNotifications>();
    notifications->init();
    notifications->cancelNotification("winback");
    notifications->scheduleNotification("winback", "Snoutwick", "Come back", 1'767'225'600'000);
    // Gives the trailing arguments as well, so both the short and the long form of the call are
    // covered.
    notifications->scheduleNotification("reminder-story", "Snoutwick", "Next chapter", 0, "Play",
                                        {{"story", "x"}}, 0);
    notifications->setIconBadgeNumber(2);
    notifications->shutdown();
}

} // namespace
} // namespace core::notifications
