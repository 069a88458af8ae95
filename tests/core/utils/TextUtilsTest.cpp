/*
 * Small checks of capitalising a word, of the version strings and of the dictionary helpers, each
 * independent of the others.
 */
#include "core/utils/DictUtils.hpp"
#include "core/utils/StringUtils.hpp"
#include "core/utils/VersionUtils.hpp"

#include <map>
#include <memory>

#include <gtest/gtest.h>

namespace core::utils {
namespace {

TEST(StringUtils, UcFirstCapitalisesOnlyTheFirstCharacter) {
    EXPECT_EQ(StringUtils::ucFirst("hUNT"), "Hunt");
    EXPECT_EQ(StringUtils::ucFirst(""), "");
    EXPECT_EQ(StringUtils::ucFirst("x"), "X");
    // The first character is two UTF-8 bytes outside ASCII and stays as it is, while the rest is
    // still lowered.
    EXPECT_EQ(StringUtils::ucFirst("\xc3\xa9LAN"), "\xc3\xa9lan");
}

TEST(VersionUtils, GivesTheBuildsVersionNumber) {
    EXPECT_EQ(VersionUtils::versionNumber(), SNOUTWICK_VERSION_NUMBER);
    EXPECT_EQ(VersionUtils::vVersionNumber(), std::string("v") + SNOUTWICK_VERSION_NUMBER);
    // Equal addresses show that one stored string is returned by reference.
    EXPECT_EQ(&VersionUtils::versionNumber(), &VersionUtils::versionNumber());
}

TEST(DictUtils, KeysKeepObjectKeysAsTheyAre) {
    const auto a = std::make_shared<int>(1);
    std::map<std::shared_ptr<int>, int> dictionary{{a, 1}};
    // Shared pointers compare by address, so another pointer to an equal 1 would not match.
    EXPECT_EQ(DictUtils::keys(dictionary), (std::vector<std::shared_ptr<int>>{a}));
    EXPECT_FALSE(DictUtils::isEmpty(dictionary));
    DictUtils::empty(dictionary);
    EXPECT_TRUE(DictUtils::isEmpty(dictionary));
}

} // namespace
} // namespace core::utils
