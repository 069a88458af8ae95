#include "core/utils/JsonRead.hpp"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace core::utils {
namespace {

using Json = JsonRead::Json;

// One value read every way; what each read gives with the fallbacks true, -1, -1, -1 and "fallback".
struct ReadCase {
    const char* json;
    bool asBool;
    double asNumber;
    int asInt;
    std::int64_t asInt64;
    const char* asString;
    bool isObject;
    bool isList;
};

TEST(JsonRead, AValueOfTheWrongTypeReadsAsTheFallback) {
    // clang-format off
    const ReadCase cases[] = {
        {"null",                   true,  -1,       -1,  -1,              "fallback", false, false},
        {"false",                  false, -1,       -1,  -1,              "fallback", false, false},
        {"true",                   true,  -1,       -1,  -1,              "fallback", false, false},
        {"0",                      true,  0,        0,   0,               "fallback", false, false},
        {"12",                     true,  12,       12,  12,              "fallback", false, false},
        {"-7.9",                   true,  -7.9,     -7,  -7,              "fallback", false, false},
        {"3000000000",             true,  3e9,      -1,  3000000000,      "fallback", false, false},
        {"18446744073709551615",   true,  1.8446744073709552e19, -1, -1,  "fallback", false, false},
        {"-9223372036854775808",   true,  -9.223372036854775808e18, -1, std::numeric_limits<std::int64_t>::min(), "fallback", false, false},
        {"1e300",                  true,  1e300,    -1,  -1,              "fallback", false, false},
        {"\"5\"",                  true,  -1,       -1,  -1,              "5",        false, false},
        {"\"\"",                   true,  -1,       -1,  -1,              "",         false, false},
        {"[1, 2]",                 true,  -1,       -1,  -1,              "fallback", false, true},
        {"{\"a\": 1}",             true,  -1,       -1,  -1,              "fallback", true,  false},
    };
    // clang-format on
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.json);
        const Json value = Json::parse(c.json);
        EXPECT_EQ(JsonRead::asBool(value, true), c.asBool);
        EXPECT_DOUBLE_EQ(JsonRead::asNumber(value, -1), c.asNumber);
        EXPECT_EQ(JsonRead::asInt(value, -1), c.asInt);
        EXPECT_EQ(JsonRead::asInt64(value, -1), c.asInt64);
        EXPECT_EQ(JsonRead::asString(value, "fallback"), c.asString);
        EXPECT_EQ(JsonRead::asObject(value).is_object(), true);
        EXPECT_EQ(&JsonRead::asObject(value) == &value, c.isObject);
        EXPECT_EQ(JsonRead::asList(value).is_array(), true);
        EXPECT_EQ(&JsonRead::asList(value) == &value, c.isList);
        // As a member it reads the same, and as the thing a member is looked up in it has none.
        const Json holder = {{"key", value}};
        EXPECT_EQ(JsonRead::intAt(holder, "key", -1), c.asInt);
        EXPECT_EQ(JsonRead::stringAt(holder, "key", "fallback"), c.asString);
        EXPECT_EQ(JsonRead::boolAt(value, "a", true), true);
        EXPECT_TRUE(JsonRead::member(value, "missing").is_null());
    }
}

TEST(JsonRead, MembersOfADocumentOfAnyShapeReadWithoutThrowingOrChangingIt) {
    const Json document = Json::parse(R"({"stage": {"alpha": 0.5, "color": [1, 2, 3]}, "script": "not a list",
                                         "-- stage": null, "---": null})");
    const Json before = document;
    const Json& stage = JsonRead::objectAt(document, "stage");
    EXPECT_DOUBLE_EQ(JsonRead::numberAt(stage, "alpha", 1), 0.5);
    EXPECT_EQ(JsonRead::listAt(stage, "color").size(), 3u);
    EXPECT_TRUE(JsonRead::listAt(document, "script").empty());
    EXPECT_TRUE(JsonRead::objectAt(document, "backdrops").empty());
    EXPECT_DOUBLE_EQ(JsonRead::numberAt(JsonRead::objectAt(document, "script"), "alpha", 1), 1);
    EXPECT_TRUE(JsonRead::has(document, "---"));
    EXPECT_FALSE(JsonRead::has(JsonRead::member(document, "script"), "alpha"));
    EXPECT_EQ(document, before);
}

} // namespace
} // namespace core::utils
