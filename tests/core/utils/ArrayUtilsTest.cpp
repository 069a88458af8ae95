/*
 * Checks the list helpers on JSON values and on typed vectors: merging without duplicates, plain
 * joining, appending in place and listing keys. In both forms, arguments that are not lists are
 * skipped.
 */
#include "core/utils/ArrayUtils.hpp"

#include <memory>

#include <gtest/gtest.h>

namespace core::utils {
namespace {

using List = ArrayUtils::List;

TEST(ArrayUtils, CombinesDocumentListsIgnoringOtherValues) {
    const List a = {1, 2};
    const List three = 3;
    const List b = {2, 3};
    // The 3 in the result comes from b, not from the bare number; the repeated 2 is kept once, at
    // its first place.
    EXPECT_EQ(ArrayUtils::mergeUnique(a, three, b), (List{1, 2, 3}));
    EXPECT_EQ(ArrayUtils::sum(a, three, b), (List{1, 2, 2, 3}));

    List target = List::array();
    List& result = ArrayUtils::append(target, a, three, b);
    EXPECT_EQ(&result, &target);
    EXPECT_EQ(target, (List{1, 2, 2, 3}));
    // The target is also the source here: its 4 elements are added once, giving 8, though the list
    // grows meanwhile.
    ArrayUtils::append(target, target);
    EXPECT_EQ(target.size(), 8u);

    EXPECT_EQ(ArrayUtils::keys(a), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(ArrayUtils::keys(List::parse(R"({"x": 1})")), (std::vector<std::string>{"x"}));
}

TEST(ArrayUtils, CombinesTypedListsByElementEquality) {
    const auto shared = std::make_shared<int>(7);
    const auto twin = std::make_shared<int>(7);
    const std::vector<std::shared_ptr<int>> first{shared, twin};
    const std::vector<std::shared_ptr<int>> second{twin, shared};
    // Shared pointers compare by address, so shared and twin both stay although each points to a
    // 7.
    EXPECT_EQ(ArrayUtils::mergeUnique(first, 3, second), first);
    EXPECT_EQ(ArrayUtils::sum(first, second).size(), 4u);

    std::vector<int> target;
    // The bare 3 is skipped even though it has the element type; taking it would give 1, 2, 3, 2,
    // 3.
    std::vector<int>& result = ArrayUtils::append(target, std::vector<int>{1, 2}, 3, std::vector<int>{2, 3});
    EXPECT_EQ(&result, &target);
    EXPECT_EQ(target, (std::vector<int>{1, 2, 2, 3}));
    ArrayUtils::append(target, target);
    EXPECT_EQ(target, (std::vector<int>{1, 2, 2, 3, 1, 2, 2, 3}));
    EXPECT_EQ(ArrayUtils::keys(std::vector<int>{5, 6, 7}), (std::vector<std::string>{"0", "1", "2"}));
}

} // namespace
} // namespace core::utils
