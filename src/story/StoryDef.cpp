/*
 * Turns a story document into numbered chapters and answers lookups by id or number from them. The
 * constructor fetches the document and builds the chapters, and from then on a chapter's number is
 * its index in _chapters, with _numbersById mapping ids to the same index. The content check and
 * the builder share one search for repeated ids, so both refuse the same chapters. Only the
 * current chapter goes to the save store here.
 */
#include "story/StoryDef.hpp"

#include "core/storage/SaveGame.hpp"
#include "core/utils/ContentWarnings.hpp"
#include "core/utils/JsonRead.hpp"
#include "core/utils/StringUtils.hpp"
#include "story/StoryResource.hpp"

#include <algorithm>
#include <set>

namespace story {

namespace {

using core::storage::SaveGame;
using core::utils::JsonRead;

// Below every chapter number, so that a saved 0 can be told from nothing saved.
constexpr int NEVER_PLAYED = -1;

// Gives at least one part, even for an empty text, so callers may use front() unchecked. The parts
// are views into the text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + 1);
    }
}

const JsonRead::Json& chaptersOf(const JsonRead::Json& document) {
    // Static, because a reference to it is returned; callers can loop over the result without
    // checking for a missing list.
    static const JsonRead::Json none = JsonRead::Json::array();
    const JsonRead::Json& chapters = JsonRead::member(document, "chapters");
    return chapters.is_array() ? chapters : none;
}

// The numbers of the chapters that repeat an earlier chapter's id, with that earlier number.
std::vector<std::pair<int, int>> repeatedIds(const JsonRead::Json& document) {
    // Positions count every entry of the document. Ids a, b, a, a give (2, 0) and (3, 0). Chapters
    // without an id share the empty id, so the second of them is a repeat too.
    std::vector<std::pair<int, int>> repeats;
    std::map<std::string, int> firstNumbers;
    int position = 0;
    for (const JsonRead::Json& chapter : chaptersOf(document)) {
        const auto [first, isNew] = firstNumbers.emplace(ChapterDef::idOf(chapter), position);
        if (!isNew) {
            repeats.emplace_back(position, first->second);
        }
        ++position;
    }
    return repeats;
}

// The position must come from repeatedIds on the same document, since it is used as an index
// unchecked.
std::string repeatedIdProblem(const JsonRead::Json& document, int position, int first) {
    return "chapter " + std::to_string(position) + " repeats the id \"" +
           ChapterDef::idOf(chaptersOf(document)[static_cast<std::size_t>(position)]) + "\" of chapter " +
           std::to_string(first) + " and is left out";
}

} // namespace

StoryDef::StoryDef(std::string storyId)
    : _id(std::move(storyId)) {
    _document = StoryResource::getStoryObject(_id);
    // An empty object stands in for a missing document, so the other methods can dereference
    // _document without a test.
    if (!_document || !_document->is_object()) {
        _document = std::make_shared<Json>(Json::object());
    }
    buildChapters();
}

// Chapters are shared pointers and may outlive the story; shutting them down clears their pointer
// back to it.
StoryDef::~StoryDef() {
    shutdown();
}

std::string StoryDef::getAnalyticsSafeStoryComponentName(std::string_view path) {
    const std::vector<std::string_view> segments = split(path, '/');
    std::string name;
    std::string_view chapter = segments.front();
    if (segments.size() >= 2) {
        // For "quarry-stone-paw/lost-puppy" the three words give "qsp", then the loop below adds
        // "Lost" and "Puppy". A one-word story is kept whole: "arcade/lost-puppy" gives
        // "arcadeLostPuppy". ChapterDef passes a chapter id alone, which without "/" skips this
        // branch.
        const std::vector<std::string_view> words = split(segments.front(), '-');
        if (words.size() == 1) {
            name += words.front();
        } else {
            for (const std::string_view word : words) {
                name += word.substr(0, 1);
            }
        }
        chapter = segments[1];
    }
    for (const std::string_view word : split(chapter, '-')) {
        name += core::utils::StringUtils::ucFirst(word);
    }
    return name;
}

std::vector<std::string> StoryDef::findProblems(const Json& document) {
    std::vector<std::string> problems;
    for (const auto& [position, first] : repeatedIds(document)) {
        problems.push_back(repeatedIdProblem(document, position, first));
    }
    return problems;
}

