/*
 * Exercises desktop notifications from the JSON queue file up to the finished delivery tool. Most
 * tests put a NotificationQueue on a scratch folder, schedule entries around the fixed time NOW,
 * and call deliverDue() with a presenter that records, refuses or interferes. They then compare
 * three things: the report, what the presenter saw, and what is left in the file. The file is the
 * state that queues, managers and the tool share, so several tests read or write it directly
 * instead of through the queue. The remaining tests cover the text clean-up, the repair of broken
 * escapes and the fake manager on their own.
 */
#include "runtime/services/notifications/NotificationExtension.hpp"

#include "runtime/platform/Directories.hpp"
#include "runtime/services/notifications/FakeNotificationExtension.hpp"
#include "runtime/services/notifications/JsonEscapeRepair.hpp"
#include "runtime/services/notifications/NotificationMarkup.hpp"
#include "runtime/services/notifications/NotificationQueue.hpp"
#include "runtime/services/notifications/NotifySendPresenter.hpp"
#include "runtime/services/notifications/QueueFileNotificationExtension.hpp"
#include "runtime/services/notifications/QueueFileNotificationManager.hpp"
#include "runtime/storage/FileLock.hpp"
#include "support/TestSupport.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::services::notifications {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The product is worked out as int and only then widened. 86,400,000 fits, but a month written the
// same way (times 30, or 2,592,000,000) would overflow a 32-bit int.
constexpr std::int64_t DAY_MS = 24 * 60 * 60 * 1000;
// Handed to deliverDue() as the current time, so that what is due doesn't depend on the clock of
// the machine.
constexpr std::int64_t NOW = 1'767'225'600'000;

Notification reminder(std::string body, std::int64_t fireDate) {
    Notification notification;
    notification.title = "Snoutwick";
    notification.body = body;
    // The move has to come after the copy into body above: the other way round, body would be
    // filled from a moved-from string.
    notification.tickerText = std::move(body);
    notification.fireDate = fireDate;
    notification.actionLabel = "Okay";
    return notification;
}

// Shows what it is told to, or refuses the ids it is told to refuse.
class RecordingPresenter : public NotificationPresenter {
public:
    std::vector<std::string> shown;
    std::set<std::string> refuse;

    // The refusal is checked before the id is recorded, so shown lists successful presentations
    // only, in the order they were made. Returning false is how a presenter tells deliverDue() to
    // keep the entry.
    bool present(const std::string& id, const Notification&) override {
        if (refuse.contains(id)) {
            return false;
        }
        shown.push_back(id);
        return true;
    }
};

class NotificationExtensionTest : public ::testing::Test {
protected:
    test_support::ScratchDirectory scratch{"notifications"};
    // Must stay below scratch: members are initialized in the order of their declaration, and this
    // one reads scratch.
    const fs::path& folder = scratch.path();

    // The extension instance and the data directory are process-wide. Without this, a test that
    // sets them would pass its scratch folder on to the next one.
    void TearDown() override {
        NotificationExtension::setInstance(nullptr);
        platform::Directories::setDataDirectory({});
    }

    static std::string read(const fs::path& file) { return test_support::readFile(file); }
    // Parses the file itself rather than asking a queue, so a test sees what really reached the
    // disk. It throws if the file is missing or is not valid JSON.
    Json queueFile() const { return Json::parse(read(folder / "notifications.json")); }
    // A directory is listed in no particular order; the set sorts the names so that they can be
    // compared with a fixed list.
    std::set<std::string> filesInFolder() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    // Keeps the order of the entries, which lets a comparison of ids check the sorting by fire
    // date too.
    static std::vector<std::string> ids(const std::vector<NotificationQueue::Entry>& entries) {
        std::vector<std::string> result;
        for (const auto& entry : entries) {
            result.push_back(entry.id);
        }
        return result;
    }
};

