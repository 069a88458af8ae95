// The dialogue layer: entries and exits on both sides, the speech bubble and name tags, the speaker's
// light, backdrop music, and the counts and reports of every start and end.
#include "core/cutscene/views/HFCutscene.hpp"

#include "core/audio/Sound.hpp"
#include "core/cutscene/DialogueTestSupport.hpp"
#include "core/resource/SoundResource.hpp"
#include "runtime/events/Keyboard.hpp"

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::cutscene {
namespace {

using runtime::events::Keyboard;
using views::HFCutscene;

// The characters' box is 80 x 80 on the 400 x 200 stage; they stand on [0.675, 0.85] of it, mirrored
// on the left, and the marks of the sides all lie at 65 % of the height.
constexpr double SCENE_WIDTH = 400;
constexpr double CHARACTER_SIZE = 80;
// This is 130 pixels down the 200 high stage. A standing character has this line at 0.85 of its
// height, so its top edge lies at 130 - 0.85 * 80 = 62.
constexpr double STAND_LINE = 0.65 * 200;

// Turns a mark into stage pixels. The table holds fractions of the stage's width, and values below
// 0 or above 1 lie off the stage: "exit-left" is -1, so -400. A name missing from the table makes
// at() throw, which fails the test instead of checking against a wrong place.
double markX(const std::string& mark) {
    // clang-format off
    static const std::map<std::string, double> x = {
        {"enter-left", 0}, {"enter-left-0", -0.05}, {"enter-left-1", 0.05}, {"enter-left-2", 0.2},
        {"exit-left", -1}, {"enter-right", 1}, {"enter-right-0", 1.05}, {"enter-right-1", 0.95},
        {"enter-right-2", 0.8}, {"exit-right", 2}, {"nametag-left-0", 0.0125}, {"nametag-left-1", 0.15},
        {"nametag-left-2", 0.3}, {"nametag-right-0", 0.9875}, {"nametag-right-1", 0.85},
        {"nametag-right-2", 0.7},
    };
    // clang-format on
    return x.at(mark) * SCENE_WIDTH;
}

// Where a character's top-left corner is when it stands on the mark.
double standingX(const std::string& mark, bool mirrored) {
    // Mirroring moves the standing point from 0.675 of the width to 1 - 0.675 = 0.325. On
    // "enter-left" the corner is at 0 - 0.325 * 80 = -26, and on "enter-right", unmirrored, at 400
    // - 0.675 * 80 = 346.
    return markX(mark) - (mirrored ? 1 - 0.675 : 0.675) * CHARACTER_SIZE;
}

// Takes the expected mirroring from the mark's name: "left" anywhere in it means mirrored. Marks
// passed here therefore have to name their side. Positions may be off by up to one pixel.
void expectStandsOn(const CutsceneElement& character, const std::string& mark, const std::string& what) {
    const bool mirrored = mark.find("left") != std::string::npos;
    EXPECT_EQ(character.reflectX(), mirrored) << what;
    EXPECT_NEAR(character.x(), standingX(mark, mirrored), 1) << what << " on " << mark;
    EXPECT_NEAR(character.y(), STAND_LINE - 0.85 * CHARACTER_SIZE, 1) << what << " on " << mark;
}

// A dialogue player that shows its layers.
class LayeredDialogue : public HFCutscene {
public:
    using HFCutscene::layerNames;

protected:
    // The constructor below is protected, so Construction needs friendship to reach it.
    friend class runtime::memory::Construction;
    explicit LayeredDialogue(std::optional<std::string> name)
        : HFCutscene(std::move(name)) {}
};

// Looks at the colour transform alone, so a character that is hidden or has not entered can still
// count as lit.
bool isLit(const CutsceneElement& character) {
    return !character.colorTransform().tintsColour();
}

class HFCutsceneTest : public testing::DialogueTest {
protected:
    // Music goes on after a scene's shutdown, as the backdrop test shows, so it has to be stopped
    // here or a track would play on into the next test. The base class's teardown comes last.
    void TearDown() override {
        audio::Sound::stopMusic();
        DialogueTest::TearDown();
    }
};

// The marks depend on how many characters share the side: one alone uses the plain mark, while two
// or three use the numbered ones. Both sides are played with one, two and three characters, and
// keys[i] is expected on marks[i].
TEST_F(HFCutsceneTest, OneToThreeCharactersASideStandOnTheirMarksWithTheirTags) {
    struct Case {
        std::string side;
        std::vector<std::string> marks;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"left",  {"enter-left"}},
        {"left",  {"enter-left-0", "enter-left-1"}},
        {"left",  {"enter-left-0", "enter-left-1", "enter-left-2"}},
        {"right", {"enter-right"}},
        {"right", {"enter-right-0", "enter-right-1"}},
        {"right", {"enter-right-0", "enter-right-1", "enter-right-2"}},
    };
    // clang-format on
    const std::vector<std::string> keys = {"Zud", "Misty", "Tiny"};
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        for (std::size_t index = 0; index < c.marks.size(); ++index) {
            // No seconds follow the side, so the entry takes no time and the single frame below is
            // enough to put the characters on their marks.
            lines.push_back("enter " + keys[index] + " " + c.side);
        }
        lines.push_back("pause");
        const auto player = playDialogue(lines);
        frame(*player);
        const std::string what = c.side + " x" + std::to_string(c.marks.size());
        // The keys come back in the order of entry, and that order also decides which numbered
        // mark each character gets.
        EXPECT_EQ(player->sideKeys(c.side),
                  std::vector<std::string>(keys.begin(), keys.begin() + c.marks.size()))
            << what;
        for (std::size_t index = 0; index < c.marks.size(); ++index) {
            const auto character = player->element(keys[index]);
            EXPECT_TRUE(character->visible()) << what;
            expectStandsOn(*character, c.marks[index], what + " " + keys[index]);
            // The tag's outer edge on its mark, its line at 80 % of its height on the stand line; hidden
            // until its character speaks.
            const auto tag = player->nameTag(keys[index]);
            ASSERT_TRUE(tag) << what;
            // The outer edge is the one nearer the stage's side: the left edge of a left tag, the
            // right edge of a right one. "nametag-left-0" lies at 0.0125 * 400 = 5 and
            // "nametag-right-0" at 395, so both first tags keep 5 pixels from the border.
            const double outerEdge = c.side == "left" ? tag->x() : tag->x() + tag->staticWidth();
            EXPECT_NEAR(outerEdge, markX("nametag-" + c.side + "-" + std::to_string(index)), 1) << what;
            EXPECT_NEAR(tag->y() + 0.8 * tag->staticHeight(), STAND_LINE, 1) << what;
            EXPECT_FALSE(tag->visible()) << what;
        }
        // Ends this scene before the next case plays one with the same character keys.
        player->shutdown();
    }
}

