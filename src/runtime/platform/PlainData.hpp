#pragma once

#include <nlohmann/json.hpp>

namespace runtime::platform {

// Deep copies of plain data (objects, lists, texts, numbers, Booleans). Plain data lives in JSON values,
// which copy deeply: the copy shares nothing with the source, and number kinds are kept.
class PlainData {
public:
    PlainData() = delete;

    static nlohmann::ordered_json clone(const nlohmann::ordered_json& value) { return value; }
};

} // namespace runtime::platform
