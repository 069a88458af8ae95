// The story view's chapter flow with stand-in scenes and levels: the teaser rule, the reward catch-up,
// the table of contents and its choices, each chapter's intro, level and outro and the advance, the
// one-chapter story, the first chapter played at once, the loading detour, the reminder, and the story
// selection around the main story.
#include "views/StoryView.hpp"

#include "StoryScreenTestSupport.hpp"
#include "core/cutscene/CutsceneEvent.hpp"
#include "core/cutscene/views/HFCutscene.hpp"
#include "core/gui/MenuEvent.hpp"
#include "core/notifications/NullLocalNotifications.hpp"
#include "core/storage/SaveNode.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/registry/Registry.hpp"
#include "story/ChapterDef.hpp"
#include "story/StoryDef.hpp"
#include "views/ChapterMenu.hpp"
#include "views/HFLoadingView.hpp"
#include "views/LevelResults.hpp"
#include "views/StorySelectView.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace views::testing {
namespace {

using core::cutscene::CutsceneEvent;
using runtime::events::Event;

// These ids turn up again in the expectations: the view asks for scenes as id/name, so intro i0
// becomes "screens-flow-story/i0", and the reminder's id is "reminder-" followed by the story's
// id.
constexpr const char* STORY = "screens-flow-story";
constexpr const char* SHORT_STORY = "screens-flow-short";
constexpr const char* AUTOPLAY_STORY = "screens-flow-autoplay";

// c0 has a scene on each side of its level and a reward; c1 has only a level; c2, the last, only an
// intro and no level.
constexpr const char* STORY_DOCUMENT = R"({"reminder": "The story misses you.", "chapters": [
    {"id": "c0", "title": "Zero", "intro": "i0", "levelId": "l0", "outro": "o0", "locked": false,
     "rewards": ["screens-flow-treats"], "reminder": "Chapter zero waits."},
    {"id": "c1", "title": "One", "levelId": "l1"},
    {"id": "c2", "title": "Two", "intro": "i2"}
]})";
// Its single chapter is unlocked and has no outro, so leaving the level has no menu to go back to
// and the flow ends in "Quit".
constexpr const char* SHORT_DOCUMENT =
    R"({"chapters": [{"id": "only", "title": "Only", "intro": "i", "levelId": "l", "locked": false}]})";
// The second chapter is needed: with two of them the story has a menu, which is where the journey
// expects to land after leaving level a0.
constexpr const char* AUTOPLAY_DOCUMENT = R"({"autoplayFirstChapter": true, "chapters": [
    {"id": "a0", "title": "A", "levelId": "l", "locked": false}, {"id": "a1", "title": "B", "levelId": "l"}]})";
// The key has to match the name in c0's rewards list, or the catch-up test would have nothing to
// show.
constexpr const char* REWARDS = R"({"bundleItems": {
    "screens-flow-treats": {"type": "treats", "amount": 10, "treatSource": "awarded", "awardCountLimit": 1}
}})";

// A scene or a level that does nothing but say what it stands for. A level of a chapter without one
// completes as it reaches the stage, as the real level view does when nothing is owed.
class StandIn : public core::display::Sprite {
public:
    std::string name;
    bool completeOnStage = false;

    // The base handler runs first, so the sprite is fully on the stage before it reports. The
    // dispatch is synchronous and happens inside the add: a listener attached afterwards would
    // miss it. It stays the last statement because a listener may already move the flow on and
    // drop this sprite.
    void addedToStageHandler(Event* event = nullptr) override {
        Sprite::addedToStageHandler(event);
        if (completeOnStage) {
            Event complete(Event::COMPLETE);
            dispatchEvent(complete);
        }
    }

protected:
    // The constructor is protected, so instances come from runtime::memory::create, which builds
    // them through this friend.
    friend class runtime::memory::Construction;
    explicit StandIn(std::string standsFor)
        : name(std::move(standsFor)) {}
};

// Runs the real flow with scenes, backdrop and levels swapped out through the three factory
// methods. The chapter menu and the reward panel are not swapped, which is why showing() can
// recognise them by their own classes.
class StandInStoryView : public StoryView {
protected:
    friend class runtime::memory::Construction;
    using StoryView::StoryView;

