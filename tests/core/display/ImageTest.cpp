#include "core/display/Image.hpp"

#include "ImageTestSupport.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/memory/Object.hpp"

#include <limits>

namespace core::display::testing {
namespace {

using ImageViewTest = ImageTest;
using runtime::display::Rectangle;

constexpr double INF = std::numeric_limits<double>::infinity();

ImagePtr makeImage(const std::string& name, std::string_view mode = Image::SCALE_MODE_FIT,
                   bool cache = true) {
    return runtime::memory::create<Image>(name, mode, cache);
}

// Where the image's bitmap lies in the view's coordinates.
Rectangle bitmapRect(const Image& image) {
    const auto& bitmap = *image.bitmap();
    return {bitmap.x(), bitmap.y(), bitmap.width(), bitmap.height()};
}

TEST_F(ImageViewTest, PreferredSizeTable) {
    // The picture's view bounds are 200 x 100.
    const auto name = registerPicture("preferred", STRIPES_SVG);
    struct Case {
        std::string_view mode;
        double maxWidth;
        double maxHeight;
        double aspect;
        double x;
        double y;
    };
    const double none = Image::NaN;
    const Case cases[] = {
        {Image::SCALE_MODE_FIT, 300, 300, none, 300, 150},
        {Image::SCALE_MODE_FIT, 300, 100, none, 200, 100},
        {Image::SCALE_MODE_FIT, INF, 50, none, 100, 50},
        {Image::SCALE_MODE_FIT, 50, INF, none, 50, 25},
        {Image::SCALE_MODE_FIT, INF, INF, none, INF, INF},
        {Image::SCALE_MODE_FIT, 101, 101, none, 101, 51}, // rounded up
        {Image::SCALE_MODE_FIT, 0, 50, none, 0, 50},      // a 0 bound comes back unchanged
        {Image::SCALE_MODE_FIT, 50, 0, none, 50, 0},
        {Image::SCALE_MODE_FILL, 300, 300, none, 600, 300},
        {Image::SCALE_MODE_FILL, 400, 100, none, 400, 200},
        {Image::SCALE_MODE_FILL, INF, 100, none, INF, INF},
        {Image::SCALE_MODE_STRETCH, 300, 300, none, 300, 300},
        {"unknown", 70, 30, none, 70, 30},
        // An aspect fits to it whatever the mode.
        {Image::SCALE_MODE_FILL, 300, 300, 0.5, 150, 300},
        {Image::SCALE_MODE_STRETCH, 300, 300, 3, 300, 100},
    };
    for (const Case& c : cases) {
        auto image = makeImage(name, c.mode);
        const auto& answer = image->getPreferredSizeBounded(c.maxWidth, c.maxHeight, c.aspect);
        EXPECT_EQ(answer.x, c.x) << c.mode << " " << c.maxWidth << "x" << c.maxHeight << " " << c.aspect;
        EXPECT_EQ(answer.y, c.y) << c.mode << " " << c.maxWidth << "x" << c.maxHeight << " " << c.aspect;
        EXPECT_EQ(&image->getPreferredSizeBounded(), &answer);
    }
}

TEST_F(ImageViewTest, ModesSizeAndPlaceTheBitmapInTheBox) {
    const auto name = registerPicture("modes", STRIPES_SVG);
    struct Case {
        std::string_view mode;
        Rectangle bitmap;
        double preferredX;
        double preferredY;
    };
    for (const Case& c : {Case{Image::SCALE_MODE_FIT, {0, 75, 300, 150}, 300, 150},
                          Case{Image::SCALE_MODE_FILL, {0, 0, 300, 300}, 300, 300},
                          Case{Image::SCALE_MODE_STRETCH, {0, 0, 300, 300}, 300, 300}}) {
        auto image = makeImage(name, c.mode);
        EXPECT_DOUBLE_EQ(image->aspectRatio(), 2);
        EXPECT_EQ(image->bitmap(), nullptr);
        image->resize(300, 300);
        ASSERT_NE(image->bitmap(), nullptr) << c.mode;
        EXPECT_EQ(bitmapRect(*image), c.bitmap) << c.mode;
        EXPECT_TRUE(image->bitmap()->smoothing());
        EXPECT_EQ(image->preferredSizePoint().x, c.preferredX);
        EXPECT_EQ(image->preferredSizePoint().y, c.preferredY);
    }
    // Odd leftovers are halved rounding down.
    auto odd = makeImage(name);
    odd->resize(301, 300);
    EXPECT_EQ(bitmapRect(*odd), (Rectangle{0, 74, 301, 151}));
    odd->resize(300, 151);
    EXPECT_EQ(bitmapRect(*odd), (Rectangle{0, 0, 300, 150}));
    odd->resize(311, 150);
    EXPECT_EQ(bitmapRect(*odd), (Rectangle{5, 0, 300, 150}));
}

TEST_F(ImageViewTest, RedrawsOnlyWhenNameSizeModeOrMirroringChange) {
    const auto name = registerPicture("redraw", STRIPES_SVG);
    const auto other = registerPicture("redraw-other", STRIPES_SVG);
    runtime::display::Stage stage(400, 400);
    auto image = makeImage(name, Image::SCALE_MODE_FIT, false);
    stage.addChild(image);
    image->resize(100, 100);
    auto first = image->bitmap();
    ASSERT_NE(first, nullptr);

    image->resize(100, 100);
    image->reposition(30, 40);
    image->offsetPosition(5, 5);
    image->setImageName(name);
    EXPECT_EQ(image->bitmap(), first);
    EXPECT_EQ(image->x(), 35);

    // A zero side skips the layout: the bitmap stays where and what it was.
    image->resize(0, 100);
    EXPECT_EQ(image->bitmap(), first);
    EXPECT_EQ(bitmapRect(*image), (Rectangle{0, 25, 100, 50}));

    // The next layout draws what its size asks for: the same picture again is still the same bitmap.
    image->resize(100, 100);
    EXPECT_EQ(image->bitmap(), first);
    image->resize(120, 100);
    EXPECT_NE(image->bitmap(), first);
    EXPECT_EQ(bitmapRect(*image), (Rectangle{0, 20, 120, 60}));
    auto second = image->bitmap();

    image->setImageName(other);
    EXPECT_NE(image->bitmap(), second);
    EXPECT_EQ(image->imageName(), other);
    auto third = image->bitmap();

    image->setReflectX(true);
    EXPECT_NE(image->bitmap(), third);
    auto fourth = image->bitmap();
    image->setScaleMode(Image::SCALE_MODE_STRETCH);
    EXPECT_NE(image->bitmap(), fourth);
    EXPECT_EQ(bitmapRect(*image), (Rectangle{0, 0, 120, 100}));

    // Negative sizes are laid out and show nothing.
    image->resize(-10, 100);
    EXPECT_EQ(image->bitmap(), nullptr);
    EXPECT_EQ(image->numChildren(), 0);
}

TEST_F(ImageViewTest, OffTheStageNameAndMirroringWaitForTheOwnersLayout) {
    const auto name = registerPicture("offstage", STRIPES_SVG);
    auto image = makeImage(name);
    image->resize(100, 100);
    auto first = image->bitmap();
    image->setReflectX(true);
    EXPECT_EQ(image->bitmap(), first);
    image->setImageName(registerPicture("offstage-other", squareSvg(0xff0000)));
    EXPECT_EQ(image->bitmap(), first);
    EXPECT_DOUBLE_EQ(image->aspectRatio(), 1);
    image->resize(100, 100);
    EXPECT_NE(image->bitmap(), first);
    EXPECT_EQ(bitmapRect(*image), (Rectangle{0, 0, 100, 100}));

    // The mode relayouts at once, on the stage or not.
    auto stripes = makeImage(name);
    stripes->resize(100, 100);
    stripes->setScaleMode(Image::SCALE_MODE_FILL);
    EXPECT_EQ(bitmapRect(*stripes), (Rectangle{0, 0, 100, 100}));
}

TEST_F(ImageViewTest, CachedViewsShareTheirBitmapAndShutdownFreesOwnPixels) {
    const auto name = registerPicture("views", STRIPES_SVG);
    auto a = makeImage(name);
    auto b = makeImage(name);
    auto own = makeImage(name, Image::SCALE_MODE_FIT, false);
    for (const auto& image : {a, b, own}) {
        image->resize(60, 60);
    }
    EXPECT_EQ(a->bitmap()->bitmapData(), b->bitmap()->bitmapData());
    EXPECT_NE(own->bitmap()->bitmapData(), a->bitmap()->bitmapData());

    std::weak_ptr<BitmapData> ownPixels = own->bitmap()->bitmapData();
    own->shutdown();
    EXPECT_TRUE(ownPixels.expired());
    EXPECT_EQ(own->bitmap(), nullptr);
    EXPECT_TRUE(own->imageName().empty());
    a->shutdown();
    EXPECT_NE(b->bitmap()->bitmapData(), nullptr);
}

TEST_F(ImageViewTest, UnknownNameAndLoopingAliasShowThePlaceholder) {
    const auto loop = uniqueName("loop");
    ImageResource::registerAlias(loop, loop);
    ASSERT_EQ(placeholderPixel(64, 64, 32, 10) >> 24, 0xffu) << "the probe must see the placeholder's ink";
    for (const auto& name : {uniqueName("unknown"), loop}) {
        auto image = makeImage(name);
        image->resize(64, 64);
        ASSERT_NE(image->bitmap(), nullptr) << name;
        expectPixels(*image->bitmap()->bitmapData(), {{32, 10, placeholderPixel(64, 64, 32, 10)}}, name);
    }
}

TEST_F(ImageViewTest, FittedFilledAndStretchedSideBySide) {
    const auto name = registerPicture("screenshot", STRIPES_SVG);
    runtime::display::Stage stage(900, 300);
    std::vector<ImagePtr> images;
    double left = 0;
    for (std::string_view mode : {Image::SCALE_MODE_FIT, Image::SCALE_MODE_FILL, Image::SCALE_MODE_STRETCH}) {
        auto image = makeImage(name, mode);
        stage.addChild(image);
        image->resize(300, 300);
        image->reposition(left, 0);
        left += 300;
        images.push_back(image);
    }
    const auto& frame = renderFrame(stage);
    expectPixels(frame, {
                            // fit: 300 x 150 from y 75, stripes 75 wide, black bands above and below
                            {37, 150, RED},
                            {112, 150, GREEN},
                            {187, 150, BLUE},
                            {262, 150, YELLOW},
                            {150, 60, BLACK},
                            {150, 240, BLACK},
                            {140, 80, GREEN},
                            // fill: drawn 600 x 300, its middle shows (green then blue, 150 each)
                            {305, 10, GREEN},
                            {445, 290, GREEN},
                            {455, 10, BLUE},
                            {595, 290, BLUE},
                            // stretch: 300 x 300, stripes 75 wide, full height
                            {637, 5, RED},
                            {712, 295, GREEN},
                            {787, 150, BLUE},
                            {862, 5, YELLOW},
                        });
}

TEST_F(ImageViewTest, MirroredImage) {
    const auto name = registerPicture("mirror", STRIPES_SVG);
    runtime::display::Stage stage(200, 100);
    auto image = makeImage(name);
    stage.addChild(image);
    image->setReflectX(true);
    image->resize(200, 100);
    const auto& frame = renderFrame(stage);
    expectPixels(frame, {{25, 50, YELLOW}, {75, 50, BLUE}, {125, 50, GREEN}, {175, 50, RED}});

    image->setReflectX(false);
    expectPixels(renderFrame(stage), {{25, 50, RED}, {175, 50, YELLOW}});
}

} // namespace
} // namespace core::display::testing
