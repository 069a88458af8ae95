/*
 * Walks a parsed scene or element document and collects messages about keys, values and names that
 * would have no effect or not the one written. For a scene, the keys of backdrops, actors and
 * elements are gathered first, because the script can only be judged against the complete set. The
 * script is then read twice, once for its cues and once to check each line, since a goto may name
 * a cue further down. Each public lint call makes its own Report and hands it down through the
 * helpers, so the linter itself holds nothing but the registered names.
 */
#include "SceneLinter.hpp"

#include "core/cutscene/CutsceneColor.hpp"
#include "core/cutscene/MarkDefinition.hpp"
#include "core/cutscene/ScriptLine.hpp"
#include "core/display/TextStyle.hpp"
#include "runtime/errors/Excerpt.hpp"
#include "runtime/platform/Whitespace.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

namespace scenetools {

namespace {

using Json = SceneLinter::Json;

// The key sets from here on are compared exactly, case included. A key that the player learns to
// read has to be added to its set, or documents using it are told that it has no effect.
const std::set<std::string_view> SCENE_KEYS{"stage", "backdrops", "actors", "elements", "script"};
const std::set<std::string_view> STAGE_KEYS{"color", "alpha", "marks"};
const std::set<std::string_view> BACKDROP_KEYS{"imageName", "imageScaleMode", "reflectX", "color"};
const std::set<std::string_view> ACTOR_KEYS{"imageName", "imageScaleMode", "reflectX", "color",
                                            "scaleX",    "scaleY",         "marks"};
const std::set<std::string_view> ELEMENT_RECORD_KEYS{"elementName", "reflectX"};
const std::set<std::string_view> ELEMENT_KEYS{"states", "scaleX",  "scaleY",     "layer",
                                              "marks",  "caption", "nametagName"};
const std::set<std::string_view> STATE_KEYS{"imageName", "imageScaleMode", "color"};
const std::set<std::string_view> CAPTION_KEYS{
    "typed",        "typingDelay", "typingRate", "typingRateVariable",
    "typingByWord", "style",       "gutter",     "forceSize"};
const std::set<std::string_view> SCALE_MODES{"fit", "fill", "stretch"};
// Words that "wait" accepts for the player's input. They are compared as written, so "Tap" is not
// among them.
const std::set<std::string_view> PLAYER_WORDS{"user", "player", "click", "touch", "tap"};
// The elements the dialogue layer adds to every dialogue scene.
constexpr std::string_view SPEECH_BUBBLE = "_speech-bubble";
constexpr std::string_view NAME_TAG_PREFIX = "_speech-name-tag-";

// A name from a document as it is printed: quoted, escaped and cut short, so that a hostile document
// can't drive the terminal or flood it.
std::string inQuotes(std::string_view text) {
    return runtime::errors::Excerpt::quoted(text, 80);
}

// The cast to unsigned char is required: tolower is undefined for the negative values a plain char
// can hold for bytes outside ASCII.
std::string lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

bool isNumber(std::string_view word) {
    return core::display::TextStyle::readNumber(word).has_value();
}

// Gives an empty view past the end, so callers can test for a missing word without checking the
// count first.
std::string_view wordAt(const std::vector<std::string_view>& words, std::size_t index) {
    return index < words.size() ? words[index] : std::string_view();
}

// The line with each "random(A, B, ...)" replaced by its first option, trimmed, from the last occurrence
// to the first as the player resolves them; an occurrence without ")" after it stays.
std::string firstOptions(std::string line) {
    // Going from last to first resolves nested choices from the inside: "random(random(a, b), c)"
    // becomes "random(a, c)" and then "a". The test for 0 ends the loop, because at - 1 would wrap
    // around and start the search from the end again.
    for (std::size_t at = line.rfind("random("); at != std::string::npos;
         at = at == 0 ? std::string::npos : line.rfind("random(", at - 1)) {
        const std::size_t open = at + std::string_view("random(").size();
        const std::size_t close = line.find(')', open);
        // The continue still runs the loop's step, so earlier occurrences are looked at even when
        // this one stays.
        if (close == std::string::npos) {
            continue;
        }
        std::string_view option = std::string_view(line).substr(open, close - open);
        // Without a comma find gives npos and the whole text between the brackets is the option,
        // so "random(a)" becomes "a".
        option = option.substr(0, option.find(','));
        option = runtime::platform::Whitespace::trimView(option);
        line.replace(at, close + 1 - at, std::string(option));
    }
    return line;
}

} // namespace

// Messages with the place they were found.
class SceneLinter::Report {
public:
    // An empty place stands for the document itself, and the message then goes without a prefix.
    void add(const std::string& where, const std::string& message) {
        _messages.push_back(where.empty() ? message : where + ": " + message);
    }
    void unknownKeys(const Json& record, const std::set<std::string_view>& known, const std::string& where) {
        for (const auto& [key, value] : record.items()) {
            if (!known.contains(key)) {
                add(where, "unknown key " + inQuotes(key) + " has no effect");
            }
        }
    }
    // Place of the script line being checked, such as "script[3]". lintScript sets it before each
    // line, and lintLine and lintSoundName read it instead of taking the place as a parameter.
    std::string line;
    // Moves the messages out, so it has to be the last use of the report.
    std::vector<std::string> take() { return std::move(_messages); }

private:
    std::vector<std::string> _messages;
};

// What a scene's script may name.
struct SceneLinter::SceneKeys {
    // The transparent comparison (std::less<>) lets these sets and maps be searched with a
    // string_view without building a string for each lookup.
    std::set<std::string, std::less<>> backdrops;
    std::set<std::string, std::less<>> actors;
    std::set<std::string, std::less<>> elements;
    // Cues the loading scan finds, and cues only a line that ran defines ("Cue x").
    std::map<std::string, std::size_t, std::less<>> scannedCues;
    // Both maps hold the index of the script line that defines the cue. They are filled with
    // emplace, which keeps the first entry, so a cue defined twice counts from its earliest line.
    std::map<std::string, std::size_t, std::less<>> runtimeCues;

