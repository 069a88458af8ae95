#pragma once

#include "runtime/services/notifications/Notification.hpp"
#include "runtime/services/notifications/NotificationPresenter.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace runtime::storage {
class LocalStore;
}

namespace runtime::services::notifications {

// The scheduled notifications of the desktop, kept in the store "notifications" in the data
// directory so that the delivery tool can show them at their dates while the game is not running:
//
//   {"badgeNumber": 1, "notifications": [{"id": "winback", "title": ..., "fireDate": ms, ...}, ...]}
//
// Ids are only ever values inside the file, never file names. Every operation reads the file afresh,
// changes it and writes it back under the queue's lock, so the game and the tool can both use it;
// where the lock can't be had the file is left alone. Entries this version cannot read are kept as
// they are (a later version may know them) and never delivered; scheduling or cancelling their id
// still removes them. A file that fails to parse only because a text holds half a UTF-16 surrogate
// pair as an escape is mended (JsonEscapeRepair) rather than lost.
class NotificationQueue {
public:
    static constexpr std::string_view STORE_NAME = "notifications";
    static constexpr std::string_view LOCK_FILE_NAME = "notifications.lock";
    // Held by a delivery for as long as it runs, so that two deliveries never show one notification
    // twice; the game never takes it.
    static constexpr std::string_view DELIVERY_LOCK_FILE_NAME = "notifications.delivery.lock";
    static constexpr std::string_view KEY_NOTIFICATIONS = "notifications";
    static constexpr std::string_view KEY_BADGE_NUMBER = "badgeNumber";
    static constexpr std::string_view KEY_ID = "id";

    struct Entry {
        std::string id;
        Notification notification;
        bool operator==(const Entry&) const = default;
    };

    struct DeliveryReport {
        std::size_t delivered = 0;     // shown (and taken off the queue unless queueUnavailable)
        std::size_t failed = 0;        // due, but not shown: still queued
        bool anotherDelivery = false;  // one was running already: this one did nothing
        bool queueUnavailable = false; // the queue's lock could not be had, before or after showing
    };

    // The queue in the folder; with none, in the data directory of the moment of each call.
    explicit NotificationQueue(std::filesystem::path folder = {});

    // Queues the notification under the id, in place of any other under that id. Each change answers
    // false when it could not be made (no lock, or the file could not be written).
    bool schedule(const std::string& id, const Notification& notification);
    bool cancel(const std::string& id);
    bool setBadgeNumber(int count);

    // The readable entries, in the order they were scheduled.
    std::vector<Entry> entries() const;
    int badgeNumber() const;

    // Hands every notification due at `now` (ms since the epoch) to the presenter, earliest first;
    // those it shows leave the queue. The queue is locked only to read it and to take them off, never
    // while the presenter shows one, so the game is not held up by a slow desktop; what the game
    // changed meanwhile stays.
    DeliveryReport deliverDue(std::int64_t now, NotificationPresenter& presenter);

    std::filesystem::path folder() const;
    std::filesystem::path file() const;

private:
    template <class Change>
    bool update(Change&& change);
    template <class Read>
    auto read(Read&& reader) const;

    std::filesystem::path _folder;
};

} // namespace runtime::services::notifications