TEST_F(NotificationExtensionTest, QueueSchedulesReplacesByIdAndCancels) {
    NotificationQueue queue(folder);
    queue.schedule("winback", reminder("Come back!", NOW + 14 * DAY_MS));
    queue.schedule("reminder-quarry", reminder("The case waits.", NOW + 3 * DAY_MS));
    // The same id again replaces the first winback, text and date both, instead of adding a third
    // entry.
    queue.schedule("winback", reminder("We miss you!", NOW + 15 * DAY_MS));

    const auto entries = queue.entries();
    // winback was scheduled first but now fires on day 15, so the reminder for day 3 comes before
    // it.
    ASSERT_EQ(ids(entries), (std::vector<std::string>{"reminder-quarry", "winback"}));
    EXPECT_EQ(entries[1].notification, reminder("We miss you!", NOW + 15 * DAY_MS));

    // The file holds the entries in the same order as entries() gives them, hence index 1 for
    // winback here too.
    const Json file = queueFile();
    ASSERT_EQ(file["notifications"].size(), 2u);
    EXPECT_EQ(file["notifications"][1]["id"], "winback");
    EXPECT_EQ(file["notifications"][1]["body"], "We miss you!");
    EXPECT_EQ(file["notifications"][1]["fireDate"], NOW + 15 * DAY_MS);

    queue.cancel("winback");
    // Cancelling an unknown id is allowed and leaves the other entries alone.
    queue.cancel("never-scheduled");
    EXPECT_EQ(ids(queue.entries()), (std::vector<std::string>{"reminder-quarry"}));

    queue.setBadgeNumber(4);
    EXPECT_EQ(queue.badgeNumber(), 4);
    EXPECT_EQ(queueFile()["badgeNumber"], 4);
}

// Ids are values in the queue file only: hostile ids make no files and reach no other folder.
TEST_F(NotificationExtensionTest, IdsNeverBecomeFileNames) {
    NotificationQueue queue(folder);
    for (const std::string id : {"../../escape", "/etc/passwd", "a/b", ".hidden", "x\ny"}) {
        queue.schedule(id, reminder("body", NOW));
    }
    // The full listing is compared, so one stray file made from an id would fail the test. The
    // lock file is expected next to the queue file.
    EXPECT_EQ(filesInFolder(), (std::set<std::string>{"notifications.json", "notifications.lock"}));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escape"));
    // All five fire at the same moment and still stay separate: entries are told apart by id, not
    // by date.
    EXPECT_EQ(queue.entries().size(), 5u);
    queue.cancel("../../escape");
    EXPECT_EQ(queue.entries().size(), 4u);
}

// The game and the delivery tool each hold their own queue over the same file: every operation reads
// the file afresh, so neither writes back a stale copy over the other's change.
TEST_F(NotificationExtensionTest, TwoQueuesOnOneFileSeeEachOthersChanges) {
    NotificationQueue game(folder);
    NotificationQueue tool(folder);
    game.schedule("winback", reminder("Come back!", NOW));
    game.schedule("later", reminder("Later", NOW + DAY_MS));
    RecordingPresenter presenter;
    // A fire date equal to the current time is already due, so winback goes out at NOW while
    // later, a day ahead, stays.
    EXPECT_EQ(tool.deliverDue(NOW, presenter).delivered, 1u);
    game.schedule("reminder", reminder("Soon", NOW + 2 * DAY_MS));
    // Two things are proved at once: the tool sees the reminder the game has just added, and the
    // game's write did not bring back the winback that the tool had removed.
    EXPECT_EQ(ids(tool.entries()), (std::vector<std::string>{"later", "reminder"}));
}