TEST_F(HFCutsceneTest, AFourthCharacterOnOneSideIsRefusedWithAWarning) {
    const auto player =
        playDialogue({"enter Zud left", "enter Misty left", "enter Tiny left", "enter Slim left", "pause"});
    // Read before the first frame, while the script has not yet moved anything. The comparison
    // below can then show that the refused entry left Slim where it was.
    const auto slim = player->element("Slim");
    const double slimX = slim->x();
    ::testing::internal::CaptureStderr();
    frame(*player);
    const std::string warnings = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(player->sideKeys("left"), (std::vector<std::string>{"Zud", "Misty", "Tiny"}));
    EXPECT_FALSE(slim->visible()) << "not placed over another";
    EXPECT_FALSE(slim->reflectX());
    EXPECT_DOUBLE_EQ(slim->x(), slimX);
    expectStandsOn(*player->element("Tiny"), "enter-left-2", "the third keeps its place");
    // Only this part of the output is looked for, so other warnings may stand beside it. It has to
    // name the scene, the refused command and the limit.
    EXPECT_NE(warnings.find("\"" + player->sceneName() + "\": enter Slim: the left side holds 3"),
              std::string::npos)
        << warnings;

    // The limit counts for each side by itself. Slim is alone on the right and so stands on the
    // plain "enter-right", not on "enter-right-0".
    const auto right =
        playDialogue({"enter Zud left", "enter Misty left", "enter Tiny left", "enter Slim right", "pause"});
    frame(*right);
    EXPECT_EQ(right->sideKeys("right"), std::vector<std::string>{"Slim"}) << "the other side has room";
    expectStandsOn(*right->element("Slim"), "enter-right", "Slim, on the right");
}