    core::display::SpritePtr newCutscene(const std::string& name) override {
        return runtime::memory::create<StandIn>("scene " + name);
    }
    core::display::SpritePtr newBackdrop() override { return runtime::memory::create<StandIn>("backdrop"); }
    core::display::SpritePtr newLevelView(const std::shared_ptr<story::ChapterDef>& chapter) override {
        auto level = runtime::memory::create<StandIn>("level " + chapter->id());
        level->completeOnStage = !chapter->levelId();
        return level;
    }
};

// Logs cancels and schedules in one list, so that tests can check their order as well as their
// content. Only id and body are kept; the times and the other arguments are ignored, so a change
// to them goes unnoticed here.
class RecordingNotifications : public core::notifications::NullLocalNotifications {
public:
    void scheduleNotification(const std::string& id, const std::string&, const std::string& body,
                              std::int64_t, const std::string&, const nlohmann::ordered_json&, int) override {
        calls.push_back("schedule " + id + ": " + body);
    }
    void cancelNotification(const std::string& id) override { calls.push_back("cancel " + id); }
    std::vector<std::string> calls;
};

class StoryViewTest : public StoryScreenTest {
protected:
    // The stories and rewards are registered and drained before a test makes its view. The flow
    // test also calls this by hand between journeys, so it has to work repeatedly on one fixture
    // object.
    void SetUp() override {
        StoryScreenTest::SetUp();
        registerStory(STORY, STORY_DOCUMENT);
        registerStory(SHORT_STORY, SHORT_DOCUMENT);
        registerStory(AUTOPLAY_STORY, AUTOPLAY_DOCUMENT);
        registerRewards("screens-flow-rewards", REWARDS);
        drain();
        // The pointer is converted to the interface type before it is stored, so the entry is an
        // ILocalNotifications and not the recording class. The fixture keeps its own reference to
        // read the calls from.
        runtime::registry::Registry::set(
            std::string("localNotifications"),
            std::shared_ptr<core::notifications::ILocalNotifications>(notifications));
    }
    // The view is shut down while the notifications are still registered and before the base
    // fixture goes. It may be null: the story selection test never sets it, and the flow test
    // resets it before calling this.
    void TearDown() override {
        if (view) {
            view->shutdown();
            view.reset();
        }
        runtime::registry::Registry::remove("localNotifications");
        StoryScreenTest::TearDown();
    }

    // Marks the teaser as finished in the save, so that a view opens past it. It has to run before
    // show(), because the view picks its first state as it opens.
    static void watchTeaser() {
        core::storage::SaveNode(std::string(core::cutscene::views::HFCutscene::savePath()) + "/finish")
            .set(std::string(StoryView::TEASER), 1);
    }

    // The view on the stage; the loading detours it takes are waited out.
    void show(const std::string& storyId) {
        view = runtime::memory::create<StandInStoryView>(storyId);
        // Recording starts before the view is added, so an end reported during the add would be in
        // the list too.
        record(*view, {Event::COMPLETE, Event::CANCEL});
        view->resize(stage->stageWidth(), stage->stageHeight());
        stage->addChild(view);
        waitOutLoading();
    }
    // Drains pending work, then reports COMPLETE in the name of the loading view. It is a loop
    // because one detour can lead straight into another; it ends only when the state is no longer
    // loading.
    void waitOutLoading() {
        while (view && view->state() == StoryView::STATE_LOADING) {
            drain();
            Event complete(Event::COMPLETE);
            view->view()->dispatchEvent(complete);
        }
    }

    // What the view shows now: a stand-in's name, "menu", "rewards", or "none".
    std::string showing() const {
        const auto& shown = view->view();
        if (const auto standIn = std::dynamic_pointer_cast<StandIn>(shown)) {
            return standIn->name;
        }
        if (std::dynamic_pointer_cast<ChapterMenu>(shown)) {
            return "menu";
        }
        if (std::dynamic_pointer_cast<LevelResults>(shown)) {
            return "rewards";
        }
        // "other" covers a view the tests have no name for, such as one still loading; "none" is
        // what the flow leaves after "Quit".
        return shown ? "other" : "none";
    }

