// level_play as built beside the tests: fixture levels played to their results by both bots, the JSON
// line and its determinism, the save folder, screenshots, and the refusal of bad files, ids and options.
#include "support/ProgramRun.hpp"
#include "support/TestSupport.hpp"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using Arguments = std::vector<std::string>;

// Each test starts the built program as its own process and judges it by exit status, output and
// error text alone. Arguments go through play(), which hands back the finished run, and lineOf()
// turns a successful run into its parsed JSON. Tests that expect a refusal or a plain text line
// read the run directly instead.
class LevelPlayTest : public ::testing::Test {
protected:
    // The level fixture of the id.
    static std::string level(const std::string& id) {
        return (fs::path(SNOUTWICK_TEST_DIR) / "modules/match3/fixtures/levels/match3" /
                (id + ".match3level"))
            .string();
    }
    // Takes the arguments by value because the program's own path has to be put in front of them.
    static test_support::ProgramRun play(Arguments arguments) {
        arguments.insert(arguments.begin(), tool.string());
        return test_support::runProgram(arguments);
    }
    // Works on a copy, so a test can keep one set of shared options and extend it differently for
    // each run.
    static Arguments with(Arguments arguments, const Arguments& more) {
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }
    // The one JSON line of a run.
    static Json lineOf(const test_support::ProgramRun& run) {
        EXPECT_EQ(run.status, 0) << run.errors;
        // The first newline must also be the last character, so a second line, or text without its
        // closing newline, fails.
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
        // With exceptions turned off, text that doesn't parse gives a discarded value, which is
        // not an object, instead of throwing.
        return Json::parse(run.output, nullptr, false);
    }

    // Initialised once for the whole test program and shared by all tests; the static play() can
    // use it without a fixture object.
    inline static const fs::path tool = test_support::builtProgram("tools/level_play/level_play");
};

TEST_F(LevelPlayTest, ABotWinsAScoreLevelAndTheLineTellsHowAndWhatWasRecorded) {
    for (const std::string_view bot : {"greedy", "random"}) {
        SCOPED_TRACE(bot);
        const Json line =
            lineOf(play({"--level-file", level("score-race"), "--bot", std::string(bot), "--json"}));
        // Stops the test when parsing failed, since the lookups by key below need an object.
        ASSERT_TRUE(line.is_object());
        EXPECT_EQ(line["level"], "score-race");
        EXPECT_EQ(line["mode"], "matching");
        EXPECT_EQ(line["result"], "win");
        EXPECT_GE(line["score"].get<int>(), 1200);
        const int moves = line["moves"].get<int>();
        EXPECT_GT(moves, 0);
        // One move every 1.2 s of game time, after the level's start.
        EXPECT_GE(line["elapsedMs"].get<double>(), 1200.0 * moves);
        // Game time follows the frame count at 60 frames a second: 600 frames are 10000 ms. The
        // tolerance of 1 ms leaves room for rounding.
        EXPECT_NEAR(line["elapsedMs"].get<double>(), line["frames"].get<double>() * 1000 / 60, 1);
        const Json& record = line["record"];
        ASSERT_TRUE(record.is_object());
        EXPECT_EQ(record["qualifiers"]["level"]["id"], "score-race");
        // Every move of the bot makes a streak, so each is a completed swap.
        EXPECT_EQ(record["amounts"]["swap"], moves);
        // The record is stored when the game is decided; the bombs fired at a win score after it.
        EXPECT_LE(record["amounts"]["score"].get<double>(), line["score"].get<double>());
        EXPECT_GT(record["amounts"]["score"].get<double>(), 0);
    }
}

TEST_F(LevelPlayTest, TheSameSeedAndOptionsGiveTheSameLineAndAnotherSeedAnotherGame) {
    const Arguments options = {"--level-file", level("score-race"), "--bot", "random", "--think", "600",
                               "--json"};
    const auto first = play(with(options, {"--seed", "11"}));
    const auto again = play(with(options, {"--seed", "11"}));
    // The raw text is compared, so key order and number formatting have to repeat as well as the
    // values.
    EXPECT_EQ(first.output, again.output);
    const auto other = play(with(options, {"--seed", "12"}));
    // A failed run would also print something different, so success is checked before the outputs
    // are compared.
    EXPECT_EQ(other.status, 0);
    EXPECT_NE(first.output, other.output);
}

