// The script language: the commands and their errors, waits, moves and their easing, substitutions,
// cues, the guard against loops that never wait, and music and sound.
#include "core/audio/Sound.hpp"
#include "core/cutscene/Cutscene.hpp"
#include "core/cutscene/CutsceneTestSupport.hpp"
#include "core/cutscene/ScriptLine.hpp"
#include "core/resource/SoundResource.hpp"
#include "runtime/app/StageInput.hpp"
#include "runtime/random/Random.hpp"
#include "runtime/random/RandomSource.hpp"
#include "runtime/tween/Easing.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::cutscene {
namespace {

// Answers one value again and again.
class FixedRandom : public runtime::random::RandomSource {
public:
    explicit FixedRandom(double value)
        : _value(value) {}
    double next() override { return _value; }

private:
    double _value;
};

// A player that counts the notes its trace hook receives.
class TracingPlayer : public Cutscene {
public:
    int traces = 0;

protected:
    // Construction needs this to reach the protected constructor when the player is made through
    // the memory helpers.
    friend class runtime::memory::Construction;
    explicit TracingPlayer(std::optional<std::string> name)
        : Cutscene(std::move(name)) {}
    // Counts notes and ignores their text, so the tests do not depend on the wording.
    void scriptTrace(std::string_view) override { ++traces; }
};

class CutsceneScriptTest : public testing::CutsceneTest {
protected:
    void TearDown() override {
        // The random source and the music are process-wide. Music outlives the scene that started
        // it, so shutting a player down would not keep it out of the next test.
        runtime::random::Random::setCurrent(nullptr);
        audio::Sound::stopMusic();
        CutsceneTest::TearDown();
    }

    // A scene with a backdrop, two actors, a dialog and a character, running the given lines.
    std::string scene(const std::vector<std::string>& lines) {
        // Building the lines as JSON escapes their quotes and backslashes. A line holding a
        // backslash and an n therefore reaches the script as those two characters, not as a line
        // break.
        nlohmann::ordered_json script = nlohmann::ordered_json::array();
        for (const std::string& line : lines) {
            script.push_back(line);
        }
        // The elements are registered on the first call only and their names kept for later scenes
        // of the same test. Each test has its own fixture object, so the names start out empty
        // again.
        if (dialog.empty()) {
            dialog = registerElement("dialog", R"({"states": {"default": {"color": 16777215},
                "mood": {"color": 255}}, "scaleX": 0.5, "scaleY": 0.2, "layer": "gui"})");
            character = registerElement("character", R"({"states": {"default": {"color": 65280}},
                "scaleX": 0.2, "scaleY": 0.4, "layer": "gui", "marks": {"0,0": [2, 2]}})");
        }
        // The key "both" belongs to an actor and to an element, which lets the tests see which of
        // the two a command picks.
        return registerScene("script", R"({
            "stage": {"marks": {"boardOrigin": [0.75, 0.35], "uppercenter": [0.5, 0.25]}},
            "backdrops": {"Sky": {"color": [0, 0, 255]}, "Book": {"color": [255, 255, 0]}},
            "actors": {"ball": {"color": [255, 0, 0], "scaleX": 0.1, "scaleY": 0.1,
                                "marks": {"0,0": [2, 2], "1,1": [1, 1]}},
                       "both": {"color": [0, 255, 0], "scaleX": 0.1, "scaleY": 0.1}},
            "elements": {"Dialog": {"elementName": ")" +
                                           dialog + R"("},
                         "Zud": {"elementName": ")" +
                                           character + R"("},
                         "both": {"elementName": ")" +
                                           character + R"("}},
            "script": )" + script.dump() + "}");
    }

    // Steps one frame after starting, so on return the script has already run to its first wait or
    // pause. With {"move ball center", "pause"} the move is done and currentLine is 1.
    std::shared_ptr<Cutscene> run(const std::vector<std::string>& lines) {
        auto player = play(scene(lines));
        frame(*player);
        return player;
    }

    // Sends a full press and release through the stage input at the middle of the scene. It steps
    // no frame, so callers call frame afterwards to let the script go on.
    void tap() {
        runtime::app::StageInput input(*stage);
        input.pointerDown(WIDTH / 2.0, HEIGHT / 2.0);
        input.pointerUp(WIDTH / 2.0, HEIGHT / 2.0);
    }

    std::string dialog;
    std::string character;
};