    // A report of the current view, then the detours it leads to.
    void report(std::string_view type) {
        // The event is sent from the shown view itself, as the real scene or level would do it.
        // Waiting out the loading afterwards lets the caller check a settled state.
        Event event(type);
        view->view()->dispatchEvent(event);
        waitOutLoading();
    }
    // Also used to leave the menu: CLOSE_AS_OPTION travels as an option like a chapter id does.
    void choose(const std::string& option) {
        core::gui::MenuEvent event(core::gui::MenuEvent::OPTION_SELECT);
        event.setOption(option);
        view->view()->dispatchEvent(event);
        waitOutLoading();
    }

    // Looks in the shown view's own story, so a change to the chapter, such as unlocking it,
    // reaches the running flow. Needs show() first.
    std::shared_ptr<story::ChapterDef> chapter(const std::string& id) const {
        return view->storyDef()->getChapterById(id);
    }

    // Created once per fixture object, so its calls survive a TearDown and SetUp made by hand
    // inside a test.
    std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
    std::shared_ptr<StoryView> view;
};

// One step of a journey through the flow: a report of the view (or a menu choice), and what follows.
struct Step {
    std::string report;
    // Used only when the report is OPTION_SELECT; other steps leave it empty.
    std::string option;
    // The state and the showing name expected once the step and its loading detours are over.
    std::string state;
    std::string showing;
};

struct Journey {
    const char* name;
    const char* story;
    bool teaserWatched;
    std::string firstState;
    std::string firstShowing;
    std::vector<Step> steps;
};

// Walks each journey's steps in order through one view and compares state and shown view after
// every step. A step therefore depends on all those before it: c1 is refused at first and opens
// later, once c0 is through.
TEST_F(StoryViewTest, TheFlowGoesThroughItsStatesAsTheTableSays) {
    const std::string menu = "menu";
    const std::string option(core::gui::MenuEvent::OPTION_SELECT);
    const std::string finish(CutsceneEvent::FINISH), skip(CutsceneEvent::SKIP), abort(CutsceneEvent::ABORT);
    const std::string complete(Event::COMPLETE), cancel(Event::CANCEL);
    const std::vector<Journey> journeys = {
        {"the first visit plays the teaser, then the whole of the story",
         STORY,
         false,
         "Teaser",
         "scene " + std::string(StoryView::TEASER),
         {
             {finish, "", "TOC", menu},
             // A locked chapter and a name that is no chapter change nothing.
             {option, "c1", "TOC", menu},
             {option, "nowhere", "TOC", menu},
             {option, "c0", "Intro", std::string("scene ") + STORY + "/i0"},
             {finish, "", "Level", "level c0"},
             {complete, "", "Outro", std::string("scene ") + STORY + "/o0"},
             // The outro ends whichever way; the next chapter, unlocked, starts at its level (no intro).
             {abort, "", "Level", "level c1"},
             {cancel, "", "TOC", menu},
             {option, std::string(StoryView::CLOSE_AS_OPTION), "Quit", "none"},
         }},
        {"a teaser ended by the back key plays again; a skipped intro leads to the level",
         STORY,
         false,
         "Teaser",
         "scene " + std::string(StoryView::TEASER),
         {
             {abort, "", "TOC", menu},
             {option, "c0", "Intro", std::string("scene ") + STORY + "/i0"},
             {skip, "", "Level", "level c0"},
         }},
        {"an intro left with the back key goes back to the menu",
         STORY,
         true,
         "TOC",
         menu,
         {
             {option, "c0", "Intro", std::string("scene ") + STORY + "/i0"},
             {abort, "", "TOC", menu},
         }},
        {"a story of one chapter never shows the menu: its intro again after back, its end after home",
         SHORT_STORY,
         true,
         "Intro",
         std::string("scene ") + SHORT_STORY + "/i",
         {
             {abort, "", "Intro", std::string("scene ") + SHORT_STORY + "/i"},
             {finish, "", "Level", "level only"},
             {cancel, "", "Quit", "none"},
         }},
        {"the first chapter plays at once on the first visit of a story that asks for it",
         AUTOPLAY_STORY,
         true,
         "Level",
         "level a0",
         {
             {cancel, "", "TOC", menu},
         }},
    };
    for (const Journey& journey : journeys) {
        SCOPED_TRACE(journey.name);
        // The first journey ends with "complete" and the second expects nothing, so what was
        // recorded must not carry over.
        sent.clear();
        if (journey.teaserWatched) {
            watchTeaser();
        }
        show(journey.story);
        EXPECT_EQ(view->state(), journey.firstState);
        EXPECT_EQ(showing(), journey.firstShowing);
        for (const Step& step : journey.steps) {
            SCOPED_TRACE(step.report + " " + step.option);
            // A menu choice needs a MenuEvent that carries the option; the other reports are plain
            // events.
            if (step.report == option) {
                choose(step.option);
            } else {
                report(step.report);
            }
            EXPECT_EQ(view->state(), step.state);
            EXPECT_EQ(showing(), step.showing);
        }
        // Derived from the last step: a journey that ends in "Quit" must have sent exactly one
        // COMPLETE and no CANCEL, and one that stops earlier must have sent nothing.
        const bool ended = !journey.steps.empty() && journey.steps.back().state == "Quit";
        EXPECT_EQ(sent, ended ? std::vector<std::string>{"complete"} : std::vector<std::string>{});
        view->shutdown();
        view.reset();
        // Renews the fixture, so that the next journey meets the stories as on a first visit. The
        // closing SetUp also leaves a complete fixture for the TearDown that GoogleTest runs after
        // the test.
        TearDown();
        SetUp();
    }
}

