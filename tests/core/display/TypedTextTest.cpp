/*
 * Runs TypedText, a view that reveals its string over time, against a clock the tests set by hand.
 * Setting a text fixes the moment typing starts, and each enterFrameHandler call works out from
 * the time gone by how much to show. The first tests compare the shown string at chosen moments.
 * The later ones compare pixels: a caption drawn frame by frame must look like one that jumped
 * straight to the same moment and, when finished, like a plain Text.
 */
#include "core/display/TypedText.hpp"

#include "core/display/BitmapDataResource.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/time/Clock.hpp"
#include "support/TestSupport.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::display {
namespace {

// A time in ms after the text was set, and the string a frame at that time must show.
struct Moment {
    double ms;
    const char* shown;
};

// A picture a text view shows and where it shows it.
struct Picture {
    double x = 0;
    double y = 0;
    int width = 0;
    int height = 0;
    // Row by row from the top, width x height values with the alpha in the top eight bits.
    std::vector<std::uint32_t> pixels;

    // Takes a point in the view's coordinates, so pictures of different size and position can be
    // compared point by point. With the picture at x = 10, a viewX of 12 reads column 2. Points
    // outside the picture count as clear.
    std::uint32_t alphaAt(double viewX, double viewY) const {
        const double column = viewX - x;
        const double row = viewY - y;
        // Must come before the casts below, because converting a negative double to an unsigned
        // index is undefined.
        if (column < 0 || row < 0 || column >= width || row >= height) {
            return 0;
        }
        return pixels[static_cast<std::size_t>(row) * width + static_cast<std::size_t>(column)] >> 24;
    }
};

Picture pictureOf(const Text& view) {
    const auto bitmap = view.currentBitmap();
    if (!bitmap || !bitmap->bitmapData()) {
        // A view without a picture gives an empty one of size 0.
        return {};
    }
    const auto& data = *bitmap->bitmapData();
    // The pixels are copied because a caption draws later letters into the same bitmap; a view
    // onto it would change with the next frame.
    return {bitmap->x(), bitmap->y(), data.width(), data.height(),
            std::vector<std::uint32_t>(data.pixels(), data.pixels() + data.width() * data.height())};
}

::testing::AssertionResult samePicture(const Picture& actual, const Picture& expected) {
    // Also a precondition for the pixel comparison: std::mismatch is given no end for the second
    // range, so both must hold the same number of pixels.
    if (actual.x != expected.x || actual.y != expected.y || actual.width != expected.width ||
        actual.height != expected.height) {
        return ::testing::AssertionFailure() << actual.width << "x" << actual.height << " at " << actual.x
                                             << "," << actual.y << " instead of " << expected.width << "x"
                                             << expected.height << " at " << expected.x << "," << expected.y;
    }
    const auto [differs, unused] =
        std::mismatch(actual.pixels.begin(), actual.pixels.end(), expected.pixels.begin());
    if (differs != actual.pixels.end()) {
        // Turns the index back into column and row: index 205 in a picture 200 wide is pixel 5,1.
        const auto at = static_cast<int>(differs - actual.pixels.begin());
        return ::testing::AssertionFailure()
               << "pixel " << at % actual.width << "," << at / actual.width << " is " << std::hex << *differs
               << " instead of " << expected.pixels[static_cast<std::size_t>(at)];
    }
    return ::testing::AssertionSuccess();
}

const char* const BUBBLE = "embeddedFont;font:SF Cartoonist "
                           "Hand;textColor:0x472c14;align:left;autoSize:left;wordWrap:4;tracking:-10";

// Holds pointers and copies no text, so the strings behind it must outlive it.
struct Caption {
    const char* style;
    const char* text;
    double width;
    double height;
};

class TypedTextTest : public ::testing::Test {
protected:
    // A caption set at 1000 ms on the clock.
    TypedTextPtr typing(const std::string& text) {
        auto view = runtime::memory::create<TypedText>(false);
        // The clock is set before the text, since typing counts from the time at which setText is
        // called. The view gets no box, so these tests look at strings only.
        clock->set(START);
        view->setText(text);
        return view;
    }
    // What shows on a frame at `ms` after the text was set.
    std::string shownAt(TypedText& view, double ms) {
        // The frame reads the clock, so the time has to be in place first.
        clock->set(START + ms);
        view.enterFrameHandler();
        return view.text();
    }

