// The bottom bar: where its buttons sit on its picture, the pages its links open (http and https only,
// through the runtime), the development button of development builds, and the rating that is recorded
// only when the store's page really opened.
#include "views/BottomBar.hpp"

#include "ShellViewTestSupport.hpp"
#include "core/audio/Sound.hpp"
#include "core/display/Document.hpp"
#include "core/gui/MuteButton.hpp"
#include "core/storage/SaveGame.hpp"
#include "core/utils/VersionUtils.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/registry/Registry.hpp"
#include "support/TestSupport.hpp"
#include "views/StoreRating.hpp"
#include "views/WebPages.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace views::testing {
namespace {

using runtime::display::Rectangle;
using runtime::settings::Settings;

// A root that says it is a development build.
class DevelopmentRoot : public core::display::Document {
public:
    bool isDevBuild() const override { return true; }

protected:
    friend class runtime::memory::Construction;
    using Document::Document;
};

// Holds at most one bar at a time. A test that wants a development build creates `root` before it
// calls open(); otherwise `root` stays null.
class BottomBarTest : public ShellViewTest {
protected:
    // Either pointer may be null here, since the rating test opens no bar and most tests need no
    // root. Sound is switched on again because the mute state is static and would carry over into
    // the next test.
    void TearDown() override {
        if (bar) {
            bar->shutdown();
        }
        if (root) {
            root->shutdown();
        }
        core::audio::Sound::unmute();
        ShellViewTest::TearDown();
    }

    // Sizes the bar to what it prefers within width by height and sets it on the stage's bottom
    // edge. A second call overwrites `bar`, and TearDown only reaches the last one, so the caller
    // shuts the earlier bar down first.
    BottomBarPtr open(double width, double height) {
        bar = runtime::memory::create<BottomBar>();
        listen(*bar);
        stage->addChild(bar);
        const auto& size = bar->getPreferredSizeBounded(width, height);
        bar->resize(size.x, size.y);
        // Comes after resize(), as the position is worked out from the bar's resulting height.
        bar->reposition(0, stage->stageHeight() - bar->staticHeight());
        return bar;
    }

