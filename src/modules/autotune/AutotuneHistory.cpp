/*
 * Keeps loaded records in a list and, beside it, columns of times and amounts. One index means the
 * same record in all of them, so append grows them together and clear empties them together.
 * Appending does not look for duplicates; contains is the separate test, given the same hash.
 */
#include "modules/autotune/AutotuneHistory.hpp"

#include "core/utils/JsonRead.hpp"

#include <algorithm>
#include <limits>

namespace modules::autotune {

namespace {

using core::utils::JsonRead;

constexpr double NONE = std::numeric_limits<double>::quiet_NaN();

} // namespace

void AutotuneHistory::clear() {
    _records.clear();
    _byHash.clear();
    _times.clear();
    _amounts.clear();
}

bool AutotuneHistory::contains(const Json& record, std::size_t hash) const {
    const auto [first, last] = _byHash.equal_range(hash);
    // Different records can share a hash, so each candidate is also compared in full.
    return std::any_of(first, last, [&](const auto& entry) { return _records[entry.second] == record; });
}

void AutotuneHistory::append(const Json& record, std::size_t hash) {
    const std::size_t index = _records.size();
    _byHash.emplace(hash, index);
    _records.push_back(record);

    const double time = JsonRead::numberAt(record, "time", NONE);
    _times.push_back(time > 0 ? time : NONE);

    for (auto& [kind, column] : _amounts) {
        column.push_back(NONE);
    }
    for (const auto& [kind, amount] : JsonRead::objectAt(record, "amounts").items()) {
        if (!amount.is_number()) {
            continue;
        }
        auto column = _amounts.find(kind);
        if (column == _amounts.end()) {
            // A kind first met at index 2 gets three NaN, the last overwritten below, so the two
            // earlier records read as lacking it.
            column = _amounts.emplace(kind, std::vector<double>(index + 1, NONE)).first;
        }
        column->second[index] = JsonRead::asNumber(amount, NONE);
    }
}

const std::vector<double>* AutotuneHistory::amounts(std::string_view kind) const {
    const auto found = _amounts.find(kind);
    return found != _amounts.end() ? &found->second : nullptr;
}

} // namespace modules::autotune
