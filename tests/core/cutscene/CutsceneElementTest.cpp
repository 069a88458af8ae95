// Elements: their looks, size, caption, force size and mirroring.
#include "core/cutscene/CutsceneElement.hpp"

#include "core/cutscene/CutsceneTestSupport.hpp"
#include "core/display/Image.hpp"
#include "core/display/Quad.hpp"
#include "runtime/time/Clock.hpp"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace core::cutscene {
namespace {

using display::testing::BLUE;
using display::testing::expectPixels;
using display::testing::GREEN;
using display::testing::RED;
using display::testing::YELLOW;

// Builds elements from JSON documents whose image names are spliced in from the fixture, so the
// looks have known sizes and colours.
class CutsceneElementTest : public testing::CutsceneTest {
protected:
    // A character: a "default" look of the stripes (200 x 100, fitted), a red mood, a blank state and a
    // mirror-flagged standing point.
    std::string character() {
        // "empty" and "broken" look alike but behave differently: the first is a state that shows
        // nothing, the second is no state at all. The null caption switches the caption off.
        return registerElement("character", R"({
            "states": {"default": {"imageName": ")" +
                                                stripes + R"("}, "angry": {"imageName": ")" + red + R"("},
                       "empty": {}, "broken": 3},
            "scaleX": 0.5, "scaleY": 0.8, "layer": "actors",
            "marks": {"default": [0.675, 0.85, true], "hand": [0.1, 0.5]},
            "caption": null
        })");
    }

    CutsceneElementPtr make(const std::string& name) {
        return runtime::memory::create<CutsceneElement>(name);
    }

    // Lays the element out in a box and puts it on the stage at (0, 0).
    void layOut(CutsceneElement& element, double width, double height) {
        // The element chooses its own size within the box, so a fitted picture may end up smaller
        // than the width and height passed in.
        const auto& size = element.getPreferredSizeBounded(width, height);
        element.resize(size.x, size.y);
        element.reposition(0, 0);
    }
};

// Follows looksMade to prove that looks are built lazily and cached: one for "default" at the
// start, two after "angry", and still two after switching back and forth.
TEST_F(CutsceneElementTest, StartsHiddenInItsDefaultLookAndMakesLooksOnlyWhenShown) {
    const auto element = make(character());
    EXPECT_FALSE(element->visible());
    EXPECT_EQ(element->state(), "default");
    ASSERT_TRUE(element->currentLook());
    // The current look exists before the element is visible, so its own flag has to follow the
    // element's and change with it.
    EXPECT_FALSE(element->currentLook()->visible()) << "the look follows the element";
    EXPECT_EQ(element->looksMade(), 1);
    EXPECT_EQ(element->getLayer(), "actors");
    EXPECT_EQ(element->getScaleX(), 0.5);
    EXPECT_FALSE(element->caption()) << "a null caption is none";

    element->setVisible(true);
    EXPECT_TRUE(element->currentLook()->visible());
    element->setState("angry");
    const auto angry = element->currentLook();
    EXPECT_TRUE(angry->visible());
    EXPECT_EQ(element->looksMade(), 2);
    element->setState("default");
    element->setState("angry");
    EXPECT_EQ(element->currentLook(), angry) << "a look shown before is reused";
    EXPECT_EQ(element->looksMade(), 2);
    // A look is created late, yet must go to index 0; appended at the end, it would cover the
    // caption.
    EXPECT_EQ(element->getChildIndex(angry.get()), 0) << "looks lie below everything else";

    element->setState("empty");
    EXPECT_EQ(element->state(), "empty");
    EXPECT_FALSE(element->currentLook()) << "a record with neither picture nor colour shows nothing";
    // After an unknown state, state() is empty, whereas "empty" above was still reported by name.
    // The look shown earlier must be hidden as well.
    element->setState("broken");
    EXPECT_FALSE(element->state()) << "a state the element lacks blanks it";
    EXPECT_FALSE(angry->visible());
}