void StoryDef::buildChapters() {
    // Chapters already built are kept; building again would add each a second time.
    if (!_chapters.empty()) {
        return;
    }
    std::set<int> leftOut;
    for (const auto& [position, first] : repeatedIds(*_document)) {
        leftOut.insert(position);
        core::utils::ContentWarnings::warnOnce("story \"" + _id +
                                               "\": " + repeatedIdProblem(*_document, position, first));
    }
    int position = 0;
    for (const Json& blob : chaptersOf(*_document)) {
        // The position advances for left-out entries as well, to stay in step with the positions
        // from repeatedIds.
        if (leftOut.count(position++) == 0) {
            // Taken before the chapter is added, so numbers have no gaps: with ids a, b, a, c the
            // third entry is left out and c becomes number 2, not 3.
            const int number = numChapters();
            auto chapter = std::make_shared<ChapterDef>(this, number, blob);
            _chapterIds.push_back(chapter->id());
            _numbersById.emplace(chapter->id(), number);
            _chapters.push_back(std::move(chapter));
        }
    }
}

void StoryDef::shutdown() {
    // Replaced by an empty object and not set to null, so autoplayFirstChapter and reminder still
    // work afterwards. A second call, as from the destructor, finds nothing left to do.
    _document = std::make_shared<Json>(Json::object());
    _chapterIds.clear();
    for (const auto& chapter : _chapters) {
        chapter->shutdown();
    }
    _chapters.clear();
    _numbersById.clear();
}

bool StoryDef::isChapterId(const std::string& id) const {
    return _numbersById.count(id) != 0;
}

int StoryDef::getChapterNumberFromId(const std::string& id) const {
    const auto found = _numbersById.find(id);
    return found != _numbersById.end() ? found->second : -1;
}

std::shared_ptr<ChapterDef> StoryDef::getChapterById(const std::string& id) const {
    // An unknown id arrives as -1, which the range check in getChapterByNumber turns into null.
    return getChapterByNumber(getChapterNumberFromId(id));
}

std::shared_ptr<ChapterDef> StoryDef::getChapterByNumber(int number) const {
    if (number < 0 || number >= numChapters()) {
        return nullptr;
    }
    return _chapters[static_cast<std::size_t>(number)];
}

std::string StoryDef::savePath() const {
    return std::string(SAVE_PATH_PREFIX) + _id;
}

void StoryDef::resetSaveData() {
    SaveGame::unsetData(savePath(), std::string(SAVE_KEY_CURRENT_CHAPTER), true);
}

int StoryDef::currentChapter() const {
    const int saved =
        JsonRead::asInt(SaveGame::getData(savePath(), std::string(SAVE_KEY_CURRENT_CHAPTER), 0), 0);
    // A story may have fewer chapters than when the number was saved: a saved 5 with 3 chapters
    // reads as 2. The stored value itself is left alone.
    return std::min(saved, numChapters() - 1);
}

void StoryDef::setCurrentChapter(int number) {
    SaveGame::setData(savePath(), std::string(SAVE_KEY_CURRENT_CHAPTER), number, true);
}

bool StoryDef::hasBeenPlayed() const {
    const Json saved = SaveGame::getData(savePath(), std::string(SAVE_KEY_CURRENT_CHAPTER), NEVER_PLAYED);
    // A saved 0 counts as played, although currentChapter also gives 0 when nothing is saved.
    return JsonRead::asInt(saved, NEVER_PLAYED) >= 0;
}

bool StoryDef::autoplayFirstChapter() const {
    return JsonRead::isTruthy(JsonRead::member(*_document, "autoplayFirstChapter"));
}

std::optional<std::string> StoryDef::reminder() const {
    return JsonRead::nonEmptyString(JsonRead::member(*_document, "reminder"));
}

void StoryDef::developmentUnlock() {
    for (const auto& chapter : _chapters) {
        // Each setter saves by itself. Clearing also sets the chapter's attempts to 0, even where
        // it was cleared before.
        chapter->setLocked(false);
        chapter->setCleared(true);
        chapter->setHighScore(std::max(chapter->highScore(), 0));
    }
}

} // namespace story
