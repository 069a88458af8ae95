/*
 * Checks the game's local notifications at two depths: against a fake extension that records the
 * calls it receives, and against the real queue file on the desktop. The extension is
 * process-wide, so each fixture sets it before a test creates its DvLocalNotifications, and init()
 * has to come before anything can be scheduled. The manual clock keeps time still until a test
 * advances it, which makes due dates exact to the millisecond.
 */
#include "modules/notifications/DvLocalNotifications.hpp"

#include "runtime/platform/Directories.hpp"
#include "runtime/services/notifications/FakeNotificationExtension.hpp"
#include "runtime/services/notifications/NotificationExtension.hpp"
#include "runtime/services/notifications/NotificationQueue.hpp"
#include "runtime/time/Clock.hpp"
#include "support/TestSupport.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace modules::notifications {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using runtime::services::notifications::FakeNotificationExtension;
using runtime::services::notifications::Notification;
using runtime::services::notifications::NotificationExtension;
using runtime::services::notifications::NotificationPresenter;
using runtime::services::notifications::NotificationQueue;
using runtime::time::Clock;

// A double, so adding days to START gives a double as well. Whole milliseconds of this size are
// far below 2^53 and stay exact, which is why the tests can compare dates with EXPECT_EQ.
constexpr double DAY_MS = 24 * 60 * 60 * 1000.0;
constexpr std::int64_t START = 1'767'225'600'000;

// Reads whichever clock is current, which is the fixture's manual one during a test, so its value
// changes when the test advances that clock.
std::int64_t now() {
    return Clock::current().millisecondsSinceEpoch();
}

class DvLocalNotificationsTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeNotificationExtension> extension = std::make_shared<FakeNotificationExtension>();
    test_support::ScopedManualClock clock{0, START};

    void SetUp() override { NotificationExtension::setInstance(extension); }
    // The instance outlives the fixture, so without this the fake would stay in place for tests
    // that run later in the same process.
    void TearDown() override { NotificationExtension::setInstance(nullptr); }
};

TEST_F(DvLocalNotificationsTest, ANotificationWithOnlyItsTextsAndDateGetsTheDefaults) {
    DvLocalNotifications notifications;
    notifications.init();
    const auto manager = extension->manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->hasChosenListener());

    notifications.scheduleNotification("winback", "Snoutwick", "The case is still open.",
                                       START + 14 * DAY_MS);
    const Notification& scheduled = manager->scheduled().at("winback");
    EXPECT_EQ(scheduled.title, "Snoutwick");
    EXPECT_EQ(scheduled.body, "The case is still open.");
    // No ticker text is passed: it is taken from the body.
    EXPECT_EQ(scheduled.tickerText, "The case is still open.");
    EXPECT_EQ(scheduled.fireDate, START + 14 * DAY_MS);
    EXPECT_EQ(scheduled.actionLabel, "Okay");
    EXPECT_TRUE(scheduled.actionData.is_null());
    EXPECT_EQ(scheduled.numberAnnotation, 1);
    EXPECT_EQ(scheduled.iconType, Notification::ICON_FLAG);
    EXPECT_TRUE(scheduled.cancelOnSelect);

    notifications.scheduleNotification("reminder-quarry", "Snoutwick", "Back to the quarry?",
                                       START + 3 * DAY_MS, "Play", Json{{"story", "quarry"}}, 4);
    const Notification& full = manager->scheduled().at("reminder-quarry");
    EXPECT_EQ(full.actionLabel, "Play");
    EXPECT_EQ(full.actionData, (Json{{"story", "quarry"}}));
    EXPECT_EQ(full.numberAnnotation, 4);

    notifications.cancelNotification("winback");
    notifications.setIconBadgeNumber(0);
    notifications.shutdown();
    // Scheduling after shutdown is dropped without an error. The list below proves it, since
    // "dispose" is its last entry and "after" does not appear.
    notifications.scheduleNotification("after", "Snoutwick", "too late", START);
    EXPECT_EQ(manager->calls(), (std::vector<std::string>{"setChosenListener", "notifyUser(winback)",
                                                          "notifyUser(reminder-quarry)", "cancel(winback)",
                                                          "setBadgeNumber(0)", "dispose"}));
}

