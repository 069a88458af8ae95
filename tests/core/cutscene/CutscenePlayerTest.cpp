// The player: its end events, the stage list, layout during moves, taps, keys, pause causes and
// shutdown, alone and with a second player of the same scene.
#include "core/cutscene/Cutscene.hpp"
#include "core/cutscene/CutsceneEvent.hpp"
#include "core/cutscene/CutsceneTestSupport.hpp"
#include "core/resource/SoundResource.hpp"
#include "runtime/app/StageInput.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/memory/ReleaseQueue.hpp"
#include "runtime/time/Timeouts.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::cutscene {
namespace {

using runtime::events::Keyboard;
using runtime::events::KeyboardEvent;

// A player that lets tests reach its protected steps, with one layer of its own.
class ProbePlayer : public Cutscene {
public:
    using Cutscene::addLayer;
    using Cutscene::executeAbort;
    using Cutscene::executeSkip;
    using Cutscene::getLayerMarker;
    using Cutscene::layerNames;

protected:
    // The constructor is protected; this friendship lets the runtime's creation helper reach it.
    friend class runtime::memory::Construction;
    explicit ProbePlayer(std::optional<std::string> name = std::nullopt)
        : Cutscene(std::move(name)) {}

    // The base must run first, because the new layer is placed relative to the backdrop layer that
    // the base sets up. The result is the order backdrop, actors, gui.
    void initialize() override {
        Cutscene::initialize();
        addLayer("actors", LAYER_BACKDROP);
    }
};

// Records every end event a player sends.
struct EventLog {
    // Event types in the order they arrived, repeats included, so tests can check both which end
    // was sent and how often.
    std::vector<std::string> types;
    // Optional reaction run inside the dispatch, after the type is recorded. Left empty, it is
    // skipped.
    std::function<void()> onEvent;

    // The listeners capture this log by address and are not removed, so the log must not be moved
    // or destroyed while the player can still send events.
    void listen(Cutscene& player) {
        for (const std::string_view type :
             {CutsceneEvent::FINISH, CutsceneEvent::SKIP, CutsceneEvent::ABORT}) {
            player.addEventListener(type, [this](runtime::events::Event& event) {
                types.push_back(event.type());
                if (onEvent) {
                    onEvent();
                }
            });
        }
    }
};

// Adds scene building and input helpers to the shared fixture. Expected numbers below follow from
// a stage 400 wide and 200 high, which the tests name WIDTH and HEIGHT.
class CutscenePlayerTest : public testing::CutsceneTest {
protected:
    // Two actors moving about, an element in each kind of layer, and a script that waits for a tap.
    std::string sceneWithEverything() {
        // "Tom" and "Plain" share this definition, which shows that two elements of one kind get
        // separate objects. Its layer exists only in ProbePlayer, not in a plain Cutscene.
        const std::string box =
            registerElement("box", R"({"states": {"default": {"color": 255}}, "scaleX": 0.2,
                                                          "scaleY": 0.2, "layer": "actors"})");
        const std::string gui = registerElement("prompt", R"({"states": {"default": {"color": 65280}},
                                                             "scaleX": 0.5, "scaleY": 0.1, "layer": "gui"})");
        // Names a layer that no player has, to exercise the fallback placement.
        const std::string loose = registerElement("loose", R"({"states": {"default": {"color": 0}},
                                                              "layer": "nowhere"})");
        return registerScene("everything", R"({
            "stage": {"color": [10, 20, 30]},
            "backdrops": {"Sky": {"color": [0, 0, 255]}, "Night": {"color": 0}},
            "actors": {"first": {"imageName": ")" +
                                               red + R"(", "scaleX": 0.1, "scaleY": 0.2},
                       "second": {"imageName": ")" +
                                               blue + R"(", "scaleX": 0.1, "scaleY": 0.2}},
            "elements": {"Tom": {"elementName": ")" +
                                               box + R"("}, "Prompt": {"elementName": ")" + gui + R"("},
                         "Loose": {"elementName": ")" +
                                               loose + R"("}, "Plain": {"elementName": ")" + box + R"("}},
            "script": ["backdrop Sky", "wait for player", "end"]
        })");
    }

    // Calls the handler directly instead of dispatching, so the key reaches exactly this player.
    // The out parameter may be null when the caller does not care whether the default was
    // prevented.
    void keyDown(Cutscene& player, std::uint32_t key, bool* prevented = nullptr) {
        KeyboardEvent event(KeyboardEvent::KEY_DOWN, key);
        player.stage_keyDownHandler(event);
        if (prevented != nullptr) {
            *prevented = event.isDefaultPrevented();
        }
    }
    void keyUp(Cutscene& player, std::uint32_t key) {
        KeyboardEvent event(KeyboardEvent::KEY_UP, key);
        player.stage_keyUpHandler(event);
    }
    // Presses and releases at one point through the stage's input, so the tap lands on whatever
    // lies there. By default that is the middle, well away from the skip control in the corner.
    void tap(double x = WIDTH / 2.0, double y = HEIGHT / 2.0) {
        runtime::app::StageInput input(*stage);
        input.pointerDown(x, y);
        input.pointerUp(x, y);
    }
};

