/*
 * Checks a chapter's saved progress: its lock, its clearing, its high score and its attempts. Each
 * test starts from a fixture story in an empty save folder and works mostly on two chapters, one
 * open from the start and one locked. The setters write to the store, which the tests read back
 * from disk, and the first unlock and the first clearing also send an event to the recording
 * analytics. After a restart the story has to be built again to get chapters of the new run.
 */
#include "story/ChapterDef.hpp"

#include "story/StoryDef.hpp"
#include "story/StoryTestSupport.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using core::storage::SaveGame;
using player_test::Json;
using player_test::LoggedEvent;
using story::ChapterDef;
using story::StoryDef;

class ChapterDefTest : public player_test::PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        story_test::registerFixtureStory("short-story", "short-story.json");
        makeStory();
    }
    // Replaces the story and both chapter pointers together, so that after a restart no test goes
    // on with a chapter of the earlier story.
    void makeStory() {
        story = std::make_unique<StoryDef>("short-story");
        opening = story->getChapterById("opening");
        puppy = story->getChapterById("lost-puppy");
    }
    // Reads the file and not the memory, so it shows whether a setter has written at once.
    Json savedPuppy() const { return playerOnDisk("ChapterDef/short-story/lost-puppy"); }

    std::unique_ptr<StoryDef> story;
    std::shared_ptr<ChapterDef> opening;
    std::shared_ptr<ChapterDef> puppy;
};

TEST_F(ChapterDefTest, AFreshChapterIsLockedAsTheDocumentSaysAndHasNoProgress) {
    EXPECT_FALSE(opening->locked());
    EXPECT_TRUE(puppy->locked());
    EXPECT_TRUE(story->getChapterById("null-next")->locked());
    // A "locked" that is no Boolean reads as the default.
    EXPECT_TRUE(story->getChapterById("last")->locked());
    EXPECT_FALSE(puppy->cleared());
    EXPECT_EQ(puppy->highScore(), 0);
    EXPECT_EQ(puppy->levelAttempt(), 0);
    EXPECT_TRUE(savedPuppy().is_null() || savedPuppy().empty());
}

TEST_F(ChapterDefTest, UnlockingIsReportedOnceAndSettingTheSameValueWritesNothing) {
    // Both calls give the value the chapter already has from its document, so nothing is saved or
    // reported.
    opening->setLocked(false);
    puppy->setLocked(true);
    EXPECT_TRUE(events->events.empty());
    EXPECT_TRUE(playerOnDisk("ChapterDef/short-story/opening").is_null() ||
                playerOnDisk("ChapterDef/short-story/opening").empty());
    EXPECT_TRUE(savedPuppy().is_null() || savedPuppy().empty());

    puppy->setLocked(false);
    EXPECT_FALSE(puppy->locked());
    EXPECT_EQ(savedPuppy(), (Json{{"locked", false}}));
    // The number is the chapter's place counted from 0, and the name is its id in camel case.
    EXPECT_EQ(events->events,
              (std::vector<LoggedEvent>{{"chapterUnlocked", {{"number", 1}, {"name", "LostPuppy"}}}}));

    puppy->setLocked(false);
    EXPECT_EQ(events->events.size(), 1U);
}

TEST_F(ChapterDefTest, ClearingResetsTheAttemptsAndReportsTheFirstClearingWithThem) {
    puppy->incLevelAttempt();
    puppy->incLevelAttempt();
    puppy->incLevelAttempt();
    EXPECT_EQ(puppy->levelAttempt(), 3);
    EXPECT_EQ(savedPuppy()["levelAttempt"], 3);

    // The event carries 3, so the attempts must be read before they are set back; the other way
    // round it would report 0.
    puppy->setCleared(true);
    EXPECT_TRUE(puppy->cleared());
    EXPECT_EQ(puppy->levelAttempt(), 0);
    EXPECT_EQ(events->events,
              (std::vector<LoggedEvent>{
                  {"chapterCleared", {{"number", 1}, {"name", "LostPuppy"}, {"attempt", 3}}}}));

    // Winning again: the attempts start over, nothing is reported.
    puppy->incLevelAttempt();
    // The chapter is already cleared, yet the call still sets the attempts back. Only the event
    // depends on a change.
    puppy->setCleared(true);
    EXPECT_EQ(puppy->levelAttempt(), 0);
    EXPECT_EQ(events->events.size(), 1U);
    // Json keeps its keys in order and compares them in order; "levelAttempt" was saved first.
    EXPECT_EQ(savedPuppy(), (Json{{"levelAttempt", 0}, {"cleared", true}}));
}

TEST_F(ChapterDefTest, TheHighScoreIsSavedAsGiven) {
    puppy->setHighScore(900);
    // The lower score replaces the higher one, so a caller that wants to keep the best has to
    // compare first.
    puppy->setHighScore(300);
    EXPECT_EQ(puppy->highScore(), 300);
    EXPECT_EQ(savedPuppy()["highScore"], 300);
}

TEST_F(ChapterDefTest, ProgressIsThereAfterARestartOnTheSameSaveFolder) {
    puppy->setLocked(false);
    puppy->incLevelAttempt();
    puppy->setCleared(true);
    puppy->setHighScore(1250);
    story->getChapterById("jump-back")->setLocked(false);
    story->getChapterById("jump-back")->incLevelAttempt();
    story->setCurrentChapter(3);

    story.reset();
    restart();
    makeStory();

    EXPECT_FALSE(puppy->locked());
    EXPECT_TRUE(puppy->cleared());
    EXPECT_EQ(puppy->highScore(), 1250);
    EXPECT_EQ(puppy->levelAttempt(), 0);
    const auto jumpBack = story->getChapterById("jump-back");
    EXPECT_FALSE(jumpBack->locked());
    EXPECT_FALSE(jumpBack->cleared());
    EXPECT_EQ(jumpBack->levelAttempt(), 1);
    EXPECT_EQ(story->currentChapter(), 3);
    EXPECT_TRUE(story->getChapterById("null-next")->locked());
}

TEST_F(ChapterDefTest, AResetRemovesTheLockTheClearAndTheScoreButNotTheAttempts) {
    puppy->setLocked(false);
    puppy->setCleared(true);
    puppy->setHighScore(10);
    // Counted after the clearing, which would have set it back to 0 and hidden that the reset
    // leaves attempts alone.
    puppy->incLevelAttempt();
    puppy->resetSaveData();
    EXPECT_TRUE(puppy->locked());
    EXPECT_FALSE(puppy->cleared());
    EXPECT_EQ(puppy->highScore(), 0);
    EXPECT_EQ(puppy->levelAttempt(), 1);
    EXPECT_EQ(savedPuppy(), (Json{{"levelAttempt", 1}}));
}

TEST_F(ChapterDefTest, SavedValuesOfTheWrongKindReadAsTheDefaults) {
    const std::string path = puppy->savePath();
    SaveGame::setData(path, "locked", "no");
    SaveGame::setData(path, "cleared", 1);
    SaveGame::setData(path, "highScore", "lots");
    // A fraction is cut to a whole number, 2.7 to 2, whereas the 1 saved as "cleared" is not taken
    // for true.
    SaveGame::setData(path, "levelAttempt", 2.7);
    EXPECT_TRUE(puppy->locked());
    EXPECT_FALSE(puppy->cleared());
    EXPECT_EQ(puppy->highScore(), 0);
    EXPECT_EQ(puppy->levelAttempt(), 2);
    SaveGame::setData(story->savePath(), "currentChapter", "two");
    EXPECT_EQ(story->currentChapter(), 0);
    EXPECT_FALSE(story->hasBeenPlayed());
}

} // namespace