TEST_F(HFCutsceneTest, EntriesOnASideAfterExitsAndRepeatsAndOtherSidesAreSkipped) {
    ::testing::internal::CaptureStderr();
    // Nothing in this script waits before "pause", so one frame runs it all. The left side goes
    // from Zud, Misty to Zud, then Zud, Tiny, then Zud, Tiny, Slim, and back to Zud, Tiny once
    // Slim leaves. The side in an exit is the direction of leaving, so Slim may go right although
    // it stood on the left. "up" is no side, and both lines that use it change nothing.
    const auto player =
        playDialogue({"enter Zud left", "enter Misty left", "exit Misty left", "enter Tiny left",
                      "enter Slim left", "exit Slim right 0.5", "enter Tiny up", "exit Zud up", "pause"});
    frame(*player);
    const std::string warnings = ::testing::internal::GetCapturedStderr();

    // Misty's place went to Tiny and Zud stays where it stands; Slim leaves by the right.
    EXPECT_EQ(player->sideKeys("left"), (std::vector<std::string>{"Zud", "Tiny"}));
    // Two characters are left on the side, so they stand on the marks for two, even though there
    // were three for a moment.
    expectStandsOn(*player->element("Zud"), "enter-left-0", "Zud");
    expectStandsOn(*player->element("Tiny"), "enter-left-1", "Tiny");
    const auto misty = player->element("Misty");
    EXPECT_TRUE(misty->visible()) << "an exit leaves the character visible off-screen";
    EXPECT_TRUE(misty->reflectX());
    // The mark lies at -400, which puts the corner at -400 - 26 = -426. The 80 wide box ends at
    // -346, fully outside the stage, although the character still counts as visible.
    EXPECT_NEAR(misty->x(), standingX("exit-left", true), 1);
    EXPECT_FALSE(player->nameTag("Misty")->visible());
    EXPECT_TRUE(player->element("Slim")->isMoving()) << "an exit over seconds moves";
    EXPECT_NE(warnings.find("enter Tiny: no side \"up\""), std::string::npos) << warnings;

    const auto twice = playDialogue({"enter Zud left", "enter Zud left", "pause"});
    frame(*twice);
    EXPECT_EQ(twice->sideKeys("left"), (std::vector<std::string>{"Zud", "Zud"}))
        << "an element that enters again is counted again";
}

// Zud first heads for "enter-left", corner at -26. Misty's entry in the same frame makes it two on
// the side, so Zud's target becomes "enter-left-0", corner at -0.05 * 400 - 26 = -46. The change
// must not lengthen the one second the entry takes.
TEST_F(HFCutsceneTest, TheFirstCharacterStillEnteringIsReAimedAndArrivesOnTime) {
    const auto player = playDialogue({"enter Zud left 1", "enter Misty left 1", "pause"});
    frame(*player);
    frame(*player, 500);
    EXPECT_TRUE(player->element("Zud")->isMoving());
    // The second half of the entry's one second. After this both characters have to be on their
    // marks.
    frame(*player, 500);
    frame(*player);
    expectStandsOn(*player->element("Zud"), "enter-left-0", "Zud, re-aimed");
    expectStandsOn(*player->element("Misty"), "enter-left-1", "Misty");
}