// A scene with no script, an unknown name and no name at all must all end instead of hanging. The
// end event is sent again on each frame until the player is shut down, hence three events for
// three frames.
TEST_F(CutscenePlayerTest, AnEmptyOrUnregisteredSceneFinishesOnItsFirstFrameAndKeepsSaying) {
    const std::string empty = registerScene("empty", "{}");
    for (const std::optional<std::string>& name :
         {std::optional<std::string>(empty), std::optional<std::string>(uniqueName("nobody")),
          std::optional<std::string>()}) {
        auto player = runtime::memory::create<Cutscene>(name);
        stage->addChild(player);
        player->resize(WIDTH, HEIGHT);
        EventLog log;
        log.listen(*player);
        for (int i = 0; i < 3; ++i) {
            frame(*player);
        }
        EXPECT_EQ(log.types, (std::vector<std::string>{"FINISH", "FINISH", "FINISH"}))
            << name.value_or("null");
        player->shutdown();
    }
}

// An end can only be raised, from finish to skip to abort. The script ends on the first frame, the
// skip replaces that on the second, and the escape key replaces the skip on the third; the fourth
// frame repeats the abort.
TEST_F(CutscenePlayerTest, AbortBeatsSkipBeatsFinishAndAnEndedSceneCanStillChangeItsEnd) {
    const auto player = play<ProbePlayer>(registerScene("ends", R"({"script": ["end"]})"));
    EventLog log;
    log.listen(*player);
    frame(*player);
    player->executeSkip();
    frame(*player);
    keyUp(*player, Keyboard::ESCAPE);
    frame(*player);
    frame(*player);
    EXPECT_EQ(log.types, (std::vector<std::string>{"FINISH", "SKIP", "ABORT", "ABORT"}));

    // Every cause at once on the first frame: abort wins.
    const auto other = play<ProbePlayer>(registerScene("ends", R"({"script": ["end"]})"));
    EventLog second;
    second.listen(*other);
    // Skip is requested before abort, and the script would finish in the same frame, so the result
    // depends on rank and not on who came first.
    other->executeSkip();
    other->executeAbort();
    frame(*other);
    EXPECT_EQ(second.types, (std::vector<std::string>{"ABORT"}));
}

// The script is paused for good, so the only way to an end event is the control itself. With a
// height of 200, 5 % gives the expected 10.
TEST_F(CutscenePlayerTest, TheSkipControlEndsTheSceneWithSkip) {
    const auto player = play(registerScene("skip", R"({"script": ["pause"]})"));
    EventLog log;
    log.listen(*player);
    frame(*player);
    EXPECT_TRUE(log.types.empty()) << "pause holds the scene for good";
    const auto& skip = *player->skipControl();
    EXPECT_EQ(skip.y() + skip.staticHeight(), HEIGHT) << "bottom-left corner";
    EXPECT_EQ(skip.staticHeight(), 10) << "5 % of the height";
    // Aims two pixels inside the control's lower-left corner, where a control placed or sized
    // wrongly would be missed. The event comes with the next frame, not with the tap.
    tap(skip.x() + 2, skip.y() + skip.staticHeight() - 2);
    frame(*player);
    EXPECT_EQ(log.types, (std::vector<std::string>{"SKIP"}));
}

