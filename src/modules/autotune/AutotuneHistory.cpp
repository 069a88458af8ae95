#include "modules/autotune/AutotuneHistory.hpp"

#include <algorithm>
#include <limits>

namespace modules::autotune {

namespace {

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
    return std::any_of(first, last, [&](const auto& entry) { return _records[entry.second] == record; });
}

void AutotuneHistory::append(const Json& record, std::size_t hash) {
    const std::size_t index = _records.size();
    _byHash.emplace(hash, index);
    _records.push_back(record);

    const auto time = record.find("time");
    const bool timed = time != record.end() && time->is_number() && time->get<double>() > 0;
    _times.push_back(timed ? time->get<double>() : NONE);

    for (auto& [kind, column] : _amounts) {
        column.push_back(NONE);
    }
    const auto amounts = record.find("amounts");
    if (amounts == record.end() || !amounts->is_object()) {
        return;
    }
    for (const auto& [kind, amount] : amounts->items()) {
        if (!amount.is_number()) {
            continue;
        }
        auto column = _amounts.find(kind);
        if (column == _amounts.end()) {
            column = _amounts.emplace(kind, std::vector<double>(index + 1, NONE)).first;
        }
        column->second[index] = amount.get<double>();
    }
}

const std::vector<double>* AutotuneHistory::amounts(std::string_view kind) const {
    const auto found = _amounts.find(kind);
    return found != _amounts.end() ? &found->second : nullptr;
}

} // namespace modules::autotune