TEST_F(StoryViewTest, TheChapterMenuLiesOnTheBackdropAndEachStateDropsWhatItShowed) {
    watchTeaser();
    show(STORY);
    ASSERT_EQ(showing(), "menu");
    ASSERT_NE(view->background(), nullptr);
    // The backdrop directly after the view, the menu before the end marker.
    EXPECT_EQ(stage->getChildIndex(view->background().get()), stage->getChildIndex(view.get()) + 1);
    EXPECT_GT(stage->getChildIndex(view->view().get()), stage->getChildIndex(view->background().get()));
    EXPECT_EQ(view->view()->staticWidth(), stage->stageWidth());

    // A weak pointer, since a shared one would keep the menu alive by itself; it expires only if
    // the flow gave up every reference.
    const std::weak_ptr<core::display::Sprite> menu = view->view();
    choose("c0");
    EXPECT_TRUE(menu.expired());
    EXPECT_EQ(view->background(), nullptr);
    EXPECT_EQ(view->storyDef()->currentChapter(), 0);
}

TEST_F(StoryViewTest, OwedRewardsOfClearedChaptersShowBeforeTheMenuAndOnlyContinueLeadsOn) {
    watchTeaser();
    {
        // Clears c0 through a separate StoryDef, shut down before the view opens its own. The view
        // then finds a cleared chapter whose reward was not handed out.
        story::StoryDef story(STORY);
        story.getChapterById("c0")->setCleared(true);
        story.shutdown();
    }
    show(STORY);
    EXPECT_EQ(view->state(), "Reward");
    EXPECT_EQ(showing(), "rewards");
    ASSERT_NE(view->background(), nullptr);
    const auto panel = view->view();
    report(LevelResults::HOME);
    // Compares the pointer, not just the state: HOME must leave the same panel in place, not build
    // a new one.
    EXPECT_EQ(view->view(), panel);
    report(LevelResults::CONTINUE);
    EXPECT_EQ(view->state(), "TOC");
    EXPECT_EQ(showing(), "menu");
}

TEST_F(StoryViewTest, TheLastChapterWithoutALevelEndsTheStoryAfterItsIntro) {
    watchTeaser();
    show(STORY);
    // c2 is locked by default, so the menu would refuse it.
    chapter("c2")->setLocked(false);
    choose("c2");
    EXPECT_EQ(view->state(), "Intro");
    report(CutsceneEvent::FINISH);
    EXPECT_EQ(view->state(), "Quit");
    EXPECT_EQ(sent, std::vector<std::string>{"complete"});
}