TEST_F(NotificationExtensionTest, DeliversWhatIsDueEarliestFirstAndKeepsTheRest) {
    NotificationQueue queue(folder);
    queue.schedule("late", reminder("late", NOW + 2 * DAY_MS));
    queue.schedule("second", reminder("second", NOW + DAY_MS));
    queue.schedule("first", reminder("first", NOW - DAY_MS));
    queue.schedule("future", reminder("future", NOW + 30 * DAY_MS));

    RecordingPresenter presenter;
    presenter.refuse = {"late"};
    // One millisecond before NOW only first is due, with its date a day earlier; second needs
    // another day.
    auto report = queue.deliverDue(NOW - 1, presenter);
    EXPECT_EQ(presenter.shown, (std::vector<std::string>{"first"}));

    // Now second and late are due, late exactly on its date. The presenter refuses late, which
    // gives one delivered and one failed; first is not shown again because it left the queue in
    // the run before.
    report = queue.deliverDue(NOW + 2 * DAY_MS, presenter);
    EXPECT_EQ(report.delivered, 1u);
    EXPECT_EQ(report.failed, 1u);
    EXPECT_EQ(presenter.shown, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(ids(queue.entries()), (std::vector<std::string>{"late", "future"}))
        << "a notification that could not be shown stays for the next delivery";

    presenter.refuse.clear();
    report = queue.deliverDue(NOW + 2 * DAY_MS, presenter);
    EXPECT_EQ(report.delivered, 1u);
    EXPECT_EQ(ids(queue.entries()), (std::vector<std::string>{"future"}));
}

// A queue file written by hand or by another version: what cannot be read is left as it is and
// never shown; a damaged file is kept aside and the queue starts empty.
TEST_F(NotificationExtensionTest, UnreadableEntriesAreKeptAndDamagedFilesSetAside) {
    fs::create_directories(folder);
    // Only good can be read. odd has a number as its title, 7 is no object at all, and the fire
    // date of huge is the largest unsigned 64-bit value, which does not fit the signed 64-bit
    // fireDate.
    std::ofstream(folder / "notifications.json")
        << R"({"notifications": [{"id": "odd", "title": 5}, 7, {"id": "good", "title": "T", "body": "B",
              "fireDate": 1}, {"id": "huge", "title": "T", "body": "B", "fireDate": 18446744073709551615}]})";
    NotificationQueue queue(folder);
    RecordingPresenter presenter;
    EXPECT_EQ(queue.deliverDue(NOW, presenter).delivered, 1u);
    EXPECT_EQ(presenter.shown, (std::vector<std::string>{"good"}));
    // Four elements less the delivered good leaves three: the rewrite after a delivery must carry
    // along the ones it could not read.
    EXPECT_EQ(queueFile()["notifications"].size(), 3u);
    // Scheduling under the id of an unreadable entry takes that entry's place, so the count stays
    // at three and does not grow to four.
    queue.schedule("odd", reminder("now readable", NOW));
    EXPECT_EQ(queueFile()["notifications"].size(), 3u);

    std::ofstream(folder / "notifications.json") << "{ half a file";
    EXPECT_TRUE(queue.entries().empty());
    queue.schedule("winback", reminder("Come back!", NOW));
    EXPECT_EQ(ids(queue.entries()), (std::vector<std::string>{"winback"}));
    bool keptAside = false;
    for (const std::string& name : filesInFolder()) {
        // Only the start of the name is compared, since the rest of it is not fixed here.
        keptAside = keptAside || name.starts_with("notifications.json.corrupt-");
    }
    EXPECT_TRUE(keptAside);
}

// Shows notifications the way the desktop does, slowly: while it shows one, the game starts and
// changes the queue. The game must not wait for it, and its change must survive the delivery.
class SlowPresenter : public NotificationPresenter {
public:
    explicit SlowPresenter(fs::path folder)
        : _folder(std::move(folder)) {}

    std::vector<std::string> shown;
    int lockedDuringPresentation = 0;