    bool isObject(std::string_view key) const { return actors.contains(key) || isElement(key); }
    // Also accepts what the dialogue layer adds: the speech bubble in any scene, and a name tag
    // only if the rest of its name is an element. With an element "bob", "_speech-name-tag-bob"
    // passes, while "_speech-name-tag-eve" needs an element "eve".
    bool isElement(std::string_view key) const {
        if (elements.contains(key) || key == SPEECH_BUBBLE) {
            return true;
        }
        return key.starts_with(NAME_TAG_PREFIX) && elements.contains(key.substr(NAME_TAG_PREFIX.size()));
    }
};

SceneLinter::SceneLinter(Names images, Names sounds, Names elements)
    : _images(std::move(images))
    , _sounds(std::move(sounds))
    , _elements(std::move(elements)) {}

// Every entry is in lower case, so a command has to go through lower before it is looked up. The
// set is built on the first call and lives until the program ends, which makes the returned
// reference good to keep.
const std::set<std::string_view>& SceneLinter::knownCommands() {
    static const std::set<std::string_view> commands{"--",    "backdrop", "set",    "caption", "cue",  "goto",
                                                     "end",   "finish",   "theend", "hide",    "show", "move",
                                                     "pause", "play",     "stop",   "state",   "sort", "wait",
                                                     "enter", "exit",     "say",    "speaker"};
    return commands;
}

// Anything but an object ends the check at once, since there are no keys to look up. Otherwise a
// faulty part gets its message and the check goes on with the next, so one call reports problems
// from the whole document.
std::vector<std::string> SceneLinter::lintScene(const Json& document) const {
    Report report;
    if (!document.is_object()) {
        report.add("", "the document is not an object; it plays as an empty scene");
        return report.take();
    }
    report.unknownKeys(document, SCENE_KEYS, "");
    SceneKeys keys;
    if (const auto stage = document.find("stage"); stage != document.end()) {
        lintStage(*stage, report);
    }
    // Both tables hold picture records and share this loop; the flag selects the allowed keys and
    // the set that receives the names.
    for (const auto& [table, isActor] : {std::pair{"backdrops", false}, std::pair{"actors", true}}) {
        const auto found = document.find(table);
        if (found == document.end()) {
            continue;
        }
        if (!found->is_object()) {
            report.add(table, "is not an object and is ignored");
            continue;
        }
        for (const auto& [key, record] : found->items()) {
            const std::string where = std::string(table) + "." + inQuotes(key);
            if (!record.is_object()) {
                report.add(where, "is not an object and is ignored");
                continue;
            }
            // The key is recorded even if the record has just drawn a message, so script lines
            // that name it don't draw another. A record that isn't an object never gets here, and
            // lines naming it are reported as well.
            lintPictureRecord(record, where, isActor, report);
            (isActor ? keys.actors : keys.backdrops).insert(key);
        }
    }
    if (const auto found = document.find("elements"); found != document.end()) {
        if (!found->is_object()) {
            report.add("elements", "is not an object and is ignored");
        } else {
            for (const auto& [key, record] : found->items()) {
                const std::string where = "elements." + inQuotes(key);
                if (!record.is_object()) {
                    report.add(where, "is not an object and is ignored");
                    continue;
                }
                keys.elements.insert(key);
                report.unknownKeys(record, ELEMENT_RECORD_KEYS, where);
                const auto name = record.find("elementName");
                // The type test comes before get<std::string>, which throws on a value that is not
                // text.
                if (name == record.end() || !name->is_string()) {
                    report.add(where, "has no \"elementName\": it shows nothing");
                } else if (!_elements.contains(name->get<std::string>())) {
                    report.add(where, "element definition " + inQuotes(name->get<std::string>()) +
                                          " is not registered");
                }
                if (const auto mirrored = record.find("reflectX");
                    mirrored != record.end() && !mirrored->is_boolean()) {
                    report.add(where, "\"reflectX\" is not true or false");
                }
            }
        }
    }
    // Has to stay after the tables above: lintScript works on the keys collected so far, and an
    // element added later would be reported as unknown in every line that names it.
    if (const auto script = document.find("script"); script != document.end()) {
        lintScript(*script, keys, report);
    }
    return report.take();
}

void SceneLinter::lintStage(const Json& stage, Report& report) const {
    if (!stage.is_object()) {
        report.add("stage", "is not an object and is ignored");
        return;
    }
    report.unknownKeys(stage, STAGE_KEYS, "stage");
    // Only a color that is present and can't be read is reported; a stage without one draws no
    // message.
    if (const auto color = stage.find("color");
        color != stage.end() && !core::cutscene::CutsceneColor::read(*color)) {
        report.add("stage", "\"color\" is neither a number nor a list; the stage is black");
    }
    if (const auto alpha = stage.find("alpha"); alpha != stage.end() && !alpha->is_number()) {
        report.add("stage", "\"alpha\" is not a number");
    }
    if (const auto marks = stage.find("marks"); marks != stage.end()) {
        lintMarks(*marks, "stage.marks", false, report);
    }
}

// Serves backdrops and actors, which differ here only in their allowed keys. The scale and marks
// checks run for both, so a backdrop with a "scaleX" of "big" gets two messages: the key has no
// effect, and it is not a number.
void SceneLinter::lintPictureRecord(const Json& record, const std::string& where, bool actor,
                                    Report& report) const {
    report.unknownKeys(record, actor ? ACTOR_KEYS : BACKDROP_KEYS, where);
    const auto image = record.find("imageName");
    const auto color = record.find("color");
    // A textual image name decides the matter and the color is not looked at. With an "imageName"
    // of another type, such as 5, a readable color still makes the record valid.
    if (image != record.end() && image->is_string()) {
        lintImageName(record, where, report);
    } else if (color != record.end() && core::cutscene::CutsceneColor::read(*color)) {
        // a colour box
    } else {
        report.add(where, "has neither an \"imageName\" nor a \"color\" and is ignored");
    }
    for (const char* scale : {"scaleX", "scaleY"}) {
        if (const auto found = record.find(scale); found != record.end() && !found->is_number()) {
            report.add(where, inQuotes(scale) + " is not a number");
        }
    }
    if (const auto marks = record.find("marks"); marks != record.end()) {
        lintMarks(*marks, where + ".marks", false, report);
    }
}

// The record must have a textual "imageName": it is read here without a test, and both callers
// check it first.
void SceneLinter::lintImageName(const Json& record, const std::string& where, Report& report) const {
    const std::string name = record.find("imageName")->get<std::string>();
    if (!_images.contains(name)) {
        report.add(where, "image " + inQuotes(name) + " is not registered; it shows the placeholder");
    }
    if (const auto mode = record.find("imageScaleMode"); mode != record.end()) {
        if (!mode->is_string() || !SCALE_MODES.contains(mode->get<std::string>())) {
            report.add(where, "\"imageScaleMode\" is not \"fit\", \"fill\" or \"stretch\"");
        }
    }
}

// With mirrorAllowed a mark may carry a third entry, which must be true or false: [10, 20, true]
// passes for an element and is reported for a stage or an actor.
void SceneLinter::lintMarks(const Json& marks, const std::string& where, bool mirrorAllowed,
                            Report& report) const {
    if (!marks.is_object()) {
        report.add(where, "is not an object of marks");
        return;
    }
    for (const auto& [name, mark] : marks.items()) {
        // The order of the tests matters: the entries are only indexed once the mark is known to
        // be a list of at least two.
        const bool numbers =
            mark.is_array() && mark.size() >= 2 && mark[0].is_number() && mark[1].is_number();
        const bool sized = mark.is_array() && (mark.size() == 2 || (mirrorAllowed && mark.size() == 3));
        // mark[2] is reached only when the mark has passed as a list and has three entries,
        // because the tests before it end the condition otherwise.
        if (!numbers || !sized || (mark.size() == 3 && !mark[2].is_boolean())) {
            report.add(where + "." + inQuotes(name),
                       mirrorAllowed ? "is not [x, y] or [x, y, mirror]" : "is not [x, y]");
        }
    }
}

void SceneLinter::lintScript(const Json& script, const SceneKeys& sceneKeys, Report& report) const {
    if (!script.is_array()) {
        report.add("script", "is not a list of lines and is ignored");
        return;
    }
    // A copy, because the cues found below are added to it while the caller's keys stay as they
    // are.
    SceneKeys keys = sceneKeys;
    std::vector<std::string_view> words;
    // First pass: collects the cues of the whole script before any goto is judged. Entries that
    // aren't text are passed over silently here and reported in the second pass, so each draws one
    // message.
    for (std::size_t index = 0; index < script.size(); ++index) {
        if (!script[index].is_string()) {
            continue;
        }
        const std::string& line = script[index].get_ref<const std::string&>();
        if (const auto cue = core::cutscene::ScriptLine::cueDefinedBy(line)) {
            keys.scannedCues.emplace(std::string(*cue), index);
        }
        core::cutscene::ScriptLine::split(line, words);
        const std::string command = lower(words[0]);
        // Both "cue x" and "set cue x" define x, in any letter case. A lower-case "cue x" that the
        // loading scan finds is therefore in both maps, and the goto check below asks scannedCues
        // first.
        if (words.size() >= 2 && (command == "cue" || (command == "set" && lower(words[1]) == "cue"))) {
            const std::string_view name = command == "cue" ? words[1] : wordAt(words, 2);
            if (!name.empty()) {
                keys.runtimeCues.emplace(std::string(name), index);
            }
        }
    }
    for (std::size_t index = 0; index < script.size(); ++index) {
        report.line = "script[" + std::to_string(index) + "]";
        if (!script[index].is_string()) {
            report.add(report.line, "is not text; it reads as an empty line");
            continue;
        }
        // A random choice is checked by its first option: every option is meant to stand where it stands.
        const std::string line = firstOptions(script[index].get_ref<const std::string&>());
        // The words are views and not copies, so the line they were split from has to stay alive
        // until lintLine is done with them.
        core::cutscene::ScriptLine::split(line, words);
        const std::string command = lower(words[0]);
        // Handled here and not in lintLine, because judging a jump takes the index of the line as
        // well as the cues.
        if (command == "goto") {
            // "goto cue x" and "goto x" both name x. A bare "goto cue" has no third word, so it
            // names a cue called "cue".
            const std::string_view name =
                wordAt(words, 1) == "cue" && words.size() > 2 ? words[2] : wordAt(words, 1);
            const auto runtime = keys.runtimeCues.find(name);
            // Closed random choices are already resolved at this point, so what is left is a
            // variable or a "random(" without its bracket. The target can't be told from the text,
            // and no message is given.
            if (name.find("random(") != std::string_view::npos ||
                name.find("var(") != std::string_view::npos) {
                // chosen when the line runs
            } else if (!keys.scannedCues.contains(name) && runtime == keys.runtimeCues.end()) {
                report.add(report.line, "goes to the cue " + inQuotes(name) + ", which no line defines");
            } else if (!keys.scannedCues.contains(name) && runtime->second > index) {
                report.add(report.line,
                           "the cue " + inQuotes(name) +
                               " is not written \"cue\" in lower case, so it counts only after its "
                               "line has run");
            }
            continue;
        }
        lintLine(words, keys, report);
    }
    report.line.clear();
}

// Expects at least one word and report.line already set. The command is matched in any letter
// case, the words after it only as written. Known commands without a branch below, such as "say"
// or "pause", pass without a message.
void SceneLinter::lintLine(const std::vector<std::string_view>& words, const SceneKeys& keys,
                           Report& report) const {
    const std::string& where = report.line;
    const std::string command = lower(words[0]);
    const std::string_view first = wordAt(words, 1);
    if (!knownCommands().contains(command)) {
        report.add(where, "unknown command " + inQuotes(words[0]) + " is skipped");
        return;
    }
    // For places where an actor may stand as well as an element; needElement below is the stricter
    // test and reports an actor's key. A missing word arrives as an empty key and is reported like
    // an unknown one.
    const auto needObject = [&](std::string_view key) {
        if (!keys.isObject(key)) {
            report.add(where, inQuotes(key) + " names no actor or element of the scene");
        }
    };
    const auto needElement = [&](std::string_view key) {
        if (!keys.isElement(key)) {
            report.add(where, inQuotes(key) + " names no element of the scene");
        }
    };
    if (command == "backdrop" || (command == "set" && first == "backdrop")) {
        const std::string_view key = command == "set" ? wordAt(words, 2) : first;
        // A "backdrop" without a name is left alone; only a name that is given and unknown is
        // reported.
        if (!key.empty() && !keys.backdrops.contains(key)) {
            report.add(where, inQuotes(key) + " names no backdrop; the shown one is hidden");
        }
    } else if (command == "set" && first != "cue" && first != "state") {
        report.add(where, "\"set\" takes \"backdrop\", \"cue\" or \"state\"");
    } else if (command == "caption") {
        needElement(first);
    } else if (command == "state" || (command == "set" && first == "state")) {
        // "state bob" and "set state bob" are the same command, with the element one word further
        // along in the longer form.
        needElement(command == "set" ? wordAt(words, 2) : first);
    } else if ((command == "show" || command == "hide") && first == "gui") {
        // This branch has to come before the general one for show and hide, which would take "gui"
        // for the key of an actor or element.
        if (command == "show" && wordAt(words, 2) == "speech") {
            report.add(where,
                       "\"show gui speech\" shows the skip control; only \"hide gui speech\" is about the "
                       "speech bubble");
        }
    } else if (command == "show" || command == "hide") {
        // The kind word is optional: "show bob" and "show actor bob" both look up "bob". A bare
        // "show actor" has no third word, so "actor" itself is taken as the key.
        const bool typed = (first == "actor" || first == "element") && words.size() > 2;
        needObject(typed ? words[2] : first);
    } else if (command == "move") {
        if (words.size() < 3) {
            report.add(where, "\"move\" needs an object and a mark");
            return;
        }
        // Only the part before "@" is the object's key: "bob@hand" is looked up as "bob". Without
        // "@" find gives npos and the whole word is taken.
        needObject(first.substr(0, first.find('@')));
        for (std::size_t index = 1; index < words.size(); ++index) {
            const std::string_view word = words[index];
            // Words are split at spaces, so "[10, 20]" arrives as "[10," and "20]". An opening
            // bracket with no closing one in the same word gives this away, and the break keeps it
            // to one message a line.
            const std::size_t open = word.find('[');
            if (open != std::string_view::npos && word.find(']', open) == std::string_view::npos) {
                report.add(where, "the literal mark starting " + inQuotes(word) +
                                      " is written with a space; write it as [x,y]");
                break;
            }
        }
        if (words.size() > 3 && !isNumber(words[3])) {
            report.add(where,
                       "the seconds " + inQuotes(words[3]) + " are no number; the move is made at once");
        }
    } else if (command == "wait") {
        std::size_t index = 1;
        // Steps over the filler word, so "wait for tap" and "wait tap" are judged alike. If
        // nothing follows, the index is past the end and the line passes without a message.
        if (wordAt(words, index) == "for" || wordAt(words, index) == "until") {
            ++index;
        }
        const std::string_view target = wordAt(words, index);
        if (index < words.size() && !PLAYER_WORDS.contains(target) && !keys.isObject(target) &&
            !isNumber(target)) {
            report.add(where, "waits for " + inQuotes(target) + ", which nothing sends; the line is skipped");
        }
    } else if (command == "play") {
        if (first != "music" && first != "sound") {
            report.add(where, "\"play\" takes \"music\" or \"sound\"");
            return;
        }
        // Music and sounds are looked up in the same set of registered names.
        lintSoundName(wordAt(words, 2), report);
        const std::string_view volume = wordAt(words, 3);
        if (!volume.empty() && !isNumber(volume)) {
            // In "play sound x loop" the fourth word is the last one and not a number, which
            // suggests a flag in the volume's place. With a fifth word, as in "play sound x loud
            // loop", the message is about the volume instead.
            report.add(where, first == "sound" && words.size() == 4
                                  ? "the loop flag " + inQuotes(volume) +
                                        " stands where the volume goes: write a volume before it"
                                  : "the volume " + inQuotes(volume) + " is no number");
        }
    } else if (command == "stop") {
        // A sound has to be named to be stopped, so a bare "stop sound" is reported, while "stop
        // music" needs no name.
        if (first == "sound") {
            lintSoundName(wordAt(words, 2), report);
        } else if (first != "music") {
            report.add(where, "\"stop\" takes \"music\" or \"sound\"");
        }
    } else if (command == "sort") {
        needElement(first);
        const std::string_view direction = wordAt(words, 2);
        // Only "before" and "after" are relative to a second element, which must exist too;
        // "front" and "back" need nothing more.
        if (direction == "before" || direction == "after") {
            needElement(wordAt(words, 3));
        } else if (direction != "front" && direction != "back") {
            report.add(where, "\"sort\" takes \"front\", \"back\", \"before\" or \"after\"");
        }
    } else if (command == "enter" || command == "exit" || command == "speaker") {
        // These three commands may stand alone, so a missing name is not an error here as it is
        // for "caption" or "sort".
        if (!first.empty()) {
            needElement(first);
        }
    }
}

void SceneLinter::lintSoundName(std::string_view name, Report& report) const {
    if (name.empty()) {
        report.add(report.line, "names no sound");
    } else if (!_sounds.contains(name)) {
        report.add(report.line, "sound " + inQuotes(name) + " is not registered");
    }
}

// Checks one element definition. Missing states don't end the check: scales, texts, marks and
// caption are still looked at, so one call reports them all.
std::vector<std::string> SceneLinter::lintElement(const Json& document) const {
    Report report;
    if (!document.is_object()) {
        report.add("", "the document is not an object; the element shows nothing");
        return report.take();
    }
    report.unknownKeys(document, ELEMENT_KEYS, "");
    const auto states = document.find("states");
    if (states == document.end() || !states->is_object()) {
        report.add("", "has no \"states\" object: the element shows nothing");
    } else {
        for (const auto& [name, record] : states->items()) {
            const std::string where = "states." + inQuotes(name);
            if (!record.is_object()) {
                report.add(where, "is not an object and is ignored");
                continue;
            }
            report.unknownKeys(record, STATE_KEYS, where);
            const auto image = record.find("imageName");
            if (image != record.end() && image->is_string()) {
                // An image name that is text settles the state, and its color is not checked.
                // Otherwise a color that is present and readable is enough.
                lintImageName(record, where, report);
            } else if (const auto color = record.find("color");
                       color == record.end() || !core::cutscene::CutsceneColor::read(*color)) {
                report.add(where, "has neither an \"imageName\" nor a \"color\": it shows nothing");
            }
        }
        // Only the presence of the key counts here; the loop above has already reported a
        // "default" that is no object or shows nothing.
        if (!states->contains("default")) {
            report.add("states", "has no \"default\" state: the element starts blank");
        }
    }
    for (const char* scale : {"scaleX", "scaleY"}) {
        if (const auto found = document.find(scale); found != document.end() && !found->is_number()) {
            report.add("", inQuotes(scale) + " is not a number");
        }
    }
    for (const char* text : {"layer", "nametagName"}) {
        if (const auto found = document.find(text); found != document.end() && !found->is_string()) {
            report.add("", inQuotes(text) + " is not text");
        }
    }
    if (const auto marks = document.find("marks"); marks != document.end()) {
        // The only place where marks may carry the mirror entry.
        lintMarks(*marks, "marks", true, report);
    }
    // A null caption is treated like a missing one, while any other value that isn't an object is
    // reported by lintCaption.
    if (const auto caption = document.find("caption"); caption != document.end() && !caption->is_null()) {
        lintCaption(*caption, report);
    }
    return report.take();
}

// Every caption key is optional. The loops below group the keys by expected type, so a new key has
// to go into CAPTION_KEYS and also into the list for its type to be checked fully.
void SceneLinter::lintCaption(const Json& caption, Report& report) const {
    if (!caption.is_object()) {
        report.add("caption", "is not an object; the caption takes the default style");
        return;
    }
    report.unknownKeys(caption, CAPTION_KEYS, "caption");
    for (const char* flag : {"typed", "typingRateVariable", "typingByWord", "forceSize"}) {
        if (const auto found = caption.find(flag); found != caption.end() && !found->is_boolean()) {
            report.add("caption", inQuotes(flag) + " is not true or false");
        }
    }
    for (const char* number : {"typingDelay", "typingRate", "gutter"}) {
        if (const auto found = caption.find(number); found != caption.end() && !found->is_number()) {
            report.add("caption", inQuotes(number) + " is not a number");
        }
    }
    if (const auto style = caption.find("style"); style != caption.end() && !style->is_string()) {
        report.add("caption", "\"style\" is not text");
    }
}

} // namespace scenetools
