/*
 * Stores play records per context and keeps each group of like records bounded. A group shares
 * equal labels and the same kinds of amount, whatever the amounts are. An append trims only the
 * group it added to, while bound sorts a whole list into groups by hash and trims them all. Both
 * count from the back, because the list runs oldest first.
 */
#include "modules/autotune/AutotuneRecords.hpp"

#include "core/storage/SaveGame.hpp"
#include "core/utils/JsonRead.hpp"
#include "core/utils/ObjectUtils.hpp"

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace modules::autotune {

namespace {

using Json = AutotuneRecords::Json;

const Json& field(const Json& record, std::string_view key) {
    return core::utils::JsonRead::member(record, key);
}

// Records that no query tells apart share their labels and the kinds of amount they hold.
std::size_t groupHash(const Json& record) {
    // The hash only narrows the search; sameGroup decides. It must therefore be equal for any two
    // records that sameGroup accepts.
    std::size_t hash = std::hash<Json>{}(field(record, "qualifiers"));
    const Json& amounts = field(record, "amounts");
    if (amounts.is_object()) {
        for (const auto& [kind, amount] : amounts.items()) {
            // Order-free, so that the same kinds stored in another order fall together.
            hash += std::hash<std::string_view>{}(kind)*0x9E3779B97F4A7C15ULL;
        }
    }
    return hash;
}

bool sameKinds(const Json& a, const Json& b) {
    if (!a.is_object() || !b.is_object()) {
        // At least one side is no object here, so the kinds agree only if neither is.
        return a.is_object() == b.is_object();
    }
    if (a.size() != b.size()) {
        return false;
    }
    // Keys are unique and the sizes equal, so finding each kind of a in b proves the sets equal.
    for (const auto& [kind, amount] : a.items()) {
        if (!b.contains(kind)) {
            return false;
        }
    }
    return true;
}

bool sameGroup(const Json& a, const Json& b) {
    return field(a, "qualifiers") == field(b, "qualifiers") &&
           sameKinds(field(a, "amounts"), field(b, "amounts"));
}

} // namespace

AutotuneRecords::AutotuneRecords(std::string contextName)
    : _records(std::string(ROOT_PATH) + "/" + std::move(contextName), std::string(KEY_RECORDS)) {}

const Json& AutotuneRecords::emptyList() {
    // Static, so the returned reference outlives the call.
    static const Json empty = Json::array();
    return empty;
}

void AutotuneRecords::append(Json record) {
    // Adding and trimming share one change, so the list is flushed once, already trimmed.
    change([&](Json& records) {
        records.push_back(std::move(record));
        boundNewestGroup(records);
    });
}

void AutotuneRecords::boundNewestGroup(Json& records, std::size_t kept) {
    // A list no longer than kept cannot hold a group that exceeds it.
    if (!records.is_array() || records.size() <= kept) {
        return;
    }
    // Newest first.
    std::vector<std::size_t> members;
    const Json& newest = records.back();
    for (std::size_t index = records.size(); index-- > 0;) {
        if (sameGroup(records[index], newest)) {
            members.push_back(index);
        }
    }
    // The oldest go, the highest index first so that the others keep theirs.
    for (std::size_t member = kept; member < members.size(); ++member) {
        records.erase(members[member]);
    }
}

void AutotuneRecords::removeAll() {
    // Each context's list lies beneath the root path, so removing the root takes them all.
    core::storage::SaveGame::unsetData("", std::string(ROOT_PATH), true);
}

void AutotuneRecords::bound(Json& records, std::size_t kept) {
    if (!records.is_array() || records.size() <= kept) {
        return;
    }
    struct Group {
        std::size_t representative;
        std::size_t count;
    };
    // Each hash maps to a list of groups, since unlike groups may collide.
    std::unordered_map<std::size_t, std::vector<Group>> groups;
    groups.reserve(records.size());
    std::vector<bool> dropped(records.size(), false);
    bool anyDropped = false;
    // Walking from the newest record makes the first kept members of each group the ones that
    // stay.
    for (std::size_t index = records.size(); index-- > 0;) {
        const Json& record = records[index];
        std::vector<Group>& bucket = groups[groupHash(record)];
        Group* group = nullptr;
        for (Group& candidate : bucket) {
            if (sameGroup(records[candidate.representative], record)) {
                group = &candidate;
                break;
            }
        }
        if (group == nullptr) {
            group = &bucket.emplace_back(Group{index, 0});
        }
        // With kept 2 and one group at indices 0 to 3, records 3 and 2 stay and 1 and 0 are
        // dropped.
        if (++group->count > kept) {
            dropped[index] = true;
            anyDropped = true;
        }
    }
    if (!anyDropped) {
        return;
    }
    // Survivors are moved over in their old order in one pass, sparing the shifting that repeated
    // erasing would cost.
    Json survivors = Json::array();
    for (std::size_t index = 0; index < records.size(); ++index) {
        if (!dropped[index]) {
            survivors.push_back(std::move(records[index]));
        }
    }
    records = std::move(survivors);
}

} // namespace modules::autotune