struct LineCase {
    const char* line;
    // The cause the line sets; none when the line is skipped (the script then reaches "pause").
    const char* cause;
};

TEST_F(CutsceneScriptTest, CommandsAndWaitsThatSetACauseAndThoseThatAreSkipped) {
    // clang-format off
    const LineCase cases[] = {
        {"wait for player",   "click"},
        {"Wait for player",   "click"},
        {"WAIT until tap",    "click"},
        {"wait touch",        "click"},
        {"wait for user",     "click"},
        {"wait click",        "click"},
        {"wait For player",   nullptr},   // "For" is neither a word of its own, a name nor a number
        {"wait for 1.0",      "timer"},
        {"wait 1",            "timer"},
        {"wait",              "timer"},
        {"wait for",          "timer"},
        {"wait until",        "timer"},
        {"wait ball",         nullptr},   // not moving
        {"wait Dialog Zud",   nullptr},
        {"wait nobody",       nullptr},
        {"wait 1s",           nullptr},
        {"pause",             "script"},
        {"end",               "finish"},
        {"finish",            "finish"},
        {"TheEnd",            "finish"},
        {" end",              nullptr},   // an empty command word
        {"static Dialog mood", nullptr},
        {"frobnicate",        nullptr},
        {"",                  nullptr},
        {"-- end",            nullptr},
        {"set wibble x",      nullptr},
        {"play tune x",       nullptr},
        {"play sound",        nullptr},
        {"stop sound nothing", nullptr},
        {"stop",              nullptr},
        {"move ball",         nullptr},
        {"move nobody center", nullptr},
        {"caption ball Hello", nullptr},  // actors have no caption
        {"state Dialog",      nullptr},
        {"goto nowhere",      nullptr},
        {"cue",               nullptr},
        {"sort Dialog sideways", nullptr},
        {"enter Zud left",    nullptr},   // dialogue commands mean nothing to the plain player
        {"say Hello",         nullptr},
        {"speaker Zud",       nullptr},
        {"exit Zud left",     nullptr},
    };
    // clang-format on
    for (const LineCase& c : cases) {
        // The trailing pause tells the two outcomes apart: a line that sets a cause holds the
        // script at index 0, and a skipped one lets it fall through to the pause at index 1.
        const auto player = run({c.line, "pause"});
        if (c.cause != nullptr) {
            EXPECT_TRUE(player->isPauseCause(c.cause)) << '"' << c.line << '"';
            EXPECT_EQ(player->currentLine(), 0) << '"' << c.line << '"';
        } else {
            EXPECT_TRUE(player->isPauseCause(Cutscene::PAUSE_SCRIPT))
                << '"' << c.line << "\" was not skipped";
            EXPECT_EQ(player->currentLine(), 1) << '"' << c.line << '"';
        }
        // All the cases share one stage, so each player has to leave it before the next one
        // starts.
        player->shutdown();
    }
}

TEST_F(CutsceneScriptTest, TheTraceHookHearsOfEveryLineThatIsSkipped) {
    for (const char* line :
         {"frobnicate", "wait For player", "move nobody center", "caption ball Hi", "goto nowhere",
          "hide nobody", "show nobody", "stop sound nothing", "set wibble", "sort Dialog up"}) {
        const auto player = play<TracingPlayer>(scene({line, "pause"}));
        frame(*player);
        // At least one, since a skipped line may be noted more than once. The valid script below
        // must give exactly none, and its comment line does not count as skipped.
        EXPECT_GE(player->traces, 1) << line;
        player->shutdown();
    }
    const auto player =
        play<TracingPlayer>(scene({"-- a comment", "show Dialog", "move Dialog center 1", "pause"}));
    frame(*player);
    EXPECT_EQ(player->traces, 0);
}

