#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace runtime::services::analytics {

// The text an analytics property is sent as: a text as it is, a number as its shortest decimal text
// (a whole number without a fraction: 3.0 is "3"), a Boolean or null as its word, a list or an
// object as its JSON text.
class PropertyText {
public:
    PropertyText() = delete;

    static std::string fromValue(const nlohmann::ordered_json& value);
};

} // namespace runtime::services::analytics
