/*
 * Checks the analytics log that appends every call as a line of JSON, the conversion of event
 * properties to text, the process-wide instance and the fake used by other tests. Calls go through
 * an extension into a file, and the tests read that file back and parse it line by line. The
 * fixture gives every test its own data directory and a manual clock, so times in the log are
 * fixed. The later tests cover the file itself: how long it stays open, what happens when it is
 * removed, and how it is rotated when several writers share it.
 */
#include "runtime/services/analytics/AnalyticsExtension.hpp"

#include "runtime/platform/Directories.hpp"
#include "runtime/services/analytics/FakeAnalyticsExtension.hpp"
#include "runtime/services/analytics/JsonLinesAnalyticsExtension.hpp"
#include "runtime/services/analytics/PropertyText.hpp"
#include "runtime/time/Clock.hpp"
#include "support/TestSupport.hpp"

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::services::analytics {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class AnalyticsExtensionTest : public ::testing::Test {
protected:
    test_support::ScopedManualClock clock;
    test_support::ScratchDataDirectory scratch{"analytics"};
    // A reference into `scratch`, so it has to be declared after it: members are initialised in
    // the order of declaration.
    const fs::path& folder = scratch.path();

    // The instance is shared by the whole process, so a fake left here would receive the calls of
    // later tests.
    void TearDown() override { AnalyticsExtension::setInstance(nullptr); }

    static std::string read(const fs::path& file) { return test_support::readFile(file); }
    static std::vector<Json> lines(const fs::path& file) {
        std::vector<Json> parsed;
        std::istringstream in(read(file));
        for (std::string line; std::getline(in, line);) {
            // Parsing throws on a line that is not complete JSON, so a torn or merged line fails
            // the test that reads it.
            parsed.push_back(Json::parse(line));
        }
        return parsed;
    }
};

TEST(AnalyticsPropertyText, ConvertsEveryKindOfValueTheStandardWay) {
    const std::vector<std::pair<Json, std::string>> cases = {
        {"hunt", "hunt"},
        {3, "3"},
        {-12, "-12"},
        {3.0, "3"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {1e21, "1e+21"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {true, "true"},
        {false, "false"},
        {nullptr, "null"},
        {Json::array({1, "a"}), R"([1,"a"])"},
        {Json{{"k", 1}}, R"({"k":1})"},
    };
    for (const auto& [value, text] : cases) {
        // Whole doubles lose their fraction, and NaN and infinity get names where dump() would
        // write null. Plain strings stay without quotes, while arrays and objects become JSON text
        // in which inner strings keep theirs.
        EXPECT_EQ(PropertyText::fromValue(value), text) << value.dump();
    }
}

// Every call is one line, in order, with its time and arguments; properties arrive as texts.
TEST_F(AnalyticsExtensionTest, AppendsEveryCallAsOneJsonLineInTheDataDirectory) {
    JsonLinesAnalyticsExtension extension;
    extension.setAppVersion("1.0.0");
    extension.setUserId("1767225600000");
    extension.startSession();
    extension.logEvent("::init()");
    extension.logEvent("levelWin", Json{{"score", 1200}, {"mode", "hunt"}, {"perfect", true}});
    extension.logError("load", "missing \"level\"\n");
    extension.startTimedEvent("play");
    extension.stopTimedEvent("play");
    extension.stopSession();

    const fs::path file = folder / "analytics.jsonl";
    ASSERT_EQ(extension.file(), file);
    const std::vector<Json> written = lines(file);
    ASSERT_EQ(written.size(), 9u);
    std::vector<std::string> calls;
    for (const Json& line : written) {
        calls.push_back(line["call"]);
        // The clock is not advanced in this test, so all nine lines carry the same time.
        EXPECT_EQ(line["time"], 1'767'225'600'000);
    }
    EXPECT_EQ(calls,
              (std::vector<std::string>{"setAppVersion", "setUserId", "startSession", "logEvent", "logEvent",
                                        "logError", "startTimedEvent", "stopTimedEvent", "stopSession"}));
    EXPECT_EQ(written[0]["version"], "1.0.0");
    EXPECT_EQ(written[1]["userId"], "1767225600000");
    EXPECT_EQ(written[3]["name"], "::init()");
    EXPECT_FALSE(written[3].contains("properties")) << "an event sent without properties has none";
    // The score of 1200 and the true arrive as the texts "1200" and "true", because properties
    // pass through the conversion tested above.
    EXPECT_EQ(written[4]["properties"], (Json{{"score", "1200"}, {"mode", "hunt"}, {"perfect", "true"}}));
    EXPECT_EQ(written[5]["errorId"], "load");
    // The quotes and the line break have to be escaped in the file. A raw line break would split
    // this call over two lines, and the count of nine above would fail.
    EXPECT_EQ(written[5]["message"], "missing \"level\"\n");
    EXPECT_EQ(written[7]["name"], "play");
}

TEST_F(AnalyticsExtensionTest, RecordsOnlyWhetherAnApiKeyWasSetNeverTheKey) {
    const std::string key = "K3Y5ECRETK3Y5ECRET00";
    JsonLinesAnalyticsExtension extension;
    extension.setAndroidApiKey(key);
    extension.setIOSApiKey("");

    const std::string text = read(extension.file());
    // Searches the raw text and not a single field, so the key is caught wherever in the file it
    // might turn up.
    EXPECT_EQ(text.find(key), std::string::npos);
    const std::vector<Json> written = lines(extension.file());
    ASSERT_EQ(written.size(), 2u);
    // Compares the whole object, so a field added to this line fails the test as well.
    EXPECT_EQ(
        written[0],
        (Json{
            {"time", 1'767'225'600'000}, {"call", "setApiKey"}, {"platform", "android"}, {"keySet", true}}));
    EXPECT_EQ(written[1]["keySet"], false);
}

// A second run (or the game and a tool at once) adds to the log, and texts that are not UTF-8 are
// written with replacement characters instead of stopping the game.
TEST_F(AnalyticsExtensionTest, AppendsAcrossInstancesAndReplacesBrokenText) {
    // The folder "elsewhere" does not exist yet, so the extension has to create it before it can
    // write.
    const fs::path file = folder / "elsewhere" / "log.jsonl";
    // A temporary, gone at the end of this statement, so the second instance opens a file that
    // already has a line and must append to it.
    JsonLinesAnalyticsExtension(file).logEvent("first");
    JsonLinesAnalyticsExtension second(file);
    // The byte ff cannot occur in UTF-8, and c3 opens a two-byte character whose second byte is
    // missing. Both become U+FFFD, the three bytes ef bf bd expected below.
    second.logEvent("bad\xff", Json{{"name", "caf\xc3"}});

    const std::vector<Json> written = lines(file);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0]["name"], "first");
    EXPECT_EQ(written[1]["name"], "bad\xEF\xBF\xBD");
    EXPECT_EQ(written[1]["properties"]["name"], "caf\xEF\xBF\xBD");
}

TEST_F(AnalyticsExtensionTest, UnwritableLogIsSilentlyDropped) {
    fs::create_directories(folder);
    // With a plain file where the folder should be, the log can be neither created nor opened. The
    // calls below must still return without throwing.
    std::ofstream(folder / "blocker") << "a file where a folder should be";
    JsonLinesAnalyticsExtension extension(folder / "blocker" / "analytics.jsonl");
    extension.startSession();
    extension.logEvent("lost");
    EXPECT_FALSE(fs::exists(folder / "blocker" / "analytics.jsonl"));
}

// The descriptors of this process open on the file.
int descriptorsOn(const fs::path& file) {
    int count = 0;
    // On Linux this directory holds a link for each open descriptor, pointing to its file. The
    // link of a removed file gets " (deleted)" after its path and so no longer equals `file`.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // A descriptor can be closed between listing and reading it, so the error goes into a code
        // and the entry is skipped instead of throwing.
        const fs::path target = fs::read_symlink(entry.path(), error);
        count += !error && target == file ? 1 : 0;
    }
    return count;
}