TEST_F(CutsceneScriptTest, TimedWaitsLastTheirSecondsAndABareWaitOneFrame) {
    const auto player = run({"wait for 1.0", "wait", "pause"});
    // The wait runs from the moment its line was reached: at 999 ms it still holds, and one more
    // millisecond ends it.
    frame(*player, 999);
    EXPECT_EQ(player->currentLine(), 0);
    frame(*player, 1);
    EXPECT_EQ(player->currentLine(), 1) << "a bare wait waits for its timeout to fire";
    // The bare wait needs no time to pass but does need another frame, so a step of 0 ms is
    // enough.
    frame(*player, 0);
    EXPECT_EQ(player->currentLine(), 2);
}

TEST_F(CutsceneScriptTest, WaitingForMovesHoldsUntilEveryMoveOfTheFirstKeysKindEnds) {
    // The three moves start in the same frame and end after 1, 2 and 3 seconds. The first wait
    // begins with an actor, so it takes in "ball" and "both" and stops at Zud, an element. Dialog
    // is not waited for either, although it is named.
    const auto player = run({"move ball topleft 1", "move Zud topleft 2", "move Dialog topleft 3",
                             "wait for ball both Zud Dialog", "wait Zud Dialog ball", "end"});
    EXPECT_TRUE(player->isPauseCause("ball.move"));
    EXPECT_FALSE(player->isPauseCause("Zud.move")) << "a key of another kind ends the scan";
    // The ball has landed, so the script reaches the second wait, which begins with an element and
    // therefore holds for Zud and Dialog.
    frame(*player, 1000);
    EXPECT_TRUE(player->isPauseCause("Zud.move"));
    EXPECT_TRUE(player->isPauseCause("Dialog.move"));
    frame(*player, 1000);
    // After 2 seconds Zud is done but Dialog still holds the script. Only its end, at 3 seconds,
    // lets the last line run.
    EXPECT_FALSE(player->isPauseCause("Zud.move"));
    EXPECT_FALSE(player->hasEnded());
    frame(*player, 1000);
    EXPECT_TRUE(player->hasEnded());
}