TEST_F(HFCutsceneTest, TheSpeakerIsLitWithItsTagInFrontOfTheBubbleAndTheOthersTinted) {
    // The order of the two passes matters: the first needs the registry without a value, to see
    // the built-in 0.6, and the second sets 0.5, which has to win over it.
    for (const std::optional<double> registered : {std::optional<double>(), std::optional<double>(0.5)}) {
        if (registered) {
            runtime::registry::Registry::set(std::string(HFCutscene::NON_PROTAGONIST_TINT_KEY), *registered);
        }
        const double tint = registered.value_or(0.6);
        const auto player =
            playDialogue({"enter Zud left", "enter Misty right", "speaker Zud excited", "pause"});
        frame(*player);
        const auto zud = player->element("Zud");
        EXPECT_TRUE(isLit(*zud));
        EXPECT_EQ(zud->state(), "excited");
        // Tiny never entered and is tinted all the same, so the tint reaches the scene's
        // characters whether or not they stand on a side.
        for (const char* other : {"Misty", "Tiny"}) {
            const auto& colour = player->element(other)->colorTransform();
            EXPECT_DOUBLE_EQ(colour.redMultiplier, tint) << other;
            EXPECT_DOUBLE_EQ(colour.greenMultiplier, tint) << other;
            EXPECT_DOUBLE_EQ(colour.blueMultiplier, tint) << other;
            // Only the colour channels are scaled. Alpha stays at 1, so a tinted character gets
            // darker without becoming transparent.
            EXPECT_DOUBLE_EQ(colour.alphaMultiplier, 1) << other;
            EXPECT_FALSE(player->nameTag(other)->visible()) << other;
        }
        const auto tag = player->nameTag("Zud");
        EXPECT_TRUE(tag->visible());
        // A higher child index is drawn later and so in front. Both checks together give the order
        // from back to front: character, bubble, speaker's tag.
        EXPECT_GT(stage->getChildIndex(tag.get()), stage->getChildIndex(player->speechBubble().get()))
            << "the speaker's tag in front of the bubble";
        EXPECT_GT(stage->getChildIndex(player->speechBubble().get()), stage->getChildIndex(zud.get()))
            << "the speech layer in front of the characters";
        player->shutdown();
    }
}

// "speaker Voice" names no character. "speaker " has an empty name after its space and also lights
// nobody, while "speaker" without the space has no name at all and lights everyone. The trailing
// space is what separates the last two cases, so it must stay.
TEST_F(HFCutsceneTest, AVoiceNobodyDarkensEveryoneAndABareSpeakerLightsEveryone) {
    struct Case {
        std::string line;
        bool lit;
    };
    for (const Case& c :
         std::vector<Case>{{"speaker Voice", false}, {"speaker ", false}, {"speaker", true}}) {
        // "speaker Zud" comes first so that every case starts from a mixed state, with Zud lit and
        // the others tinted. The line under test then has something to change in either direction.
        const auto player = playDialogue({"enter Zud left", "speaker Zud", c.line, "pause"});
        frame(*player);
        for (const char* key : {"Zud", "Misty", "Tiny", "Slim"}) {
            EXPECT_EQ(isLit(*player->element(key)), c.lit) << c.line << " " << key;
            // The tags follow the light: a bare "speaker" shows all four, even those of characters
            // that never entered.
            EXPECT_EQ(player->nameTag(key)->visible(), c.lit) << c.line << " " << key;
        }
        player->shutdown();
    }
}

TEST_F(HFCutsceneTest, HideGuiSpeechHidesTheBubbleAndTagsAndLightsEveryoneButKeepsTheSkipControl) {
    const auto player = playDialogue({"enter Zud left", "speaker Zud", "hide gui speech", "pause"});
    frame(*player);
    EXPECT_FALSE(player->speechBubble()->visible());
    EXPECT_FALSE(player->nameTag("Zud")->visible());
    // Misty was tinted by "speaker Zud", so this shows that hiding the speech took the tint away
    // again.
    EXPECT_TRUE(isLit(*player->element("Misty")));
    EXPECT_TRUE(player->skipControl()->visible());
}

