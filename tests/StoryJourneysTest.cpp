// The real program driven by scripts through the story as a player would: the first start through the
// first chapter, a loss, a replay and a win, the pause panel, quitting in a level and coming back, the
// endless game, a corrupt save store, the screens at other window sizes, and treats won in one chapter
// spent on a trick in the next. Each journey checks its screenshots and what the save store holds
// afterwards. (The credits and back: EndToEndTest.)
//
// At 1280 x 720 and 16 ms a frame the menu shows by frame 40; its story button is at (625, 355) and its
// endless button at (625, 465). The chapter menu's rows sit at y 210, 355 and 500 (their open brown or
// locked grey shows at x 230, 40 pixels below those); a scene's skip
// control at the bottom left; the panels' home, replay and continue buttons at y 467.
#include "Main.hpp"
#include "core/storage/SaveGame.hpp"
#include "core/utils/VersionUtils.hpp"
#include "runtime/storage/StoreFileName.hpp"
#include "support/ProgramRun.hpp"
#include "support/Screenshots.hpp"
#include "support/TestSupport.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using test_support::changedShare;
using test_support::readPng;

constexpr const char* STORY = "quarry-stone-paw";

// A script written frame by frame.
class Script {
public:
    Script& tap(int frame, int x, int y) {
        _text << frame << " pointer down " << x << " " << y << "\n"
              << frame + 1 << " pointer up " << x << " " << y << "\n";
        return *this;
    }
    Script& key(int frame, const std::string& name) {
        _text << frame << " key down " << name << "\n" << frame + 1 << " key up " << name << "\n";
        return *this;
    }
    Script& shot(int frame, const fs::path& file) {
        _text << frame << " screenshot " << file.string() << "\n";
        return *this;
    }
    Script& quit(int frame) {
        _text << frame << " quit\n";
        return *this;
    }
    std::string text() const { return _text.str(); }

private:
    std::ostringstream _text;
};

// Red well above blue: a brown (unlocked) chapter row rather than a grey (locked) one.
bool brownAt(const runtime::display::BitmapData& frame, int x, int y) {
    const std::uint32_t pixel = frame.pixel(x, y);
    return static_cast<int>((pixel >> 16) & 0xff) > static_cast<int>(pixel & 0xff) + 40;
}

class StoryJourneysTest : public ::testing::Test {
protected:
    void SetUp() override { scratch.create(); }

    fs::path shot(const std::string& name) const { return scratch.path() / (name + ".png"); }
    fs::path saveDir() const { return scratch.path() / "save"; }
    fs::path storeFile() const {
        return saveDir() /
               runtime::storage::StoreFileName::fromStoreName(core::storage::SaveGame::storeName(
                   std::string(Main::APPLICATION_ID), core::utils::VersionUtils::versionNumber()));
    }

    // A store as an earlier run would have left it with this player data.
    void writeStore(const Json& player) const {
        fs::create_directories(saveDir());
        const std::string version = core::utils::VersionUtils::versionNumber();
        std::ofstream(storeFile()) << Json{
            {"version", version},
            {"installVersion", version},
            {"savegames",
             {{"player", player}}}}.dump();
    }
    // What the first chapter leaves: the teaser watched, chapter 1 cleared and its treats awarded, the
    // second chapter open and current.
    static Json afterFirstChapter() {
        return Json::parse(R"({
            "HFTreatsState": {"awarded": 35, "earned": 0, "tapjoy": 0},
            "HFCutscene": {"finish": {"quarry-stone-paw/teaser": 1, "quarry-stone-paw/a-hero-is-born": 1}},
            "BundleItemDef": {"qsp-initial-treats": [1767225600000]},
            "StoryDef": {"quarry-stone-paw": {"currentChapter": 1}},
            "ChapterDef": {"quarry-stone-paw": {"a-hero-is-born": {"cleared": true, "levelAttempt": 0},
                                                "open-for-business": {"locked": false}}}
        })");
    }

    test_support::ProgramRun run(const Script& script, int frames,
                                 const std::vector<std::string>& extra = {}) {
        const fs::path file = scratch.path() / ("journey-" + std::to_string(++_runs) + ".script");
        std::ofstream(file) << script.text();
        std::vector<std::string> arguments = {test_support::builtProgram("snoutwick").string(),
                                              "--headless",
                                              "--fixed-step",
                                              "16",
                                              "--frames",
                                              std::to_string(frames),
                                              "--save-dir",
                                              saveDir().string(),
                                              "--script",
                                              file.string(),
                                              "--seed",
                                              "7"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return test_support::runProgram(arguments);
    }

    Json player() const {
        const Json store = Json::parse(test_support::readFile(storeFile()), nullptr, false);
        return store.is_object() ? store["savegames"]["player"] : Json();
    }
    Json chapter(const std::string& id) const { return player()["ChapterDef"][STORY][id]; }

    test_support::ScratchDirectory scratch{"story-journeys"};

private:
    int _runs = 0;
};

