#pragma once

#include "core/resource/JsonResource.hpp"
#include "story/ChapterDef.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace story {

// One story: its document read once from StoryResource, a ChapterDef for each chapter in document
// order (its position is its number), and the story's current chapter in the save store under
// "StoryDef/<story id>". A story that is not registered is an empty story.
//
// A chapter whose id an earlier chapter of the story already has is left out (and reported once):
// chapters keep their progress under their id, so two chapters with one id would share it.
class StoryDef {
public:
    using Json = nlohmann::ordered_json;

    static constexpr std::string_view SAVE_PATH_PREFIX = "StoryDef/";
    static constexpr std::string_view SAVE_KEY_CURRENT_CHAPTER = "currentChapter";

    explicit StoryDef(std::string storyId);
    ~StoryDef();
    StoryDef(const StoryDef&) = delete;
    StoryDef& operator=(const StoryDef&) = delete;

    // The analytics name of a story path: the story's initials (or its one word) followed by the
    // chapter in upper camel case, as "quarry-stone-paw/lost-puppy" gives "qspLostPuppy"; a path
    // without "/" gives the camel case alone, and segments after the second are dropped.
    static std::string getAnalyticsSafeStoryComponentName(std::string_view path);

    // What the reader refuses in a story document, one line each (chapters that repeat an id), for
    // the content checks.
    static std::vector<std::string> findProblems(const Json& document);

    // Drops the document and shuts every chapter down.
    void shutdown();

    const std::string& id() const { return _id; }
    int numChapters() const { return static_cast<int>(_chapters.size()); }
    const std::vector<std::string>& chapterIds() const { return _chapterIds; }
    bool isChapterId(const std::string& id) const;
    // -1 when no chapter has the id.
    int getChapterNumberFromId(const std::string& id) const;
    std::shared_ptr<ChapterDef> getChapterById(const std::string& id) const;
    std::shared_ptr<ChapterDef> getChapterByNumber(int number) const;

    // "StoryDef/" followed by the story id.
    std::string savePath() const;
    // Removes the saved current chapter and flushes.
    void resetSaveData();

    // The saved chapter number (0 when none), at most the last chapter's: -1 for an empty story.
    int currentChapter() const;
    // Saved as given, and flushed.
    void setCurrentChapter(int number);
    // Whether a current chapter was ever saved.
    bool hasBeenPlayed() const;

    bool autoplayFirstChapter() const;
    std::optional<std::string> reminder() const;

    // The development build's unlock: every chapter unlocked and cleared, each saved and reported by
    // the chapter. A high score already won is kept; a chapter without one gets 0.
    void developmentUnlock();

private:
    void buildChapters();

    std::string _id;
    core::resource::JsonDocument _document;
    std::vector<std::string> _chapterIds;
    std::vector<std::shared_ptr<ChapterDef>> _chapters;
    std::map<std::string, int, std::less<>> _numbersById;
};

} // namespace story