// One descriptor for the whole run, not an open and a close per line; a log removed while the game
// runs starts again rather than swallowing the lines.
TEST_F(AnalyticsExtensionTest, TheLogStaysOpenBetweenLines) {
    {
        JsonLinesAnalyticsExtension extension;
        const fs::path file = extension.file();
        extension.startSession();
        extension.logEvent("first");
        EXPECT_EQ(descriptorsOn(file), 1);
        extension.logEvent("second");
        EXPECT_EQ(descriptorsOn(file), 1);

        // On Linux an open descriptor keeps working after its file is removed, and writes to it
        // would succeed and be lost. The extension has to notice that the path is gone and create
        // the file again.
        fs::remove(file);
        extension.logEvent("after removal");
        ASSERT_EQ(lines(file).size(), 1u);
        EXPECT_EQ(lines(file)[0]["name"], "after removal");

        // Another data directory of the moment: the log follows it.
        platform::Directories::setDataDirectory(folder / "other");
        extension.logEvent("elsewhere");
        // Following the data directory must also close the old file, or each change of directory
        // would leave a descriptor open.
        EXPECT_EQ(descriptorsOn(file), 0);
        EXPECT_EQ(lines(folder / "other" / "analytics.jsonl").size(), 1u);
    }
    EXPECT_EQ(descriptorsOn(folder / "other" / "analytics.jsonl"), 0) << "closed with the extension";
}