TEST_F(StoryJourneysTest, TheFirstStartPlaysTheTeaserTheFirstChapterAndOpensTheSecond) {
    Script script;
    script.tap(41, 625, 355).shot(90, shot("teaser"));
    // Three lines of the teaser, then the chapter menu with only the first chapter open.
    script.tap(100, 640, 600).tap(140, 640, 600).tap(180, 640, 600).shot(230, shot("menu-before"));
    // The first chapter: its intro of two lines, then its results without a game: the first treats.
    script.tap(240, 640, 210)
        .shot(270, shot("intro"))
        .tap(280, 640, 600)
        .tap(320, 640, 600)
        .tap(360, 640, 600);
    script.shot(400, shot("reward")).tap(401, 807, 467);
    // The second chapter begins with its intro; back leads to the chapter menu.
    script.shot(440, shot("next-intro")).key(500, "ESCAPE").shot(540, shot("menu-after")).quit(541);
    const auto result = run(script, 600);
    ASSERT_EQ(result.status, 0) << result.errors;

    const auto teaser = readPng(shot("teaser"));
    const auto before = readPng(shot("menu-before"));
    const auto intro = readPng(shot("intro"));
    const auto reward = readPng(shot("reward"));
    const auto nextIntro = readPng(shot("next-intro"));
    const auto after = readPng(shot("menu-after"));
    ASSERT_TRUE(teaser && before && intro && reward && nextIntro && after);
    EXPECT_GT(changedShare(*teaser, *before), 0.3);
    EXPECT_GT(changedShare(*before, *intro), 0.3);
    EXPECT_GT(changedShare(*intro, *reward), 0.3);
    EXPECT_GT(changedShare(*reward, *nextIntro), 0.3);
    // The first row is open in both menus; the second was locked and is open now.
    EXPECT_TRUE(brownAt(*before, 230, 250));
    EXPECT_FALSE(brownAt(*before, 230, 395));
    EXPECT_TRUE(brownAt(*after, 230, 395));

    EXPECT_EQ(chapter("a-hero-is-born")["cleared"], true);
    EXPECT_EQ(chapter("open-for-business")["locked"], false);
    EXPECT_EQ(player()["HFTreatsState"]["awarded"], 35);
    EXPECT_TRUE(player()["BundleItemDef"]["qsp-initial-treats"].is_array());
    EXPECT_EQ(player()["HFCutscene"]["finish"]["quarry-stone-paw/teaser"], 1);
    EXPECT_EQ(player()["StoryDef"][STORY]["currentChapter"], 1);
}

TEST_F(StoryJourneysTest, ALossThenAReplayAndAWinClearTheChapter) {
    writeStore(afterFirstChapter());
    Script script;
    script.tap(41, 625, 355).tap(90, 640, 355).tap(131, 18, 700);
    script.key(300, "L").shot(600, shot("failure")).key(610, "ENTER");
    // The win's bombs and cascades may bring up the progress scene on the way to the results: its skip
    // control (bottom left, clear of the results panel and the bottom bar) ends it.
    script.shot(700, shot("replayed")).key(800, "P");
    for (int frame = 900; frame <= 1400; frame += 50) {
        script.tap(frame, 18, 700);
    }
    script.shot(1500, shot("success")).quit(1501);
    const auto result = run(script, 1600);
    ASSERT_EQ(result.status, 0) << result.errors;

    const auto failure = readPng(shot("failure"));
    const auto replayed = readPng(shot("replayed"));
    const auto success = readPng(shot("success"));
    ASSERT_TRUE(failure && replayed && success);
    EXPECT_GT(changedShare(*failure, *replayed), 0.2);
    EXPECT_GT(changedShare(*failure, *success), 0.05);

    Json played = chapter("open-for-business");
    EXPECT_EQ(played["cleared"], true);
    EXPECT_EQ(played["levelAttempt"], 0);
    EXPECT_TRUE(played["highScore"].is_number());
    EXPECT_EQ(chapter("first-big-case")["locked"], false);
    EXPECT_EQ(player()["LevelView"]["LevelViewCount"], 1);
}