    // Runs in the middle of deliverDue(), between its reading of the queue and its rewriting. It
    // first tries the queue lock without waiting, then plays the game's part by scheduling through
    // a second queue on the same folder.
    bool present(const std::string& id, const Notification&) override {
        bool free = false;
        {
            const storage::FileLock probe(_folder / NotificationQueue::LOCK_FILE_NAME,
                                          storage::FileLock::Wait::Never);
            free = probe.isLocked();
        }
        lockedDuringPresentation += free ? 0 : 1;
        // If the lock is taken, the game's calls are skipped: the fault is then counted and
        // reported by the test, instead of the calls running into a lock held further up the same
        // call stack.
        if (free) {
            NotificationQueue game(_folder);
            // winback is rescheduled while either notification shows, once while it is being shown
            // itself and once afterwards. Removing shown entries by id alone would lose this new
            // one.
            game.schedule("winback", reminder("Rescheduled while " + id + " was shown", NOW + DAY_MS));
            game.schedule("new-" + id, reminder("New", NOW + DAY_MS));
        }
        shown.push_back(id);
        return true;
    }

private:
    fs::path _folder;
};

TEST_F(NotificationExtensionTest, DeliveryHoldsTheQueueLockOnlyToReadAndRewrite) {
    NotificationQueue tool(folder);
    tool.schedule("winback", reminder("Come back!", NOW - 2));
    tool.schedule("reminder", reminder("The case waits.", NOW - 1));
    SlowPresenter presenter(folder);

    const NotificationQueue::DeliveryReport report = tool.deliverDue(NOW, presenter);
    EXPECT_EQ(report.delivered, 2u);
    EXPECT_EQ(presenter.lockedDuringPresentation, 0) << "the queue was locked while a notification showed";
    EXPECT_EQ(presenter.shown, (std::vector<std::string>{"winback", "reminder"}));
    // What was shown left the queue; what the game scheduled meanwhile, under a shown id too, stayed.
    const auto entries = tool.entries();
    // All three fire at NOW + DAY_MS, so they stand in the order they were scheduled. The second
    // rescheduling of winback, made while reminder showed, put it behind new-winback and ahead of
    // new-reminder.
    ASSERT_EQ(ids(entries), (std::vector<std::string>{"new-winback", "winback", "new-reminder"}));
    EXPECT_EQ(entries[1].notification.body, "Rescheduled while reminder was shown");

    // A second delivery while one runs shows nothing twice.
    const storage::FileLock running(folder / NotificationQueue::DELIVERY_LOCK_FILE_NAME,
                                    storage::FileLock::Wait::Never);
    ASSERT_TRUE(running.isLocked());
    RecordingPresenter second;
    // Two days on, all three entries are due, so the empty list below comes from the lock and not
    // from the dates.
    EXPECT_TRUE(tool.deliverDue(NOW + 2 * DAY_MS, second).anotherDelivery);
    EXPECT_TRUE(second.shown.empty());
}

// Where the lock can't be had, nothing is written: the queue file stays exactly as it was, and the
// tool shows nothing it could not then take off the queue.
TEST_F(NotificationExtensionTest, WithoutTheLockTheQueueIsLeftAlone) {
    NotificationQueue queue(folder);
    queue.schedule("winback", reminder("Come back!", NOW - 1));
    // The bytes are kept, not the parsed entries, so that even a rewrite with equal content but
    // other formatting would be noticed.
    const std::string before = read(folder / "notifications.json");
    // The schedule() above has already made a lock file, which must go before a directory can take
    // its name.
    fs::remove(folder / "notifications.lock");
    fs::create_directory(folder / "notifications.lock"); // a lock file that can't be opened

    queue.schedule("reminder", reminder("lost", NOW));
    queue.cancel("winback");
    queue.setBadgeNumber(3);
    RecordingPresenter presenter;
    const NotificationQueue::DeliveryReport report = queue.deliverDue(NOW, presenter);
    // winback is due at NOW, so without the lock check it would have been shown here and then
    // again on a later run, as it can't be removed.
    EXPECT_TRUE(report.queueUnavailable);
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_EQ(read(folder / "notifications.json"), before);
}