// At its size the log moves to "<file>.1" (replacing the older one) and starts again: the newest
// lines are kept, in order, and the two files never hold much more than twice the size.
TEST_F(AnalyticsExtensionTest, TheLogIsRotatedAtItsSize) {
    constexpr std::uintmax_t MAX_BYTES = 2000;
    const fs::path file = folder / "analytics.jsonl";
    const fs::path older = folder / "analytics.jsonl.1";
    JsonLinesAnalyticsExtension extension(file, MAX_BYTES);
    constexpr int EVENTS = 500;
    // Lines of roughly 80 bytes make about 40 KB in all, some twenty times the limit, so the log
    // rotates many times and not just once.
    for (int i = 0; i < EVENTS; ++i) {
        extension.logEvent("event", Json{{"index", i}});
    }
    EXPECT_LE(fs::file_size(file), MAX_BYTES);
    EXPECT_LE(fs::file_size(older), MAX_BYTES);
    // Two entries in the folder: each rotation replaces the ".1" file and starts no further ones.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);

    // The older file goes first, so the joined list runs in the order of writing.
    std::vector<Json> kept = lines(older);
    for (Json& line : lines(file)) {
        kept.push_back(std::move(line));
    }
    // Keeps the next loop from passing on next to nothing, for example if a rotation lost the
    // older lines.
    ASSERT_GT(kept.size(), 10u);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // The kept lines must be the last ones without a gap. With 40 kept, for example, the first
        // index is 500 - 40 = 460 and the last 499.
        EXPECT_EQ(kept[i]["properties"]["index"], std::to_string(EVENTS - kept.size() + i));
    }

    // Another run of the game writing to the same log rotates it first: this one neither rotates
    // the new file over the lines just moved aside nor goes on writing among them.
    JsonLinesAnalyticsExtension other(file, MAX_BYTES);
    // Writes until the file is smaller after a line than before it, which happens when `other`
    // rotates. The line that caused it is then the only one in the new file.
    for (std::uintmax_t size = 0; fs::file_size(file) >= size;) {
        size = fs::file_size(file);
        other.logEvent("other");
    }
    const std::vector<Json> rotatedByOther = lines(older);
    ASSERT_EQ(lines(file).size(), 1u);
    // This extension last wrote to the file that is now "analytics.jsonl.1". It has to open the
    // path anew, so its line becomes the second in the new file and the older one stays as it was.
    extension.logEvent("mine");
    EXPECT_EQ(lines(older), rotatedByOther);
    ASSERT_EQ(lines(file).size(), 2u);
    EXPECT_EQ(lines(file)[1]["name"], "mine");
}

TEST_F(AnalyticsExtensionTest, ProcessWideInstanceIsTheLocalLogUntilReplaced) {
    const auto standard = AnalyticsExtension::instance();
    EXPECT_NE(std::dynamic_pointer_cast<JsonLinesAnalyticsExtension>(standard), nullptr);
    // The standard instance is made once and kept: asking again gives the same object, and with it
    // the same open log.
    EXPECT_EQ(AnalyticsExtension::instance(), standard);

    const auto fake = std::make_shared<FakeAnalyticsExtension>();
    AnalyticsExtension::setInstance(fake);
    EXPECT_EQ(AnalyticsExtension::instance(), fake);
    // Null does not leave the process without analytics: the next request gets a local log again.
    AnalyticsExtension::setInstance(nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<JsonLinesAnalyticsExtension>(AnalyticsExtension::instance()),
              nullptr);
}

TEST(AnalyticsFakeExtension, RecordsCallsAndRunsItsScript) {
    FakeAnalyticsExtension fake;
    std::vector<std::string> seen;
    fake.onCall = [&](const FakeAnalyticsExtension::Call& call) {
        // Copies the name out before clear() empties the record, so `seen` still has all four
        // calls at the end.
        seen.push_back(call.operation);
        if (call.operation == "stopSession") {
            fake.clear();
        }
    };
    fake.startSession();
    fake.logEvent("win", Json{{"score", 3}});
    fake.logError("id", "message");
    EXPECT_EQ(fake.callTexts(),
              (std::vector<std::string>{"startSession", "logEvent(win)", "logError(id, message)"}));
    // The fake keeps properties as they were sent: the score is still the number 3, not the text
    // that the log would write.
    EXPECT_EQ(fake.callsOf("logEvent").at(0).properties, (Json{{"score", 3}}));
    fake.stopSession();
    // An empty record shows that a call is recorded before onCall runs. Were it the other way
    // round, stopSession would be added after the clear and remain.
    EXPECT_TRUE(fake.calls().empty());
    EXPECT_EQ(seen, (std::vector<std::string>{"startSession", "logEvent", "logError", "stopSession"}));
}

} // namespace
} // namespace runtime::services::analytics