// The parts are siblings of the player on the stage, not its children, and pairs of markers bound
// each run. Sprites added before and after the player prove that the parts stay between them and
// that shutdown leaves foreign objects alone.
TEST_F(CutscenePlayerTest, PartsFollowThePlayerInRunsOfMarkers) {
    const auto before = std::make_shared<display::NativeSprite>();
    const auto after = std::make_shared<display::NativeSprite>();
    stage->addChild(before);
    const auto player = runtime::memory::create<ProbePlayer>(sceneWithEverything());
    stage->addChild(player);
    stage->addChild(after);
    player->resize(WIDTH, HEIGHT);
    frame(*player);
    EXPECT_EQ(player->layerNames(), (std::vector<std::string>{"backdrop", "actors", "gui"}));

    // Turns a stage child into a readable name by comparing addresses, so a wrong order shows up
    // as a list of words. An object that no branch knows becomes "?" and fails the comparison.
    const auto name = [&](const runtime::display::DisplayObject* object) -> std::string {
        if (object == before.get()) {
            return "before";
        }
        if (object == after.get()) {
            return "after";
        }
        if (object == player.get()) {
            return "player";
        }
        const auto& markers = player->markers();
        // Must match the order of the player's markers(), since names are found by index. The
        // "actors" pair encloses the scene's actors, while "actors-layer" is the layer that
        // ProbePlayer adds for elements.
        static const char* const markerNames[] = {
            "backdrops[",    "]backdrops",    "actors[", "]actors", "backdrop[", "]backdrop",
            "actors-layer[", "]actors-layer", "gui[",    "]gui",    "controls[", "]controls"};
        for (std::size_t index = 0; index < markers.size(); ++index) {
            if (markers[index].get() == object) {
                return markerNames[index];
            }
        }
        for (const char* key : {"Sky", "Night"}) {
            if (player->backdropDisplayObject(key).get() == object) {
                return key;
            }
        }
        for (const char* key : {"first", "second"}) {
            if (player->actorDisplayObject(key).get() == object) {
                return key;
            }
        }
        for (const char* key : {"Tom", "Prompt", "Loose", "Plain"}) {
            if (player->element(key).get() == object) {
                return key;
            }
        }
        if (object == player->skipControl().get()) {
            return "skip";
        }
        return "?";
    };
    std::vector<std::string> order;
    for (const auto& child : stage->children()) {
        order.push_back(name(child.get()));
    }
    // Backdrops and actors are inserted at one index, so a later one lies behind an earlier one;
    // elements go before their layer's end in order; an unknown layer goes just before the controls.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "before",        "player", "backdrops[", "Night",         "Sky",       "]backdrops",
                         "actors[",       "second", "first",      "]actors",       "backdrop[", "]backdrop",
                         "actors-layer[", "Tom",    "Plain",      "]actors-layer", "gui[",      "Prompt",
                         "]gui",          "Loose",  "controls[",  "skip",          "]controls", "after"}));

    // The lambda is used again after this, so it must still be able to ask the player for its
    // parts once they have left the stage.
    player->shutdown();
    std::vector<std::string> left;
    for (const auto& child : stage->children()) {
        left.push_back(name(child.get()));
    }
    EXPECT_EQ(left, (std::vector<std::string>{"before", "after"})) << "shutdown takes every part away";
}

// Showing a hidden actor brings it to the front, so "second" ends above "first". The repeated
// "show first" must not lift it again, or the order would be reversed.
TEST_F(CutscenePlayerTest, ShowingAnActorLiftsItOnceAndABackdropLaysTheSceneOutAgain) {
    const auto player = play(registerScene("show", R"({
        "backdrops": {"Sky": {"color": [0, 0, 255]}},
        "actors": {"first": {"color": [255, 0, 0]}, "second": {"color": [0, 255, 0]}},
        "script": ["show first", "show second", "show first", "backdrop Sky", "pause"]
    })"));
    // One frame runs the script up to the pause, because none of the earlier commands waits.
    frame(*player);
    const auto first = player->actorDisplayObject("first");
    const auto second = player->actorDisplayObject("second");
    EXPECT_TRUE(first->visible());
    EXPECT_LT(stage->getChildIndex(first.get()), stage->getChildIndex(second.get()))
        << "showing a visible actor again leaves it where it is";
    EXPECT_EQ(player->currentBackdrop(), "Sky");
    EXPECT_TRUE(player->backdropDisplayObject("Sky")->visible());
    // The backdrop was hidden until its command ran, so its full width shows that it was laid out
    // when it appeared.
    EXPECT_EQ(player->backdropDisplayObject("Sky")->staticWidth(), WIDTH);
}

