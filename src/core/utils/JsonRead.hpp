#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace core::utils {

// Typed reads of JSON that never throw: documents and save data come from files that anyone can
// edit, so a value of the wrong type reads as the caller's default (the one its format gives for a
// missing key), never as an exception or a guess. Numbers are not made from texts or Booleans, nor
// Booleans from numbers. A value that is not an object has no members; reading one never adds
// anything to the value read.
//
//     const auto& stage = JsonRead::objectAt(scene, "stage");
//     const double alpha = JsonRead::numberAt(stage, "alpha", 1);
class JsonRead {
public:
    using Json = nlohmann::ordered_json;

    JsonRead() = delete;

    // The value itself when it is an object (a list), else an empty one that lives for the process.
    static const Json& asObject(const Json& value);
    static const Json& asList(const Json& value);
    static bool asBool(const Json& value, bool fallback = false);
    // Any finite number.
    static double asNumber(const Json& value, double fallback = 0);
    // A number cut toward zero to a whole number and held within the type's range.
    static int asInt(const Json& value, int fallback = 0);
    static std::int64_t asInt64(const Json& value, std::int64_t fallback = 0);
    static std::string asString(const Json& value, std::string_view fallback = {});
    // A text; none for anything else (and for an empty text, with nonEmptyString).
    static std::optional<std::string> optionalString(const Json& value);
    static std::optional<std::string> nonEmptyString(const Json& value);
    // What a script would take as true: true, a number other than 0, a text that is not empty, and
    // any list or object.
    static bool isTruthy(const Json& value);

    // The member under key of an object; null (a value that lives for the process) when the value is
    // no object or has no such key.
    static const Json& member(const Json& object, std::string_view key);
    static bool has(const Json& object, std::string_view key);

    // The typed reads of a member.
    static const Json& objectAt(const Json& object, std::string_view key);
    static const Json& listAt(const Json& object, std::string_view key);
    static bool boolAt(const Json& object, std::string_view key, bool fallback = false);
    static double numberAt(const Json& object, std::string_view key, double fallback = 0);
    static int intAt(const Json& object, std::string_view key, int fallback = 0);
    static std::int64_t int64At(const Json& object, std::string_view key, std::int64_t fallback = 0);
    static std::string stringAt(const Json& object, std::string_view key, std::string_view fallback = {});
};

} // namespace core::utils
