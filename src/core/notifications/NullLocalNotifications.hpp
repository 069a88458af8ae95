/*
 * Each method here does nothing and keeps nothing, so a caller can schedule and cancel through the
 * interface without effect.
 */
#pragma once

#include "core/notifications/ILocalNotifications.hpp"

namespace core::notifications {

// Notifications that are never shown: the root's default.
class NullLocalNotifications : public ILocalNotifications {
public:
    void init() override {}
    void shutdown() override {}
    // Default arguments come from the static type of a call, so they are repeated to match the
    // interface.
    void scheduleNotification(const std::string&, const std::string&, const std::string&, std::int64_t,
                              const std::string& = "Okay",
                              const nlohmann::ordered_json& = runtime::platform::jsonNull(),
                              int = 1) override {}
    void cancelNotification(const std::string&) override {}
    void setIconBadgeNumber(int) override {}
};

} // namespace core::notifications