TEST_F(StoryViewTest, TheReminderMovesAheadWithTheTextOfTheChapterWhoseLevelOpened) {
    watchTeaser();
    show(STORY);
    choose("c0");
    report(CutsceneEvent::FINISH);
    const std::string id = std::string("reminder-") + STORY;
    // Exactly two calls after both the intro and the level have opened: the intro adds none, and
    // the old reminder is cancelled before the new one is set.
    EXPECT_EQ(notifications->calls,
              (std::vector<std::string>{"cancel " + id, "schedule " + id + ": Chapter zero waits."}));

    // c1 has no text of its own: the story's.
    notifications->calls.clear();
    report(Event::COMPLETE);
    report(CutsceneEvent::FINISH);
    EXPECT_EQ(view->state(), "Level");
    EXPECT_EQ(notifications->calls,
              (std::vector<std::string>{"cancel " + id, "schedule " + id + ": The story misses you."}));
}

// q0's level completes while it is being opened, so q0's reminder has to be scheduled before the
// flow moves on. Were it set afterwards, "First." would replace "Second." under the shared id.
TEST_F(StoryViewTest, ALevelThatEndsAsItOpensLeavesTheLastReminderToTheChapterThatFollows) {
    watchTeaser();
    registerStory("screens-flow-quick", R"({"chapters": [
        {"id": "q0", "title": "Q0", "locked": false, "reminder": "First."},
        {"id": "q1", "title": "Q1", "levelId": "l", "reminder": "Second."}]})");
    drain();
    show("screens-flow-quick");
    choose("q0");
    // q0's level completed as it opened; the flow went on to q1's level.
    EXPECT_EQ(view->state(), "Level");
    EXPECT_EQ(showing(), "level q1");
    // Four calls, a cancel and a schedule for each chapter, so the texts sit at 1 and 3. An
    // ASSERT, because the lines below index the list.
    ASSERT_EQ(notifications->calls.size(), 4u);
    EXPECT_EQ(notifications->calls[1], "schedule reminder-screens-flow-quick: First.");
    EXPECT_EQ(notifications->calls[3], "schedule reminder-screens-flow-quick: Second.");
}

TEST_F(StoryViewTest, AStoryNobodyRegisteredShowsAnEmptyMenuThatCanOnlyBeLeft) {
    watchTeaser();
    show("screens-flow-missing");
    EXPECT_EQ(view->state(), "TOC");
    EXPECT_EQ(showing(), "menu");
    choose(std::string(StoryView::CLOSE_AS_OPTION));
    EXPECT_EQ(sent, std::vector<std::string>{"complete"});
}

TEST_F(StoryViewTest, TheStorySelectionShowsTheMainStoryAndCompletesWhenItEnds) {
    watchTeaser();
    const auto select = runtime::memory::create<StorySelectView>();
    record(*select, {Event::COMPLETE});
    select->resize(stage->stageWidth(), stage->stageHeight());
    stage->addChild(select);
    // Repeats waitOutLoading() for the selection, as that helper works on the fixture's view,
    // which is not set here.
    while (select->state() == StorySelectView::STATE_LOADING) {
        drain();
        Event complete(Event::COMPLETE);
        select->view()->dispatchEvent(complete);
    }
    EXPECT_EQ(select->state(), "Story");
    const auto story = std::dynamic_pointer_cast<StoryView>(select->view());
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->storyDef()->id(), "quarry-stone-paw");
    Event complete(Event::COMPLETE);
    // Ends the story from outside without playing it, since only the selection's answer to that
    // end matters here.
    story->dispatchEvent(complete);
    EXPECT_EQ(select->state(), "Quit");
    EXPECT_EQ(sent, std::vector<std::string>{"complete"});
    // TearDown knows nothing of this local view, so it is shut down by hand.
    select->shutdown();
}

} // namespace
} // namespace views::testing
