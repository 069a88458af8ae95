/*
 * Covers the small platform helpers: which addresses may be opened, keeping the screen awake,
 * pixel density, trimming, and copying JSON data. Several of them change process-wide state, so
 * those tests put back what they found.
 */
#include "runtime/platform/PageOpener.hpp"
#include "runtime/platform/PlainData.hpp"
#include "runtime/platform/PlatformInfo.hpp"
#include "runtime/platform/ScreenDensity.hpp"
#include "runtime/platform/SdlScreenSaver.hpp"
#include "runtime/platform/SystemIdleMode.hpp"
#include "runtime/platform/Whitespace.hpp"

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace runtime::platform {
namespace {

TEST(PlatformTest, OnlyWebAddressesAreOpened) {
    const char* openable[] = {"https://example.org/snoutwick?ref=menu#top", "http://example.org",
                              "HTTPS://EXAMPLE.ORG", "http://localhost:8080/"};
    for (const char* address : openable) {
        EXPECT_TRUE(PageOpener::isOpenableAddress(address)) << address;
    }
    // These are std::string and not char pointers because one address contains a NUL. Its length
    // of 11 is given outright: eight characters of scheme, then a, NUL and b.
    const std::string refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.org",
        "ftp://example.org",
        "market://details?id=x",
        "http://",
        "https://",
        "http:///path",
        " https://example.org",
        "https://example.org/a b",
        "https://example.org\n--new-window",
        std::string("https://a\0b", 11),
        "https://example.org\x7f",
        "",
        "httpsx://example.org",
        "-https://example.org",
        "xdg-open",
    };
    for (const std::string& address : refused) {
        EXPECT_FALSE(PageOpener::isOpenableAddress(address)) << address;
        // open() has to do the check itself, since a caller may not have asked isOpenableAddress()
        // first.
        EXPECT_FALSE(PageOpener::open(address)) << "refused before anything is started: " << address;
    }
}

class FakeScreenSaver final : public IScreenSaver {
public:
    bool enabled = true;
    int changes = 0;
    bool isEnabled() const override { return enabled; }
    void setEnabled(bool value) override {
        enabled = value;
        // Counts every call, even one that sets the same value, so the test can tell that an
        // unknown mode did not reach the screen saver.
        ++changes;
    }
};

TEST(PlatformTest, KeepingAwakeRemembersAndRestoresThePreviousMode) {
    auto screenSaver = std::make_shared<FakeScreenSaver>();
    SystemIdleMode::setScreenSaver(screenSaver);
    const std::string previous = SystemIdleMode::current();
    EXPECT_EQ(previous, SystemIdleMode::NORMAL);
    EXPECT_TRUE(SystemIdleMode::set(SystemIdleMode::KEEP_AWAKE));
    EXPECT_FALSE(screenSaver->enabled);
    EXPECT_EQ(SystemIdleMode::current(), SystemIdleMode::KEEP_AWAKE);
    EXPECT_FALSE(SystemIdleMode::set("sleepy")) << "unknown modes change nothing";
    EXPECT_EQ(screenSaver->changes, 1);
    EXPECT_TRUE(SystemIdleMode::set(previous));
    EXPECT_TRUE(screenSaver->enabled);
    // Takes the fake out again, so that later code doesn't go on using it.
    SystemIdleMode::setScreenSaver(nullptr);
}

TEST(PlatformTest, SdlScreenSaverWorksBeforeAndWithoutVideo) {
    SdlScreenSaver screenSaver;
    // SDL keeps this setting for the whole process, so it is remembered here and restored at the
    // end.
    const bool before = screenSaver.isEnabled();
    screenSaver.setEnabled(false);
    EXPECT_FALSE(screenSaver.isEnabled());
    screenSaver.setEnabled(true);
    EXPECT_TRUE(screenSaver.isEnabled());
    screenSaver.setEnabled(before);
}

TEST(PlatformTest, TheRuntimeDescribesItself) {
    EXPECT_EQ(PlatformInfo::playerType(), "Desktop");
    EXPECT_EQ(PlatformInfo::versionNumber(), SNOUTWICK_VERSION_NUMBER);
    // Without this, an empty version on both sides would pass the comparison above.
    EXPECT_FALSE(PlatformInfo::versionNumber().empty());
}

TEST(PlatformTest, MillimetresToPixels) {
    EXPECT_DOUBLE_EQ(ScreenDensity::millimetresToPixels(25.4, 96), 96);
    // Millimetres divided by 25.4 and multiplied by the density: 10 / 25.4 * 254 = 100.
    EXPECT_DOUBLE_EQ(ScreenDensity::millimetresToPixels(10, 254), 100);
    for (double unusable : {0.0, -72.0, std::nan("")}) {
        // 25.4 mm is one inch, so the result equals the density used. Zero, negative and NaN
        // densities thus show the fallback directly.
        EXPECT_DOUBLE_EQ(ScreenDensity::millimetresToPixels(25.4, unusable), ScreenDensity::FALLBACK_DPI);
    }
    EXPECT_GT(ScreenDensity::dpi(), 0);
}

TEST(PlatformTest, TrimRemovesWhiteSpaceAtBothEnds) {
    const std::pair<const char*, const char*> cases[] = {
        {"  Zevuv ", "Zevuv"},
        {"\t\r\n line one\nline two \f\v", "line one\nline two"},
        {"", ""},
        {" \n\t ", ""},
        {"inner  spaces", "inner  spaces"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Whitespace::trim(text), expected) << text;
    }
}

TEST(PlatformTest, CloneSharesNothing) {
    nlohmann::ordered_json original = {{"records", {{{"amount", 3}, {"time", 0.5}}}}, {"name", "Match3Game"}};
    nlohmann::ordered_json copy = PlainData::clone(original);
    // Changes a value inside an object inside an array, as a copy of the outer level alone would
    // still share it.
    copy["records"][0]["amount"] = 4;
    copy["name"] = "other";
    EXPECT_EQ(original["records"][0]["amount"], 3);
    EXPECT_EQ(original["name"], "Match3Game");
    // The number must stay an integer and not come back from the copy as 3.0.
    EXPECT_TRUE(PlainData::clone(original)["records"][0]["amount"].is_number_integer());
}

} // namespace
} // namespace runtime::platform