TEST_F(CutsceneScriptTest, MovesPlaceAtOnceOrLinearlyAndAnchorsDefaultToTheMark) {
    // The expected place is the stage mark times the scene size, less the anchor times the
    // object's size. For "Dialog center" x is 0.5 * 400 - 0.5 * 200 = 100. The board origin lies
    // at 0.75 * 400 = 300 and 0.35 * 200 = 70, and the ball's mark "0,0" is [2, 2], so the ball
    // goes to 300 - 2 * 40 = 220 and 70 - 2 * 20 = 30. Without an anchor the mark's own fractions
    // serve for both: [0.5,0.7] gives y 140 - 28 = 112.
    struct MoveCase {
        const char* line;
        const char* object;
        double x;
        double y;
    };
    // The scene is 400 x 200; the ball 40 x 20, the dialog 200 x 40, Zud 80 x 80.
    // clang-format off
    const MoveCase cases[] = {
        {"move Dialog center",                "Dialog", 100, 80},
        {"move Dialog center 0",              "Dialog", 100, 80},
        {"move Dialog center soon",           "Dialog", 100, 80},   // seconds that are no number count as none
        {"move Dialog bottomright",           "Dialog", 200, 160},
        {"move Dialog@topleft center",        "Dialog", 200, 100},
        {"move Dialog@ topright",             "Dialog", 200, 0},    // an empty anchor is the mark's
        {"move Dialog x@bottomleft",          "Dialog", 0, 160},    // the part after "@" is the stage mark
        {"move Dialog uppercenter",           "Dialog", 100, 30},   // the scene's own mark, the object's centre
        {"move Dialog [0.5,0.7]",             "Dialog", 100, 112},
        {"move Dialog [0.25,low]",            "Dialog", 50, 80},    // only x moves: y stays at the centre
        {"move Dialog offtopleft",            "Dialog", 100, 80},   // unknown marks fall back to "default"
        {"move ball@0,0 boardOrigin",         "ball",   220, 30},
        {"move ball@1,1 boardOrigin",         "ball",   260, 50},
        {"move ball@[2,5] boardOrigin",       "ball",   220, -30},
        {"move both center",                  "both",   180, 90},   // actors before elements of the same key
    };
    // clang-format on
    for (const MoveCase& c : cases) {
        const auto player = run({c.line, "pause"});
        // Looks for an actor first, as the script does. That matters for "both": the actor of 40 x
        // 20 centres at 180, 90, while the element of 80 x 80 would centre at 160, 60.
        const display::SpritePtr object = player->actorDisplayObject(c.object)
                                              ? player->actorDisplayObject(c.object)
                                              : display::SpritePtr(player->element(c.object));
        // Only one frame has run, so a move without usable seconds has to be finished already and
        // must leave no tween behind.
        EXPECT_FALSE(object->isMoving()) << c.line;
        EXPECT_EQ(object->x(), c.x) << c.line;
        EXPECT_EQ(object->y(), c.y) << c.line;
        player->shutdown();
    }

    const auto player = run({"move Dialog topleft", "move Dialog center 0.5", "pause"});
    const auto element = player->element("Dialog");
    // The mark names the destination as soon as the move starts, while the position still has to
    // catch up.
    EXPECT_EQ(element->mark(), (CutsceneMark{"center", "center"}));
    // The move goes on although the script stands at its pause. Half of 0.5 seconds covers half
    // the way from 0, 0 to 100, 80.
    frame(*player, 250);
    EXPECT_NEAR(element->x(), 50, 0.5);
    EXPECT_NEAR(element->y(), 40, 0.5);
    frame(*player, 250);
    EXPECT_EQ(element->x(), 100);
}

TEST_F(CutsceneScriptTest, AMovementTypeInTheFourthWordEasesAsNamed) {
    for (const char* family : {"Back", "Bounce", "Circ", "Circular", "Cubic", "Elastic", "Expo", "Linear",
                               "Quad", "Quart", "Quint", "Sine"}) {
        for (const char* curve : {"easeIn", "easeOut", "easeInOut", "easeOutIn"}) {
            const std::string type = std::string(family) + "." + curve;
            const auto player = run({"move ball topleft", "move ball topright 1 " + type, "pause"});
            const auto ball = player->actorDisplayObject("ball");
            ASSERT_TRUE(ball->isMoving()) << type;
            // Sampled at 0.3 and not at the middle, where in-out curves cross 0.5 just as a linear
            // move does and could not be told from it.
            frame(*player, 300);
            // The ball travels 400 - 40 = 360. Linear gives 108 here and Quad.easeIn 360 * 0.09 =
            // 32.4. The curve comes from the same Easing lookup, so this checks that the script
            // picks and applies the named curve, not the curve's formula.
            const double expected = 360 * runtime::tween::Easing::fromTransition(type)(0.3);
            EXPECT_NEAR(ball->x(), expected, 0.5) << type;
            frame(*player, 700);
            // Exact, unlike the sample above: once the full second is over the object must sit on
            // its target, whatever the curve did on the way.
            EXPECT_EQ(ball->x(), 360) << type;
            player->shutdown();
        }
    }
    const auto unknown = run({"move ball topleft", "move ball topright 1 Wobbly.easeIn", "pause"});
    frame(*unknown, 500);
    EXPECT_NEAR(unknown->actorDisplayObject("ball")->x(), 180, 0.5)
        << "a name no family knows moves linearly";
}

