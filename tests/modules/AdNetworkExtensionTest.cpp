/*
 * Tests a points service that keeps its balance in a local JSON file, and the offer wall page it
 * lays over the stage. Requests and spends are answered by notices that wait for the next
 * Timeouts::tick, so a test makes its calls first and then gathers the answers as text. The file
 * is checked as well as the notices, including when two processes spend from it at once. The offer
 * wall tests build on the same fixture and send simulated pointer and key input through the stage.
 * The timeouts, the shared extension instance and the data directory are process-wide, so they are
 * reset around the tests.
 */
#include "runtime/services/adnetwork/AdNetworkExtension.hpp"

#include "runtime/app/StageInput.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/platform/Directories.hpp"
#include "runtime/render/OffscreenRenderer.hpp"
#include "runtime/services/adnetwork/LocalAdNetworkExtension.hpp"
#include "runtime/services/adnetwork/OfferWallPage.hpp"
#include "runtime/services/adnetwork/PointsFile.hpp"
#include "runtime/time/Clock.hpp"
#include "runtime/time/Timeouts.hpp"
#include "support/TestSupport.hpp"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::services::adnetwork {
namespace {

namespace fs = std::filesystem;

// Every notice the extension sends, as "type currency points amount".
struct NoticeLog {
    // An empty currency name leaves two spaces in a row, as in "spendFailed  0 0".
    std::vector<std::string> notices;

    // The listeners keep a pointer to this log, so it must stay alive and in place for as long as
    // notices can arrive.
    void listenTo(AdNetworkExtension& extension) {
        for (const std::string_view type :
             {AdNetworkEvent::POINTS_REPORT, AdNetworkEvent::POINTS_REQUEST_FAILED,
              AdNetworkEvent::POINTS_SPENT, AdNetworkEvent::SPEND_FAILED}) {
            extension.addEventListener(type, [this](events::Event& event) {
                // Casting to a reference throws on an event of another class, so a wrong type
                // fails the test instead of being logged.
                const auto& notice = dynamic_cast<const AdNetworkEvent&>(event);
                notices.push_back(notice.type() + " " + notice.currencyName() + " " +
                                  std::to_string(notice.points()) + " " + std::to_string(notice.amount()));
            });
        }
    }
};

class AdNetworkExtensionTest : public ::testing::Test {
protected:
    test_support::ScratchDirectory scratch{"adnetwork"};
    // Must be declared after scratch: members are initialised in order of declaration, and this
    // one calls scratch.create().
    const fs::path& folder = scratch.create();
    fs::path file;
    std::shared_ptr<display::Stage> stage = std::make_shared<display::Stage>(800, 600);
    std::shared_ptr<LocalAdNetworkExtension> network;
    NoticeLog log;

    void SetUp() override {
        // Drops timeouts left by earlier tests, which the first tick here would otherwise run.
        time::Timeouts::clearAll();
        file = folder / LocalAdNetworkExtension::FILE_NAME;
        network = std::make_shared<LocalAdNetworkExtension>(file, stage);
        log.listenTo(*network);
    }
    void TearDown() override {
        time::Timeouts::clearAll();
        // Undoes what the test of the default extension sets, so that later tests don't get its
        // instance or its folder.
        AdNetworkExtension::setInstance(nullptr);
        platform::Directories::setDataDirectory({});
    }