// The move lasts 1 second and is stepped as 0, 500, 250 and 250 ms, with the resize in the middle.
// Size and target must be worked out anew, while the elapsed time is kept.
TEST_F(CutscenePlayerTest, AResizeDuringAMoveReaimsItAndItArrivesOnTime) {
    const auto player = play(registerScene("resize", R"({
        "actors": {"ball": {"color": [255, 0, 0], "scaleX": 0.1, "scaleY": 0.1}},
        "script": ["move ball topleft", "show ball", "move ball bottomright 1", "wait for ball", "end"]
    })"));
    // A frame of 0 ms runs the commands without using up any of the move's time, so the steps
    // below add up to exactly 1000 ms.
    frame(*player, 0);
    const auto ball = player->actorDisplayObject("ball");
    EXPECT_EQ(ball->x(), 0);
    EXPECT_TRUE(ball->isMoving());
    frame(*player, 500);
    // The ball is 10 % of 400 = 40 wide, so its path runs from 0 to 360 and half the time puts it
    // at 180.
    EXPECT_NEAR(ball->x(), (WIDTH - 40) / 2.0, 1);

    player->resize(800, 400);
    EXPECT_EQ(ball->staticWidth(), 80) << "10 % of the new width";
    frame(*player, 250);
    // At 750 ms it must still be moving: a resize that ended the move, or jumped to its target,
    // would fail here.
    EXPECT_TRUE(ball->isMoving());
    EventLog log;
    log.listen(*player);
    frame(*player, 250);
    // The target follows the new stage: 800 - 80 = 720 across and 400 - 40 = 360 down.
    EXPECT_EQ(ball->x(), 800 - 80);
    EXPECT_EQ(ball->y(), 400 - 40);
    EXPECT_EQ(log.types.size(), 1u) << "the wait for the move ended with it, and the script ran on";
}

// Script lines count from 0, so "wait for player" is 2 and "wait tap" is 3. Taps have two stages
// while a caption is typing: the first only completes the text, the second ends the wait. The
// space key later ends a wait directly.
TEST_F(CutscenePlayerTest, ATapCompletesTypingFirstAndSpaceEndsTheWaitAtOnce) {
    const std::string typed = registerElement("typed", R"({"states": {"default": {"color": 16777215}},
        "scaleX": 0.5, "scaleY": 0.3, "caption": {"typed": true, "typingRate": 5}})");
    const auto player = play(registerScene("taps", R"({
        "elements": {"Bubble": {"elementName": ")" + typed +
                                                       R"("}},
        "script": ["show Bubble", "caption Bubble A long line to type", "wait for player", "wait tap", "end"]
    })"));
    frame(*player);
    const auto bubble = player->element("Bubble");
    EXPECT_TRUE(bubble->isAnimating());
    tap();
    frame(*player);
    EXPECT_FALSE(bubble->isAnimating());
    // The click cause must survive the first tap; if it were cleared too, the player could never
    // read the finished caption before the scene moved on.
    EXPECT_TRUE(player->isPauseCause(Cutscene::PAUSE_CLICK)) << "the tap completed the caption only";
    tap();
    frame(*player);
    EXPECT_EQ(player->currentLine(), 3) << "the next tap ended the wait";
    // No caption is typing any more, so one key release and one frame carry the script through
    // "wait tap" to its end.
    keyUp(*player, Keyboard::SPACE);
    frame(*player);
    EXPECT_TRUE(player->hasEnded());
}

