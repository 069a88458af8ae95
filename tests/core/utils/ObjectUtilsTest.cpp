/*
 * Checks path lookups in nested JSON objects, and the copying, merging, listing and emptying of
 * their keys. A lookup that cannot go on must give the fallback. The merge test builds up one
 * target object step by step, so its later checks depend on the earlier calls.
 */
#include "core/utils/ObjectUtils.hpp"

#include <gtest/gtest.h>

namespace core::utils {
namespace {

using Object = ObjectUtils::Object;

TEST(ObjectUtils, GetFromPathWalksOwnKeysAndFallsBackToTheDefault) {
    const Object object = Object::parse(R"({"a": {"b": 1, "": {"c": 3}, "list": [4]}, "": 2})");
    const Object fallback = "none";
    struct Case {
        const char* path;
        Object expected;
    };
    // Empty and "." pieces are skipped unless they come last. "a//b" walks a, then b, and gives 1,
    // while "a//" skips its middle piece and looks up the empty key inside a.
    const Case cases[] = {
        {"a/b", 1},
        {"./a//b", 1},
        {"a/./b", 1},
        {"a/c", fallback},
        {"a/b/c", fallback},                  // the walk meets a number
        {"a/list/0", fallback},               // lists are not walked
        {"a/", Object::parse(R"({"c": 3})")}, // the last piece is never skipped
        {"a/b/", fallback},
        {"", 2},
        {"a//", Object::parse(R"({"c": 3})")},
        {"z/b", fallback},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ObjectUtils::getFromPath(object, c.path, fallback), c.expected) << c.path;
    }
    // Without a default the result is null.
    EXPECT_TRUE(ObjectUtils::getFromPath(object, "a/c").is_null());
    EXPECT_EQ(ObjectUtils::getFromPath(Object(5), "a", fallback), fallback);
}

TEST(ObjectUtils, CloneSharesNothingAndAddReplacesKeys) {
    Object source = Object::parse(R"({"a": {"list": [1, 2]}, "b": "text"})");
    Object copy = ObjectUtils::clone(source);
    // The change is made two levels down, where a shallow copy would still share the list with the
    // source.
    copy["a"]["list"].push_back(3);
    EXPECT_EQ(source["a"]["list"].size(), 2u);

    Object target = Object::parse(R"({"b": 0, "c": true})");
    ObjectUtils::add(target, source);
    EXPECT_EQ(target, Object::parse(R"({"b": "text", "c": true, "a": {"list": [1, 2]}})"));
    // Keys keep their order of insertion: b holds its first place although its value was replaced,
    // and the new key a goes last.
    EXPECT_EQ(ObjectUtils::keys(target), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(ObjectUtils::length(target), 3u);

    ObjectUtils::empty(target);
    EXPECT_TRUE(ObjectUtils::isEmpty(target));
    EXPECT_TRUE(ObjectUtils::isEmpty(Object()));
    EXPECT_EQ(ObjectUtils::length(Object()), 0u);
    // The JSON library's own size() is 1 for a number, so the count has to depend on the type.
    EXPECT_EQ(ObjectUtils::length(Object(7)), 0u);
}

} // namespace
} // namespace core::utils