TEST_F(HFCutsceneTest, PlainActorsAreNotCharacters) {
    // Zud is listed under "actors" here, not under "elements". It therefore has no name tag, is
    // not darkened by a voice and takes no place on a side. LayeredDialogue is played instead of
    // HFCutscene for the sake of layerNames in the last check.
    const auto player = play<LayeredDialogue>(registerScene("actors", R"({
        "actors": {"Zud": {"color": [0, 255, 0], "scaleX": 0.2, "scaleY": 0.4}},
        "script": ["show Zud", "speaker Voice", "enter Zud left", "pause"]})"));
    frame(*player);
    EXPECT_FALSE(player->nameTag("Zud"));
    EXPECT_FALSE(player->actorDisplayObject("Zud")->colorTransform().tintsColour());
    EXPECT_TRUE(player->sideKeys("left").empty()) << "actors do not enter";
    EXPECT_EQ(player->layerNames(), (std::vector<std::string>{"backdrop", "actors", "speech", "gui"}));
}

TEST_F(HFCutsceneTest, SayWaitsForATapAndSayAloneClearsTheBubbleWithoutWaiting) {
    // A "say" with text holds the script until a tap. The bare "say" does not hold it, so "pause"
    // is reached in the same frame as the tap is handled, and the two pause causes tell where the
    // script stands.
    const auto player = playDialogue({"say One\\ntwo\\nthree", "say", "pause"});
    frame(*player);
    const auto bubble = player->speechBubble();
    EXPECT_EQ(bubble->definitionName(), HFCutscene::SPEECH_BUBBLE_ELEMENT);
    EXPECT_TRUE(bubble->visible());
    EXPECT_TRUE(player->isPauseCause(Cutscene::PAUSE_CLICK));
    // In the C++ literal "\\n" is a backslash and an n. The first such pair has become a real line
    // break, while the second is still there as two characters.
    EXPECT_EQ(bubble->caption()->text(), "One\ntwo\\nthree") << "the first \\n breaks the line";
    EXPECT_TRUE(bubble->caption()->visible());

    tap();
    frame(*player);
    EXPECT_EQ(bubble->caption()->text(), "");
    EXPECT_FALSE(bubble->caption()->visible());
    EXPECT_TRUE(bubble->visible()) << "say leaves the bubble itself alone";
    EXPECT_FALSE(player->isPauseCause(Cutscene::PAUSE_CLICK));
    EXPECT_TRUE(player->isPauseCause(Cutscene::PAUSE_SCRIPT)) << "say alone went on to the next line";
}

TEST_F(HFCutsceneTest, AScenesOwnBubbleReplacesTheBuiltInOneAndStartsHidden) {
    const std::string own = registerElement("newspaper", R"({"layer": "speech", "scaleY": 0.5,
        "states": {"default": {"color": [255, 255, 255]}}})");
    // In this raw string "\\n" is a JSON escape for a backslash followed by an n, and it is "say"
    // that turns the pair into a line break. The key "_speech-bubble" is what makes the scene's
    // element take the place of the built-in bubble.
    const auto player = play<HFCutscene>(registerScene("newspaper", R"({
        "elements": {"_speech-bubble": {"elementName": ")" + own + R"("}},
        "script": ["say HEADLINE\\nThe story.", "show _speech-bubble", "pause"]})"));
    const auto bubble = player->speechBubble();
    EXPECT_EQ(bubble->definitionName(), own);
    EXPECT_FALSE(bubble->visible());
    frame(*player);
    EXPECT_FALSE(bubble->visible()) << "say neither shows nor hides the bubble";
    EXPECT_EQ(bubble->caption()->text(), "HEADLINE\nThe story.");
    // The script is held by "say", so "show _speech-bubble" runs only after this tap.
    tap();
    frame(*player);
    EXPECT_TRUE(bubble->visible());
}

TEST_F(HFCutsceneTest, NameTagsShowTheCharactersNametagNameOrItsKey) {
    // The script does nothing but pause and no frame is run: the tags exist with their text as
    // soon as the scene is made, before anybody enters or speaks.
    const auto player = playDialogue({"pause"});
    EXPECT_EQ(player->nameTag("Zud")->caption()->text(), "Rezozevav");
    EXPECT_EQ(player->nameTag("Misty")->caption()->text(), "Misty");
    EXPECT_EQ(player->nameTag("Zud")->definitionName(), HFCutscene::NAME_TAG_ELEMENT);
    EXPECT_EQ(player->nameTag("Zud")->getLayer(), "speech");
}