// Choosing a notification on the device removes it; the game does nothing on that notice.
TEST_F(DvLocalNotificationsTest, ChoosingANotificationRemovesItAndTheGameDoesNothing) {
    DvLocalNotifications notifications;
    notifications.init();
    notifications.scheduleNotification("winback", "Snoutwick", "Come back", START);
    const auto manager = extension->manager();
    EXPECT_TRUE(manager->choose("winback"));
    EXPECT_TRUE(manager->scheduled().empty());
    // The two calls are setting the listener in init() and notifying the user. A reaction of the
    // game to the choice, such as a cancel, would add a third.
    EXPECT_EQ(manager->calls().size(), 2u);
}

TEST_F(DvLocalNotificationsTest, WithoutDeviceSupportEveryOperationDoesNothing) {
    extension->setSupported(false);
    DvLocalNotifications notifications;
    // Called before init() on purpose: with no manager yet, the call must simply return.
    notifications.scheduleNotification("before-init", "Snoutwick", "nothing", START);
    notifications.init();
    notifications.scheduleNotification("winback", "Snoutwick", "nothing", START);
    notifications.cancelNotification("winback");
    notifications.setIconBadgeNumber(3);
    notifications.shutdown();
    // Without support init() does not even create a manager, so the later calls have nothing to
    // reach.
    EXPECT_TRUE(extension->managers().empty());
}

// The whole way on the desktop: the queue file in the data directory, and a delivery once the date
// has come, as the delivery tool makes it.
class DvLocalNotificationsQueueTest : public ::testing::Test {
protected:
    test_support::ScratchDataDirectory scratch{"dvnotify"};
    const fs::path& folder = scratch.path();
    test_support::ScopedManualClock clock{0, START};

    void SetUp() override { NotificationExtension::setInstance(nullptr); }

    static std::vector<std::string> queuedIds() {
        std::vector<std::string> ids;
        // A new queue on every call shows what the file holds, not what an earlier object
        // remembers.
        for (const auto& entry : NotificationQueue().entries()) {
            ids.push_back(entry.id);
        }
        return ids;
    }
};

// Stands in for the desktop's display and keeps each text in the order shown. Returning true
// reports the notification as shown, so the queue counts it as delivered and drops it.
class ShownList : public NotificationPresenter {
public:
    std::vector<std::string> shown;
    bool present(const std::string& id, const Notification& notification) override {
        shown.push_back(id + ": " + notification.body);
        return true;
    }
};

TEST_F(DvLocalNotificationsQueueTest, ScheduleReplaceAndCancelInTheQueueFileThenDeliverWhenDue) {
    DvLocalNotifications notifications;
    notifications.init();
    // As the application does: cancel first, then schedule.
    notifications.cancelNotification("winback");
    notifications.scheduleNotification("winback", "Snoutwick", "First text", now() + 14 * DAY_MS);
    notifications.scheduleNotification("reminder-quarry", "Snoutwick", "Three days", now() + 3 * DAY_MS);
    notifications.scheduleNotification("winback", "Snoutwick", "Replaced text", now() + 14 * DAY_MS);
    // Three calls leave two entries, because an id already queued is replaced and not added again.
    // The winback entry is second, which is where the next check looks for its new text.
    EXPECT_EQ(queuedIds(), (std::vector<std::string>{"reminder-quarry", "winback"}));
    EXPECT_EQ(NotificationQueue().entries().at(1).notification.body, "Replaced text");

    notifications.cancelNotification("reminder-quarry");
    notifications.scheduleNotification("reminder-quarry", "Snoutwick", "Three days again",
                                       now() + 3 * DAY_MS);
    notifications.shutdown(); // the game quits; what is queued stays

    ShownList presenter;
    // Made after the game's object has shut down, as a separate tool would be, so what it delivers
    // has come through the file.
    NotificationQueue tool;
    EXPECT_EQ(tool.deliverDue(now(), presenter).delivered, 0u);
    // One millisecond short of three days nothing is due. The next millisecond makes the date
    // equal to now, and that already counts as due.
    clock->advance(3 * DAY_MS - 1);
    EXPECT_EQ(tool.deliverDue(now(), presenter).delivered, 0u);
    clock->advance(1);
    EXPECT_EQ(tool.deliverDue(now(), presenter).delivered, 1u);
    // 3 + 11 days reach the 14 of the winback entry. The reminder has left the queue by then, so
    // one delivery is counted and not two.
    clock->advance(11 * DAY_MS);
    EXPECT_EQ(tool.deliverDue(now(), presenter).delivered, 1u);
    EXPECT_EQ(presenter.shown,
              (std::vector<std::string>{"reminder-quarry: Three days again", "winback: Replaced text"}));
    EXPECT_TRUE(queuedIds().empty());
}

} // namespace
} // namespace modules::notifications