TEST_F(CutsceneScriptTest, BackdropsCaptionsStatesAndVisibility) {
    // A leading "set" is accepted before a command, and showing Book must hide Sky. The doubled
    // backslashes put a literal backslash and n into the script, which the caption command then
    // has to turn into a break.
    const auto player = run({"backdrop Sky", "set backdrop Book", "show Dialog",
                             "caption Dialog Line one\\nand\\ntwo", "state Dialog mood", "pause"});
    EXPECT_EQ(player->currentBackdrop(), "Book");
    EXPECT_FALSE(player->backdropDisplayObject("Sky")->visible());
    const auto dialogElement = player->element("Dialog");
    EXPECT_EQ(dialogElement->caption()->text(), "Line one\nand\\ntwo")
        << "only the first \\n becomes a break";
    EXPECT_TRUE(dialogElement->caption()->visible());
    EXPECT_EQ(dialogElement->state(), "mood");
    player->shutdown();

    // The words "element" and "actor" choose between the two objects named "both", so one can be
    // shown while the other is hidden in the same script.
    const auto other = run({"backdrop Sky", "show Dialog", "caption Dialog", "state Dialog nosuch",
                            "backdrop", "show element both", "show Zud", "hide actor both", "pause"});
    EXPECT_FALSE(other->currentBackdrop()) << "a missing backdrop hides the shown one";
    EXPECT_FALSE(other->backdropDisplayObject("Sky")->visible());
    EXPECT_FALSE(other->element("Dialog")->caption()->visible()) << "no text hides the caption";
    EXPECT_TRUE(other->element("Dialog")->visible()) << "but not the dialog";
    EXPECT_FALSE(other->element("Dialog")->state()) << "a state the element lacks blanks it";
    EXPECT_TRUE(other->element("both")->visible());
    EXPECT_FALSE(other->actorDisplayObject("both")->visible());
    EXPECT_TRUE(other->element("Zud")->visible());
}

TEST_F(CutsceneScriptTest, TheGuiWordsHideAndShowTheControls) {
    // The rows also show the starting state: the skip control is visible, pause and rewind are
    // not. "hide gui pause" leaves rewind hidden though it never names it, and "show gui pause"
    // does not bring rewind along.
    struct GuiCase {
        const char* line;
        bool skip;
        bool pause;
        bool rewind;
    };
    // clang-format off
    const GuiCase cases[] = {
        {"show gui",        true,  true,  true},
        {"show gui all",    true,  true,  true},
        {"show gui pause",  true,  true,  false},
        {"show gui rewind", true,  false, true},
        {"hide gui",        false, false, false},
        {"hide gui skip",   false, false, false},
        {"hide gui speech", false, false, false},  // any other word means the skip control
        {"hide gui pause",  true,  false, false},
        {"hide gui rewind", true,  false, false},
    };
    // clang-format on
    for (const GuiCase& c : cases) {
        const auto player = run({c.line, "pause"});
        EXPECT_EQ(player->skipControl()->visible(), c.skip) << c.line;
        const auto& playback = player->playbackControls();
        // The list is read by position below, as pause, resume and rewind. A shorter one would be
        // indexed past its end, so the test stops here instead.
        ASSERT_EQ(playback.size(), 3u);
        EXPECT_EQ(playback[0]->visible(), c.pause) << c.line;
        EXPECT_EQ(playback[1]->visible(), c.pause) << c.line << " (resume goes with pause)";
        EXPECT_EQ(playback[2]->visible(), c.rewind) << c.line;
        for (const auto& control : playback) {
            EXPECT_EQ(control->stage(), nullptr) << "nothing makes them act, so they never show";
        }
        player->shutdown();
    }
    // Showing one control by name does not bring back the skip control that the plain "hide gui"
    // took away.
    const auto player = run({"hide gui", "show gui rewind", "pause"});
    EXPECT_FALSE(player->skipControl()->visible());
}