    // A caption in a box that types a character every 50 ms.
    TypedTextPtr typingIn(const Caption& caption) {
        auto view = runtime::memory::create<TypedText>(false);
        view->registerTextStyleDefinition(Text::STYLE_DEFAULT, caption.style);
        // At the flat rate character n appears just after (n - 1) x 50 ms, whatever the
        // punctuation, which keeps the drawing tests independent of the pauses.
        view->setTypingRateVariable(false);
        view->resize(caption.width, caption.height);
        clock->set(START);
        view->setText(caption.text);
        return view;
    }
    // What a caption typed from the start shows at `ms`, drawn at once.
    Picture freshPictureAt(const Caption& caption, double ms) {
        // A single frame jumps straight to `ms`. A caption that went through all the frames before
        // it must look the same, so anything left over from earlier frames shows up as a
        // difference.
        auto fresh = typingIn(caption);
        shownAt(*fresh, ms);
        return pictureOf(*fresh);
    }
    static Picture plainPictureOf(const Caption& caption, bool cacheable = false) {
        auto plain = runtime::memory::create<Text>(cacheable);
        plain->registerTextStyleDefinition(Text::STYLE_DEFAULT, caption.style);
        plain->setText(caption.text);
        plain->resize(caption.width, caption.height);
        return pictureOf(*plain);
    }

