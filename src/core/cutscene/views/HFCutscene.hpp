#pragma once

#include "core/cutscene/Cutscene.hpp"
#include "core/cutscene/CutsceneClass.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::cutscene::views {

// The game's player for scenes in which characters talk. On top of the plain player it has characters
// (elements of the layer "actors") that enter from the left or the right, up to three a side, mirrored
// on the left; a speech bubble along the bottom whose text waits for a tap; a name tag for each
// character that shows while the character speaks; the characters who are not speaking darkened by the
// registry's "nonProtagonistTint"; music that comes with each backdrop; and a count of every start,
// finish and skip of each scene name in the save store ("HFCutscene/start", "/finish", "/skip"), also
// reported to both analytics services.
//
// Make it with runtime::memory::create<HFCutscene>(name). The development browser plays scenes with
// browsingClass(), which keeps the saved counts as they are.
class HFCutscene : public Cutscene {
public:
    static constexpr std::string_view SPEECH_BUBBLE_KEY = "_speech-bubble";
    static constexpr std::string_view NAME_TAG_KEY_PREFIX = "_speech-name-tag-";
    static constexpr std::string_view SPEECH_BUBBLE_ELEMENT = "quarry-stone/speech-bubble";
    static constexpr std::string_view NAME_TAG_ELEMENT = "quarry-stone/speech-name-tag";
    static constexpr std::string_view LAYER_ACTORS = "actors";
    static constexpr std::string_view LAYER_SPEECH = "speech";
    static constexpr std::string_view SIDE_LEFT = "left";
    static constexpr std::string_view SIDE_RIGHT = "right";
    // Followed by a backdrop key: the music that comes with that backdrop.
    static constexpr std::string_view BACKDROP_MUSIC_PREFIX = "cutscene/music/";
    static constexpr std::string_view NON_PROTAGONIST_TINT_KEY = "nonProtagonistTint";
    static constexpr double DEFAULT_NON_PROTAGONIST_TINT = 0.6;

    // The save path of the counts, each under "/" and the kind of count, keyed by the full scene name.
    static constexpr std::string_view savePath() { return "HFCutscene"; }
    static constexpr std::string_view COUNT_START = "start";
    static constexpr std::string_view COUNT_FINISH = "finish";
    static constexpr std::string_view COUNT_SKIP = "skip";

    // Finishes plus skips of the scene name; starts and aborts do not count. The default changes nothing.
    static int getViewCount(const std::string& name, int defaultValue = 0);
    // The stored count, or the default when none is stored.
    static int getStartCount(const std::string& name, int defaultValue = 0);
    static int getFinishCount(const std::string& name, int defaultValue = 0);
    static int getSkipCount(const std::string& name, int defaultValue = 0);
    // Removes every count and writes the store.
    static void resetSaveData();

    // "quarry-stone-paw/teaser" gives "qspTeaser", "no-valid-moves" "NoValidMoves": every folder but the
    // last shortened to the initials of its hyphen parts (kept whole without a hyphen, capitalised from
    // the second on), then the last segment's hyphen parts capitalised.
    static std::string getAnalyticsSafeCutsceneName(std::string_view name);

    // Players for the development browser: they play as the player sees them but count nothing in the
    // save store, so that watching a scene there never changes which scenes the game shows.
    static CutsceneClass browsingClass();

    // This scene's analytics name, made on first use.
    const std::string& analyticsId();

    // The characters that entered on a side, in order of entry; empty for any other side.
    const std::vector<std::string>& sideKeys(std::string_view side) const;
    // The name tag of a character; null for an element without one.
    CutsceneElementPtr nameTag(std::string_view key) const;
    CutsceneElementPtr speechBubble() const { return element(SPEECH_BUBBLE_KEY); }
    bool savesViewCounts() const { return _savesViewCounts; }

protected:
    friend class runtime::memory::Construction;

    explicit HFCutscene(std::optional<std::string> name = std::nullopt, bool savesViewCounts = true);

    // The player, the start counted and reported, the layers "actors" and "speech", the marks of the
    // sides and name tags, the speech bubble and a name tag for each character.
    void initialize() override;

    // Adds the built-in speech bubble unless the scene has its own, shown at the bottom.
    void initSpeech();
    // A hidden name tag for every character, captioned with its "nametagName" or its key.
    void initNametags();

    // "enter", "exit", "say" and "speaker" run here; every other line goes to the player.
    void executeFromComponents(const std::vector<std::string_view>& words) override;
    // "speech" hides the bubble, lights every character and hides every tag; any other word goes to the
    // player.
    void executeHideGui(std::string_view word) override;
    // The backdrop's music, when registered and loaded, becomes the music track first.
    void executeSetBackdrop(std::string_view key) override;
    // Each end is counted and reported every time, before the player sets its cause.
    void executeAbort() override;
    void executeSkip() override;
    void executeFinish() override;

    void executeEnter(const std::vector<std::string_view>& words);
    void executeExit(const std::vector<std::string_view>& words);
    void executeSay(const std::vector<std::string_view>& words);
    void executeSpeaker(const std::vector<std::string_view>& words);
    void executeHideGuiSpeech();

private:
    std::vector<std::string>* sideList(std::string_view side);
    // Every element of the layer "actors", as the player holds them.
    std::vector<ElementEntry> characters() const;
    void lightCharacter(const ElementEntry& character, bool lit, double tint);
    void countView(std::string_view count) const;
    void reportEnd(std::string_view status);
    // A refused line of the scene's own script, written once so that the scene's author notices it.
    void warn(const std::string& message);

    bool _savesViewCounts;
    std::optional<std::string> _analyticsId;
    std::vector<std::string> _left;
    std::vector<std::string> _right;
};

using HFCutscenePtr = std::shared_ptr<HFCutscene>;

} // namespace core::cutscene::views
