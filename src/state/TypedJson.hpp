#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace state {

// Typed reads of saved values and document members that never throw: a value of another type reads
// as the caller's default, so a hand-edited store or a document with a wrong kind of value falls back
// instead of ending the game.
class TypedJson {
public:
    using Json = nlohmann::ordered_json;

    TypedJson() = delete;

    // A number cut toward zero to a whole number and held within the type's range; anything else is
    // the default.
    static int toInt(const Json& value, int defaultValue = 0);
    static std::int64_t toInt64(const Json& value, std::int64_t defaultValue = 0);
    // true or false; anything else is the default.
    static bool toBool(const Json& value, bool defaultValue);
    // What a script would take as true: true, a number other than 0, a text that is not empty, and
    // any list or object.
    static bool isTruthy(const Json& value);
    // A text; anything else is none.
    static std::optional<std::string> toText(const Json& value);
    // A text that is not empty; anything else is none.
    static std::optional<std::string> toNonEmptyText(const Json& value);

    // The member of an object, or null when the value is no object or has no such member.
    static const Json& member(const Json& object, std::string_view key);
    static bool hasMember(const Json& object, std::string_view key);
};

} // namespace state