    void writeFile(const std::string& text) const {
        // Replaces the whole file. The stream closes at the end of the function, so the text is on
        // disk before the extension looks at it.
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    std::string readFile() const { return test_support::readFile(file); }
    // The notices sent since the last call, delivered as between two frames.
    std::vector<std::string> delivered() {
        // Pending notices reach the log only during this tick. The log is cleared after the move
        // because a moved-from vector isn't guaranteed to be empty.
        time::Timeouts::tick();
        std::vector<std::string> notices = std::move(log.notices);
        log.notices.clear();
        return notices;
    }
    void connect() { network->connect("0b7e3c52-19d4-4c8e-9a61-5f2d8e04b7a3", "Qz8rTn2WbX5vLm0KpY7c"); }
};

TEST_F(AdNetworkExtensionTest, RequestsReportTheFileAndSpendsTakeFromItAnsweringBetweenFrames) {
    connect();
    // No file exists yet, and that is not an error: the balance is reported as 0 of the default
    // currency.
    network->requestPoints();
    EXPECT_TRUE(log.notices.empty()); // never inside the call
    EXPECT_EQ(delivered(), (std::vector<std::string>{"pointsReport Treats 0 0"}));

    writeFile(R"({"currencyName": "Bones", "points": 25})");
    network->requestPoints();
    network->spendPoints(10);
    network->spendPoints(20);
    network->spendPoints(0);
    // Traced from 25: spending 10 leaves 15, then 20 is more than 15 and fails with the balance
    // untouched. A spend of 0 is refused as well, and its notice carries neither currency nor
    // balance. The answers keep the order of the calls.
    EXPECT_EQ(delivered(), (std::vector<std::string>{"pointsReport Bones 25 0", "pointsSpent Bones 15 10",
                                                     "spendFailed Bones 15 20", "spendFailed  0 0"}));
    EXPECT_EQ(PointsFile(file).read().balance->points, 15);
    // Writing the new balance back must keep the currency name the file had.
    EXPECT_EQ(PointsFile(file).read().balance->currencyName, "Bones");
}

TEST_F(AdNetworkExtensionTest, UnconnectedOrWithABadFileEverythingFailsAndTheFileStaysAsItWas) {
    writeFile(R"({"points": 25})");
    // The file is readable here, so the failures come from the empty first argument alone, which
    // leaves the extension unconnected.
    network->connect("", "Qz8rTn2WbX5vLm0KpY7c");
    EXPECT_FALSE(network->isConnected());
    network->requestPoints();
    network->spendPoints(5);
    // A failed spend still names the amount asked for, 5, so a listener can tell which spend it
    // was.
    EXPECT_EQ(delivered(), (std::vector<std::string>{"pointsRequestFailed  0 0", "spendFailed  0 5"}));
    network->showOfferWall("currency", false);
    EXPECT_EQ(stage->numChildren(), 0);

    connect();
    // In turn: an empty file, an array, text cut short, a negative balance and a number given as a
    // string. Unlike a missing file, which counts as a zero balance, these fail.
    for (const std::string bad : {"", "[]", "{", R"({"points": -1})", R"({"points": "25"})"}) {
        SCOPED_TRACE(bad);
        writeFile(bad);
        network->requestPoints();
        network->spendPoints(1);
        EXPECT_EQ(delivered(), (std::vector<std::string>{"pointsRequestFailed  0 0", "spendFailed  0 1"}));
        // A file that can't be read must not be replaced by a default balance, or a damaged file
        // would lose its points for good.
        EXPECT_EQ(readFile(), bad);
    }
}

// Two runs of the game spending from one points file at once: every spend confirmed took its own
// points from the file, none was taken twice or credited from a copy the other had already spent.
TEST_F(AdNetworkExtensionTest, TwoProcessesSpendingAtOnceEachTakeTheirOwnPoints) {
    constexpr int SPENDS_EACH = 150;
    // Exactly enough for all the spends, 300 for 2 * 150, so each one should be confirmed and the
    // file should end at 0. If both processes read 300 and both wrote 299, two spends would be
    // confirmed for one point taken, and points would be left over.
    writeFile(R"({"points": )" + std::to_string(2 * SPENDS_EACH) + "}");

    // The first pipe holds the children back until both exist; the second brings their counts to
    // the parent.
    int start[2];
    int counts[2];
    ASSERT_EQ(::pipe(start), 0);
    ASSERT_EQ(::pipe(counts), 0);
    std::vector<pid_t> children;
    for (int child = 0; child < 2; ++child) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(start[1]);
            ::close(counts[0]);
            char go = 0;
            // No byte is ever sent. The read returns at end of file, once every copy of the write
            // end is closed, which is why each child closes its own copy first and the parent
            // closes its copy after the second fork.
            static_cast<void>(::read(start[0], &go, 1)); // both begin when the parent lets go
            // Each child makes its own extension on the same file, so the two share nothing but
            // the file itself.
            const auto spender = std::make_shared<LocalAdNetworkExtension>(file, stage);
            int confirmed = 0;
            spender->addEventListener(AdNetworkEvent::POINTS_SPENT,
                                      [&confirmed](events::Event&) { ++confirmed; });
            spender->connect("id", "key");
            for (int i = 0; i < SPENDS_EACH; ++i) {
                spender->spendPoints(1);
                // Without a tick the notice would stay queued and the spend would not be counted.
                time::Timeouts::tick();
            }
            // So small a write to a pipe is atomic, so the two counts can't mix. The child then
            // leaves by _exit, without going on into the test runner or running the destructors of
            // the objects it inherited.
            const bool told = ::write(counts[1], &confirmed, sizeof confirmed) == sizeof confirmed;
            ::_exit(told ? 0 : 1);
        }
        children.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);
    ::close(counts[1]);
    int confirmed = 0;
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Reads one count for each child and ends at end of file. That comes only because the parent
    // has closed its own write end; otherwise this read would block.
    for (int count = 0; ::read(counts[0], &count, sizeof count) == sizeof count;) {
        confirmed += count;
    }
    ::close(counts[0]);