TEST_F(LevelPlayTest, AGameStillRunningAtTheLastFrameIsAbortedAndAnEndlessOneNeverEndsByItself) {
    // 1200 frames are 20 s of game time, room for about 16 moves at 1.2 s each, so the 3 asked for
    // below is a loose lower bound.
    const Json line =
        lineOf(play({"--level-file", level("endless-small"), "--max-frames", "1200", "--json"}));
    EXPECT_EQ(line["result"], "abort");
    EXPECT_EQ(line["mode"], "matching");
    EXPECT_GE(line["frames"].get<int>(), 1200);
    EXPECT_GE(line["moves"].get<int>(), 3);
}

TEST_F(LevelPlayTest, ASaveFolderKeepsTheRecordsOfEveryRunAndWithoutOneEachRunStartsEmpty) {
    const test_support::ScratchDirectory saves("level-play-saves");
    const Arguments options = {"--level-file", level("score-race"), "--think", "600", "--json"};
    for (int run = 0; run < 2; ++run) {
        // The parsed line is not needed; the call is there for the checks on status and output.
        lineOf(play(with(options, {"--save-dir", saves.path().string()})));
    }
    bool found = false;
    for (const auto& entry : fs::directory_iterator(saves.path())) {
        const std::string text = test_support::readFile(entry.path());
        // No file name is assumed: every file in the folder is searched, and those without records
        // are passed over.
        if (const std::size_t at = text.find("\"records\""); at != std::string::npos) {
            const Json store = Json::parse(text, nullptr, false);
            ASSERT_TRUE(store.contains("savegames")) << text;
            const Json& records = store["savegames"]["player"]["Autotune"]["Match3Game"]["records"];
            // One record for each run, so the second run must have kept what the first one stored.
            EXPECT_EQ(records.size(), 2u) << entry.path();
            found = true;
        }
    }
    // Without this the test would pass when no file held any records, because the loop would have
    // checked nothing.
    EXPECT_TRUE(found);
    // Without one, the record of a second run is the same as the first's.
    EXPECT_EQ(lineOf(play(options))["record"], lineOf(play(options))["record"]);
}

TEST_F(LevelPlayTest, ScreenshotsAreWrittenEveryNFrames) {
    const test_support::ScratchDirectory shots("level-play-shots");
    shots.create();
    // The frame number and extension are appended to the --out prefix. With 200 frames and a step
    // of 100, the last frame still gets its picture.
    const auto run = play({"--level-file", level("score-race"), "--max-frames", "200", "--screenshot-every",
                           "100", "--out", (shots / "frame").string(), "--size", "320x480"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::exists(shots / "frame-100.png"));
    EXPECT_TRUE(fs::exists(shots / "frame-200.png"));
    // Without --json the line is for people.
    EXPECT_EQ(run.output.rfind("score-race: abort with ", 0), 0u) << run.output;
}

TEST_F(LevelPlayTest, BadFilesIdsAndOptionsAreRefusedOnOneLine) {
    const test_support::ScratchDirectory scratch("level-play-bad");
    scratch.create();
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the program runs.
    std::ofstream(scratch / "broken.match3level") << "{\"board\": ";
    std::ofstream(scratch / "list.match3level") << "[1, 2]";
    // In order: JSON cut short, JSON that is not an object, a missing file, an unknown id, two
    // level sources at once, then bad or incomplete options. Every entry needs at least two
    // arguments, because the trace below reads the first two.
    const std::vector<Arguments> refused = {
        {"--level-file", (scratch / "broken.match3level").string()},
        {"--level-file", (scratch / "list.match3level").string()},
        {"--level-file", (scratch / "missing.match3level").string()},
        {"--level", "no/such-level"},
        {"--level-file", "a", "--level", "b"},
        {"--bot", "clever", "--level", "x"},
        {"--think", "0", "--level", "x"},
        {"--screenshot-every", "10", "--level", "x"},
        {"--colour", "blue"},
    };
    for (const Arguments& arguments : refused) {
        SCOPED_TRACE(arguments[0] + " " + arguments[1]);
        const auto run = play(arguments);
        EXPECT_EQ(run.status, 2);
        // A refusal goes to the error stream only, so a reader of the output never takes it for a
        // result.
        EXPECT_TRUE(run.output.empty()) << run.output;
        EXPECT_EQ(run.errors.rfind("level_play: ", 0), 0u) << run.errors;
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
    }
}

} // namespace