// A notification text longer than the desktop tool takes would fail on every run and stay queued for
// good: it is shortened, at a character, and shown.
TEST_F(NotificationExtensionTest, TooLongTextsAreShortenedAndShown) {
    fs::create_directories(folder);
    const fs::path program = folder / "fake-notify-send";
    const fs::path received = folder / "received";
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" << received.string() << "'\n";
    // The owner needs the execute permission, or the script can't be started as a program.
    fs::permissions(program, fs::perms::owner_all);

    std::string body;
    while (body.size() < 300'000) {
        // Each round adds 13 bytes, so the loop ends at 300,001. The four-byte character and the
        // ampersand, which grows to five bytes when escaped, recur so often that a careless cut is
        // likely to land inside one of them.
        body += "Sniff \xF0\x9F\x90\xB6 & ";
    }
    Notification notification = reminder(body, NOW - 1);
    notification.title = std::string(50'000, 'T');
    NotificationQueue queue(folder);
    queue.schedule("long", notification);
    queue.schedule("short", reminder("Short", NOW - 1));

    NotifySendPresenter notifySend(program.string());
    const NotificationQueue::DeliveryReport report = queue.deliverDue(NOW, notifySend);
    EXPECT_EQ(report.delivered, 2u) << notifySend.lastError();
    EXPECT_TRUE(queue.entries().empty());

    // Asks for the argument list directly, since the script's file holds only the last call. Index
    // 2 is the title and index 3 the escaped body.
    const std::vector<std::string> args = NotifySendPresenter::arguments(notification);
    ASSERT_EQ(args.size(), 4u);
    EXPECT_LE(args[2].size(), NotifySendPresenter::MAX_TITLE_BYTES);
    // Less than, not at most: on Linux the limit for one argument includes its closing NUL byte.
    EXPECT_LT(args[3].size(), 128u * 1024) << "the most one argument of a program may hold";
    for (const std::string& text : {args[2], args[3]}) {
        // plainText() replaces bytes that are not valid UTF-8, so a text it returns unchanged has
        // no half character at the cut.
        EXPECT_EQ(NotificationMarkup::plainText(text), text) << "cut between characters";
        EXPECT_TRUE(text.ends_with("\xE2\x80\xA6")) << "ends with an ellipsis";
    }
    // The last ampersand is the one nearest the cut. If a complete escape follows there, the
    // earlier ones were not touched by the cut.
    EXPECT_EQ(args[3].compare(args[3].rfind('&'), 5, "&amp;"), 0) << "an escape is never cut in two";
}

// One text with half a surrogate pair written as an escape (as other programs write broken text)
// made the whole file unreadable and dropped every reminder: the text loses a character instead.
TEST_F(NotificationExtensionTest, AnInvalidUtf16EscapeCostsACharacterNotTheQueue) {
    fs::create_directories(folder);
    std::ofstream(folder / "notifications.json") << R"({"notifications": [
        {"id": "winback", "title": "Snoutwick", "body": "Come back \ud83d\udc36", "fireDate": 1},
        {"id": "broken", "title": "Snoutwick", "body": "Half \ud83d a pair, \udc36 and \uD83D", "fireDate": 2},
        {"id": "reminder", "title": "Snoutwick", "body": "The case waits.", "fireDate": 3}]})";
    NotificationQueue queue(folder);
    const auto entries = queue.entries();
    ASSERT_EQ(ids(entries), (std::vector<std::string>{"winback", "broken", "reminder"}));
    // The two escapes form a proper pair and decode to one character of four bytes, which the
    // repair must leave alone.
    EXPECT_EQ(entries[0].notification.body, "Come back \xF0\x9F\x90\xB6");
    // Each of the three lone halves, high or low and in either letter case, becomes one U+FFFD,
    // written in UTF-8 as EF BF BD.
    EXPECT_EQ(entries[1].notification.body, "Half \xEF\xBF\xBD a pair, \xEF\xBF\xBD and \xEF\xBF\xBD");

    // The mended queue is the queue from now on; the file as it was is kept beside it.
    EXPECT_EQ(queueFile()["notifications"].size(), 3u);
    RecordingPresenter presenter;
    EXPECT_EQ(queue.deliverDue(NOW, presenter).delivered, 3u);
    bool keptAside = false;
    for (const std::string& name : filesInFolder()) {
        keptAside = keptAside || name.starts_with("notifications.json.corrupt-");
    }
    EXPECT_TRUE(keptAside);
}