    const PointsFile::Result left = PointsFile(file).read();
    ASSERT_TRUE(left.balance);
    EXPECT_EQ(confirmed, 2 * SPENDS_EACH);
    // What is left must be the starting balance less the confirmed spends, so a point taken
    // without a notice, or a notice without a point, shows up here.
    EXPECT_EQ(left.balance->points, 2 * SPENDS_EACH - confirmed);
}

TEST_F(AdNetworkExtensionTest, PointsFilesAreReadStrictly) {
    struct Case {
        std::string text;
        bool readable;
        std::string currency;
        int points;
    };
    // A missing member takes its default, "Treats" or 0, but a member that is present must be
    // valid. 2147483647 is the largest 32-bit int; one more is refused rather than wrapped to a
    // negative balance, and fractions are refused rather than rounded.
    const std::vector<Case> cases = {
        {R"({"currencyName": "Treats", "points": 25})", true, "Treats", 25},
        {R"({"points": 7})", true, "Treats", 7},
        {R"({"currencyName": "Bones"})", true, "Bones", 0},
        {R"({"points": 2147483647})", true, "Treats", 2147483647},
        {R"({"points": 2147483648})", false, "", 0},
        {R"({"points": 18446744073709551615})", false, "", 0},
        {R"({"points": 2.5})", false, "", 0},
        {R"({"points": null})", false, "", 0},
        {R"({"currencyName": ""})", false, "", 0},
        {R"({"currencyName": 3})", false, "", 0},
        {R"("Treats")", false, "", 0},
        {"not json", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PointsFile::Result result = PointsFile::parse(c.text);
        ASSERT_EQ(result.balance.has_value(), c.readable);
        if (c.readable) {
            EXPECT_EQ(result.balance->currencyName, c.currency);
            EXPECT_EQ(result.balance->points, c.points);
        } else {
            // An unreadable text must also come with a reason.
            EXPECT_FALSE(result.error.empty());
        }
    }
    writeFile(std::string(PointsFile::MAX_BYTES + 1, ' '));
    EXPECT_FALSE(PointsFile(file).read().balance);
}

TEST_F(AdNetworkExtensionTest, TheDefaultExtensionKeepsItsFileInTheDataDirectory) {
    // Set before the instance is asked for, so that the extension handed out finds the file
    // written here. The 3 points reported show that it does.
    platform::Directories::setDataDirectory(folder);
    writeFile(R"({"points": 3})");
    const auto extension = AdNetworkExtension::instance();
    ASSERT_NE(dynamic_cast<LocalAdNetworkExtension*>(extension.get()), nullptr);
    log.listenTo(*extension);
    extension->connect("id", "key");
    extension->requestPoints();
    EXPECT_EQ(delivered(), (std::vector<std::string>{"pointsReport Treats 3 0"}));
}

TEST_F(AdNetworkExtensionTest, NoticesOfAnExtensionThatIsGoneAreDropped) {
    connect();
    network->requestPoints();
    EXPECT_EQ(network->pendingNotices(), 1u);
    // Releases the extension while its notice is still queued. The tick that follows must neither
    // deliver the notice nor touch the destroyed object.
    network.reset();
    EXPECT_TRUE(delivered().empty());
}

// Starts connected, since an unconnected extension opens no page, and records the key events that
// get through to the stage.
class OfferWallTest : public AdNetworkExtensionTest {
protected:
    // Can use the stage at once because the base fixture's members are constructed before this
    // one.
    app::StageInput input{*stage};
    std::vector<std::string> stageKeys;

    void SetUp() override {
        AdNetworkExtensionTest::SetUp();
        connect();
        for (const std::string_view type : {events::KeyboardEvent::KEY_DOWN, events::KeyboardEvent::KEY_UP}) {
            stage->addEventListener(type,
                                    [this](events::Event& event) { stageKeys.push_back(event.type()); });
        }
    }
    // Returns the page that is open after the call, which is the existing one when a page was
    // already showing, or null if none is.
    OfferWallPagePtr open() {
        network->showOfferWall("7d1c44aa-0e5b-4f8e-b2c1-93a0d6e1f2b4", false);
        return network->openOfferWall();
    }
    // Presses and releases at the centre of the object's bounds, so it works wherever the layout
    // has put the object.
    void tap(const display::DisplayObject& object) {
        const display::Rectangle bounds = object.getBounds(nullptr);
        const double x = bounds.x + bounds.width / 2;
        const double y = bounds.y + bounds.height / 2;
        input.pointerDown(x, y);
        input.pointerUp(x, y);
    }
};

TEST_F(OfferWallTest, ThePageShowsOverTheStageOnceAndItsCloseControlClosesIt) {
    const auto below = std::make_shared<display::DisplayObjectContainer>();
    stage->addChild(below);
    // Gives the focus a known owner, so that its return after the page closes can be checked.
    stage->setFocus(below.get());

    const OfferWallPagePtr page = open();
    ASSERT_TRUE(page);
    // The last child is drawn on top, so the page covers what was there before.
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), page);
    EXPECT_EQ(stage->focus(), page);
    EXPECT_EQ(page->titleField()->text(), OfferWallPage::TITLE);
    EXPECT_EQ(page->messageField()->text(), OfferWallPage::MESSAGE);
    // Asked again while open, it does not stack a second page.
    EXPECT_EQ(open(), page);
    // The container added above and a single page.
    EXPECT_EQ(stage->numChildren(), 2);

    // A tap beside the panel lands on the page, not on what lies beneath.
    input.pointerDown(5, 5);
    input.pointerUp(5, 5);
    EXPECT_TRUE(page->isOpen());

    // Closing takes the page off the stage, makes the extension forget it and gives the focus
    // back. The last check shows that a new page can then be opened.
    tap(*page->closeControl());
    EXPECT_FALSE(page->isOpen());
    EXPECT_EQ(page->parent(), nullptr);
    EXPECT_EQ(network->openOfferWall(), nullptr);
    EXPECT_EQ(stage->focus(), below);
    EXPECT_TRUE(open());
}