// While blank the element asks for no room. Being added to the stage brings back "default", so an
// element left blank does not stay so when it is put on a stage.
TEST_F(CutsceneElementTest, ABlankElementShowsDefaultAgainWhenPutOnTheStage) {
    const auto element = make(character());
    element->setState("nonexistent");
    EXPECT_EQ(element->getPreferredSizeBounded(100, 100).x, 0);
    stage->addChild(element);
    EXPECT_EQ(element->state(), "default");
}

// The picture is 200 x 100 and the box 160 x 120. Fitting uses the smaller ratio, 160 / 200 = 0.8,
// which gives 160 x 80. A stretched picture and a plain colour have no ratio to keep and fill the
// box.
TEST_F(CutsceneElementTest, SizesToItsCurrentLookWithinTheBox) {
    const auto element = make(registerElement("looks", R"({
        "states": {"default": {"imageName": ")" + stripes + R"("},
                   "stretched": {"imageName": ")" + stripes +
                                                           R"(", "imageScaleMode": "stretch"},
                   "box": {"color": [0, 0, 255, 0.5]}}
    })"));
    struct Case {
        const char* state;
        double width;
        double height;
    };
    for (const Case c : {Case{"default", 160, 80}, Case{"stretched", 160, 120}, Case{"box", 160, 120}}) {
        element->setState(c.state);
        const auto& size = element->getPreferredSizeBounded(160, 120);
        EXPECT_EQ(size.x, c.width) << c.state;
        EXPECT_EQ(size.y, c.height) << c.state;
    }
    // The loop ends on "box", so the current look is the coloured one, which is drawn by a Quad
    // and not by an image.
    EXPECT_TRUE(std::dynamic_pointer_cast<display::Quad>(element->currentLook()));
}

// With no definition there is no state and no size, but calls on the element must still work,
// including setting a caption, laying out and asking for marks.
TEST_F(CutsceneElementTest, AnUnregisteredElementIsBlankAndShowsNoCaption) {
    const auto element = make(uniqueName("nobody"));
    EXPECT_FALSE(element->state());
    ASSERT_TRUE(element->caption()) << "an element without a caption record still has a plain one";
    element->setCaptionText("hello");
    element->setVisible(true);
    stage->addChild(element);
    layOut(*element, 200, 100);
    EXPECT_EQ(element->staticWidth(), 0);
    EXPECT_EQ(element->getMarkDefinition("center").x, 0.5) << "the built-in marks still answer";
}

// The layout is 200 wide, so the flagged mark lies at 0.675 * 200 = 135 and, mirrored, at (1 -
// 0.675) * 200 = 65. The unflagged one stays at 0.1 * 200 = 20.
TEST_F(CutsceneElementTest, MirroringFlipsPicturesAndFlaggedMarksButNotTheCaption) {
    const auto element = make(registerElement("mirror", R"({
        "states": {"default": {"imageName": ")" + stripes + R"("}},
        "marks": {"default": [0.675, 0.85, true], "hand": [0.1, 0.5]},
        "caption": {"style": "textColor:0xffffff;size:30;align:left"}
    })"));
    element->setVisible(true);
    stage->addChild(element);
    layOut(*element, 200, 100);
    element->setCaptionText("A");
    expectPixels(renderFrame(*stage), {{10, 50, RED}, {190, 50, YELLOW}}, "facing right");
    EXPECT_EQ(element->getMarkPosition(element->getMarkDefinition("default")).x, 135);

    element->setReflectX(true);
    EXPECT_EQ(element->x(), 0) << "mirroring does not move the element";
    const auto& frame = renderFrame(*stage);
    // Pixel x now shows what stood at 200 - x, so the colour at 60 comes from 140. Probing four
    // places tells a mirrored picture from one that merely moved.
    expectPixels(frame, {{10, 50, YELLOW}, {60, 50, BLUE}, {140, 50, GREEN}, {190, 50, RED}}, "mirrored");
    EXPECT_EQ(element->getMarkPosition(element->getMarkDefinition("default")).x, 65);
    EXPECT_EQ(element->getMarkPosition(element->getMarkDefinition("hand")).x, 20) << "unflagged marks stay";
    EXPECT_EQ(element->caption()->x(), 0) << "the caption is not mirrored";
}