TEST(JsonEscapeRepairTest, ReplacesOnlyLoneSurrogateEscapesInsideStrings) {
    // An empty optional means that nothing had to change. In the case with three escapes, the
    // first high half is followed by another high half and is replaced, while the second has its
    // low half right behind it and stays. The repair does not judge the JSON itself: the string
    // without a closing quote is mended and still left unclosed.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {R"({"a": "\ud83d\udc36"})", std::nullopt},
        {R"({"a": "\ud83d"})", R"({"a": "\ufffd"})"},
        {R"({"a": "\udc36x"})", R"({"a": "\ufffdx"})"},
        {R"({"a": "\ud83d\ud83d\udc36"})", R"({"a": "\ufffd\ud83d\udc36"})"},
        {R"({"a": "\\ud83d"})", std::nullopt}, // an escaped backslash, then text
        {R"({"\ud800": "\n\"\u0041"})", R"({"\ufffd": "\n\"\u0041"})"},
        {R"({"a": "\ud83"})", std::nullopt}, // not an escape: the parser refuses it
        {R"({"a": "\ud83d)", R"({"a": "\ufffd)"},
        {"", std::nullopt},
    };
    for (const auto& [text, repaired] : cases) {
        EXPECT_EQ(JsonEscapeRepair::replaceLoneSurrogates(text), repaired) << text;
    }
}

TEST_F(NotificationExtensionTest, QueueFileManagerWritesUntilDisposedAndKeepsTheQueue) {
    // Has to be set before the manager is created and used, so that its queue lands in the scratch
    // folder and not in the user's own data.
    platform::Directories::setDataDirectory(folder);
    const auto extension = NotificationExtension::instance();
    ASSERT_NE(std::dynamic_pointer_cast<QueueFileNotificationExtension>(extension), nullptr);
    EXPECT_TRUE(extension->isSupported());

    const auto manager = extension->createManager();
    manager->setChosenListener(
        [](const std::string&, const Json&) { FAIL() << "the desktop never calls it"; });
    manager->notifyUser("winback", reminder("Come back!", NOW));
    manager->setBadgeNumber(2);
    manager->dispose();
    // After dispose() both calls must do nothing. The checks below would catch either one: after
    // would appear in the queue, or winback would be gone.
    manager->notifyUser("after", reminder("lost", NOW));
    manager->cancel("winback");

    // A separate queue reads the file, so the entry and the badge number are known to have been
    // saved and not just held by the manager.
    NotificationQueue queue(folder);
    EXPECT_EQ(ids(queue.entries()), (std::vector<std::string>{"winback"}));
    EXPECT_EQ(queue.badgeNumber(), 2);
}

