/*
 * Extends the base cutscene with a dialogue stage: characters on two sides, a speech bubble, name
 * tags, stored view counts and analytics events. initialize prepares layers, marks, bubble and
 * tags; after that the words of a command pass through executeFromComponents, which runs a
 * dialogue command or hands them to the base. _left and _right hold the keys of the characters on
 * each side in order of entry, and their lengths decide where the next one stands. A skip or a
 * finish is counted and reported, an abort only reported, before the base carries it out.
 */
#include "core/cutscene/views/HFCutscene.hpp"

#include "core/analytics/IAnalytics.hpp"
#include "core/analytics/IFlurryAnalytics.hpp"
#include "core/audio/Sound.hpp"
#include "core/resource/SoundResource.hpp"
#include "core/storage/SaveGame.hpp"
#include "core/storage/SaveNode.hpp"
#include "core/utils/ContentWarnings.hpp"
#include "core/utils/JsonRead.hpp"
#include "core/utils/StringUtils.hpp"
#include "runtime/registry/Registry.hpp"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <utility>

namespace core::cutscene::views {

namespace {

using Words = std::vector<std::string_view>;

// A named position as fractions of the scene: 0 to 1 lies inside it, so "exit-left" at x = -1 and
// "exit-right" at x = 2 are well outside. The number that ends a name is a place on that side,
// counted from 0. executeEnter refuses a place that has no mark, so the table also sets how many
// characters a side can hold.
struct StageMark {
    std::string_view name;
    double x;
    double y;
};

// The line at 65 % of the scene's height is where the characters stand, where the name tags' line lies
// and where the bubble's top edge is.
// clang-format off
constexpr StageMark DIALOGUE_MARKS[] = {
    {"_speech-bubble",  0.5,    0.95},
    {"enter-left",      0,      0.65},
    {"enter-left-0",    -0.05,  0.65},
    {"enter-left-1",    0.05,   0.65},
    {"enter-left-2",    0.2,    0.65},
    {"exit-left",       -1,     0.65},
    {"enter-right",     1,      0.65},
    {"enter-right-0",   1.05,   0.65},
    {"enter-right-1",   0.95,   0.65},
    {"enter-right-2",   0.8,    0.65},
    {"exit-right",      2,      0.65},
    {"nametag-left",    0,      0.65},
    {"nametag-left-0",  0.0125, 0.65},
    {"nametag-left-1",  0.15,   0.65},
    {"nametag-left-2",  0.3,    0.65},
    {"nametag-right",   1,      0.65},
    {"nametag-right-0", 0.9875, 0.65},
    {"nametag-right-1", 0.85,   0.65},
    {"nametag-right-2", 0.7,    0.65},
};
// clang-format on

std::string_view wordAt(const Words& words, std::size_t index) {
    // Gives an empty word past the end, so commands can read optional words without checking the
    // count. A missing word and an empty one look the same here; where that matters, the caller
    // tests words.size().
    return index < words.size() ? words[index] : std::string_view();
}

// Puts back the single spaces between words. Empty words are kept, so repeated spaces in spoken
// text survive.
std::string joined(const Words& words, std::size_t from) {
    std::string text;
    for (std::size_t index = from; index < words.size(); ++index) {
        if (index > from) {
            text += ' ';
        }
        text += words[index];
    }
    return text;
}

// Each kind of count has its own node below the common save path, and the scene names are the keys
// inside it.
std::string countPath(std::string_view count) {
    std::string path(HFCutscene::savePath());
    path += '/';
    path += count;
    return path;
}

int storedCount(std::string_view count, const std::string& name, int defaultValue) {
    return storage::SaveNode(countPath(count)).get(name, defaultValue);
}

} // namespace

HFCutscene::HFCutscene(std::optional<std::string> name, bool savesViewCounts)
    : Cutscene(std::move(name))
    , _savesViewCounts(savesViewCounts) {}

void HFCutscene::initialize() {
    Cutscene::initialize();
    // Counted at the start, so a scene that is later aborted still has its start on record.
    countView(COUNT_START);
    if (const auto levels = analytics()) {
        levels->levelEvent(analyticsId(), "cutsceneStart");
    }
    if (const auto events = flurryAnalytics()) {
        events->logEvent("cutsceneBegin", std::nullopt, {{"cutsceneName", analyticsId()}});
    }
    // The lists must be empty before the first entry, since their length picks the mark.
    _left.clear();
    _right.clear();
    // The order matters: the speech layer is added with reference to the actors' layer, which must
    // be there by then.
    addLayer(std::string(LAYER_ACTORS), LAYER_BACKDROP, true);
    addLayer(std::string(LAYER_SPEECH), LAYER_ACTORS, true);
    // The marks go in before initSpeech, which places the bubble at the mark named by
    // SPEECH_BUBBLE_KEY.
    for (const StageMark& mark : DIALOGUE_MARKS) {
        defaultMarks().set(std::string(mark.name), MarkDefinition{mark.x, mark.y});
    }
    initSpeech();
    initNametags();
}

void HFCutscene::initSpeech() {
    // An element that already has this key is kept as it is, neither shown nor moved here.
    if (isElement(SPEECH_BUBBLE_KEY)) {
        return;
    }
    auto bubble = runtime::memory::create<CutsceneElement>(std::string(SPEECH_BUBBLE_ELEMENT));
    bubble->setName(std::string(SPEECH_BUBBLE_KEY));
    addElement(std::string(SPEECH_BUBBLE_KEY), bubble);
    bubble->setVisible(true);
    executeMoveElementToMark(*bubble, MARK_DEFAULT, SPEECH_BUBBLE_KEY);
}

void HFCutscene::initNametags() {
    // characters returns a list of its own, so adding tags to the scene's elements inside the loop
    // doesn't disturb the iteration.
    for (const ElementEntry& character : characters()) {
        const std::string tagKey = std::string(NAME_TAG_KEY_PREFIX) + character.key;
        auto tag = runtime::memory::create<CutsceneElement>(std::string(NAME_TAG_ELEMENT));
        tag->setName(tagKey);
        // The tag shows the character's "nametagName" property if that is a text, and otherwise
        // its key.
        tag->setCaptionText(utils::JsonRead::optionalString(character.element->getUserProp("nametagName"))
                                .value_or(character.key));
        addElement(tagKey, std::move(tag));
    }
}

// --- The counts and analytics.

int HFCutscene::getViewCount(const std::string& name, int) {
    // Only views that ended in a finish or a skip count: 5 starts, 2 finishes and 1 skip give 3.
    // The second argument is ignored.
    return getFinishCount(name) + getSkipCount(name);
}

int HFCutscene::getStartCount(const std::string& name, int defaultValue) {
    return storedCount(COUNT_START, name, defaultValue);
}

int HFCutscene::getFinishCount(const std::string& name, int defaultValue) {
    return storedCount(COUNT_FINISH, name, defaultValue);
}

int HFCutscene::getSkipCount(const std::string& name, int defaultValue) {
    return storedCount(COUNT_SKIP, name, defaultValue);
}

// All the counts lie below this one path, so removing it clears them for every scene at once.
void HFCutscene::resetSaveData() {
    storage::SaveGame::unsetData("", std::string(savePath()), true);
}

void HFCutscene::countView(std::string_view count) const {
    if (!_savesViewCounts) {
        return;
    }
    const storage::SaveNode counts(countPath(count));
    // A scene without a stored count reads as 0, so its first view stores 1.
    counts.set(sceneName(), counts.get(sceneName(), 0) + 1, true);
}

// Builds an identifier without slashes or hyphens. Folders with hyphens shrink to the initials of
// their parts, other folders stay whole, and the last segment keeps all its parts, each
// capitalised. "part-one/night-market/old-gate" gives "po", then "Nm", then "OldGate", so
// "poNmOldGate"; "town/intro" gives "townIntro".
std::string HFCutscene::getAnalyticsSafeCutsceneName(std::string_view name) {
    std::vector<std::string_view> segments;
    for (std::size_t start = 0;;) {
        const std::size_t slash = name.find('/', start);
        // Without another slash the count is still at least as long as the rest, and substr cuts
        // it to the end, so the last segment needs no case of its own. An empty name still yields
        // one empty segment, which segments.back() below relies on.
        segments.push_back(name.substr(start, slash - start));
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    const auto forEachPart = [](std::string_view segment, auto&& use) {
        for (std::size_t start = 0;;) {
            const std::size_t hyphen = segment.find('-', start);
            use(segment.substr(start, hyphen - start));
            if (hyphen == std::string_view::npos) {
                return;
            }
            start = hyphen + 1;
        }
    };
    std::string id;
    for (std::size_t index = 0; index + 1 < segments.size(); ++index) {
        std::string piece;
        if (segments[index].find('-') == std::string_view::npos) {
            piece = segments[index];
        } else {
            // An empty part, as between two hyphens in a row, adds nothing.
            forEachPart(segments[index], [&](std::string_view part) { piece += part.substr(0, 1); });
        }
        id += index == 0 ? piece : utils::StringUtils::ucFirst(piece);
    }
    forEachPart(segments.back(), [&](std::string_view part) { id += utils::StringUtils::ucFirst(part); });
    return id;
}

const std::string& HFCutscene::analyticsId() {
    // Worked out on first use and kept, so the events of one scene all carry the same identifier.
    if (!_analyticsId) {
        _analyticsId = getAnalyticsSafeCutsceneName(sceneName());
    }
    return *_analyticsId;
}

void HFCutscene::reportEnd(std::string_view status) {
    // An abort sends no level event; only the "cutsceneEnd" event below tells of it, with its
    // status.
    if (status != "abort") {
        if (const auto levels = analytics()) {
            levels->levelEvent(analyticsId(), status == "finish" ? "cutsceneFinish" : "cutsceneSkip");
        }
    }
    if (const auto events = flurryAnalytics()) {
        events->logEvent("cutsceneEnd", std::nullopt, {{"cutsceneName", analyticsId()}, {"status", status}});
    }
}

void HFCutscene::executeAbort() {
    reportEnd("abort");
    Cutscene::executeAbort();
}

void HFCutscene::executeSkip() {
    // Count and report come before the base's step, so whatever that step sets off already reads
    // the new count.
    countView(COUNT_SKIP);
    reportEnd("skip");
    Cutscene::executeSkip();
}

void HFCutscene::executeFinish() {
    countView(COUNT_FINISH);
    reportEnd("finish");
    Cutscene::executeFinish();
}

CutsceneClass HFCutscene::browsingClass() {
    // The false switches off only the stored counts; the analytics events don't depend on it.
    return [](const std::string& name) -> CutscenePtr {
        return runtime::memory::create<HFCutscene>(name, false);
    };
}

// --- Lookups.

const std::vector<std::string>& HFCutscene::sideKeys(std::string_view side) const {
    // A static empty list lets an unknown side return a valid reference.
    static const std::vector<std::string> none;
    if (side == SIDE_LEFT) {
        return _left;
    }
    return side == SIDE_RIGHT ? _right : none;
}

std::vector<std::string>* HFCutscene::sideList(std::string_view side) {
    if (side == SIDE_LEFT) {
        return &_left;
    }
    return side == SIDE_RIGHT ? &_right : nullptr;
}

CutsceneElementPtr HFCutscene::nameTag(std::string_view key) const {
    return element(std::string(NAME_TAG_KEY_PREFIX) + std::string(key));
}

// Goes by the layer each element is in at the moment of the call, so the result is not limited to
// characters who have entered: _left and _right play no part in it.
std::vector<HFCutscene::ElementEntry> HFCutscene::characters() const {
    std::vector<ElementEntry> found;
    for (const ElementEntry& entry : elements()) {
        if (entry.element->getLayer() == LAYER_ACTORS) {
            found.push_back(entry);
        }
    }
    return found;
}

void HFCutscene::warn(const std::string& message) {
    scriptTrace(message);
    utils::ContentWarnings::warnOnce("scene \"" + sceneName() + "\": " + message);
}

// --- The commands.

void HFCutscene::executeFromComponents(const Words& words) {
    // Only this copy is lowered, so "ENTER" works like "enter" while keys, sides and spoken text
    // keep their case. The cast to unsigned char is needed because tolower is undefined for
    // negative values.
    std::string command(wordAt(words, 0));
    std::transform(command.begin(), command.end(), command.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (command == "enter") {
        executeEnter(words);
    } else if (command == "exit") {
        executeExit(words);
    } else if (command == "say") {
        executeSay(words);
    } else if (command == "speaker") {
        executeSpeaker(words);
    } else {
        Cutscene::executeFromComponents(words);
    }
}

void HFCutscene::executeEnter(const Words& words) {
    const std::string_view key = wordAt(words, 1);
    const std::string_view side = wordAt(words, 2);
    const CutsceneElementPtr character = element(key);
    if (!character) {
        scriptTrace("enter: no such element");
        return;
    }
    std::vector<std::string>* list = sideList(side);
    if (list == nullptr) {
        warn("enter " + std::string(key) + ": no side \"" + std::string(side) +
             "\"; characters enter on the left or the right");
        return;
    }
    // Taken before the key is added and used to the end of the method. On the left the first
    // character gets "enter-left", the second "enter-left-1" and the third "enter-left-2"; a
    // fourth would need "enter-left-3", which the dialogue marks don't include.
    const std::size_t already = list->size();
    std::string entryMark = "enter-" + std::string(side);
    if (already > 0) {
        entryMark += "-" + std::to_string(already);
    }
    // Only the layer's own marks count: a scene's marks or the fallback to "default" would put the
    // character over one who stands there already.
    if (!defaultMarks().contains(entryMark)) {
        warn("enter " + std::string(key) + ": the " + std::string(side) + " side holds " +
             std::to_string(already) + " characters already; the entry is skipped");
        return;
    }
    // The character is first put at its side's exit mark, so that its movement begins outside the
    // scene.
    const std::string exitMark = "exit-" + std::string(side);
    executeMoveElementToMark(*character, exitMark, exitMark);
    // Mirrored on the left only, so the same picture faces opposite ways on the two sides.
    character->setReflectX(side == SIDE_LEFT);
    executeSortElementToLayerBounds(*character, true);
    character->setVisible(true);
    executeMoveToMark(key, entryMark, entryMark, wordAt(words, 3), wordAt(words, 4));
    list->emplace_back(key);

    if (const CutsceneElementPtr tag = nameTag(key)) {
        // Tags are numbered from 0 even for a character standing alone, unlike the entry marks.
        // The tag stays hidden until a speaker command lights its character.
        executeMoveElementToMark(*tag, side, "nametag-" + std::string(side) + "-" + std::to_string(already));
        executeSortElementToLayerBounds(*tag, false);
        tag->setVisible(false);
    }
    // A character alone stands at "enter-left", x = 0; when a second one comes to 0.05, the first
    // moves out to "enter-left-0" at -0.05. Later entries move nobody.
    if (already == 1) {
        if (const CutsceneElementPtr first = element(list->front())) {
            const std::string firstMark = "enter-" + std::string(side) + "-0";
            executeMoveElementToMark(*first, firstMark, firstMark, MOVEMENT_RETARGET);
        }
    }
}

void HFCutscene::executeExit(const Words& words) {
    const std::string_view key = wordAt(words, 1);
    const std::string exitMark = "exit-" + std::string(wordAt(words, 2));
    // A missing side makes the mark "exit-", which the dialogue marks lack, so the command is
    // dropped with a trace.
    if (!isElement(key) || !defaultMarks().contains(exitMark)) {
        scriptTrace("exit: no such element, or no such side");
        return;
    }
    executeMoveToMark(key, exitMark, exitMark, wordAt(words, 3), wordAt(words, 4));
    // The side in the command names only the way out, and a character may leave across the scene,
    // so both lists are searched. Its place is given up at once, without waiting for the movement
    // to end.
    for (std::vector<std::string>* list : {&_left, &_right}) {
        if (const auto found = std::find(list->begin(), list->end(), key); found != list->end()) {
            list->erase(found);
        }
    }
    if (const CutsceneElementPtr tag = nameTag(key)) {
        tag->setVisible(false);
    }
}

void HFCutscene::executeSay(const Words& words) {
    const std::string text = joined(words, 1);
    executeSetCaption(SPEECH_BUBBLE_KEY, text);
    // A bare "say" empties the bubble and lets the script run on, since there is nothing to read
    // before a click.
    if (!text.empty()) {
        addPause(PAUSE_CLICK);
    }
}

// A lit character gets its full colours and its tag; any other has the same tint in the first
// three values, such as 0.5, 0.5, 0.5, and its tag hidden. The fourth value is 1 either way.
void HFCutscene::lightCharacter(const ElementEntry& character, bool lit, double tint) {
    const CutsceneElementPtr tag = nameTag(character.key);
    if (lit) {
        character.element->setTint(1, 1, 1, 1);
    } else {
        character.element->setTint(tint, tint, tint, 1);
    }
    if (tag) {
        tag->setVisible(lit);
        if (lit) {
            executeSortElementToLayerBounds(*tag, true);
        }
    }
}

void HFCutscene::executeSpeaker(const Words& words) {
    if (const CutsceneElementPtr bubble = speechBubble()) {
        executeSortElementToLayerBounds(*bubble, true);
    }
    // "speaker" alone lights everyone, while "speaker bob happy" lights bob, tints the rest and
    // sets bob's state to "happy". A name that matches no character leaves them all tinted.
    const bool everyone = words.size() < 2;
    const std::string_view speaker = wordAt(words, 1);
    // Read anew for each command, so a changed registry value applies from the next speaker on.
    const double tint =
        runtime::registry::Registry::number(NON_PROTAGONIST_TINT_KEY).value_or(DEFAULT_NON_PROTAGONIST_TINT);
    for (const ElementEntry& character : characters()) {
        lightCharacter(character, everyone || character.key == speaker, tint);
    }
    if (!everyone && words.size() > 2) {
        executeSetState(speaker, words[2]);
    }
}

void HFCutscene::executeHideGui(std::string_view word) {
    if (word == "speech") {
        executeHideGuiSpeech();
    } else {
        Cutscene::executeHideGui(word);
    }
}

// Undoes what speaker commands did to tints and tags and hides the bubble. The characters stay
// visible and keep their places in the side lists.
void HFCutscene::executeHideGuiSpeech() {
    if (const CutsceneElementPtr bubble = speechBubble()) {
        bubble->setVisible(false);
    }
    for (const ElementEntry& character : characters()) {
        character.element->setTint(1, 1, 1, 1);
        if (const CutsceneElementPtr tag = nameTag(character.key)) {
            tag->setVisible(false);
        }
    }
}

void HFCutscene::executeSetBackdrop(std::string_view key) {
    const std::string music = std::string(BACKDROP_MUSIC_PREFIX) + std::string(key);
    // A backdrop has music only if a sound is registered under the prefixed key; without one, this
    // method leaves the music as it is.
    if (resource::SoundResource::getSoundAsset(music)) {
        audio::Sound::playMusic(music);
    }
    Cutscene::executeSetBackdrop(key);
}

} // namespace core::cutscene::views
