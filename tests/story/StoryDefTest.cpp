/*
 * Checks how a story document becomes a list of chapters, and how that list is searched, followed
 * and saved. A document is registered under a name, from the fixture file or from JSON text in the
 * test, and a StoryDef built with that name reads it. Chapters then come out by number or by id,
 * and each finds its successor through the story that holds it. Progress goes to the save store,
 * so a second StoryDef of the same name sees what the first one saved.
 */
#include "story/StoryDef.hpp"

#include "story/StoryTestSupport.hpp"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using core::storage::SaveGame;
using player_test::Json;
using player_test::LoggedEvent;
using story::ChapterDef;
using story::StoryDef;

class StoryDefTest : public player_test::PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        // A StoryDef whose name is not registered is empty, so the fixture has to be registered
        // before a test builds one.
        story_test::registerFixtureStory("short-story", "short-story.json");
    }
};

TEST_F(StoryDefTest, TheChaptersAreReadInDocumentOrderWithTheirNamesAndTexts) {
    const StoryDef story("short-story");
    EXPECT_EQ(story.id(), "short-story");
    EXPECT_EQ(story.numChapters(), 8);
    // The chapter with the empty id keeps its place in the list, so "jump-back" is number 3.
    EXPECT_EQ(story.chapterIds(),
              (std::vector<std::string>{"opening", "lost-puppy", "", "jump-back", "named-next",
                                        "missing-next", "null-next", "last"}));
    EXPECT_TRUE(story.autoplayFirstChapter());
    EXPECT_EQ(story.reminder(), "The pack is waiting for you!");
    EXPECT_EQ(story.savePath(), "StoryDef/short-story");

    const auto opening = story.getChapterByNumber(0);
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->id(), "opening");
    EXPECT_EQ(opening->storyId(), "short-story");
    EXPECT_EQ(opening->uniqueId(), "short-story/opening");
    EXPECT_EQ(opening->savePath(), "ChapterDef/short-story/opening");
    EXPECT_EQ(opening->title(), "Opening");
    EXPECT_EQ(opening->intro(), "short-story/opening");
    EXPECT_EQ(opening->levelId(), std::nullopt);
    EXPECT_EQ(opening->outro(), std::nullopt);
    EXPECT_EQ(opening->icon(), "match3/icons/modes/newspaper");
    EXPECT_EQ(opening->reminder(), std::nullopt);

    // Without an id the level id is the id, as written; the level itself goes by the story's name.
    const auto puppy = story.getChapterById("lost-puppy");
    ASSERT_NE(puppy, nullptr);
    EXPECT_EQ(puppy->number(), 1);
    EXPECT_EQ(puppy->levelId(), "short-story/lost-puppy");
    EXPECT_EQ(puppy->reminder(), "The puppy is still lost!");

    // An empty id stays the id; empty texts read as none.
    const auto empty = story.getChapterByNumber(2);
    EXPECT_EQ(empty->id(), "");
    EXPECT_EQ(empty->levelId(), "short-story/empty-id");
    EXPECT_EQ(empty->title(), std::nullopt);
    EXPECT_EQ(empty->intro(), std::nullopt);
    EXPECT_EQ(empty->reminder(), std::nullopt);
    // Shared pointers compare by address, so this shows that both lookups hand out the same
    // chapter object and not two equal ones.
    EXPECT_EQ(story.getChapterById(""), empty);

    EXPECT_EQ(story.getChapterByNumber(6)->outro(), "short-story/null-next-outro");
}

TEST_F(StoryDefTest, LookupsOutsideTheStoryAnswerNone) {
    const StoryDef story("short-story");
    // With 8 chapters the valid numbers are 0 to 7; -1 and 8 lie just outside at either end.
    EXPECT_EQ(story.getChapterByNumber(-1), nullptr);
    EXPECT_EQ(story.getChapterByNumber(8), nullptr);
    EXPECT_EQ(story.getChapterById("nowhere"), nullptr);
    EXPECT_EQ(story.getChapterNumberFromId("nowhere"), -1);
    EXPECT_EQ(story.getChapterNumberFromId("named-next"), 4);
    EXPECT_TRUE(story.isChapterId("last"));
    // Lookups take the bare id. The longer form with the story's name, as uniqueId() gives it,
    // does not match.
    EXPECT_FALSE(story.isChapterId("short-story/last"));
}