TEST_F(StoryJourneysTest, ThePausePanelContinuesThenAbandoningItLeadsBackToTheChapterMenu) {
    writeStore(afterFirstChapter());
    Script script;
    script.tap(41, 625, 355).shot(85, shot("menu")).tap(90, 640, 355).tap(131, 18, 700);
    script.shot(290, shot("playing")).key(300, "ESCAPE").shot(340, shot("paused"));
    script.key(400, "ESCAPE").shot(440, shot("resumed"));
    script.key(500, "ESCAPE").tap(540, 470, 467).shot(600, shot("left")).quit(601);
    const auto result = run(script, 700);
    ASSERT_EQ(result.status, 0) << result.errors;

    const auto menu = readPng(shot("menu"));
    const auto paused = readPng(shot("paused"));
    const auto resumed = readPng(shot("resumed"));
    const auto left = readPng(shot("left"));
    ASSERT_TRUE(menu && paused && resumed && left);
    EXPECT_GT(changedShare(*paused, *resumed), 0.2);
    EXPECT_LT(changedShare(*menu, *left), 0.05);

    Json played = chapter("open-for-business");
    EXPECT_NE(played["cleared"], true);
    EXPECT_EQ(played["levelAttempt"], 1);
    EXPECT_EQ(chapter("first-big-case").value("locked", true), true);
}

TEST_F(StoryJourneysTest, TheEndlessGameStartsAtItsLevelAndALossLeadsHome) {
    writeStore(afterFirstChapter());
    Script script;
    script.shot(39, shot("menu")).tap(41, 625, 465).shot(200, shot("endless"));
    script.key(300, "L").shot(450, shot("failure")).tap(460, 470, 467).shot(520, shot("home")).quit(521);
    const auto result = run(script, 600);
    ASSERT_EQ(result.status, 0) << result.errors;

    const auto menu = readPng(shot("menu"));
    const auto endless = readPng(shot("endless"));
    const auto failure = readPng(shot("failure"));
    const auto home = readPng(shot("home"));
    ASSERT_TRUE(menu && endless && failure && home);
    EXPECT_GT(changedShare(*menu, *endless), 0.3);
    EXPECT_GT(changedShare(*endless, *failure), 0.2);
    EXPECT_LT(changedShare(*menu, *home), 0.05);
    EXPECT_EQ(player()["ChapterDef"]["endless"]["matching"]["levelAttempt"], 1);
}

TEST_F(StoryJourneysTest, QuittingInALevelKeepsTheProgressForTheNextStart) {
    writeStore(afterFirstChapter());
    Script first;
    first.tap(41, 625, 355).tap(90, 640, 355).tap(131, 18, 700).quit(300);
    ASSERT_EQ(run(first, 400).status, 0);
    EXPECT_EQ(chapter("open-for-business")["levelAttempt"], 1);

    Script second;
    second.tap(41, 625, 355).shot(85, shot("menu")).quit(86);
    ASSERT_EQ(run(second, 200).status, 0);
    const auto menu = readPng(shot("menu"));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(brownAt(*menu, 230, 395));
    EXPECT_EQ(chapter("a-hero-is-born")["cleared"], true);
    EXPECT_EQ(chapter("open-for-business")["levelAttempt"], 1);
    EXPECT_EQ(player()["HFTreatsState"]["awarded"], 35);
}

TEST_F(StoryJourneysTest, ACorruptStoreIsKeptAsideAndTheGameStartsFresh) {
    fs::create_directories(saveDir());
    std::ofstream(storeFile()) << "{\"version\": \"1.0.0\", \"savegames\": {\"player\": {";
    Script script;
    script.shot(40, shot("menu")).tap(41, 625, 355).shot(120, shot("teaser")).quit(121);
    const auto result = run(script, 200);
    ASSERT_EQ(result.status, 0) << result.errors;

    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(saveDir())) {
        if (entry.path().filename().string().find(storeFile().filename().string() + ".corrupt-") == 0) {
            keptAside = true;
            EXPECT_EQ(test_support::readFile(entry.path()),
                      "{\"version\": \"1.0.0\", \"savegames\": {\"player\": {");
        }
    }
    EXPECT_TRUE(keptAside);
    // A fresh start: the story begins with the teaser.
    const auto menu = readPng(shot("menu"));
    const auto teaser = readPng(shot("teaser"));
    ASSERT_TRUE(menu && teaser);
    EXPECT_GT(changedShare(*menu, *teaser), 0.3);
    EXPECT_EQ(player()["HFCutscene"]["start"]["quarry-stone-paw/teaser"], 1);
}

