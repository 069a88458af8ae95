/*
 * Checks that an exception thrown by a callback is caught where the runtime calls it, is reported
 * with its origin and message, and does not keep later callbacks from running. The fixture
 * captures the report lines and installs a manual clock; both are global, so SetUp and TearDown
 * bracket each of its tests. One table sends the same pair of callbacks, one that throws and one
 * that counts, through the different dispatchers. Other tests cover repeated errors, the bounds on
 * a report and the limit on distinct errors, and the Excerpt test checks the escaping and cutting
 * of text without the fixture.
 */
#include "runtime/errors/UncaughtErrors.hpp"

#include "runtime/app/FrameTicker.hpp"
#include "runtime/errors/Excerpt.hpp"
#include "runtime/events/EventDispatcher.hpp"
#include "runtime/fsm/StateMachine.hpp"
#include "runtime/signals/Signal.hpp"
#include "runtime/time/Clock.hpp"
#include "runtime/time/TimeoutQueue.hpp"
#include "runtime/tween/Tween.hpp"
#include "runtime/tween/TweenSystem.hpp"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::errors {
namespace {

// Report lines are captured instead of written, and each test starts with nothing reported.
class UncaughtErrorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The record of reported errors is static: an error already reported by an earlier test
        // would be counted here but give no line.
        UncaughtErrors::forgetReported();
        // The line arrives as a view, so its text is copied into a string that outlives the call.
        UncaughtErrors::setLog([this](std::string_view line) { lines.emplace_back(line); });
        time::Clock::setCurrent(clock);
    }
    void TearDown() override {
        // The log function captures this fixture, so it is replaced before the fixture is
        // destroyed.
        UncaughtErrors::setLog(nullptr);
        UncaughtErrors::forgetReported();
        tween::TweenSystem::stopAll();
        tween::TweenSystem::tick();
        time::Clock::setCurrent(nullptr);
    }

    std::shared_ptr<time::ManualClock> clock = std::make_shared<time::ManualClock>(100);
    std::vector<std::string> lines;
};

// One way the runtime calls into the game: `dispatch` runs a throwing callback and then one that
// records that the dispatch went on.
struct DispatchCase {
    const char* label;
    std::function<void(std::function<void()> throwing, std::function<void()> after)> dispatch;
    // The text expected between "uncaught error in " and the colon before the message.
    const char* origin;
};