TEST(NotificationMarkupTest, EscapesMarkupAndMakesTextSafeToPass) {
    using namespace std::string_literals;
    const std::string replacement = "\xEF\xBF\xBD";
    // Tab and newline survive, but NUL, carriage return, escape and delete are dropped without a
    // replacement. Broken UTF-8 is replaced instead: in the bad case, ff can't start a character
    // and c3 lacks its second byte, which gives two replacement characters. Text that is already
    // escaped is escaped again, so the reader sees exactly what was written.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        // text, plain, escaped
        {"Treats & tricks <3", "Treats & tricks <3", "Treats &amp; tricks &lt;3"},
        {"<b>bold</b>", "<b>bold</b>", "&lt;b&gt;bold&lt;/b&gt;"},
        {R"("Mac's" case)", R"("Mac's" case)", "&quot;Mac&apos;s&quot; case"},
        {"&amp;", "&amp;", "&amp;amp;"},
        {"line\none\ttab", "line\none\ttab", "line\none\ttab"},
        {"nul\0byte\r\x1b[31m\x7f"s, "nulbyte[31m", "nulbyte[31m"},
        {"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x90\xb6", "caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x90\xb6",
         "caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x90\xb6"},
        {"bad\xff<\xc3", "bad" + replacement + "<" + replacement, "bad" + replacement + "&lt;" + replacement},
        // Overlong and surrogate forms: every byte is replaced on its own.
        {"\xc0\xaf\xed\xa0\x80", replacement + replacement + replacement + replacement + replacement,
         replacement + replacement + replacement + replacement + replacement},
    };
    for (const auto& [text, plain, escaped] : cases) {
        EXPECT_EQ(NotificationMarkup::plainText(text), plain) << text;
        EXPECT_EQ(NotificationMarkup::escaped(text), escaped) << text;
    }
}

TEST(NotifySendPresenterTest, ArgumentsEndOptionsAndEscapeTheBody) {
    Notification notification = reminder("-u critical <i>now</i> & $(reboot)", NOW);
    notification.title = "--help";
    // The lone double dash ends the options, so a title such as --help or a body starting with -u
    // is taken as text.
    EXPECT_EQ(NotifySendPresenter::arguments(notification),
              (std::vector<std::string>{"--app-name=Snoutwick", "--", "--help",
                                        "-u critical &lt;i&gt;now&lt;/i&gt; &amp; $(reboot)"}));
    // An empty title falls back to the application name, so the summary argument is still filled.
    notification.title = "";
    EXPECT_EQ(NotifySendPresenter::arguments(notification)[2], "Snoutwick");
}

// The program gets the texts as its arguments, never through a shell: a fake notify-send records
// exactly what it was given, and nothing in the texts runs.
TEST_F(NotificationExtensionTest, NotifySendRunsTheProgramWithArgumentsOnly) {
    fs::create_directories(folder);
    const fs::path program = folder / "fake-notify-send";
    const fs::path received = folder / "received";
    // The exit status comes from the environment, which the program inherits from the test, so the
    // same script can play success and failure.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" << received.string()
                           << "'\nexit \"${FAKE_EXIT:-0}\"\n";
    fs::permissions(program, fs::perms::owner_all);

    // Command substitution, a semicolon, backquotes and both kinds of quotes: through a shell, the
    // touch commands would leave files that are looked for below.
    Notification notification = reminder("$(touch " + (folder / "ran").string() + "); `id` 'x' \"y\"", NOW);
    notification.title = "Title; touch " + (folder / "ran-too").string();
    NotifySendPresenter presenter(program.string());
    ASSERT_TRUE(presenter.present("winback", notification)) << presenter.lastError();

    const std::string bytes = read(received);
    std::vector<std::string> args;
    // Cuts the recording at each NUL. Since every argument ends with one, empty arguments are kept
    // and nothing is left over after the last.
    for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
        args.push_back(bytes.substr(start, end - start));
    }
    EXPECT_EQ(args, NotifySendPresenter::arguments(notification));
    EXPECT_FALSE(fs::exists(folder / "ran"));
    EXPECT_FALSE(fs::exists(folder / "ran-too"));

    {
        const test_support::ScopedEnvironment failing("FAKE_EXIT", "3");
        EXPECT_FALSE(presenter.present("winback", notification));
    }
    EXPECT_EQ(presenter.lastError(), program.string() + ": exit status 3");

    // A program that can't be started must end as an ordinary failure that names it, without an
    // exception.
    NotifySendPresenter missing((folder / "no-such-program").string());
    EXPECT_FALSE(missing.present("winback", notification));
    EXPECT_NE(missing.lastError().find("no-such-program"), std::string::npos);
}