// The definition has no caption key, so this checks the plain default caption. Visibility of the
// caption follows its text, separately from that of the element.
TEST_F(CutsceneElementTest, CaptionShowsWhileItHasTextAndDefaultsToBlackText) {
    const auto element = make(registerElement("dialog", R"({
        "states": {"default": {"color": [255, 255, 255]}}, "scaleX": 0.95
    })"));
    element->setVisible(true);
    stage->addChild(element);
    layOut(*element, 200, 100);
    ASSERT_TRUE(element->caption());
    EXPECT_FALSE(element->caption()->visible());
    element->setCaptionText("MMMM");
    EXPECT_TRUE(element->caption()->visible());
    const auto& frame = renderFrame(*stage);
    // Counts dark pixels on the white box instead of comparing exact ones, as glyph shapes and
    // smoothing depend on the font. Each comparison adds 0 or 1, and the mask removes alpha before
    // comparing.
    int dark = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            dark += (runtime::display::BitmapData::unpremultiply(frame.pixel(x, y)) & 0xffffff) < 0x303030;
        }
    }
    EXPECT_GT(dark, 50) << "the default style's black text colour takes effect";
    element->setCaptionText("");
    EXPECT_FALSE(element->caption()->visible());
    EXPECT_TRUE(element->visible()) << "an empty caption hides the caption, not the element";
}

// A caption that does not fit makes the element wider but never taller. The caption text is set
// before the layout, because the size is settled when the element is laid out.
TEST_F(CutsceneElementTest, ForceSizeWidensToTheCaptionOnceAndKeepsTheHeight) {
    const std::string tag = registerElement("tag", R"({
        "states": {"default": {"imageName": ")" + stripes +
                                                       R"(", "imageScaleMode": "stretch"}},
        "marks": {"default": [0.5, 0.5]},
        "caption": {"style": "size:20;autoSize:left", "gutter": 0.05, "forceSize": true}
    })");
    const auto element = make(tag);
    element->setCaptionText("A rather long name");
    stage->addChild(element);
    layOut(*element, 40, 30);
    // A box of 40 less a gutter of 5 % on both sides leaves 36, so a wider text must trigger the
    // widening.
    const double rendered = element->caption()->renderWidth();
    EXPECT_GT(rendered, 36);
    // The new width is 1.2 times the rendered caption, cut to a whole number: a caption 100 wide
    // would give 120. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(element->staticWidth(), std::trunc(1.2 * rendered), 1);
    EXPECT_EQ(element->staticHeight(), 30);
    // The look has to be resized along with the element, or the picture would end before the text
    // does.
    EXPECT_EQ(element->currentLook()->staticWidth(), element->staticWidth());

    // Taller than its box whatever the width: widened once, then left as it is.
    const auto tall = make(tag);
    tall->setCaptionText("Tallest\nTallest\nTallest\nTallest");
    stage->addChild(tall);
    layOut(*tall, 40, 30);
    EXPECT_GT(tall->staticWidth(), 40);
    EXPECT_EQ(tall->staticHeight(), 30);

    const auto shortName = make(tag);
    shortName->setCaptionText("A");
    stage->addChild(shortName);
    layOut(*shortName, 200, 30);
    // The width is exactly the one asked for: a short caption does not shrink the box to 1.2 times
    // its text.
    EXPECT_EQ(shortName->staticWidth(), 200) << "a caption that fits leaves the box alone";
}

// Frames are driven by hand, so the test controls when typing advances. The 0.5 delay already
// counts as animating, although no letter need have appeared yet.
TEST_F(CutsceneElementTest, TypedCaptionsAnimateUntilFastForwarded) {
    const auto element = make(registerElement("typed", R"({
        "states": {"default": {"color": 16777215}},
        "caption": {"typed": true, "typingRate": 10, "typingDelay": 0.5}
    })"));
    element->setVisible(true);
    element->setCaptionText("Hello there");
    element->enterFrameHandler();
    EXPECT_TRUE(element->isAnimating());
    // The animation is reported as over after the next frame, by which time the full text must be
    // there.
    element->fastForward();
    element->enterFrameHandler();
    EXPECT_FALSE(element->isAnimating());
    EXPECT_EQ(element->caption()->text(), "Hello there");
}

} // namespace
} // namespace core::cutscene