TEST_F(StoryDefTest, EachChapterNamesTheOneThatFollowsIt) {
    const StoryDef story("short-story");
    // clang-format off
    const struct { int chapter; std::optional<int> next; } cases[] = {
        {0, 1},            // no "next": the following chapter
        {1, 2},
        {3, 1},            // a number, cut to a whole number
        {4, 1},            // a text: the chapter of that id
        {5, std::nullopt}, // a text that names no chapter
        {6, 7},            // null: the following chapter
        {7, std::nullopt}, // another kind of value, and the last chapter
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chapter);
        const auto next = story.getChapterByNumber(c.chapter)->next();
        if (c.next) {
            // A fatal check, because the next line would otherwise read through a null pointer.
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->number(), *c.next);
        } else {
            EXPECT_EQ(next, nullptr);
        }
    }
}

TEST_F(StoryDefTest, NumberedNextsOutsideTheStoryNameNoChapter) {
    // Three chapters have the numbers 0 to 2, so -1 lies below them and 3 is one past the end.
    // 1e300 fits no int, and converting it without a range check first would be undefined
    // behaviour.
    story_test::registerStoryText(
        "numbered",
        R"({"chapters": [{"id": "a", "next": -1}, {"id": "b", "next": 3}, {"id": "c", "next": 1e300}]})");
    const StoryDef story("numbered");
    for (int number = 0; number < 3; ++number) {
        EXPECT_EQ(story.getChapterByNumber(number)->next(), nullptr) << number;
    }
}

TEST_F(StoryDefTest, RewardsAreAFreshListOnEveryRead) {
    const StoryDef story("short-story");
    const auto puppy = story.getChapterById("lost-puppy");
    auto rewards = puppy->rewards();
    EXPECT_EQ(rewards, (std::vector<std::string>{"short-unlock-sniff", "short-unlock-fetch"}));
    // Changes only the caller's copy; the next read must still give both rewards.
    rewards.erase(rewards.begin());
    EXPECT_EQ(puppy->rewards().size(), 2U);
    EXPECT_TRUE(story.getChapterByNumber(3)->rewards().empty());
}

TEST_F(StoryDefTest, AStoryThatIsNotRegisteredOrNotAnObjectIsEmpty) {
    // The loop below covers three ways to have no chapters: an unknown name, a document that is a
    // list, and "chapters" given as an object where a list is needed.
    story_test::registerStoryText("a-list", "[1, 2, 3]");
    story_test::registerStoryText("no-chapters", R"({"chapters": {"id": "x"}, "reminder": ""})");
    for (const char* name : {"never-registered", "a-list", "no-chapters"}) {
        SCOPED_TRACE(name);
        const StoryDef story(name);
        EXPECT_EQ(story.numChapters(), 0);
        // With no chapters there is not even a first one, hence -1; an unplayed story that has
        // chapters answers 0.
        EXPECT_EQ(story.currentChapter(), -1);
        EXPECT_EQ(story.reminder(), std::nullopt);
        EXPECT_FALSE(story.autoplayFirstChapter());
        EXPECT_EQ(story.getChapterByNumber(0), nullptr);
    }
}

TEST_F(StoryDefTest, TheCurrentChapterIsSavedAsGivenAndReadWithinTheStory) {
    StoryDef story("short-story");
    EXPECT_EQ(story.currentChapter(), 0);
    EXPECT_FALSE(story.hasBeenPlayed());
    // Reading stored nothing.
    EXPECT_TRUE(playerOnDisk("StoryDef/short-story/currentChapter").is_null());

    story.setCurrentChapter(3);
    EXPECT_EQ(story.currentChapter(), 3);
    EXPECT_TRUE(story.hasBeenPlayed());
    EXPECT_EQ(playerOnDisk("StoryDef/short-story/currentChapter"), 3);

    // 40 lies past the last chapter, 7. The limit is applied on reading and not on saving, so the
    // disk keeps 40 while the story answers 7.
    story.setCurrentChapter(40);
    EXPECT_EQ(story.currentChapter(), 7);
    EXPECT_EQ(playerOnDisk("StoryDef/short-story/currentChapter"), 40);

    // Chapter 0 is also the answer of an unplayed story. The story counts as played because a
    // number is saved, not because of its value.
    story.setCurrentChapter(0);
    EXPECT_TRUE(story.hasBeenPlayed());

    story.resetSaveData();
    EXPECT_FALSE(story.hasBeenPlayed());
    EXPECT_TRUE(playerOnDisk("StoryDef/short-story/currentChapter").is_null());
}

