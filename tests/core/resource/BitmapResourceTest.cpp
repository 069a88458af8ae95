/*
 * Checks what a bitmap resource takes as its picture: a PNG from the override folder, built-in PNG
 * content or bitmap data set by hand. The loading tests register a resource under a unique name,
 * drain the loading queue and then read the source and the bitmap. Content of another kind leaves
 * the source invalid, while a broken override file sends the resource back to its built-in class.
 */
#include "ResourceTestSupport.hpp"
#include "core/resource/MovieResource.hpp"

namespace resource_test {
namespace {

using BitmapResourceTest = ResourceTest;

TEST_F(BitmapResourceTest, PngOverrideGivesTheBitmap) {
    Resource::setAllowOverrides(true);
    const auto name = uniqueName("png");
    writeOverride("images/" + name + ".png", pngBytes(3, 2, 0xff0000ff));
    // The built-in content is an SVG, which gives no bitmap, so the pixels read below can only
    // come from the file.
    auto bitmap = BitmapResource::register_(name, contentClass("image.svg", WIDE_INK_SVG));
    drain();
    EXPECT_EQ(bitmap->source(), Resource::SOURCE_OVERRIDEURL);
    ASSERT_NE(bitmap->bitmap(), nullptr);
    EXPECT_EQ(bitmap->bitmap()->pixel(1, 1), 0xff0000ffu);
    EXPECT_EQ(bitmap->contentBounds(), (runtime::display::Rectangle{0, 0, 3, 2}));
    EXPECT_EQ(bitmap->viewBounds(), bitmap->contentBounds());
    ASSERT_NE(bitmap->displayObject(), nullptr);
    EXPECT_EQ(BitmapResource::getBitmap(name), bitmap->bitmap());
}

TEST_F(BitmapResourceTest, OnlyABitmapIsAccepted) {
    // With an empty class and no override address nothing loads by itself, and setObject is the
    // only way in.
    auto bitmap = BitmapResource::register_(uniqueName("refuse"), {}, std::string(Resource::NO_OVERRIDE_URL));
    bitmap->setObject(ResourceObject(bytesOf("bytes")));
    EXPECT_EQ(bitmap->source(), Resource::SOURCE_INVALID);
    EXPECT_EQ(bitmap->bitmap(), nullptr);

    auto pixels = std::make_shared<runtime::display::BitmapData>(2, 2);
    bitmap->setObject(ResourceObject(pixels));
    EXPECT_EQ(bitmap->bitmap(), pixels);
    // Once accepted, the picture is held as the bitmap only and not as the raw object too.
    EXPECT_TRUE(bitmap->object().isNone());
    bitmap->dispose();
    EXPECT_EQ(bitmap->bitmap(), nullptr);
    EXPECT_EQ(bitmap->displayObject(), nullptr);
}

TEST_F(BitmapResourceTest, BuiltInContentKnownToBeNoBitmapIsRefusedWithoutBeingBuilt) {
    // As the image registry registers a picture: one class for the movie kind and the bitmap kind.
    const auto registerPicture = [](const std::string& name, const ResourceClass& builtIn) {
        MovieResource::register_(name, builtIn);
        BitmapResource::register_(name, builtIn);
    };
    int constructions = 0;
    const auto name = uniqueName("built-in");
    registerPicture(name, contentClass("picture.svg", WIDE_INK_SVG, &constructions));
    drain();
    const auto bitmap = BitmapResource::getBitmapResource(name);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->source(), Resource::SOURCE_INVALID);
    EXPECT_EQ(bitmap->bitmap(), nullptr);
    EXPECT_EQ(MovieResource::getMovieResource(name)->source(), Resource::SOURCE_DEFAULTCLASS);
    EXPECT_NE(MovieResource::getMovie(name), nullptr);
    // The movie kind built the content once. A count of 2 would mean that the bitmap kind had
    // built it as well, just to refuse it.
    EXPECT_EQ(constructions, 1);

    // A built-in bitmap is the movie kind's to refuse.
    constructions = 0;
    const auto raster = uniqueName("built-in-png");
    registerPicture(raster, contentClass("picture.png", pngBytes(2, 2, 0xff00ff00), &constructions));
    drain();
    EXPECT_EQ(MovieResource::getMovieResource(raster)->source(), Resource::SOURCE_INVALID);
    EXPECT_EQ(MovieResource::getMovie(raster), nullptr);
    ASSERT_NE(BitmapResource::getBitmap(raster), nullptr);
    EXPECT_EQ(constructions, 1);
}

TEST_F(BitmapResourceTest, OversizedOrBrokenPngIsRefused) {
    Resource::setAllowOverrides(true);
    auto huge = pngBytes(1, 1, 0xffffffff);
    // Declare 100000 x 100000 pixels in the header; the decoder must not try to allocate them.
    for (int offset : {16, 20}) {
        // In a PNG the width starts at byte 16 and the height at byte 20, after the 8-byte
        // signature and the first chunk's 4-byte length and 4-byte type. Both are big-endian, so
        // 00 01 86 a0 reads as 100000.
        huge[offset] = 0;
        huge[offset + 1] = 0x01;
        huge[offset + 2] = static_cast<char>(0x86);
        huge[offset + 3] = static_cast<char>(0xa0);
    }
    const auto fine = pngBytes(2, 2, 0xff00ff00);
    // The three files are one with a huge declared size, one cut off after 40 bytes and one that
    // ends after the signature.
    for (const auto& bytes : {huge, fine.substr(0, 40), std::string("\x89PNG\r\n\x1a\n", 8)}) {
        const auto name = uniqueName("bad-png");
        writeOverride("images/" + name + ".png", bytes);
        auto bitmap = BitmapResource::register_(name, contentClass("b.png", fine));
        drain();
        EXPECT_EQ(bitmap->source(), Resource::SOURCE_DEFAULTCLASS);
        ASSERT_NE(bitmap->bitmap(), nullptr);
        // A width of 2 is that of the built-in picture; the huge file was made from a picture 1
        // pixel wide.
        EXPECT_EQ(bitmap->bitmap()->width(), 2);
    }
}

} // namespace
} // namespace resource_test