TEST_F(HFCutsceneTest, ABackdropBringsItsMusicWhenItHasOne) {
    // A backdrop finds its music by name alone: the prefix followed by the backdrop's own name.
    // For "nowhere" no such sound is registered here.
    const std::string music = std::string(HFCutscene::BACKDROP_MUSIC_PREFIX) + "office";
    resource::SoundResource::register_(music,
                                       resource_test::contentClass("s.wav", resource_test::wavBytes(4000)));
    const std::string other = "test/dialogue-music";
    resource::SoundResource::register_(other,
                                       resource_test::contentClass("s.wav", resource_test::wavBytes(4000)));
    drain();
    // Another track has to be playing first, or a backdrop that leaves the music alone could not
    // be told from one that stops it.
    audio::Sound::playMusic(other);
    const auto player = playDialogue(
        {"backdrop nowhere", "wait tap", "backdrop office", "wait tap", "set backdrop office", "pause"});
    frame(*player);
    ASSERT_TRUE(audio::Sound::music());
    EXPECT_EQ(audio::Sound::music()->soundName(), other) << "a backdrop without music keeps what plays";
    tap();
    frame(*player);
    EXPECT_EQ(audio::Sound::music()->soundName(), music);
    EXPECT_EQ(player->currentBackdrop(), "office");
    // Kept to compare the track itself and not just its name: starting the same sound again as a
    // new track would fail the checks below.
    const auto track = audio::Sound::music();
    tap();
    frame(*player);
    EXPECT_EQ(audio::Sound::music(), track) << "the same track goes on";
    player->shutdown();
    EXPECT_EQ(audio::Sound::music(), track) << "the music outlives the scene";
}

// A start is counted and reported however the scene ends. An abort adds no finish, skip or view
// and no second level event, but the event list still gets a "cutsceneEnd" with the status
// "abort".
TEST_F(HFCutsceneTest, FinishesAndSkipsAreCountedAndReportedButAbortsOnlyReported) {
    struct Case {
        std::string end;
        int finishes;
        int skips;
        std::vector<std::string> levelEvents;
        std::string status;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"finish", 1, 0, {"cutsceneStart", "cutsceneFinish"}, "finish"},
        {"skip",   0, 1, {"cutsceneStart", "cutsceneSkip"},   "skip"},
        {"abort",  0, 0, {"cutsceneStart"},                   "abort"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Both recorders keep what earlier cases reported, and the full lists are compared below,
        // so each case has to start with empty ones.
        levels->events.clear();
        events->events.clear();
        // Each case needs a scene name without counts of its own, because the start count is
        // expected to be 1 every time.
        const std::string name = dialogueScene({"wait tap", "end"});
        const auto player = play<HFCutscene>(name);
        frame(*player);
        if (c.end == "finish") {
            tap();
        } else if (c.end == "skip") {
            // A tap near the lower left corner skips the scene, while the plain tap above only
            // ends the wait and lets the script run to "end".
            tap(5, HEIGHT - 2);
        } else {
            keyUp(*player, Keyboard::ESCAPE);
        }
        frame(*player);
        ASSERT_TRUE(player->hasEnded()) << c.end;
        // One more frame after the end: it must not count or report the ending a second time.
        frame(*player);
        player->shutdown();

        EXPECT_EQ(HFCutscene::getStartCount(name), 1) << c.end;
        EXPECT_EQ(HFCutscene::getFinishCount(name), c.finishes) << c.end;
        EXPECT_EQ(HFCutscene::getSkipCount(name), c.skips) << c.end;
        EXPECT_EQ(HFCutscene::getViewCount(name), c.finishes + c.skips) << c.end;
        const std::string id = HFCutscene::getAnalyticsSafeCutsceneName(name);
        std::vector<std::string> expected;
        for (const std::string& event : c.levelEvents) {
            // The reports carry the shortened analytics name, while the counts above are kept
            // under the scene's full name.
            expected.push_back(id + " " + event);
        }
        EXPECT_EQ(levels->events, expected) << c.end;
        EXPECT_EQ(events->events,
                  (std::vector<testing::Json>{
                      {{"name", "cutsceneBegin"}, {"params", {{"cutsceneName", id}}}},
                      {{"name", "cutsceneEnd"}, {"params", {{"cutsceneName", id}, {"status", c.status}}}}}))
            << c.end;
    }
}