TEST(FakeNotificationExtensionTest, ChoosingANotificationRemovesItAndTellsTheListener) {
    FakeNotificationExtension extension;
    // The cast gives access to choose(), scheduled() and calls(), which the test uses to play the
    // user and look inside.
    const auto manager = std::dynamic_pointer_cast<FakeNotificationManager>(extension.createManager());
    ASSERT_EQ(manager, extension.manager());
    std::vector<std::string> chosen;
    manager->setChosenListener(
        [&](const std::string& id, const Json& data) { chosen.push_back(id + data.dump()); });

    Notification kept = reminder("stays", NOW);
    kept.cancelOnSelect = false;
    kept.actionData = Json{{"story", "quarry"}};
    manager->notifyUser("winback", reminder("goes", NOW));
    manager->notifyUser("sticky", kept);
    EXPECT_TRUE(manager->choose("winback"));
    EXPECT_TRUE(manager->choose("sticky"));
    EXPECT_FALSE(manager->choose("winback"));
    // The first reminder sets no action data, and a null JSON value dumps as the word null, hence
    // winbacknull.
    EXPECT_EQ(chosen, (std::vector<std::string>{"winbacknull", R"(sticky{"story":"quarry"})"}));
    EXPECT_EQ(manager->scheduled().size(), 1u);
    // Only calls made through the manager's own interface are listed: neither choose() nor the
    // removal it causes shows up.
    EXPECT_EQ(manager->calls(),
              (std::vector<std::string>{"setChosenListener", "notifyUser(winback)", "notifyUser(sticky)"}));
}

// The delivery tool as a user timer runs it: the queue in the data directory, notify-send on PATH.
TEST_F(NotificationExtensionTest, DeliveryToolShowsDueNotificationsAndRefusesBadOptions) {
    const fs::path tool = test_support::builtProgram("tools/notify-due/notify-due");
    ASSERT_TRUE(fs::exists(tool)) << tool;
    const fs::path bin = folder / "bin";
    fs::create_directories(bin);
    const fs::path log = folder / "shown";
    // Appends instead of overwriting: a bar follows each argument and a line break each call, so
    // one line in the log is one notification shown.
    std::ofstream(bin / "notify-send")
        << "#!/bin/sh\nprintf '%s|' \"$@\" >> '" << log.string() << "'\necho >> '" << log.string() << "'\n";
    fs::permissions(bin / "notify-send", fs::perms::owner_all);

    NotificationQueue queue(folder);
    queue.schedule("past", reminder("Due & done", 1));
    // The largest possible date can't come due, whatever the real clock says, which matters
    // because the tool takes the time itself.
    queue.schedule("future", reminder("Not yet", std::numeric_limits<std::int64_t>::max()));

    const auto run = [&](const std::string& arguments) {
        // The folder with the fake comes first on PATH and so hides a real notify-send. The tool's
        // error output is thrown away, as only its exit status is checked.
        const std::string command =
            "PATH='" + bin.string() + ":/usr/bin:/bin' '" + tool.string() + "' " + arguments + " 2>/dev/null";
        const int status = std::system(command.c_str());
        // system() returns a wait status, not an exit code. A tool killed by a signal becomes -1,
        // which matches none of the expected values.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("--save-dir '" + folder.string() + "'"), 0);
    EXPECT_EQ(read(log), "--app-name=Snoutwick|--|Snoutwick|Due &amp; done|\n");
    EXPECT_EQ(ids(queue.entries()), (std::vector<std::string>{"future"}));

    EXPECT_EQ(run("--bogus"), 2);
    // An option that lacks its value is refused with the same status as an unknown one.
    EXPECT_EQ(run("--save-dir"), 2);
}

} // namespace
} // namespace runtime::services::notifications
