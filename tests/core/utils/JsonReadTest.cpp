/*
 * Checks that JSON of an unexpected shape still reads as something usable, without an exception. A
 * table of JSON texts is parsed, and each value goes through the typed readers twice: directly,
 * then as a member of a small holder object, so both routes are held to the same expectations. A
 * second test follows chained lookups through one document and then compares it with a copy taken
 * beforehand.
 */
#include "core/utils/JsonRead.hpp"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace core::utils {
namespace {

using Json = JsonRead::Json;

constexpr int MAX_INT = std::numeric_limits<int>::max();
constexpr int MIN_INT = std::numeric_limits<int>::min();
constexpr std::int64_t MAX_INT64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN_INT64 = std::numeric_limits<std::int64_t>::min();

// One value read every way; what each read gives with the fallbacks true, -1, -1, -1 and "fallback".
struct ReadCase {
    const char* json;
    // Only a JSON boolean counts here: 0 and the empty string read as the fallback true, not as
    // false.
    bool asBool;
    double asNumber;
    // A fraction is cut towards zero, not rounded: -7.9 reads as -7.
    int asInt;
    std::int64_t asInt64;
    // An empty string is still a string, so it is kept and not replaced by the fallback.
    const char* asString;
    bool isObject;
    bool isList;
    // False for null, false, 0 and the empty string. The number, string, list and object rows with
    // content are true.
    bool isTruthy;
};

TEST(JsonRead, AValueOfTheWrongTypeReadsAsTheFallback) {
    // clang-format off
    const ReadCase cases[] = {
        {"null",                   true,  -1,       -1,       -1,         "fallback", false, false, false},
        {"false",                  false, -1,       -1,       -1,         "fallback", false, false, false},
        {"true",                   true,  -1,       -1,       -1,         "fallback", false, false, true},
        {"0",                      true,  0,        0,        0,          "fallback", false, false, false},
        {"12",                     true,  12,       12,       12,         "fallback", false, false, true},
        {"-7.9",                   true,  -7.9,     -7,       -7,         "fallback", false, false, true},
        // Numbers beyond a type's range are held at its limits.
        {"3000000000",             true,  3e9,      MAX_INT, 3000000000, "fallback", false, false, true},
        {"18446744073709551615",   true,  1.8446744073709552e19, MAX_INT, MAX_INT64, "fallback", false, false, true},
        {"-9223372036854775808",   true,  -9.223372036854775808e18, MIN_INT, MIN_INT64, "fallback", false, false, true},
        {"1e300",                  true,  1e300,    MAX_INT, MAX_INT64, "fallback", false, false, true},
        {"-1e300",                 true,  -1e300,   MIN_INT, MIN_INT64, "fallback", false, false, true},
        {"\"5\"",                  true,  -1,       -1,       -1,         "5",        false, false, true},
        {"\"\"",                   true,  -1,       -1,       -1,         "",         false, false, false},
        {"[1, 2]",                 true,  -1,       -1,       -1,         "fallback", false, true,  true},
        {"{\"a\": 1}",             true,  -1,       -1,       -1,         "fallback", true,  false, true},
    };
    // clang-format on
    for (const ReadCase& c : cases) {
        // The rows share the same assertions, so a failure needs the JSON text to show which row
        // it came from.
        SCOPED_TRACE(c.json);
        const Json value = Json::parse(c.json);
        EXPECT_EQ(JsonRead::asBool(value, true), c.asBool);
        EXPECT_DOUBLE_EQ(JsonRead::asNumber(value, -1), c.asNumber);
        EXPECT_EQ(JsonRead::asInt(value, -1), c.asInt);
        EXPECT_EQ(JsonRead::asInt64(value, -1), c.asInt64);
        EXPECT_EQ(JsonRead::asString(value, "fallback"), c.asString);
        // Even a value of another type gives an object, so a caller can look up members in the
        // result without checking the type first.
        EXPECT_EQ(JsonRead::asObject(value).is_object(), true);
        // Compares addresses, not contents: an object must come back as a reference to itself, and
        // anything else as some other object.
        EXPECT_EQ(&JsonRead::asObject(value) == &value, c.isObject);
        EXPECT_EQ(JsonRead::asList(value).is_array(), true);
        EXPECT_EQ(&JsonRead::asList(value) == &value, c.isList);
        EXPECT_EQ(JsonRead::isTruthy(value), c.isTruthy);
        EXPECT_EQ(JsonRead::optionalString(value).has_value(), value.is_string());
        // Differs from optionalString in one row only, the empty string, which is a string but not
        // truthy.
        EXPECT_EQ(JsonRead::nonEmptyString(value).has_value(),
                  value.is_string() && c.isTruthy);
        // As a member it reads the same, and as the thing a member is looked up in it has none.
        const Json holder = {{"key", value}};
        EXPECT_EQ(JsonRead::intAt(holder, "key", -1), c.asInt);
        EXPECT_EQ(JsonRead::stringAt(holder, "key", "fallback"), c.asString);
        // The object row does have a member "a", but it is the number 1, not a boolean, so it
        // gives the fallback just as the rows without such a member do.
        EXPECT_EQ(JsonRead::boolAt(value, "a", true), true);
        EXPECT_TRUE(JsonRead::member(value, "missing").is_null());
    }
}

TEST(JsonRead, MembersOfADocumentOfAnyShapeReadWithoutThrowingOrChangingIt) {
    const Json document = Json::parse(R"({"stage": {"alpha": 0.5, "color": [1, 2, 3]}, "script": "not a list",
                                         "-- stage": null, "---": null})");
    // A full copy, so the comparison at the end would show a key added or a value altered by a
    // lookup.
    const Json before = document;
    const Json& stage = JsonRead::objectAt(document, "stage");
    EXPECT_DOUBLE_EQ(JsonRead::numberAt(stage, "alpha", 1), 0.5);
    EXPECT_EQ(JsonRead::listAt(stage, "color").size(), 3u);
    // A string where a list is wanted and, on the next line, a key that is absent both come out as
    // an empty container.
    EXPECT_TRUE(JsonRead::listAt(document, "script").empty());
    EXPECT_TRUE(JsonRead::objectAt(document, "backdrops").empty());
    // The inner call meets a string and gives an empty object, so the outer one finds no "alpha"
    // and returns its fallback 1.
    EXPECT_DOUBLE_EQ(JsonRead::numberAt(JsonRead::objectAt(document, "script"), "alpha", 1), 1);
    // Presence is what counts, not the value: the key holds null and is still there.
    EXPECT_TRUE(JsonRead::has(document, "---"));
    EXPECT_FALSE(JsonRead::has(JsonRead::member(document, "script"), "alpha"));
    EXPECT_EQ(document, before);
}

} // namespace
} // namespace core::utils