TEST_F(UncaughtErrorsTest, EveryDispatchCatchesWhatItsCallbackThrowsReportsItsOriginAndGoesOn) {
    const DispatchCase cases[] = {
        {"event listener",
         [](auto throwing, auto after) {
             const auto target = std::make_shared<events::EventDispatcher>();
             // The throwing listener is added first, so the second one runs only if the dispatch
             // survives the exception.
             target->addEventListener("keyDown", [throwing](events::Event&) { throwing(); });
             target->addEventListener("keyDown", [after](events::Event&) { after(); });
             events::Event event("keyDown");
             target->dispatchEvent(event);
         },
         "a listener of \"keyDown\""},
        {"signal listener",
         [](auto throwing, auto after) {
             signals::Signal signal("moveComplete");
             signal.add([throwing](const signals::SignalArgs&) { throwing(); });
             signal.add([after](const signals::SignalArgs&) { after(); });
             signal.dispatch();
         },
         "a listener of the signal \"moveComplete\""},
        {"timeout",
         [this](auto throwing, auto after) {
             time::TimeoutQueue queue;
             queue.set(10, throwing);
             queue.set(20, after);
             // 30 is past both delays, so a single tick finds both timeouts due and must carry on
             // from the failed one to the next.
             clock->advance(30);
             queue.tick();
         },
         "a timeout"},
        {"tween step",
         [this](auto throwing, auto after) {
             double x = 0;
             const auto failing = tween::Tween::create();
             failing->to([&x] { return x; }, [&x](double v) { x = v; }, 1).duration(1);
             const auto next = tween::Tween::create();
             next->to([&x] { return x; }, [&x](double v) { x = v; }, 1).duration(1);
             // The first steps come with play, from the caller; the next ones from the frame.
             failing->play();
             next->play();
             // The handlers are attached after play because its immediate first step runs in the
             // caller; set earlier, the throwing one would not be called from the tick.
             failing->onStep(throwing);
             next->onStep(after);
             clock->advance(100);
             tween::TweenSystem::tick();
             // Both tweens refer to the local x and have run 100 ms of their second, so they are
             // stopped before x goes out of scope.
             failing->stop();
             next->stop();
         },
         "a tween step"},
        {"state enter callback",
         [](auto throwing, auto after) {
             const auto machine = fsm::StateMachine::create();
             fsm::StateMachine::StateOptions menu;
             menu.enter = [throwing](const fsm::StateMachineEvent&) { throwing(); };
             machine->addState("Menu", menu);
             // The signal comes after the failed enter callback and so shows that the transition
             // was still completed.
             machine->transitionComplete().add([after](const signals::SignalArgs&) { after(); });
             machine->setInitialState("Menu");
         },
         "the enter callback of the state \"Menu\""},
        {"state exit callback",
         [](auto throwing, auto after) {
             const auto machine = fsm::StateMachine::create();
             fsm::StateMachine::StateOptions menu;
             menu.exit = [throwing](const fsm::StateMachineEvent&) { throwing(); };
             machine->addState("Menu", menu);
             fsm::StateMachine::StateOptions story;
             // Entering Story proves that an exception on leaving Menu does not block the change
             // of state.
             story.enter = [after](const fsm::StateMachineEvent&) { after(); };
             machine->addState("Story", story);
             machine->setInitialState("Menu");
             machine->changeState("Story");
         },
         "the exit callback of the state \"Menu\""},
        {"frame callback",
         [](auto throwing, auto after) {
             const auto first = app::FrameTicker::addFrameCallback(throwing);
             const auto second = app::FrameTicker::addFrameCallback(after);
             app::FrameTicker::tick();
             // The registrations are global and the second callback refers to a counter local to
             // the loop below, so both are removed before the case returns.
             app::FrameTicker::removeFrameCallback(first);
             app::FrameTicker::removeFrameCallback(second);
         },
         "a frame callback"},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.label);
        lines.clear();
        // The label makes each message different; with one shared message, cases could be taken
        // for repeats and go without a line.
        const std::string message = std::string("broken ") + c.label;
        int wentOn = 0;
        EXPECT_NO_THROW(
            c.dispatch([message] { throw std::runtime_error(message); }, [&wentOn] { ++wentOn; }));
        EXPECT_EQ(wentOn, 1);
        // Exactly one line is expected, for example "snoutwick: uncaught error in a timeout:
        // broken timeout".
        EXPECT_EQ(lines, (std::vector<std::string>{"snoutwick: uncaught error in " + std::string(c.origin) +
                                                   ": " + message}));
    }
}

TEST_F(UncaughtErrorsTest, AnErrorRepeatedOnEveryFrameIsReportedOnceAndCountedEachTime) {
    std::vector<UncaughtError> heard;
    const auto id =
        UncaughtErrors::addListener([&heard](const UncaughtError& error) { heard.push_back(error); });
    const auto target = std::make_shared<events::EventDispatcher>();
    target->addEventListener("enterFrame", [](events::Event&) { throw std::logic_error("every frame"); });
    // The count is compared as a difference, so the test does not depend on its starting value.
    const auto before = UncaughtErrors::caughtCount();
    for (int frame = 0; frame < 100; ++frame) {
        events::Event event("enterFrame");
        target->dispatchEvent(event);
    }
    // Another message is another error.
    signals::Signal signal("resized");
    signal.add([](const signals::SignalArgs&) { throw std::logic_error("once"); });
    signal.dispatch();

    // 100 frames and one signal make 101 caught errors, but only two distinct ones, hence two
    // lines and two calls of the listener.
    EXPECT_EQ(UncaughtErrors::caughtCount() - before, 101u);
    EXPECT_EQ(lines.size(), 2u);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].origin, "a listener of \"enterFrame\"");
    EXPECT_EQ(heard[0].message, "every frame");
    EXPECT_EQ(heard[1].message, "once");
    // The listener refers to the local vector heard and has to be removed before that is
    // destroyed; the result confirms that the id was known.
    EXPECT_TRUE(UncaughtErrors::removeListener(id));
}

