#include "runtime/services/notifications/NotificationQueue.hpp"

#include "runtime/platform/Directories.hpp"
#include "runtime/storage/FileLock.hpp"
#include "runtime/storage/LocalStore.hpp"
#include "runtime/storage/StoreFileName.hpp"

#include <algorithm>
#include <limits>

namespace runtime::services::notifications {

using Json = nlohmann::ordered_json;

namespace {

// The list of entries in the store's tree, made a list when it is anything else.
Json& notificationList(Json& tree) {
    Json& list = tree[std::string(NotificationQueue::KEY_NOTIFICATIONS)];
    if (!list.is_array()) {
        list = Json::array();
    }
    return list;
}

const std::string* entryId(const Json& entry) {
    if (!entry.is_object()) {
        return nullptr;
    }
    const auto id = entry.find(std::string(NotificationQueue::KEY_ID));
    return id != entry.end() && id->is_string() ? &id->get_ref<const std::string&>() : nullptr;
}

void removeId(Json& list, const std::string& id) {
    for (auto it = list.begin(); it != list.end();) {
        const std::string* found = entryId(*it);
        it = found != nullptr && *found == id ? list.erase(it) : it + 1;
    }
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
    return folder() / (storage::StoreFileName::fromStoreName(STORE_NAME) +
                       std::string(storage::StoreFileName::EXTENSION));
}

template <class Change>
void NotificationQueue::update(Change&& change) {
    const std::filesystem::path where = folder();
    const storage::FileLock lock(where / LOCK_FILE_NAME);
    storage::LocalStore store = storage::LocalStore::open(std::string(STORE_NAME), where);
    if (change(store.data())) {
        store.flush();
    }
}

template <class Read>
auto NotificationQueue::read(Read&& reader) const {
    const std::filesystem::path where = folder();
    const storage::FileLock lock(where / LOCK_FILE_NAME);
    const storage::LocalStore store = storage::LocalStore::open(std::string(STORE_NAME), where);
    return reader(store.data());
}

void NotificationQueue::schedule(const std::string& id, const Notification& notification) {
    update([&](Json& tree) {
        Json& list = notificationList(tree);
        removeId(list, id);
        Json entry = {{std::string(KEY_ID), id}};
        entry.update(notification.toJson());
        list.push_back(std::move(entry));
        return true;
    });
}

void NotificationQueue::cancel(const std::string& id) {
    update([&](Json& tree) {
        Json& list = notificationList(tree);
        const std::size_t before = list.size();
        removeId(list, id);
        return list.size() != before;
    });
}

void NotificationQueue::setBadgeNumber(int count) {
    update([&](Json& tree) {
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
        const auto value = badge->get<std::int64_t>();
        return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
                   ? static_cast<int>(value)
                   : 0;
    });
}

NotificationQueue::DeliveryReport NotificationQueue::deliverDue(std::int64_t now,
                                                                NotificationPresenter& presenter) {
    DeliveryReport report;
    update([&](Json& tree) {
        Json& list = notificationList(tree);
        struct Due {
            std::size_t index;
            Entry entry;
        };
        std::vector<Due> due;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string* id = entryId(list[i]);
            auto notification = Notification::fromJson(list[i]);
            if (id != nullptr && notification && notification->fireDate <= now) {
                due.push_back({i, {*id, std::move(*notification)}});
            }
        }
        std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
            return a.entry.notification.fireDate < b.entry.notification.fireDate;
        });
        std::vector<std::size_t> shown;
        for (const Due& item : due) {
            if (presenter.present(item.entry.id, item.entry.notification)) {
                shown.push_back(item.index);
                ++report.delivered;
            } else {
                ++report.failed;
            }
        }
        // Erased from the back, so the indices still ahead stay valid.
        std::sort(shown.rbegin(), shown.rend());
        for (const std::size_t index : shown) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return !shown.empty();
    });
    return report;
}

} // namespace runtime::services::notifications
