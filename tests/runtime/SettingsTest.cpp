/*
 * Checks where a setting's value comes from when several sources name it: an override wins over
 * the environment, the environment over the JSON file, and the file over the shipped defaults.
 * Each test writes its own settings file in a scratch directory and builds Settings from that
 * path. A missing or malformed source counts as empty, so a lookup falls through to the next
 * source or to the caller's fallback.
 */
#include "runtime/settings/Settings.hpp"

#include "runtime/content/EmbeddedContent.hpp"
#include "support/TestSupport.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

namespace runtime::settings {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    test_support::ScratchDirectory scratch{"settings-test"};
    // Must stay below scratch: members are initialised in the order of their declaration, and this
    // one calls create on it.
    std::filesystem::path file = scratch.create() / "settings.json";
    test_support::ScopedEnvironment environment;
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // Settings reads it. Opening it truncates the file, so each write replaces the last.
    void write(const std::string& text) { std::ofstream(file) << text; }
};

TEST_F(SettingsTest, EnvironmentWinsOverFileAndOverrideWinsOverBoth) {
    write(R"({"adnetwork.secretKey": "from-file", "other": 3})");
    Settings settings(file);
    EXPECT_EQ(settings.get("adnetwork.secretKey", ""), "from-file");
    EXPECT_FALSE(settings.has("other")) << "only strings are settings";

    // Set after the Settings object was built, and still seen by the next read: the environment is
    // consulted at lookup, not only at construction.
    environment.set("SNOUTWICK_ADNETWORK_SECRETKEY", "from-env");
    EXPECT_EQ(settings.get("adnetwork.secretKey", ""), "from-env");

    settings.setOverride("adnetwork.secretKey", "from-test");
    EXPECT_EQ(settings.get("adnetwork.secretKey", ""), "from-test");
}

TEST_F(SettingsTest, ShippedDefaultsComeLast) {
    write(R"({"a": "from-file"})");
    Settings settings(file, R"({"a": "default-a", "b": "default-b"})");
    EXPECT_EQ(settings.get("a", ""), "from-file");
    EXPECT_EQ(settings.get("b", ""), "default-b");
    // Defaults that don't parse give no values and raise no error; "b" is absent from the file, so
    // nothing else could answer.
    EXPECT_FALSE(Settings(file, "{broken").has("b"));
}

// Without a settings file or environment the game still reaches the desktop's local stand-in of the
// advertising network, whose ids are not secrets; no key of an outside service is shipped.
TEST_F(SettingsTest, TheShippedDefaultsSetUpTheLocalAdNetworkOnly) {
    const auto defaults = content::EmbeddedContent::findText("settings/defaults.json");
    ASSERT_TRUE(defaults) << "content/settings/defaults.json is built in";
    // No test writes this path, so the file layer stays empty and the defaults show through.
    const Settings settings(file.string() + ".missing", *defaults);
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(settings.get("adnetwork.appId", ""), uuid));
    EXPECT_TRUE(std::regex_match(settings.get("adnetwork.offerWallCurrencyId", ""), uuid));
    EXPECT_TRUE(std::regex_match(settings.get("adnetwork.secretKey", ""), std::regex("[A-Za-z0-9]{20}")));
    EXPECT_FALSE(settings.has("analytics.apiKey"));
}

TEST_F(SettingsTest, UnreadableFileGivesNoSettings) {
    // The array is valid JSON but not an object, and the last text breaks off right after the key
    // "a", which must not leave a half-read entry.
    for (const char* text : {"", "not json", "[1,2]", "{\"a\": "}) {
        write(text);
        EXPECT_FALSE(Settings(file).has("a")) << text;
    }
    EXPECT_FALSE(Settings(file.string() + ".missing").has("a"));
}

TEST_F(SettingsTest, EnvironmentNamesAreUpperCaseWithUnderscores) {
    EXPECT_EQ(Settings::environmentName("analytics.apiKey"), "SNOUTWICK_ANALYTICS_APIKEY");
    // Dots, hyphens and spaces all turn into underscores, so different keys can share one
    // variable: "a.b.c" would give this name too.
    EXPECT_EQ(Settings::environmentName("a-b c"), "SNOUTWICK_A_B_C");
}

} // namespace
} // namespace runtime::settings