    // Being a member, it empties the registry before SetUp runs and again after TearDown has shut
    // the bar down.
    test_support::ScopedRegistry registry;
    std::shared_ptr<DevelopmentRoot> root;
    BottomBarPtr bar;
};

TEST_F(BottomBarTest, ButtonsSitTwoThirdsDownTheBarFromItsEnds) {
    root = runtime::memory::create<DevelopmentRoot>(stage);
    open(320, 60);
    const Rectangle& picture = bar->background()->staticBounds();
    EXPECT_EQ(bar->staticBounds(), picture);
    // For a picture 60 high the margin is floor(4.5) = 4 and the side 60 - 12 = 48.
    const double margin = std::floor(0.075 * picture.height);
    const double side = picture.height - 3 * margin;

    // Walks from the left end: each button must start one margin after the right edge of the one
    // before it, whatever that one's width.
    double left = picture.x + margin;
    for (const std::string_view key : BottomBar::BOTTOMBAR_BUTTONS) {
        const Rectangle& box = bar->button(key)->staticBounds();
        EXPECT_EQ(box.x, left) << key;
        EXPECT_LE(box.width, side) << key;
        EXPECT_LE(box.height, side) << key;
        // Two thirds of the free height go above the button. With a picture 60 high and a button
        // 48 high, 12 are free, so the button starts 8 down and leaves 4 below.
        EXPECT_EQ(box.y, picture.y + std::floor(2 * (picture.height - box.height) / 3)) << key;
        left = box.x + box.width + margin;
    }
    const Rectangle& mute = bar->button(BottomBar::MUTE)->staticBounds();
    const Rectangle& dev = bar->button(BottomBar::DEV)->staticBounds();
    // These two are placed from the right end inwards: mute first, then the development button one
    // margin to its left.
    EXPECT_EQ(mute.x + mute.width, picture.x + picture.width - margin);
    EXPECT_EQ(dev.x + dev.width, mute.x - margin);
    // The mute button fills the side exactly, while the buttons above are only bounded by it.
    EXPECT_EQ(mute.height, side);
    EXPECT_EQ(mute.y, picture.y + std::floor(2 * (picture.height - mute.height) / 3));

    // The picture lies below the buttons in the stage list.
    EXPECT_LT(stage->getChildIndex(bar->background().get()),
              stage->getChildIndex(bar->button(BottomBar::MUTE).get()));
}

TEST_F(BottomBarTest, TheDevelopmentButtonShowsOnlyInDevelopmentBuildsAndLeadsToDev) {
    open(320, 60);
    EXPECT_EQ(bar->button(BottomBar::DEV), nullptr);
    // The bar without the button has to go before open() replaces the pointer to it.
    bar->shutdown();

    root = runtime::memory::create<DevelopmentRoot>(stage);
    open(320, 60);
    click(*bar->button(BottomBar::DEV));
    // The button reports an option to the listener and opens no page; the links do the reverse.
    EXPECT_EQ(options, (std::vector<std::string>{"Dev"}));
    EXPECT_TRUE(opened.empty());
}

TEST_F(BottomBarTest, TheLinksOpenTheirPagesThroughTheRuntimeAndSendNothing) {
    // The space in the id shows that it is percent-encoded on its way into the address, as %20.
    Settings::instance().setOverride(std::string(WebPages::STORE_LISTING_ID_SETTING),
                                     "org.example.snout wick");
    open(320, 60);
    click(*bar->button(BottomBar::FACEBOOK));
    click(*bar->button(BottomBar::TWITTER));
    click(*bar->button(BottomBar::RATE));
    EXPECT_EQ(opened, (std::vector<std::string>{
                          WebPages::facebookAddress(), WebPages::twitterAddress(),
                          "https://store.example/store/apps/details?id=org.example.snout%20wick"}));
    EXPECT_TRUE(options.empty());
    for (const std::string& address : opened) {
        // rfind with position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
    }
}

TEST_F(BottomBarTest, ALinkThatIsNoHttpOrHttpsAddressOpensNothing) {
    // Besides other schemes, the list has an address with nothing after the scheme, one with a
    // space, one with a character before the scheme, and an empty one.
    const char* refused[] = {"javascript:alert(1)",
                             "file:///etc/passwd",
                             "fb://profile/1234",
                             "ftp://example.org/x",
                             "https://",
                             "https://example.org/a b",
                             "-https://example.org",
                             ""};
    open(320, 60);
    for (const char* address : refused) {
        // Each address is tried twice: as the setting behind the button, and handed to
        // WebPages::open, which must report the refusal.
        Settings::instance().setOverride(std::string(WebPages::FACEBOOK_SETTING), address);
        click(*bar->button(BottomBar::FACEBOOK));
        EXPECT_FALSE(WebPages::open(address)) << address;
    }
    EXPECT_TRUE(opened.empty());
    // An upper-case scheme is accepted, and the address is passed on as written, not turned into
    // lower case.
    Settings::instance().setOverride(std::string(WebPages::FACEBOOK_SETTING), "HTTP://example.org/profile");
    click(*bar->button(BottomBar::FACEBOOK));
    EXPECT_EQ(opened, (std::vector<std::string>{"HTTP://example.org/profile"}));
}

TEST_F(BottomBarTest, TheMuteToggleSwitchesSoundOffAndOn) {
    open(320, 60);
    const auto mute = bar->button(BottomBar::MUTE);
    EXPECT_EQ(mute->buttonName(), core::gui::MuteButton::BUTTON_NAME);
    click(*mute);
    EXPECT_TRUE(core::audio::Sound::isMuted());
    click(*mute);
    EXPECT_FALSE(core::audio::Sound::isMuted());
}

// The rating is recorded only when the store's page really opened: a browser that can't start leaves
// the player free to be asked again.
TEST_F(BottomBarTest, ARatingIsRecordedOnlyWhenTheStorePageOpened) {
    // Declared before the save game is initialized, so that its data folder is already the scratch
    // one, and removed only after the shutdown at the end of the test.
    const test_support::ScratchDataDirectory data{"store-rating"};
    core::storage::SaveGame::initialize("StoreRatingTest", "1.0.0");

    // The address is fine here but the browser fails to start, so rate() returns false and records
    // nothing.
    browserStarts = false;
    EXPECT_FALSE(StoreRating::rate());
    EXPECT_FALSE(StoreRating::hasRatedThisVersion());
    // Now the browser would start, but the host setting makes an address that is not http or
    // https.
    Settings::instance().setOverride(std::string(WebPages::STORE_HOST_SETTING), "javascript:alert(1)//");
    browserStarts = true;
    EXPECT_FALSE(StoreRating::rate());
    EXPECT_FALSE(StoreRating::hasRatedThisVersion());
    // The one entry is from the first attempt, which got as far as the browser; the refused
    // address never did.
    EXPECT_EQ(opened.size(), 1u);

    // Brings back the normal store host; browserStarts is still true, so this attempt succeeds.
    Settings::instance().clearOverrides();
    EXPECT_TRUE(StoreRating::rate());
    EXPECT_TRUE(StoreRating::hasRatedThisVersion());
    // The version number itself is stored rather than a yes or no, which ties the rating to this
    // version.
    EXPECT_EQ(core::storage::SaveGame::getData("LevelResults", "lastRatingVersion"),
              core::utils::VersionUtils::versionNumber());
    EXPECT_EQ(opened.back(), WebPages::storeAddress());
    core::storage::SaveGame::shutdown();
}

} // namespace
} // namespace views::testing