// Pause causes are kept by name, and the script runs only when none is left. A cause added by an
// owner stops the script alone: timers and typing still advance.
TEST_F(CutscenePlayerTest, AnOwnersCauseHoldsTheScriptWhileTimersAndTypingGoOn) {
    const std::string typed = registerElement("typed", R"({"states": {"default": {"color": 16777215}},
        "caption": {"typed": true, "typingRate": 10}})");
    const auto player = play(registerScene("held", R"({
        "elements": {"Bubble": {"elementName": ")" + typed +
                                                       R"("}},
        "script": ["caption Bubble Hello", "wait 0.5", "end"]
    })"));
    frame(*player);
    player->addPause("Match3Game");
    // 600 ms is longer than the wait of 0.5 seconds, so the timer's own cause is gone and only the
    // owner's is left. The five letters of "Hello" are typed in that time as well.
    frame(*player, 600);
    EXPECT_FALSE(player->isPauseCause(Cutscene::PAUSE_TIMER)) << "the timed wait ran out meanwhile";
    EXPECT_EQ(player->element("Bubble")->caption()->text(), "Hello");
    EXPECT_FALSE(player->hasEnded());
    // Taking away the last cause lets the next frame reach "end"; the timed wait does not start
    // over.
    player->removePause("Match3Game");
    frame(*player);
    EXPECT_TRUE(player->hasEnded());
}

