/*
 * Changes go through update and lookups through read; both take the queue's lock, load the store
 * and hand its JSON tree to a callback, so nothing but the folder is remembered between calls. A
 * changing callback answers whether the tree must be written. A delivery holds a second lock from
 * start to end and takes the queue's lock twice, briefly, with the presenter running in between.
 */
#include "runtime/services/notifications/NotificationQueue.hpp"

#include "runtime/platform/Directories.hpp"
#include "runtime/services/notifications/JsonEscapeRepair.hpp"
#include "runtime/storage/FileLock.hpp"
#include "runtime/storage/LocalStore.hpp"
#include "runtime/storage/RegularFile.hpp"
#include "runtime/storage/StoreFileName.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace runtime::services::notifications {

using Json = nlohmann::ordered_json;

namespace {

// The list of entries in the store's tree, made a list when it is anything else.
Json& notificationList(Json& tree) {
    // Indexing adds a missing key as null, which then becomes an empty list. Even a look through
    // this function can therefore alter the tree in memory, though not the file unless the tree is
    // flushed.
    Json& list = tree[std::string(NotificationQueue::KEY_NOTIFICATIONS)];
    if (!list.is_array()) {
        list = Json::array();
    }
    return list;
}

// The pointer leads into the entry itself, so it holds only until the entry or its list changes.
// It is null for an entry without a text id.
const std::string* entryId(const Json& entry) {
    if (!entry.is_object()) {
        return nullptr;
    }
    const auto id = entry.find(std::string(NotificationQueue::KEY_ID));
    return id != entry.end() && id->is_string() ? &id->get_ref<const std::string&>() : nullptr;
}

// Removes every entry with the id, duplicates included. Erasing already yields the next position,
// so the loop steps on only past entries it keeps.
void removeId(Json& list, const std::string& id) {
    for (auto it = list.begin(); it != list.end();) {
        const std::string* found = entryId(*it);
        it = found != nullptr && *found == id ? list.erase(it) : it + 1;
    }
}

// Far above any queue of the game's, which holds a few notifications.
constexpr std::size_t MAX_QUEUE_BYTES = 4 * 1024 * 1024;

// The bytes of a regular file of at most MAX_QUEUE_BYTES; none for anything else.
std::optional<std::string> readQueueFile(const std::filesystem::path& file) {
    storage::RegularFile::Result read = storage::RegularFile::read(file, MAX_QUEUE_BYTES);
    if (read.status != storage::RegularFile::Status::Read) {
        return std::nullopt;
    }
    return std::move(read.bytes);
}

// The queue's store. A file that failed to parse only for a lone surrogate escape was kept aside by
// the store; the queue is then mended from that copy, and `mended` tells the caller to write it.
storage::LocalStore openQueue(const std::filesystem::path& folder, bool& mended) {
    storage::LocalStore store = storage::LocalStore::open(std::string(NotificationQueue::STORE_NAME), folder);
    mended = false;
    if (store.found() != storage::LocalStore::Found::KeptAside || !store.keptAsideAs()) {
        return store;
    }
    const std::optional<std::string> bytes = readQueueFile(*store.keptAsideAs());
    const std::optional<std::string> repaired =
        bytes ? JsonEscapeRepair::replaceLoneSurrogates(*bytes) : std::nullopt;
    // A copy that can't be read, holds no lone surrogate or still fails to parse leaves the store
    // as it was opened, with `mended` false.
    if (auto tree = repaired ? storage::LocalStore::parse(*repaired) : std::nullopt) {
        store.data() = std::move(*tree);
        mended = true;
    }
    return store;
}

std::vector<NotificationQueue::Entry> readableEntries(const Json& tree) {
    std::vector<NotificationQueue::Entry> entries;
    const auto list = tree.find(std::string(NotificationQueue::KEY_NOTIFICATIONS));
    if (list == tree.end() || !list->is_array()) {
        return entries;
    }
    for (const Json& value : *list) {
        const std::string* id = entryId(value);
        auto notification = Notification::fromJson(value);
        if (id != nullptr && notification) {
            entries.push_back({*id, std::move(*notification)});
        }
    }
    return entries;
}

} // namespace

NotificationQueue::NotificationQueue(std::filesystem::path folder)
    : _folder(std::move(folder)) {}

std::filesystem::path NotificationQueue::folder() const {
    return _folder.empty() ? platform::Directories::dataDirectory() : _folder;
}

std::filesystem::path NotificationQueue::file() const {
    return folder() / storage::StoreFileName::fromStoreName(STORE_NAME);
}

template <class Change>
bool NotificationQueue::update(Change&& change) {
    // Asked for once, so the lock and the store are sure to be in the same folder.
    const std::filesystem::path where = folder();
    // Held until the function returns, past the flush. Were it released between loading and
    // writing, a change made by another process in that gap would be overwritten.
    const storage::FileLock lock(where / LOCK_FILE_NAME);
    if (!lock.isLocked()) {
        return false;
    }
    bool mended = false;
    storage::LocalStore store = openQueue(where, mended);
    const bool changed = change(store.data());
    // A mended tree is written even when the callback changed nothing. With neither, there is
    // nothing to write and the answer is true, so cancelling an unknown id counts as success.
    return changed || mended ? store.flush() : true;
}

