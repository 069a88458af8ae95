#include "runtime/storage/JsonReader.hpp"

#include "runtime/storage/LocalStore.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::storage {
namespace {

using Json = JsonReader::Json;

// The same tree to the last detail: kinds of numbers, the sign of a zero, key order.
void expectSameTree(const Json& ours, const Json& library, const std::string& text) {
    ASSERT_EQ(ours.type(), library.type()) << text;
    EXPECT_EQ(ours.dump(), library.dump()) << text;
    if (ours.is_structured()) {
        ASSERT_EQ(ours.size(), library.size()) << text;
        auto theirs = library.begin();
        for (auto mine = ours.begin(); mine != ours.end(); ++mine, ++theirs) {
            if (ours.is_object()) {
                EXPECT_EQ(mine.key(), theirs.key()) << text;
            }
            expectSameTree(*mine, *theirs, text);
        }
    }
}

TEST(JsonReader, TakesWhatTheLibraryTakesAndBuildsTheSameTree) {
    std::string manyKeys = "{";
    for (int i = 0; i < 40; ++i) {
        manyKeys += "\"k" + std::to_string(i % 25) + "\":" + std::to_string(i) + (i < 39 ? "," : "}");
    }
    // clang-format off
    const std::vector<std::string> texts = {
        // Values and the whitespace around them.
        "{}", "[]", " \t\r\n{ } ", "0", "-0", "true", "false", "null", "\"\"", "[[], {}, [{}]]",
        R"({"b":1,"a":[true,2,null],"c":{"d":"e"}})", "{\"a\" : 1 , \"b\" :[ 1 , 2 ] }",
        "", " ", "{", "}", "[1,]", "[,1]", "{\"a\":1,}", "{\"a\"}", "{\"a\":}", "{1:2}", "[1 2]",
        "{} {}", "{} x", "tru", "nul", "True", "[true false]", std::string("\0", 1), std::string("[1]\0x", 5), std::string("[\"a\0\"]", 6), std::string("[1\0", 3),
        "/* note */ {}", "{} // note", "'a'", "[01]", "[+1]", "[.5]", "[1.]", "[1e]", "[1e+]", "[-]",
        "[--1]", "[0x10]", "[Infinity]", "[NaN]",
        // Numbers: whole ones stay whole, unsigned unless negative; the rest are doubles.
        "[0, 1, -1, 42, 18446744073709551615, 18446744073709551616, 9223372036854775807]",
        "[-9223372036854775808, -9223372036854775809, 123456789012345678901234567890]",
        "[0.0, -0.0, 1.5, -2.25e-3, 1E+2, 1e2, 0e0, 6.02214076e23, 0.1, 1.7976931348623157e308]",
        "[1e400]", "[-1e400]", "[1e-400]", "[-1e-400]", "[4.9e-324]", "[2.4e-324]", "[2.5e-324]",
        "[1.7976931348623159e308]", "[0.000000000000000000000000000000000000000001e-300]",
        // Strings: escapes, pairs of surrogates, well-formed UTF-8 only.
        R"(["a\"b\\c\/d\b\f\n\r\t"])", R"(["\u0000", "\u00e9", "\u20AC", "\uD83D\uDE00"])",
        R"(["\uD83D"])", R"(["\uD83Dx"])", R"(["\uD83D\u0041"])", R"(["\uDE00"])", R"(["\u12"])",
        R"(["\uZZZZ"])", R"(["\x"])", R"(["\'"])", "[\"tab\there\"]", "[\"line\nbreak\"]",
        "[\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"]", "[\"\xc0\xaf\"]", "[\"\xc1\xbf\"]", "[\"\xe0\x80\xaf\"]",
        "[\"\xed\xa0\x80\"]", "[\"\xf4\x90\x80\x80\"]", "[\"\xf5\x80\x80\x80\"]", "[\"\xff\"]", "[\"\x80\"]",
        "[\"\xc3\"]", "[\"\xe2\x82\"]", "[\"\xef\xbf\xbf\"]", "[\"\xf4\x8f\xbf\xbf\"]", "[\"\xed\x9f\xbf\"]",
        "\"unterminated", "[\"a\\\"]",
        // A byte order mark only where a text starts.
        "\xEF\xBB\xBF{}", "\xEF\xBB{}", " \xEF\xBB\xBF{}", "\xEF\xBB\xBF",
        // A key given twice keeps its first place and its last value, in small objects and large.
        R"({"a":1,"b":2,"a":3})", manyKeys,
    };
    // clang-format on
    for (const std::string& text : texts) {
        const auto ours = JsonReader::parse(text, 64);
        const Json library = Json::parse(text, nullptr, false);
        ASSERT_EQ(ours.has_value(), !library.is_discarded()) << text;
        if (ours) {
            expectSameTree(*ours, library, text);
        }
    }
}

TEST(JsonReader, BoundsNestingCountingOnlyObjectsAndLists) {
    struct Case {
        std::string text;
        std::size_t limit;
        bool read;
    };
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    // clang-format off
    const Case cases[] = {
        {"1", 0, true},
        {"[]", 0, false},
        {"[]", 1, true},
        {"[{}]", 1, false},
        {"[[],[],{}]", 2, true},
        {R"({"a": [1, {"b": []}]})", 4, true},
        {R"({"a": [1, {"b": []}]})", 3, false},
        {R"(["[[[[", "{{{{", "\"[[[[", "\\"])", 1, true},
        {deep, 300, true},
        {deep, 299, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(JsonReader::parse(c.text, c.limit).has_value(), c.read) << c.text << " within " << c.limit;
    }
    // Far deeper than anything could walk recursively: refused without trouble.
    const std::string abyss = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    EXPECT_FALSE(JsonReader::parse(abyss, 256).has_value());
    EXPECT_FALSE(JsonReader::parse(std::string(1'000'000, '['), 256).has_value());

    // Stores are bounded at their limit exactly.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(LocalStore::parse("{\"a\":" + nested(LocalStore::MAX_NESTING - 1) + "}").has_value());
    EXPECT_FALSE(LocalStore::parse("{\"a\":" + nested(LocalStore::MAX_NESTING) + "}").has_value());
}

// Large objects find repeated keys through an index, which must agree with the small objects' search.
TEST(JsonReader, RepeatedKeysInALargeObjectKeepTheirFirstPlaceAndLastValue) {
    std::string text = "{";
    for (int i = 0; i < 4000; ++i) {
        text += "\"" + std::to_string(i % 1000) + "\":" + std::to_string(i) + ",";
    }
    text.back() = '}';
    const auto tree = JsonReader::parse(text, 8);
    ASSERT_TRUE(tree.has_value());
    ASSERT_EQ(tree->size(), 1000u);
    EXPECT_EQ(tree->begin().key(), "0");
    EXPECT_EQ(tree->begin().value(), 3000);
    EXPECT_EQ((*tree)["999"], 3999);
    EXPECT_EQ(*tree, Json::parse(text));
}

} // namespace
} // namespace runtime::storage