TEST_F(CutsceneScriptTest, SortingWithinALayer) {
    // The elements start in scene order, Dialog, Zud, both. The sort must give both, Dialog, Zud,
    // where a lower child index is drawn earlier and so lies further behind.
    const auto player = run({"sort both front", "pause"});
    const auto indexOf = [&](const char* key) { return stage->getChildIndex(player->element(key).get()); };
    EXPECT_LT(indexOf("both"), indexOf("Dialog")) << "front is drawn behind the layer's others";
    EXPECT_LT(indexOf("Dialog"), indexOf("Zud"));
    player->shutdown();

    // From Dialog, Zud, both the first sort gives Zud, both, Dialog. The second finds "both"
    // already in front of Dialog, and the third names no known neighbour and changes nothing, so
    // Zud stays first.
    const auto other = run({"sort Dialog back", "sort both before Dialog", "sort Zud after nobody", "pause"});
    const auto at = [&](const char* key) { return stage->getChildIndex(other->element(key).get()); };
    EXPECT_EQ(at("both") + 1, at("Dialog"));
    EXPECT_LT(at("Zud"), at("both"));
    // The layer's end is itself a child of the stage, so "back" means the index just before that
    // marker and not the last index of the stage.
    EXPECT_EQ(at("Dialog") + 1, stage->getChildIndex(other->markers()[7].get())) << "the gui layer's end";
    other->shutdown();

    // This player is never added to the stage, so it is sized and stepped by hand. Reaching index
    // 1 shows that the sort was passed over without holding up the script.
    const auto offStage = runtime::memory::create<Cutscene>(scene({"sort Dialog back", "pause"}));
    offStage->resize(WIDTH, HEIGHT);
    offStage->enterFrameHandler();
    EXPECT_EQ(offStage->currentLine(), 1) << "sorting off the stage is skipped";
}

TEST_F(CutsceneScriptTest, CuesFoundByTheScanAndCuesThatCountOnlyOnceTheyRan) {
    // The jump passes over the pause at index 1. It can only work if the cue at index 2 was known
    // before that line ever ran.
    const auto forward = run({"goto later", "pause", "cue later", "end"});
    EXPECT_TRUE(forward->hasEnded()) << "a cue further down is known from the start";

    // The goto finds no cue and is skipped, so the script falls through to the pause at index 1.
    const auto capital = run({"goto later", "pause", "Cue later", "end"});
    EXPECT_FALSE(capital->hasEnded()) << "the scan reads \"cue\" exactly";
    EXPECT_TRUE(capital->isPauseCause(Cutscene::PAUSE_SCRIPT));

    // Running the line at index 0 defines the cue, so after the tap the goto leads back to it and
    // the script stops at the same wait again. Were the cue unknown, the script would go on to
    // "end". The word "cue" inside the goto is accepted too.
    const auto loop = run({"Cue top", "wait tap", "goto cue top", "end"});
    tap();
    frame(*loop);
    EXPECT_EQ(loop->currentLine(), 1) << "once it ran, the capitalised cue is a cue";
    EXPECT_FALSE(loop->hasEnded());

    // Jumping to the first definition would run into "end". Landing on index 3 leads to the pause
    // instead.
    const auto twice = run({"goto spot", "cue spot", "end", "cue spot", "pause"});
    EXPECT_EQ(twice->cueLine("spot"), 3) << "the later definition wins";
    EXPECT_TRUE(twice->isPauseCause(Cutscene::PAUSE_SCRIPT));
}

TEST_F(CutsceneScriptTest, ALoopThatNeverWaitsIsCutOffEachFrameAndGoesOn) {
    // That run returns at all is part of the test, since these lines would otherwise spin forever
    // within one frame.
    const auto player = run({"cue top", "-- spin", "goto top", "end"});
    EXPECT_FALSE(player->isPaused()) << "the frame ended without the script stopping";
    frame(*player);
    frame(*player);
    EXPECT_FALSE(player->hasEnded());
    // The loop covers indices 0 to 2, and the "end" at 3 is never reached however many frames
    // pass.
    EXPECT_LE(player->currentLine(), 2);
}