template <class Read>
auto NotificationQueue::read(Read&& reader) const {
    const std::filesystem::path where = folder();
    const storage::FileLock lock(where / LOCK_FILE_NAME);
    if (!lock.isLocked()) {
        // Without the lock the caller sees an empty tree: no entries and a badge number of 0, just
        // as for an empty queue.
        return reader(Json::object());
    }
    bool mended = false;
    storage::LocalStore store = openQueue(where, mended);
    // The result of the write is not needed here: the reader gets the mended tree from memory
    // either way.
    if (mended) {
        store.flush();
    }
    return reader(std::as_const(store).data());
}

bool NotificationQueue::schedule(const std::string& id, const Notification& notification) {
    return update([&](Json& tree) {
        Json& list = notificationList(tree);
        // The old entry is removed and the new one added at the end, so rescheduling also moves an
        // id to the last place.
        removeId(list, id);
        Json entry = {{std::string(KEY_ID), id}};
        // The notification's own fields include no "id", so this leaves the one set above
        // untouched.
        entry.update(notification.toJson());
        list.push_back(std::move(entry));
        return true;
    });
}

bool NotificationQueue::cancel(const std::string& id) {
    return update([&](Json& tree) {
        Json& list = notificationList(tree);
        const std::size_t before = list.size();
        removeId(list, id);
        return list.size() != before;
    });
}

bool NotificationQueue::setBadgeNumber(int count) {
    return update([&](Json& tree) {
        tree[std::string(KEY_BADGE_NUMBER)] = count;
        return true;
    });
}

std::vector<NotificationQueue::Entry> NotificationQueue::entries() const {
    return read([](const Json& tree) { return readableEntries(tree); });
}

int NotificationQueue::badgeNumber() const {
    return read([](const Json& tree) {
        const auto badge = tree.find(std::string(KEY_BADGE_NUMBER));
        if (badge == tree.end() || !badge->is_number_integer()) {
            return 0;
        }
        // Checked in 64 bits before narrowing; a stored 3000000000 reads as 0.
        const auto value = badge->get<std::int64_t>();
        return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
                   ? static_cast<int>(value)
                   : 0;
    });
}

NotificationQueue::DeliveryReport NotificationQueue::deliverDue(std::int64_t now,
                                                                NotificationPresenter& presenter) {
    DeliveryReport report;
    // Does not wait: a second delivery returns at once, and the report tells a running delivery
    // from a lock that failed for another reason. The lock lasts until the return, so no other
    // delivery can read the queue while entries already shown are still in it.
    const storage::FileLock delivering(folder() / DELIVERY_LOCK_FILE_NAME, storage::FileLock::Wait::Never);
    if (!delivering.isLocked()) {
        report.anotherDelivery = delivering.isHeldElsewhere();
        report.queueUnavailable = !delivering.isHeldElsewhere();
        return report;
    }

    struct Due {
        Json stored; // the entry as the file held it, to find it again
        Entry entry;
    };
    std::vector<Due> due;
    if (!update([&](Json& tree) {
            for (const Json& stored : notificationList(tree)) {
                const std::string* id = entryId(stored);
                auto notification = Notification::fromJson(stored);
                if (id != nullptr && notification && notification->fireDate <= now) {
                    due.push_back({stored, {*id, std::move(*notification)}});
                }
            }
            // Collecting changes nothing, so the file is written only if it was mended. A false
            // from update here means that the lock could not be had or the mended file could not
            // be written, and nothing has been shown yet.
            return false;
        })) {
        report.queueUnavailable = true;
        return report;
    }
    // The stable sort keeps entries with the same fire date in their queue order.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.entry.notification.fireDate < b.entry.notification.fireDate;
    });

    std::vector<Json> shown;
    for (Due& item : due) {
        if (presenter.present(item.entry.id, item.entry.notification)) {
            // The stored form is kept, not the id, because the removal below compares whole
            // entries.
            shown.push_back(std::move(item.stored));
            ++report.delivered;
        } else {
            ++report.failed;
        }
    }
    if (shown.empty()) {
        return report;
    }
    // Only the entries as they were shown: one the game rescheduled meanwhile is a new one.
    const bool removed = update([&](Json& tree) {
        Json& list = notificationList(tree);
        bool changed = false;
        for (const Json& entry : shown) {
            // If an entry shown for date 1000 was rescheduled to 5000 meanwhile, the two differ
            // and the new one stays. Each shown entry removes at most one match, so identical
            // twins that were both shown take one each.
            if (const auto it = std::find(list.begin(), list.end(), entry); it != list.end()) {
                list.erase(it);
                changed = true;
            }
        }
        // False when the game has already cancelled or replaced all the shown entries; update then
        // still answers true, so this is not reported as a failure.
        return changed;
    });
    // The delivered count stands even when the removal could not be saved, since those
    // notifications were shown.
    report.queueUnavailable = !removed;
    return report;
}

} // namespace runtime::services::notifications
