#pragma once

#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace modules::autotune {

// The records a tuner loaded, in load order, with their times and amounts laid out by kind, so that a
// statistic over thousands of records reads a few runs of numbers instead of walking every record.
class AutotuneHistory {
public:
    using Json = nlohmann::ordered_json;

    void clear();
    std::size_t size() const { return _records.size(); }
    bool empty() const { return _records.empty(); }
    const std::vector<Json>& records() const { return _records; }

    // Whether a record with the same content, whose hash is given, was loaded already.
    bool contains(const Json& record, std::size_t hash) const;
    void append(const Json& record, std::size_t hash);

    // Each record's amount of the kind, in history order; NaN where a record holds no number under
    // it. Null when no loaded record holds the kind.
    const std::vector<double>* amounts(std::string_view kind) const;
    // Each record's play time in seconds; NaN where it is not a positive number.
    const std::vector<double>& times() const { return _times; }

private:
    std::vector<Json> _records;
    std::unordered_multimap<std::size_t, std::size_t> _byHash;
    std::vector<double> _times;
    std::map<std::string, std::vector<double>, std::less<>> _amounts;
};

} // namespace modules::autotune