// The back key acts when pressed and the others when released, so a full press of any of them
// aborts once. Device keys also have their default prevented on the way down, even where they do
// not abort.
TEST_F(CutscenePlayerTest, KeysAbortOrEndWaitsAndDeviceKeysLoseTheirDefault) {
    struct Case {
        // True sends a key press, false a release; the same key can behave differently in each.
        bool down;
        std::uint32_t key;
        bool aborts;
        bool prevented;
    };
    // clang-format off
    const Case cases[] = {
        {true,  Keyboard::BACK,          true,  true},
        {true,  Keyboard::MENU,          false, true},
        {true,  Keyboard::SEARCH,        false, true},
        {true,  Keyboard::ESCAPE,        false, false},
        {false, Keyboard::ESCAPE,        true,  false},
        {false, Keyboard::BACKSPACE,     true,  false},
        {false, Keyboard::SKIP_BACKWARD, true,  false},
        {false, Keyboard::BACK,          false, false},
        {false, Keyboard::letter('A'),   false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each case gets a new player, because an abort stays set and would spill into the next
        // case.
        const auto player = play(registerScene("keys", R"({"script": ["pause"]})"));
        frame(*player);
        // Only presses report this flag, so rows for releases carry false.
        bool prevented = false;
        if (c.down) {
            keyDown(*player, c.key, &prevented);
        } else {
            keyUp(*player, c.key);
        }
        EXPECT_EQ(player->isPauseCause(Cutscene::PAUSE_ABORT), c.aborts)
            << c.key << (c.down ? " down" : " up");
        EXPECT_EQ(prevented, c.prevented) << c.key;
        player->shutdown();
    }
}

TEST_F(CutscenePlayerTest, ShutdownStopsLoopsAndTheTimedWaitButNotTheMusic) {
    resource::SoundResource::register_(
        "test/cutscene-loop", resource_test::contentClass("loop.wav", resource_test::wavBytes(2000)));
    const auto player = play(registerScene("sounds", R"({
        "script": ["play sound test/cutscene-loop 0.5 true", "wait 10"]
    })"));
    // Lets the registered sound load before the first frame asks for it to be played.
    drain();
    frame(*player);
    EXPECT_TRUE(player->loopingSounds().isHeld("test/cutscene-loop"));
    // Keeps its own pointer to the sound, because shutdown drops the player's hold on it and the
    // test still has to ask whether it plays.
    const auto loop = player->loopingSounds().held("test/cutscene-loop");
    // The single pending timeout belongs to "wait 10". Left behind, it could fire into a player
    // that has been shut down.
    EXPECT_EQ(runtime::time::Timeouts::pending(), 1u);
    player->shutdown();
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(runtime::time::Timeouts::pending(), 0u);
    EXPECT_FALSE(player->loopingSounds().isHeld("test/cutscene-loop"));
}

// Shutdown here runs while the player is still inside its own dispatch, which makes the lifetime
// of its parts delicate. The test keeps its own pointer to the player, so only the parts are at
// stake.
TEST_F(CutscenePlayerTest, AnOwnerMayShutThePlayerDownInsideItsEndEvent) {
    const auto player = play(sceneWithEverything());
    EventLog log;
    log.listen(*player);
    log.onEvent = [&] { player->shutdown(); };
    // The first frame stops at "wait for player"; the tap ends that wait, and the next frame sends
    // the end event that triggers the shutdown.
    frame(*player);
    tap();
    const std::weak_ptr<Cutscene> skipOwner = player;
    // A weak pointer, as a shared one would keep the actor alive and hide when it is really
    // released.
    const std::weak_ptr<display::Sprite> actor = player->actorDisplayObject("first");
    frame(*player);
    EXPECT_EQ(log.types, (std::vector<std::string>{"FINISH"}));
    EXPECT_EQ(stage->numChildren(), 0) << "the player and its parts left the stage";
    EXPECT_FALSE(actor.expired())
        << "parts let go inside the player's dispatch wait for the end of the frame";
    // Does by hand what the end of a frame does: the parts parked in the queue are destroyed here,
    // after the dispatch has returned.
    runtime::memory::ReleaseQueue::drain();
    EXPECT_TRUE(actor.expired());
    frame(*player);
    EXPECT_EQ(log.types.size(), 1u) << "frames after shutdown do nothing";
}

// Both players read the same definition, so objects stored with the definition instead of the
// player would be shared and broken by the first shutdown. Both orders are tried, because such a
// mix-up may harm only the older or only the newer player.
TEST_F(CutscenePlayerTest, TwoPlayersOfOneSceneKeepTheirOwnObjectsWhicheverGoesFirst) {
    const std::string scene = sceneWithEverything();
    for (const bool firstGoesFirst : {true, false}) {
        const auto first = play(scene);
        const auto second = play(scene);
        frame(*first);
        frame(*second);
        EXPECT_NE(first->actorDisplayObject("first"), second->actorDisplayObject("first"));
        EXPECT_NE(first->element("Tom"), second->element("Tom"));
        EXPECT_NE(first->stageFill(), second->stageFill());
        const auto survivor = firstGoesFirst ? second : first;
        (firstGoesFirst ? first : second)->shutdown();
        // Destroys the first player's parts before the survivor goes on, so a part still shared
        // between them would show up in the steps below.
        runtime::memory::ReleaseQueue::drain();
        frame(*survivor);
        tap();
        frame(*survivor);
        frame(*survivor);
        EXPECT_TRUE(survivor->hasEnded());
        // An ended scene keeps its parts on the stage; they leave when the owner shuts the player
        // down.
        EXPECT_TRUE(survivor->actorDisplayObject("first")->stage() != nullptr);
        survivor->resize(WIDTH * 2, HEIGHT);
        survivor->shutdown();
    }
}

// An actor's last mark is remembered per scene beyond the life of one player. The second play
// stops at "wait tap" before its own move, so the position it shows can only come from the first
// play.
TEST_F(CutscenePlayerTest, AnActorStartsTheNextPlayWhereTheLastOneLeftIt) {
    const std::string scene = registerScene("again", R"({
        "actors": {"ball": {"color": [255, 0, 0], "scaleX": 0.1, "scaleY": 0.1}},
        "script": ["show ball", "wait tap", "move ball bottomright", "end"]
    })");
    const auto firstPlay = play(scene);
    frame(*firstPlay);
    // (400 - 40) / 2 = 180, the middle for a ball that is 10 % of the width.
    EXPECT_EQ(firstPlay->actorDisplayObject("ball")->x(), (WIDTH - 40) / 2.0)
        << "the default mark is the centre";
    tap();
    // The move has no duration, so it is finished within this frame, before the shutdown.
    frame(*firstPlay);
    firstPlay->shutdown();

    const auto secondPlay = play(scene);
    frame(*secondPlay);
    EXPECT_EQ(secondPlay->actorMark("ball"), (CutsceneMark{"bottomright", "bottomright"}));
    EXPECT_EQ(secondPlay->actorDisplayObject("ball")->x(), WIDTH - 40) << "\"show\" alone does not move it";
}

// A copy must keep the event's own type and flags. Bubbling and cancelability are given opposite
// values, so swapping the two would be noticed.
TEST(CutsceneEventTest, CopiesKeepTypeBubblingAndCancelability) {
    const CutsceneEvent event(CutsceneEvent::SKIP, true, false);
    const auto copy = event.clone();
    EXPECT_EQ(copy->type(), "SKIP");
    EXPECT_TRUE(copy->bubbles());
    EXPECT_FALSE(copy->cancelable());
    EXPECT_EQ(event.toString(), "[CutsceneEvent type=\"SKIP\" bubbles=true cancelable=false]");
}

} // namespace
} // namespace core::cutscene
