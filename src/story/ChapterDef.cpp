/*
 * Answers questions about one chapter from two sources: the chapter object held in memory and the
 * progress values in the save store. Document texts are read from the object on each call, while
 * lock, clear, score and attempts go to the store under savePath, so no progress is cached here.
 * The setters for lock and clear compare with the stored state first, which is what keeps their
 * analytics events to real changes.
 */
#include "story/ChapterDef.hpp"

#include "core/analytics/IFlurryAnalytics.hpp"
#include "core/storage/SaveGame.hpp"
#include "core/utils/JsonRead.hpp"
#include "runtime/registry/Registry.hpp"
#include "story/StoryDef.hpp"

#include <climits>

namespace story {

namespace {

using core::storage::SaveGame;
using core::utils::JsonRead;

} // namespace

// The id is read from the stored object, not from the parameter, which may already be moved from.
// This relies on _blob being declared before _id in the class.
ChapterDef::ChapterDef(StoryDef* storyDef, int number, Json blob)
    : _storyDef(storyDef)
    , _storyId(storyDef != nullptr ? storyDef->id() : std::string())
    , _number(number)
    , _blob(blob.is_object() ? std::move(blob) : Json::object())
    , _id(idOf(_blob)) {}

std::string ChapterDef::idOf(const Json& blob) {
    if (auto id = JsonRead::optionalString(JsonRead::member(blob, "id"))) {
        return *id;
    }
    return JsonRead::optionalString(JsonRead::member(blob, "levelId")).value_or(std::string());
}

// The ids and the number survive, so savePath still works on a chapter kept past its story. Its
// texts then read as none, and without a saved value it counts as locked.
void ChapterDef::shutdown() {
    _blob = Json::object();
    _storyDef = nullptr;
}

std::string ChapterDef::uniqueId() const {
    return _storyId + "/" + _id;
}

const ChapterDef::Json& ChapterDef::member(std::string_view key) const {
    return JsonRead::member(_blob, key);
}

std::optional<std::string> ChapterDef::text(std::string_view key) const {
    return JsonRead::nonEmptyString(member(key));
}

// An absent value stays none instead of becoming a bare "quarry-stone-paw/".
std::optional<std::string> ChapterDef::storyName(std::string_view key) const {
    auto value = text(key);
    if (!value) {
        return std::nullopt;
    }
    return _storyId + "/" + *value;
}

std::shared_ptr<ChapterDef> ChapterDef::next() const {
    if (_storyDef == nullptr) {
        return nullptr;
    }
    const Json& next = member("next");
    // A number or text that matches no chapter gives none; it does not fall back to the following
    // chapter.
    if (next.is_number()) {
        return _storyDef->getChapterByNumber(JsonRead::asInt(next, -1));
    }
    if (next.is_string()) {
        return _storyDef->getChapterById(next.get<std::string>());
    }
    // The INT_MAX test keeps the addition from overflowing.
    return _number < INT_MAX ? _storyDef->getChapterByNumber(_number + 1) : nullptr;
}

std::optional<std::string> ChapterDef::title() const {
    return text("title");
}

std::optional<std::string> ChapterDef::levelId() const {
    return storyName("levelId");
}

std::optional<std::string> ChapterDef::intro() const {
    return storyName("intro");
}

std::optional<std::string> ChapterDef::outro() const {
    return storyName("outro");
}

std::vector<std::string> ChapterDef::rewards() const {
    std::vector<std::string> ids;
    const Json& list = member("rewards");
    if (list.is_array()) {
        for (const Json& id : list) {
            // Entries that are not texts are skipped, while order and repeated ids are kept.
            if (id.is_string()) {
                ids.push_back(id.get<std::string>());
            }
        }
    }
    return ids;
}

std::optional<std::string> ChapterDef::icon() const {
    return text("icon");
}

std::optional<std::string> ChapterDef::reminder() const {
    return text("reminder");
}

std::string ChapterDef::savePath() const {
    return std::string(SAVE_PATH_PREFIX) + uniqueId();
}

void ChapterDef::resetSaveData() {
    const std::string path = savePath();
    for (const std::string_view key : {KEY_LOCKED, KEY_CLEARED, KEY_HIGH_SCORE}) {
        // The keys are removed without a flush each, and the single flush below covers all three.
        SaveGame::unsetData(path, std::string(key), false);
    }
    SaveGame::flush();
}

bool ChapterDef::locked() const {
    // The document's value serves twice: when nothing is saved, and when the saved value cannot be
    // read as a boolean.
    const bool byDocument = JsonRead::asBool(member(KEY_LOCKED), true);
    return JsonRead::asBool(SaveGame::getData(savePath(), std::string(KEY_LOCKED), byDocument), byDocument);
}

void ChapterDef::setLocked(bool locked) {
    if (this->locked() == locked) {
        return;
    }
    if (!locked) {
        logEvent(EVENT_CHAPTER_UNLOCKED,
                 {{"number", _number}, {"name", StoryDef::getAnalyticsSafeStoryComponentName(_id)}});
    }
    SaveGame::setData(savePath(), std::string(KEY_LOCKED), locked, true);
}

bool ChapterDef::cleared() const {
    return JsonRead::asBool(SaveGame::getData(savePath(), std::string(KEY_CLEARED), false), false);
}

void ChapterDef::setCleared(bool cleared) {
    // Read before the reset below, or the event would report 0. With 3 attempts saved, a first
    // clearing stores 0 and reports 3; clearing again only resets the count.
    const int attempts = levelAttempt();
    if (cleared) {
        SaveGame::setData(savePath(), std::string(KEY_LEVEL_ATTEMPT), 0, true);
    }
    if (this->cleared() == cleared) {
        return;
    }
    if (cleared) {
        logEvent(EVENT_CHAPTER_CLEARED, {{"number", _number},
                                         {"name", StoryDef::getAnalyticsSafeStoryComponentName(_id)},
                                         {"attempt", attempts}});
    }
    SaveGame::setData(savePath(), std::string(KEY_CLEARED), cleared, true);
}

int ChapterDef::highScore() const {
    return JsonRead::asInt(SaveGame::getData(savePath(), std::string(KEY_HIGH_SCORE), 0), 0);
}

void ChapterDef::setHighScore(int highScore) {
    SaveGame::setData(savePath(), std::string(KEY_HIGH_SCORE), highScore, true);
}

int ChapterDef::levelAttempt() const {
    return JsonRead::asInt(SaveGame::getData(savePath(), std::string(KEY_LEVEL_ATTEMPT), 0), 0);
}

void ChapterDef::incLevelAttempt() {
    const int attempts = levelAttempt();
    // The count stays at INT_MAX once it gets there, as adding 1 would overflow.
    SaveGame::setData(savePath(), std::string(KEY_LEVEL_ATTEMPT),
                      attempts < INT_MAX ? attempts + 1 : attempts, true);
}

void ChapterDef::logEvent(std::string_view name, Json properties) const {
    // Without registered analytics the event is dropped, and the caller still saves its change.
    if (const auto events =
            runtime::registry::Registry::object<core::analytics::IFlurryAnalytics>("flurryAnalytics")) {
        events->logEvent(std::string(name), std::nullopt, properties);
    }
}

} // namespace story
