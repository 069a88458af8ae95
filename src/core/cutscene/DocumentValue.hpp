#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace core::cutscene {

// Reads of scene and element documents that never throw: documents come from files a developer may have
// got wrong, so a member of the wrong type reads as absent and the reader's default applies.
class DocumentValue {
public:
    using Json = nlohmann::ordered_json;

    DocumentValue() = delete;

    // The member of an object; null when the value is no object or has no such member.
    static const Json* member(const Json& object, std::string_view key);
    // The member when it is an object.
    static const Json* object(const Json& object, std::string_view key);
    static std::optional<double> number(const Json& object, std::string_view key);
    static std::optional<bool> boolean(const Json& object, std::string_view key);
    static std::optional<std::string> string(const Json& object, std::string_view key);

    // A value itself as a number (integers and reals alike).
    static std::optional<double> asNumber(const Json& value);
};

} // namespace core::cutscene