TEST_F(OfferWallTest, EscapeOrBackClosesThePageAndNoKeyReachesTheGameWhileItIsOpen) {
    for (const std::uint32_t key : {events::Keyboard::ESCAPE, events::Keyboard::BACK}) {
        SCOPED_TRACE(key);
        stageKeys.clear();
        const OfferWallPagePtr page = open();
        ASSERT_TRUE(page);
        // Another key neither closes the page nor gets past it.
        input.keyDown(events::Keyboard::SPACE);
        input.keyUp(events::Keyboard::SPACE);
        EXPECT_TRUE(page->isOpen());
        // The back key's default action (leaving the application) is kept from it.
        EXPECT_FALSE(input.keyDown(key));
        // The page closes on the release, not on the press. If it closed on the press, the release
        // of the same key would come after it had gone and would reach the game.
        EXPECT_TRUE(page->isOpen());
        input.keyUp(key);
        EXPECT_FALSE(page->isOpen());
        EXPECT_TRUE(stageKeys.empty());
        // Closed, keys reach the game again.
        input.keyUp(key);
        // Only the release is sent this time, now with no page to hold it, so the list has one
        // entry.
        EXPECT_EQ(stageKeys, (std::vector<std::string>{"keyUp"}));
    }
}

TEST_F(OfferWallTest, ThePanelIsCentredAndFollowsTheStageSize) {
    const OfferWallPagePtr page = open();
    ASSERT_TRUE(page);
    // Allows one pixel for rounding when centring. The panel must also fit the stage, and the
    // close control must stay within the panel's height, or a small stage could leave it out of
    // reach.
    const auto centred = [&](int width, int height) {
        const display::Rectangle panel = page->panel()->getBounds(nullptr);
        EXPECT_NEAR(panel.x + panel.width / 2, width / 2.0, 1);
        EXPECT_NEAR(panel.y + panel.height / 2, height / 2.0, 1);
        EXPECT_LE(panel.width, width);
        EXPECT_LE(panel.height, height);
        const display::Rectangle close = page->closeControl()->getBounds(nullptr);
        EXPECT_GE(close.y, panel.y);
        EXPECT_LE(close.y + close.height, panel.y + panel.height);
    };
    centred(800, 600);
    stage->setStageSize(320, 240);
    // Sent after the size is set, so a layout done in answer to it already sees 320 by 240.
    events::Event resize(events::Event::RESIZE);
    stage->dispatchEvent(resize);
    centred(320, 240);
    // The page itself spans the stage, not just the panel, which lets it catch taps beside the
    // panel.
    EXPECT_EQ(page->getBounds(nullptr).width, 320);
}