TEST_F(CutsceneScriptTest, VariablesAndRandomChoicesAreSubstituted) {
    const auto player = play(scene({"caption Dialog var(prompt)", "pause"}));
    frame(*player);
    EXPECT_EQ(player->element("Dialog")->caption()->text(), "0") << "an unset variable reads 0";
    player->shutdown();

    // Built by hand instead of with play, because the variable has to be set before the first
    // frame substitutes it. The text holds spaces, and the caption must still take all of it.
    const auto prompted = runtime::memory::create<Cutscene>(scene({"caption Dialog var(prompt)", "pause"}));
    prompted->setVar("prompt", "Match 30 bones!");
    stage->addChild(prompted);
    prompted->resize(WIDTH, HEIGHT);
    frame(*prompted);
    EXPECT_EQ(prompted->element("Dialog")->caption()->text(), "Match 30 bones!");
    EXPECT_EQ(prompted->getVar("prompt"), "Match 30 bones!");
    EXPECT_EQ(prompted->getVar("other"), "0");
}

struct SubstitutionCase {
    const char* line;
    double random;
    const char* expected;
};

TEST(ScriptLineTest, SubstitutesInOnePassWithoutRescanningWhatItInserted) {
    // Three values look like calls themselves: one names itself, one another variable and one a
    // random choice. Each must come out as it stands. The transparent comparator lets find take a
    // string_view without building a string.
    const std::map<std::string, std::string, std::less<>> variables{{"prompt", "Go!"},
                                                                    {"self", "var(self)"},
                                                                    {"again", "var(prompt)"},
                                                                    {"pick", "random(a, b)"},
                                                                    {"name", "prompt"}};
    // Answers "0" for an unknown name, as the player does for a variable that was never set.
    const ScriptLine::VariableLookup lookup = [&](std::string_view name) {
        const auto found = variables.find(name);
        return found == variables.end() ? std::string("0") : found->second;
    };
    // clang-format off
    const SubstitutionCase cases[] = {
        {"caption Prompt var(prompt)",            0,    "caption Prompt Go!"},
        {"caption Prompt var(unset)",             0,    "caption Prompt 0"},
        {"var(prompt)var(prompt) var(unset)",     0,    "Go!Go! 0"},
        {"var(self) var(self)",                   0,    "var(self) var(self)"},
        {"var(again)",                            0,    "var(prompt)"},
        {"var(pick)",                             0,    "random(a, b)"},
        {"var(var(name))",                        0,    "Go!"},           // the inner name is read first
        {"caption X var(prompt",                  0,    "caption X var(prompt"},
        {"wait random(9, 13, 17)",                0,    "wait 9"},
        {"wait random(9, 13, 17)",                0.5,  "wait 13"},
        {"wait random(9, 13, 17)",                0.99, "wait 17"},
        {"goto random(cloud-01, cloud-02)",       0.7,  "goto cloud-02"},
        {"random(a, random(b, c))",               0,    "a"},
        {"random(a, random(b, c))",               0.99, "c"},
        {"random(x) random(y)",                   0,    "x y"},
        {"random()",                              0,    ""},
        {"random(",                               0,    "random("},
        {"random(var(prompt), z)",                0,    "Go!"},
        {"no substitutions (at all)",             0,    "no substitutions (at all)"},
    };
    // clang-format on
    for (const SubstitutionCase& c : cases) {
        // The cases fit an index of the random value times the number of choices, rounded down:
        // 0.5 * 3 = 1.5 takes the second, 13. A nested choice is settled first, so at 0.99 the
        // inner call gives c and the outer one then picks c from a and c.
        runtime::random::Random::setCurrent(std::make_shared<FixedRandom>(c.random));
        std::string out;
        ScriptLine::substitute(c.line, lookup, out);
        EXPECT_EQ(out, c.expected) << c.line << " at " << c.random;
    }
    // This test has no fixture to reset the process-wide source, so it does so itself. Otherwise
    // later tests would keep drawing the last fixed value.
    runtime::random::Random::setCurrent(nullptr);
}

