#pragma once

#include "core/storage/SaveEntry.hpp"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace modules::autotune {

// The play records of one tuner context in the save store: the list under "Autotune/" + context,
// key "records", oldest first, reached through a save entry that finds it again on every use.
//
// The list is bounded: of records that no query can tell apart (the same labels and the same kinds of
// amount) only the newest RECORDS_KEPT_PER_GROUP are kept. Every history query reads the newest
// matching records first, so it finds exactly what it would in the whole list as long as it asks for
// no more than that many; the game's queries read at most 6 and its play counts look for up to 3.
class AutotuneRecords {
public:
    using Json = nlohmann::ordered_json;

    static constexpr std::string_view ROOT_PATH = "Autotune";
    static constexpr std::string_view KEY_RECORDS = "records";
    static constexpr std::size_t RECORDS_KEPT_PER_GROUP = 64;

    explicit AutotuneRecords(std::string contextName);

    // Calls read with the stored list (an empty one when there is none), for the length of the call.
    // Reading makes no node of the store.
    template <class Read>
    void read(Read&& read) const {
        _records.read([&](const Json& list) { read(list.is_array() ? list : emptyList()); });
    }

    // Appends the record, bounds its group and flushes the store.
    void append(Json record);
    // Calls change with the stored list to change in place (made when missing), then flushes.
    template <class Change>
    void change(Change&& change) {
        _records.update(
            [&](Json& list) {
                if (!list.is_array()) {
                    list = Json::array();
                }
                change(list);
            },
            true);
    }

    // Deletes the records of every context and flushes.
    static void removeAll();

    // Drops all but the newest RECORDS_KEPT_PER_GROUP records of each group, keeping the order.
    static void bound(Json& records, std::size_t kept = RECORDS_KEPT_PER_GROUP);
    // The same for the group of the last record only: what an append to a bounded list needs.
    static void boundNewestGroup(Json& records, std::size_t kept = RECORDS_KEPT_PER_GROUP);

private:
    static const Json& emptyList();

    core::storage::SaveEntry _records;
};

} // namespace modules::autotune
