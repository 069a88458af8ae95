#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace story {

class StoryDef;

// One chapter of a story: the names of its level and scenes, its reward items, its reminder text and
// the chapter that follows it, as its chapter object gives them, and its progress (locked, cleared,
// high score, attempts), kept in the save store under "ChapterDef/<story id>/<chapter id>". Every
// setter saves and flushes at once. The first unlock and the first clearing are reported to the
// event analytics.
//
// Texts that are absent, empty or not texts read as none. A chapter belongs to its StoryDef, which
// makes and shuts down its chapters; a chapter kept past its story answers no next chapter.
class ChapterDef {
public:
    using Json = nlohmann::ordered_json;

    static constexpr std::string_view SAVE_PATH_PREFIX = "ChapterDef/";
    static constexpr std::string_view KEY_LOCKED = "locked";
    static constexpr std::string_view KEY_CLEARED = "cleared";
    static constexpr std::string_view KEY_HIGH_SCORE = "highScore";
    static constexpr std::string_view KEY_LEVEL_ATTEMPT = "levelAttempt";

    static constexpr std::string_view EVENT_CHAPTER_UNLOCKED = "chapterUnlocked";
    static constexpr std::string_view EVENT_CHAPTER_CLEARED = "chapterCleared";

    // A blob that is no object counts as an empty one.
    ChapterDef(StoryDef* storyDef, int number, Json blob);
    ChapterDef(const ChapterDef&) = delete;
    ChapterDef& operator=(const ChapterDef&) = delete;

    // The id a chapter object gives: its "id" text as written (an empty text stays empty), else its
    // "levelId" text as written, else none (an empty id).
    static std::string idOf(const Json& blob);

    // Drops the chapter object and the link to the story.
    void shutdown();

    const std::string& id() const { return _id; }
    const std::string& storyId() const { return _storyId; }
    // The story id, "/" and the chapter id.
    std::string uniqueId() const;
    int number() const { return _number; }

    // A number names the chapter at that position, a text the chapter of that id; anything else, or
    // no "next", names the chapter after this one. None when no such chapter exists.
    std::shared_ptr<ChapterDef> next() const;
    std::optional<std::string> title() const;
    // The story id, "/" and the document's value: the names the level and the scenes are registered
    // under.
    std::optional<std::string> levelId() const;
    std::optional<std::string> intro() const;
    std::optional<std::string> outro() const;
    // The reward item ids, a new list on every read.
    std::vector<std::string> rewards() const;
    std::optional<std::string> icon() const;
    std::optional<std::string> reminder() const;

    // "ChapterDef/" followed by uniqueId.
    std::string savePath() const;
    // Removes the saved lock, clear and high score (not the attempts) and flushes.
    void resetSaveData();

    // Locked as the document says (locked when it says nothing) until a value is saved.
    bool locked() const;
    // A change to false is reported as "chapterUnlocked" before it is saved; setting the value the
    // chapter already has changes nothing.
    void setLocked(bool locked);
    bool cleared() const;
    // Clearing resets the attempts to 0 even when the chapter was already cleared; the first clearing
    // is reported as "chapterCleared" with the attempts before the reset.
    void setCleared(bool cleared);
    int highScore() const;
    // Saved as given: keeping the higher score is the caller's task.
    void setHighScore(int highScore);
    // Games started since the chapter was last won, across visits.
    int levelAttempt() const;
    void incLevelAttempt();

private:
    const Json& member(std::string_view key) const;
    std::optional<std::string> text(std::string_view key) const;
    std::optional<std::string> storyName(std::string_view key) const;
    void logEvent(std::string_view name, Json properties) const;

    StoryDef* _storyDef;
    std::string _storyId;
    int _number;
    Json _blob;
    std::string _id;
};

} // namespace story