TEST_F(StoryJourneysTest, InPortraitAndLandscapeTheStoryPlaysOnEveryScreen) {
    struct Layout {
        const char* size;
        int width, height;
        // The menu's story button, the chapter menu's second row and the scene's skip control.
        int storyX, storyY, rowY, skipY;
    };
    for (const Layout& layout :
         {Layout{"480x800", 480, 800, 228, 378, 195, 780}, Layout{"800x480", 800, 480, 390, 236, 240, 462}}) {
        SCOPED_TRACE(layout.size);
        fs::remove_all(saveDir());
        writeStore(afterFirstChapter());
        const std::string prefix = std::string(layout.size) + "-";
        Script script;
        script.shot(40, shot(prefix + "menu"))
            .tap(41, layout.storyX, layout.storyY)
            .shot(85, shot(prefix + "chapters"));
        script.tap(90, layout.width / 2, layout.rowY)
            .tap(131, 18, layout.skipY)
            .shot(290, shot(prefix + "level"));
        script.key(300, "ESCAPE").shot(340, shot(prefix + "paused")).key(350, "ESCAPE");
        script.key(400, "L")
            .shot(600, shot(prefix + "failure"))
            .key(610, "ESCAPE")
            .shot(660, shot(prefix + "home"));
        script.quit(661);
        const auto result = run(script, 700, {"--size", layout.size});
        ASSERT_EQ(result.status, 0) << result.errors;

        std::vector<runtime::display::BitmapDataPtr> frames;
        for (const char* screen : {"menu", "chapters", "level", "paused", "failure", "home"}) {
            frames.push_back(readPng(shot(prefix + screen)));
            ASSERT_TRUE(frames.back()) << screen;
            EXPECT_EQ(frames.back()->width(), layout.width) << screen;
            EXPECT_EQ(frames.back()->height(), layout.height) << screen;
        }
        // Each screen in turn is another; home from the results is the chapter menu again.
        for (std::size_t i = 1; i + 1 < frames.size(); ++i) {
            EXPECT_GT(changedShare(*frames[i - 1], *frames[i]), 0.1) << i;
        }
        EXPECT_LT(changedShare(*frames[1], *frames[5]), 0.05);
        EXPECT_EQ(chapter("open-for-business")["levelAttempt"], 1);
    }
}

TEST_F(StoryJourneysTest, TheTreatsTheFirstChapterHandsOutAreSpentOnAHintInTheNextLevel) {
    // The hint trick is open and the scenes that only teach have been seen.
    writeStore(Json::parse(R"({
        "HFUnlockables": {"tricks/sniff": 1767225600000},
        "HFCutscene": {"finish": {"quarry-stone-paw/teaser": 1, "help-help": 1}}
    })"));
    Script script;
    script.tap(41, 625, 355).tap(90, 640, 210).tap(130, 640, 600).tap(170, 640, 600).tap(210, 640, 600);
    script.shot(250, shot("reward")).tap(251, 807, 467).tap(300, 18, 700);
    // The hint in the middle of the trick bar, once the board is in play; then the level is lost.
    script.shot(690, shot("before-hint")).tap(700, 640, 230).shot(740, shot("hint"));
    script.key(800, "L").quit(1000);
    const auto result = run(script, 1100);
    ASSERT_EQ(result.status, 0) << result.errors;

    const auto before = readPng(shot("before-hint"));
    const auto hint = readPng(shot("hint"));
    ASSERT_TRUE(before && hint);
    EXPECT_GT(changedShare(*before, *hint), 0.001);
    EXPECT_TRUE(player()["BundleItemDef"]["qsp-initial-treats"].is_array());
    const Json treats = player()["HFTreatsState"];
    EXPECT_EQ(treats.value("awarded", 0) + treats.value("earned", 0) + treats.value("tapjoy", 0), 34)
        << treats;
}

} // namespace