TEST_F(HFCutsceneTest, CountsAreSavedPerNameAtOnceAndAddUpOverPlays) {
    const std::string name = dialogueScene({"wait tap", "end"});
    for (int play = 0; play < 2; ++play) {
        // The loop variable "play" hides the fixture's method of the same name, so the call has to
        // go through "this".
        const auto player = this->play<HFCutscene>(name);
        frame(*player);
        if (play == 0) {
            tap();
        } else {
            // Both taps arrive before the next frame and each adds a skip. The views come to 1
            // finish + 2 skips = 3, more than the 2 starts.
            tap(5, HEIGHT - 2);
            tap(5, HEIGHT - 2);
        }
        frame(*player);
        player->shutdown();
    }
    EXPECT_EQ(HFCutscene::getViewCount(name), 3) << "one finish and a skip pressed twice";
    EXPECT_EQ(HFCutscene::getStartCount(name), 2);

    // Written at once: the store as it stands on disk after a restart.
    storage::SaveGame::shutdown();
    // Opening the store again makes the counts below come from what was saved, not from values
    // still held in memory.
    storage::SaveGame::initialize(APP, VERSION);
    EXPECT_EQ(HFCutscene::getFinishCount(name), 1);
    EXPECT_EQ(HFCutscene::getSkipCount(name), 2);
    EXPECT_EQ(HFCutscene::getStartCount(uniqueName("never"), 7), 7) << "the default when none is stored";
    HFCutscene::resetSaveData();
    EXPECT_EQ(HFCutscene::getViewCount(name), 0);
    EXPECT_EQ(HFCutscene::getStartCount(name), 0);
}

TEST_F(HFCutsceneTest, AnUnregisteredSceneCountsAStartAndAFinishOnItsFirstFrame) {
    const std::string name = uniqueName("nobody");
    const auto player = play<HFCutscene>(name);
    // The start is counted when the scene is made, before any frame. The finish needs the first
    // frame, even though there is no script to run.
    EXPECT_EQ(HFCutscene::getStartCount(name), 1);
    frame(*player);
    EXPECT_TRUE(player->isPauseCause(Cutscene::PAUSE_FINISH));
    EXPECT_EQ(HFCutscene::getViewCount(name), 1);
}

// The parts between slashes are joined, and each part after the first gets a capital. A folder
// written with hyphens shrinks to its initials, while a folder of one word stays whole:
// "quarry-stone-paw" gives "qsp" and "match3" stays. The last part keeps its words, each with one
// capital and the rest in lower case, so "royal-assistance-iI" becomes "RoyalAssistanceIi". In
// "a-b/c-d/e" the parts are "ab", "Cd" and "E".
TEST_F(HFCutsceneTest, AnalyticsNames) {
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"matching-help",                         "MatchingHelp"},
        {"no-valid-moves",                        "NoValidMoves"},
        {"quarry-stone-paw/teaser",               "qspTeaser"},
        {"quarry-stone-paw/royal-assistance-iI",  "qspRoyalAssistanceIi"},
        {"match3/prompts/ready",                  "match3PromptsReady"},
        {"credits",                               "Credits"},
        {"a-b/c-d/e",                             "abCdE"},
        {"",                                      ""},
    };
    // clang-format on
    for (const auto& [name, id] : cases) {
        EXPECT_EQ(HFCutscene::getAnalyticsSafeCutsceneName(name), id) << name;
    }
}

} // namespace
} // namespace core::cutscene