TEST_F(OfferWallTest, ThePageDrawsItsPanelOverADimmedStage) {
    // A plain white stage makes the dimming measurable: any darkening lowers the channels from
    // 0xFF.
    const auto white = std::make_shared<display::Bitmap>(
        std::make_shared<display::BitmapData>(800, 600, display::BitmapData::premultiply(0xFFFFFFFF)));
    stage->addChild(white);
    const OfferWallPagePtr page = open();
    ASSERT_TRUE(page);
    render::OffscreenRenderer renderer;
    renderer.render(*stage);
    const display::BitmapData& frame = renderer.frame();

    // Near the stage corner and so outside the panel. Frame pixels are premultiplied and are
    // converted back before comparing.
    const std::uint32_t corner = display::BitmapData::unpremultiply(frame.pixel(2, 2));
    EXPECT_LT(corner & 0xFF, 0xC0); // white dimmed
    const display::Rectangle panel = page->panel()->getBounds(nullptr);
    // Ten pixels in from the panel's corner, to sample its fill and not its edge.
    const std::uint32_t inside = display::BitmapData::unpremultiply(
        frame.pixel(static_cast<int>(panel.x) + 10, static_cast<int>(panel.y) + 10));
    EXPECT_EQ(inside, 0xFFF6EBD9);
    // Some text was drawn in the title.
    const display::Rectangle title = page->titleField()->getBounds(nullptr);
    // Counts the pixels in the title's bounds that differ from the panel's fill, so the check
    // depends on neither the font nor the text colour.
    int ink = 0;
    for (int x = static_cast<int>(title.x); x < static_cast<int>(title.x + title.width); ++x) {
        for (int y = static_cast<int>(title.y); y < static_cast<int>(title.y + title.height); ++y) {
            ink += display::BitmapData::unpremultiply(frame.pixel(x, y)) != 0xFFF6EBD9 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 50);
}

} // namespace
} // namespace runtime::services::adnetwork
