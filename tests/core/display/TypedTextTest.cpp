#include "core/display/TypedText.hpp"

#include "runtime/memory/Object.hpp"
#include "runtime/time/Clock.hpp"
#include "support/TestSupport.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::display {
namespace {

class TypedTextTest : public ::testing::Test {
protected:
    // A caption set at 1000 ms on the clock.
    TypedTextPtr typing(const std::string& text) {
        auto view = runtime::memory::create<TypedText>(false);
        clock->set(START);
        view->setText(text);
        return view;
    }
    // What shows on a frame at `ms` after the text was set.
    std::string shownAt(TypedText& view, double ms) {
        clock->set(START + ms);
        view.enterFrameHandler();
        return view.text();
    }

    static constexpr double START = 1000;
    test_support::ScopedManualClock clock;
};

struct Moment {
    double ms;
    const char* shown;
};

TEST_F(TypedTextTest, TypesTwentyCharactersASecondWithLongerPausesAfterPunctuationAndBreaks) {
    auto view = typing("Hi. Go, no\nok");
    EXPECT_EQ(view->text(), "") << "nothing until a frame";
    // Each character shows once more than the weights before it cost, at 50 ms a unit.
    for (const Moment& moment :
         {Moment{0, ""}, Moment{1, "H"}, Moment{50, "H"}, Moment{51, "Hi"}, Moment{101, "Hi."},
          Moment{1350, "Hi."}, Moment{1351, "Hi. "}, Moment{1401, "Hi. G"}, Moment{1451, "Hi. Go"},
          Moment{1501, "Hi. Go,"}, Moment{2100, "Hi. Go,"}, Moment{2101, "Hi. Go, "},
          Moment{2201, "Hi. Go, no"}, Moment{2251, "Hi. Go, no\n"}, Moment{3500, "Hi. Go, no\n"},
          Moment{3501, "Hi. Go, no\no"}, Moment{3551, "Hi. Go, no\nok"}}) {
        EXPECT_EQ(shownAt(*view, moment.ms), moment.shown) << "at " << moment.ms << " ms";
        EXPECT_EQ(view->typingComplete(), std::string(moment.shown) == "Hi. Go, no\nok");
    }
    // A slow frame jumps ahead: nothing is carried from frame to frame.
    auto late = typing("Hi. Go, no\nok");
    EXPECT_EQ(shownAt(*late, 1451), "Hi. Go");
}

TEST_F(TypedTextTest, MarksCostTheirWeightOnlyBeforeASpaceAndBreaksAlways) {
    struct Case {
        const char* text;
        // The whole text shows after this many ms, and not at it.
        double doneAfter;
    };
    for (const Case& c : {Case{"a.", 50}, Case{"a.\tb", 150}, Case{"a.\nb", 50 * (1 + 1 + 25)},
                          Case{"a!\n", 100}, Case{"a? b", 50 * (1 + 25 + 1)}, Case{"a; b", 50 * (1 + 12 + 1)},
                          Case{"a:\tb", 150}, Case{"\n\nb", 50 * 50}, Case{"a, ", 50 * (1 + 12)}}) {
        auto view = typing(c.text);
        EXPECT_NE(shownAt(*view, c.doneAfter), c.text) << c.text;
        EXPECT_EQ(shownAt(*view, c.doneAfter + 1), c.text) << c.text;
    }
}

TEST_F(TypedTextTest, DelayRateAndFlatRateChangeTheTiming) {
    auto delayed = typing("abc");
    delayed->setTypingDelay(0.5);
    EXPECT_EQ(shownAt(*delayed, 500), "");
    EXPECT_EQ(shownAt(*delayed, 501), "a");

    auto fast = typing("abc");
    fast->setTypingRate(100.9); // whole characters a second: 10 ms each
    EXPECT_EQ(fast->typingRate(), 100);
    EXPECT_EQ(shownAt(*fast, 21), "abc");
    for (const double invalid : {0.0, 0.7, -5.0, Sprite::NaN}) {
        fast->setTypingRate(invalid);
        EXPECT_EQ(fast->typingRate(), 100) << invalid;
    }

    auto flat = typing("A. B\nC");
    flat->setTypingRateVariable(false);
    EXPECT_EQ(shownAt(*flat, 201), "A. B\n");
    EXPECT_EQ(shownAt(*flat, 251), "A. B\nC");
}

TEST_F(TypedTextTest, ByWordShowsWholeWordsWithTheSameTiming) {
    auto view = typing("Hi you, ok.");
    view->setTypingByWord(true);
    for (const Moment& moment :
         {Moment{1, ""}, Moment{51, "Hi"}, Moment{151, "Hi"}, Moment{250, "Hi"}, Moment{251, "Hi you"},
          Moment{301, "Hi you,"}, Moment{951, "Hi you,"}, Moment{1001, "Hi you, ok"},
          Moment{1050, "Hi you, ok"}, Moment{1051, "Hi you, ok."}}) {
        EXPECT_EQ(shownAt(*view, moment.ms), moment.shown) << "at " << moment.ms << " ms";
    }
}

TEST_F(TypedTextTest, ANewTextRestartsOnTheNextFrameAndTheSameTextGoesOn) {
    auto view = typing("abcdef");
    EXPECT_EQ(shownAt(*view, 101), "abc");
    clock->set(START + 151);
    view->setText("abcdef");
    EXPECT_EQ(shownAt(*view, 151), "abcd") << "the same text does not restart";

    view->setText("xyz");
    EXPECT_EQ(view->text(), "abcd") << "the old text shows until the next frame";
    EXPECT_FALSE(view->typingComplete());
    EXPECT_EQ(shownAt(*view, 152), "x") << "typing starts from when the text was set";
    EXPECT_FALSE(view->typingComplete());
    EXPECT_EQ(shownAt(*view, 252), "xyz");
    EXPECT_TRUE(view->typingComplete());

    view->setText("");
    EXPECT_FALSE(view->typingComplete());
    EXPECT_EQ(shownAt(*view, 253), "");
    EXPECT_TRUE(view->typingComplete());
}

TEST_F(TypedTextTest, FastForwardShowsTheWholeTextOnTheNextFrameEvenRightAfterStart) {
    clock->set(0);
    auto view = runtime::memory::create<TypedText>(false);
    view->setText("A long caption.\nIt takes seconds to type.");
    view->forceTypingComplete();
    EXPECT_FALSE(view->typingComplete());
    view->enterFrameHandler();
    EXPECT_TRUE(view->typingComplete());

    view->setText("Next one.");
    view->enterFrameHandler();
    EXPECT_EQ(view->text(), "") << "a new text types again";
}

TEST_F(TypedTextTest, TypesWholeCharactersOfAnyLength) {
    auto view = typing("n\xC3\xA9\xE2\x80\xA6!");
    EXPECT_EQ(shownAt(*view, 51), "n\xC3\xA9");
    EXPECT_EQ(shownAt(*view, 101), "n\xC3\xA9\xE2\x80\xA6");
    // A broken sequence counts a character a byte, so typing neither stalls nor overruns.
    auto broken = typing("a\xC3z");
    EXPECT_EQ(shownAt(*broken, 51), "a\xC3");
    EXPECT_EQ(shownAt(*broken, 101), "a\xC3z");
}

TEST_F(TypedTextTest, RendersAgainOnlyOnFramesWhereTheShownPartChanges) {
    auto view = typing("abc");
    view->registerTextStyleDefinition(Text::STYLE_DEFAULT, "embeddedFont;font:Cookies;autoSize:left");
    view->resize(200, 40);
    shownAt(*view, 1);
    const auto first = view->currentBitmap();
    ASSERT_NE(first, nullptr);
    shownAt(*view, 20);
    shownAt(*view, 40);
    EXPECT_EQ(view->currentBitmap(), first);
    shownAt(*view, 51);
    EXPECT_NE(view->currentBitmap(), first);
}

} // namespace
} // namespace core::display