TEST(ScriptLineTest, SplitsAtSingleSpacesAndScansCues) {
    std::vector<std::string_view> words;
    // Empty words are kept, both between two spaces and after a trailing one. This is why a line
    // with a leading space has an empty command word and is skipped.
    ScriptLine::split("move  ball ", words);
    EXPECT_EQ(words, (std::vector<std::string_view>{"move", "", "ball", ""}));
    // The same vector is used again, so split has to replace its contents. Even an empty line
    // yields one empty word, so there is a first word to look at.
    ScriptLine::split("", words);
    EXPECT_EQ(words, (std::vector<std::string_view>{""}));

    // The scan skips a leading "set" but compares "cue" by exact case, and a cue without a name
    // defines nothing.
    EXPECT_EQ(ScriptLine::cueDefinedBy("cue top"), "top");
    EXPECT_EQ(ScriptLine::cueDefinedBy("set cue top"), "top");
    EXPECT_EQ(ScriptLine::cueDefinedBy("Cue top"), std::nullopt);
    EXPECT_EQ(ScriptLine::cueDefinedBy("set Cue top"), std::nullopt);
    EXPECT_EQ(ScriptLine::cueDefinedBy("cue"), std::nullopt);
    EXPECT_EQ(ScriptLine::cueDefinedBy("cue var(x)"), "var(x)") << "the scan makes no substitutions";
}

TEST_F(CutsceneScriptTest, MusicSoundsAndLoopsThatNeverLeak) {
    for (const char* name : {"test/script-music", "test/script-drill", "test/script-knock"}) {
        resource::SoundResource::register_(
            name, resource_test::contentClass("s.wav", resource_test::wavBytes(40000)));
    }
    drain();
    // The first frame runs up to the first tap wait. The first tap starts the drill a second time,
    // and the second tap stops it and asks for the same music at another volume.
    const auto player =
        run({"play music test/script-music 0.4", "play sound test/script-knock",
             "play sound test/script-drill 0.65 true", "wait tap", "play sound test/script-drill 0.65 true",
             "wait tap", "stop sound test/script-drill", "play music test/script-music 0.8", "pause"});
    ASSERT_TRUE(audio::Sound::music());
    EXPECT_EQ(audio::Sound::music()->soundName(), "test/script-music");
    EXPECT_DOUBLE_EQ(audio::Sound::music()->volume(), 0.4);
    EXPECT_FALSE(player->loopingSounds().isHeld("test/script-knock")) << "one-shots are not held";
    // Keeping this pointer lets the test ask the first loop whether it still plays after the
    // player has let go of it.
    const auto firstLoop = player->loopingSounds().held("test/script-drill");
    ASSERT_TRUE(firstLoop);
    EXPECT_TRUE(firstLoop->isPlaying());
    EXPECT_DOUBLE_EQ(firstLoop->volume(), 0.65);

    tap();
    frame(*player);
    const auto secondLoop = player->loopingSounds().held("test/script-drill");
    EXPECT_NE(secondLoop, firstLoop);
    EXPECT_FALSE(firstLoop->isPlaying()) << "a second loop of one name stops the first";
    EXPECT_TRUE(secondLoop->isPlaying());

    // Held to compare identity: asking for the track that is already playing must not replace it
    // with a new one.
    const auto track = audio::Sound::music();
    tap();
    frame(*player);
    EXPECT_FALSE(secondLoop->isPlaying());
    EXPECT_FALSE(player->loopingSounds().isHeld("test/script-drill"));
    EXPECT_EQ(audio::Sound::music(), track) << "the playing track goes on and only takes the new volume";
    EXPECT_DOUBLE_EQ(track->volume(), 0.8);

    player->shutdown();
    EXPECT_EQ(audio::Sound::music(), track) << "the scene's music outlives the scene";

    // Muting is not part of the player, so it has to be undone below before the last scene plays
    // its music.
    audio::Sound::mute("test");
    const auto muted = run({"play sound test/script-drill 1 true", "pause"});
    EXPECT_FALSE(muted->loopingSounds().isHeld("test/script-drill")) << "nothing starts while muted";
    audio::Sound::unmute("test");
    // Both commands run in the same frame, and afterwards no track may be left, not even the one
    // that outlived the first scene.
    const auto stopped = run({"play music test/script-music", "stop music", "pause"});
    EXPECT_FALSE(audio::Sound::music());
}

} // namespace
} // namespace core::cutscene