    static constexpr double START = 1000;
    // An upper limit for the typing loops, so a caption that never completes fails its test
    // instead of hanging it.
    static constexpr double LONGEST_MS = 60'000;
    test_support::ScopedManualClock clock;
};

TEST_F(TypedTextTest, TypesTwentyCharactersASecondWithLongerPausesAfterPunctuationAndBreaks) {
    // A letter costs one unit, a full stop before a space or a line break 25, and a comma before a
    // space 12. The first space therefore waits for 1 + 1 + 25 = 27 units and shows after 1350 ms;
    // the second waits 12 units from the comma at 1500 and shows after 2100 ms.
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
    // The cost of the last character never counts, since nothing waits for it: "a." is done after
    // 50 ms. A tab is no space, so "a.\tb" takes three plain units, 150 ms. In "a.\nb" the full
    // stop costs 1 and the break 25, which makes 27 units.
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
    // The delay is in seconds: 0.5 puts the first character just after 500 ms.
    delayed->setTypingDelay(0.5);
    EXPECT_EQ(shownAt(*delayed, 500), "");
    EXPECT_EQ(shownAt(*delayed, 501), "a");

    auto fast = typing("abc");
    fast->setTypingRate(100.9); // whole characters a second: 10 ms each
    EXPECT_EQ(fast->typingRate(), 100);
    EXPECT_EQ(shownAt(*fast, 21), "abc");
    // Rates that are not at least 1 once cut to a whole number are refused and the old rate stays;
    // 0.7 would be cut to 0.
    for (const double invalid : {0.0, 0.7, -5.0, Sprite::NaN}) {
        fast->setTypingRate(invalid);
        EXPECT_EQ(fast->typingRate(), 100) << invalid;
    }

    // Without pauses the "C" is the sixth character and shows after 5 x 50 = 250 ms.
    auto flat = typing("A. B\nC");
    flat->setTypingRateVariable(false);
    EXPECT_EQ(shownAt(*flat, 201), "A. B\n");
    EXPECT_EQ(shownAt(*flat, 251), "A. B\nC");
}

TEST_F(TypedTextTest, ByWordShowsWholeWordsWithTheSameTiming) {
    auto view = typing("Hi you, ok.");
    // A word appears when its last letter is due, "Hi" with its "i" after 50 ms. The space after a
    // word is held back until the next word shows, while punctuation appears at its own time.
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
    // The "d" is due after 150 ms counted from the first setText; a restart would have gone back
    // to the beginning.
    EXPECT_EQ(shownAt(*view, 151), "abcd") << "the same text does not restart";

    view->setText("xyz");
    EXPECT_EQ(view->text(), "abcd") << "the old text shows until the next frame";
    EXPECT_FALSE(view->typingComplete());
    // The text was set at 151, so 1 ms has passed and one character shows. At 252 it is 101 ms,
    // enough for all three.
    EXPECT_EQ(shownAt(*view, 152), "x") << "typing starts from when the text was set";
    EXPECT_FALSE(view->typingComplete());
    EXPECT_EQ(shownAt(*view, 252), "xyz");
    EXPECT_TRUE(view->typingComplete());

    view->setText("");
    // Even an empty text is complete only once a frame has shown it.
    EXPECT_FALSE(view->typingComplete());
    EXPECT_EQ(shownAt(*view, 253), "");
    EXPECT_TRUE(view->typingComplete());
}

TEST_F(TypedTextTest, FastForwardShowsTheWholeTextOnTheNextFrameEvenRightAfterStart) {
    // Text and request both fall at time 0 and the clock does not move, so no elapsed time can
    // explain the finished text.
    clock->set(0);
    auto view = runtime::memory::create<TypedText>(false);
    view->setText("A long caption.\nIt takes seconds to type.");
    view->forceTypingComplete();
    // The request is only noted here; the next frame carries it out.
    EXPECT_FALSE(view->typingComplete());
    view->enterFrameHandler();
    EXPECT_TRUE(view->typingComplete());

    view->setText("Next one.");
    view->enterFrameHandler();
    // The request applied to the previous text alone. No time has passed for the new one, so
    // nothing shows yet.
    EXPECT_EQ(view->text(), "") << "a new text types again";
}

TEST_F(TypedTextTest, TypesWholeCharactersOfAnyLength) {
    // The second character takes two bytes and the third takes three. Counting bytes would show a
    // piece of a character, which is not valid UTF-8.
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
    // The generation tells whether the pixels were drawn again, which the bitmap pointer cannot,
    // as the caption keeps its bitmap.
    const auto drawn = first->bitmapData()->generation();
    shownAt(*view, 20);
    shownAt(*view, 40);
    EXPECT_EQ(view->currentBitmap(), first);
    EXPECT_EQ(first->bitmapData()->generation(), drawn);
    // The caption keeps its picture and draws the new letter into it.
    shownAt(*view, 51);
    EXPECT_EQ(view->currentBitmap(), first);
    EXPECT_NE(first->bitmapData()->generation(), drawn);
}

TEST_F(TypedTextTest, EachFrameDrawsWhatAFreshCaptionDrawsAndTheLastOneThePlainText) {
    // clang-format off
    const Caption captions[] = {
        {BUBBLE, "Some speech bubble text that sniffs and wraps over several lines, doesn't it?", 200, 120},
        {"embeddedFont;font:Cookies;textColor:0x472c14;align:center;wordWrap:3;italic",
         "Tilted letters lean\nover their neighbours", 260, 120},
        {"embeddedFont;font:Qarmic Sans;textColor:0xffffff;align:right;autoSize:left;outlineColor:0x333333;dropShadow",
         "Haloes and shadows", 300, 40},
        {"embeddedFont;font:Cookies;autoSize:left;wordWrap:4;background;backgroundColor:0xffeecc;border;borderColor:0x0000ff",
         "Boxed n\xC3\xA9 \xFF and a bad byte", 220, 100},
    };
    // clang-format on
    for (const Caption& caption : captions) {
        auto typed = typingIn(caption);
        int frames = 0;
        // Starting at 1 and stepping by 50 adds one character per frame, so each stage of the
        // caption is compared.
        for (double ms = 1; !typed->typingComplete() && ms < LONGEST_MS; ms += 50) {
            shownAt(*typed, ms);
            ++frames;
            EXPECT_TRUE(samePicture(pictureOf(*typed), freshPictureAt(caption, ms)))
                << caption.style << " showing \"" << typed->text() << "\"";
        }
        // Makes sure the loop really ran; without it, a caption that was complete at once would
        // pass with hardly any comparison.
        EXPECT_GT(frames, 10) << caption.text;
        ASSERT_TRUE(typed->typingComplete()) << caption.text;
        EXPECT_TRUE(samePicture(pictureOf(*typed), plainPictureOf(caption))) << caption.style;
    }
}

TEST_F(TypedTextTest, LettersAppearWhereTheFinishedCaptionShowsThem) {
    // Laid out on its own, "Some speech bubble t" still fits the first line: the "t" of "text" would
    // start there and drop to the second line with its next letter.
    const Caption caption{BUBBLE, "Some speech bubble text that wraps over several lines", 200, 120};
    const Picture finished = plainPictureOf(caption);
    ASSERT_GT(finished.width, 0);
    auto typed = typingIn(caption);
    for (double ms = 1; !typed->typingComplete() && ms < LONGEST_MS; ms += 50) {
        shownAt(*typed, ms);
        const Picture shown = pictureOf(*typed);
        // No pixel is inked that the finished caption leaves clear or inks more lightly.
        std::ostringstream moved;
        // The break leaves only the inner loop; the test for an empty message ends the outer one,
        // so just the first offending pixel is reported.
        for (int row = 0; row < shown.height && moved.str().empty(); ++row) {
            for (int column = 0; column < shown.width; ++column) {
                const double x = shown.x + column;
                const double y = shown.y + row;
                // Less ink is expected, since letters are still to come; more ink means that a
                // letter stands where the finished caption has none.
                if (shown.alphaAt(x, y) > finished.alphaAt(x, y)) {
                    moved << "at " << x << "," << y;
                    break;
                }
            }
        }
        EXPECT_EQ(moved.str(), "") << "showing \"" << typed->text() << "\"";
    }
}

TEST_F(TypedTextTest, ACaptionResizedWhileTypingGoesOnInItsNewBox) {
    Caption caption{BUBBLE, "Words that wrap one way in a narrow box and another in a wide one", 160, 120};
    auto typed = typingIn(caption);
    shownAt(*typed, 1001);
    caption.width = 320;
    typed->resize(caption.width, caption.height);
    // 1000 / 50 + 1 = 21 characters are due after 1001 ms. The resize lays the caption out again
    // at once and leaves this count as it was.
    EXPECT_EQ(typed->text(), std::string(caption.text).substr(0, 21));
    EXPECT_TRUE(samePicture(pictureOf(*typed), freshPictureAt(caption, 1001)));
    shownAt(*typed, 1501);
    // Typing still counts from the original start: a fresh caption in the wide box shows the same
    // at 1501 ms.
    EXPECT_TRUE(samePicture(pictureOf(*typed), freshPictureAt(caption, 1501)));
}

TEST_F(TypedTextTest, ACacheableCaptionSharesOnlyItsFinishedPicture) {
    // The line number keeps the text unlike others in the shared registry. The string must live as
    // long as the caption below, which points into it.
    const std::string words = "Shared when done " + std::to_string(__LINE__);
    const Caption caption{BUBBLE, words.c_str(), 200, 120};
    auto typed = runtime::memory::create<TypedText>(true);
    typed->registerTextStyleDefinition(Text::STYLE_DEFAULT, caption.style);
    typed->setTypingRateVariable(false);
    typed->resize(caption.width, caption.height);
    clock->set(START);
    typed->setText(words);
    // Counted after the text is set and before the first frame, so an entry added by a half typed
    // picture would show.
    const std::size_t cached = BitmapDataResource::getRegisteredBitmapDatas().size();
    shownAt(*typed, 101);
    shownAt(*typed, 201);
    ASSERT_NE(typed->currentBitmap(), nullptr);
    EXPECT_EQ(BitmapDataResource::getRegisteredBitmapDatas().size(), cached) << "a part is the caption's own";

    typed->forceTypingComplete();
    typed->enterFrameHandler();
    ASSERT_TRUE(typed->typingComplete());
    auto plain = runtime::memory::create<Text>(true);
    plain->registerTextStyleDefinition(Text::STYLE_DEFAULT, caption.style);
    plain->setText(words);
    plain->resize(caption.width, caption.height);
    ASSERT_NE(plain->currentBitmap(), nullptr);
    // Once finished, the caption and a plain cacheable Text with the same words, style and box
    // hold the same pixels, not just equal ones.
    EXPECT_EQ(typed->currentBitmap()->bitmapData(), plain->currentBitmap()->bitmapData());
}

} // namespace
} // namespace core::display