TEST_F(StoryDefTest, AChapterThatRepeatsAnIdIsLeftOutAndReportedOnce) {
    // The second chapter has no id and takes "b" from its level id, and the third repeats "a".
    const std::string text = R"({"chapters": [{"id": "a", "title": "First"}, {"levelId": "b"},
        {"id": "a", "title": "Again"}, {"id": "c", "next": 2}]})";
    story_test::registerStoryText("repeats", text);

    // Two stories are built from the same document inside the capture, so the exact text below
    // also proves that the repeat is reported only once.
    testing::internal::CaptureStderr();
    const StoryDef story("repeats");
    const StoryDef again("repeats");
    const std::string warnings = testing::internal::GetCapturedStderr();

    EXPECT_EQ(story.chapterIds(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(story.getChapterById("a")->title(), "First");
    EXPECT_EQ(story.getChapterByNumber(2)->id(), "c");
    // A numbered "next" counts the chapters that are kept. "c" stands at place 3 in the document
    // but is chapter 2 once the repeat is gone, so its "next" of 2 leads back to itself.
    EXPECT_EQ(story.getChapterById("c")->next(), story.getChapterById("c"));
    // The numbers in the warning are places in the document, before anything is left out.
    EXPECT_EQ(warnings,
              "snoutwick: story \"repeats\": chapter 2 repeats the id \"a\" of chapter 0 and is left out\n");
    EXPECT_EQ(StoryDef::findProblems(Json::parse(text)),
              (std::vector<std::string>{"chapter 2 repeats the id \"a\" of chapter 0 and is left out"}));
    // The fixture's empty id and its "next" that names no chapter do not count as problems.
    EXPECT_TRUE(
        StoryDef::findProblems(Json::parse(player_test::readText(story_test::FIXTURES / "short-story.json")))
            .empty());
}

TEST_F(StoryDefTest, ShutdownDropsTheChaptersAndAChapterKeptAfterwardsLeadsNowhere) {
    StoryDef story("short-story");
    // This pointer keeps the chapter alive after the story has dropped it, so the chapter must
    // answer with none once its story is gone.
    const auto opening = story.getChapterByNumber(0);
    story.shutdown();
    EXPECT_EQ(story.numChapters(), 0);
    EXPECT_TRUE(story.chapterIds().empty());
    EXPECT_EQ(story.getChapterById("opening"), nullptr);
    EXPECT_EQ(opening->next(), nullptr);
    EXPECT_EQ(opening->title(), std::nullopt);
}

TEST_F(StoryDefTest, AnalyticsNamesAreTheStorysInitialsAndTheChapterInCamelCase) {
    // clang-format off
    const struct { const char* path; const char* name; } cases[] = {
        {"quarry-stone-paw/lost-puppy",          "qspLostPuppy"},
        {"arcade/catch",                         "arcadeCatch"},
        {"quarry-stone-paw/royal-assistance-iI", "qspRoyalAssistanceIi"},
        {"lost-puppy",                           "LostPuppy"},
        {"a/b/c",                                "aB"},
        {"",                                     ""},
        {"Quarry--Paw/x",                        "QPX"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A first part with hyphens shrinks to the initials of its words, with their case kept and
        // empty words skipped, so "Quarry--Paw" gives "QP"; a single word such as "arcade" stays
        // whole. In the second part each word gets a capital and then small letters, so "iI"
        // becomes "Ii". A third part is dropped, and a path without a slash has no prefix.
        EXPECT_EQ(StoryDef::getAnalyticsSafeStoryComponentName(c.path), c.name) << c.path;
    }
}

TEST_F(StoryDefTest, TheDevelopmentUnlockClearsEveryChapterAndKeepsTheScoresWon) {
    {
        // This story object is gone before the next one is built, so the 4200 can reach it only
        // through the store.
        const StoryDef story("short-story");
        story.getChapterByNumber(1)->setHighScore(4200);
        story.getChapterByNumber(1)->setCleared(true);
    }
    // Drops the event sent by the clearing above, so that the counts below belong to
    // developmentUnlock() alone.
    events->events.clear();

    StoryDef story("short-story");
    story.developmentUnlock();
    for (int number = 0; number < story.numChapters(); ++number) {
        const auto chapter = story.getChapterByNumber(number);
        SCOPED_TRACE(chapter->id());
        EXPECT_FALSE(chapter->locked());
        EXPECT_TRUE(chapter->cleared());
        // Clearing a chapter this way makes up no score: those without one stay at 0.
        EXPECT_EQ(chapter->highScore(), number == 1 ? 4200 : 0);
    }
    EXPECT_EQ(playerOnDisk("ChapterDef/short-story/lost-puppy/highScore"), 4200);
    // Every chapter reported its unlock (the opening chapter was never locked) and its first clearing.
    int unlocked = 0;
    int cleared = 0;
    for (const LoggedEvent& event : events->events) {
        // The comparison adds 1 when the name matches and 0 otherwise.
        unlocked += event.name == "chapterUnlocked";
        cleared += event.name == "chapterCleared";
    }
    EXPECT_EQ(unlocked, 7);
    // Also seven of the eight chapters, but for another reason: chapter 1 was already cleared in
    // the block above, so clearing it again reports nothing.
    EXPECT_EQ(cleared, 7);
}

} // namespace