TEST_F(UncaughtErrorsTest, ReportsAreBoundedAndEscapedAndAFailingListenerIsNoNewReport) {
    int calls = 0;
    const auto failing = UncaughtErrors::addListener([&calls](const UncaughtError&) {
        // Counting before the throw shows that the listener was called, even though its own
        // exception must not produce a third line.
        ++calls;
        throw std::runtime_error("the report itself failed");
    });
    // Begins with a control character, to be escaped, and runs to a million more bytes, to be cut.
    const std::string hostile = "\x1b[2J" + std::string(1'000'000, 'x');
    UncaughtErrors::guard("a timeout", {}, [&hostile] { throw std::runtime_error(hostile); });
    // Here the long part is the detail of the origin rather than the message, and the thrown int
    // has no what() to quote.
    UncaughtErrors::guard("a listener of", std::string(5000, '\a'), [] { throw 42; });

    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        // Escaping turns one control byte into several characters, so the bound has to hold for
        // the text after escaping.
        EXPECT_LT(line.size(), 600u);
        for (const char c : line) {
            // Where char is signed, bytes from 0x80 up are negative and fail the first comparison,
            // so they are caught too.
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(c);
        }
    }
    EXPECT_NE(lines[0].find("\\x1b[2Jxxx"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("an exception that is not a std::exception"), std::string::npos) << lines[1];
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(UncaughtErrors::removeListener(failing));
}

TEST_F(UncaughtErrorsTest, AfterManyDifferentErrorsTheRestAreOnlyCounted) {
    // The index makes every message distinct, so this goes ten errors past the limit.
    for (std::size_t i = 0; i < UncaughtErrors::MAX_DISTINCT + 10; ++i) {
        UncaughtErrors::guard("a timeout", {},
                              [i] { throw std::runtime_error("error " + std::to_string(i)); });
    }
    // One line for each of the first MAX_DISTINCT errors, then a single closing notice for the ten
    // beyond them.
    ASSERT_EQ(lines.size(), UncaughtErrors::MAX_DISTINCT + 1);
    EXPECT_EQ(lines.back(), "snoutwick: more uncaught errors follow; they are not reported");
}

struct ExcerptCase {
    std::string text;
    // Bounds the escaped text including the dots of a cut, but not the surrounding quotes.
    std::size_t maxBytes;
    std::string quoted;
};

// When text is cut, the three dots count towards the bound: "abcdef" with 5 keeps two characters
// and becomes "ab...". With 8 there are five bytes for text, and after "ab" the four of \x01 no
// longer fit, so the escape is dropped whole. The text with a NUL is built with an explicit length
// because a plain literal would end at the NUL.
TEST(Excerpt, QuotesAtMostTheBoundEscapingEverythingButPrintableAscii) {
    // clang-format off
    const ExcerptCase cases[] = {
        {"jump", 48, "\"jump\""},
        {"", 48, "\"\""},
        {"say \"hi\"\\", 48, "\"say \\\"hi\\\"\\\\\""},
        {"a\tb\nc\rd", 48, "\"a\\tb\\nc\\rd\""},
        {"\x1b[31mred\x7f", 48, "\"\\x1b[31mred\\x7f\""},
        {"caf\xc3\xa9", 48, "\"caf\\xc3\\xa9\""},
        {std::string("nul\0byte", 8), 48, "\"nul\\x00byte\""},
        {"abcde", 5, "\"abcde\""},
        {"abcdef", 5, "\"ab...\""},
        {std::string(10'000'000, 'x'), 8, "\"xxxxx...\""},
        // An escape is never cut in half.
        {"ab\x01zzzzzzzz", 8, "\"ab...\""},
    };
    // clang-format on
    for (const ExcerptCase& c : cases) {
        EXPECT_EQ(Excerpt::quoted(c.text, c.maxBytes), c.quoted) << c.quoted;
        // Measured on escaped, since quoted adds two more bytes for the quotes.
        EXPECT_LE(Excerpt::escaped(c.text, c.maxBytes).size(), c.maxBytes);
    }
}

} // namespace
} // namespace runtime::errors
