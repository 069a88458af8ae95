/*
 * Draws one sample stage through two paths, the offscreen renderer and an SDL software renderer,
 * and compares both with the same table of probe points, so the two must agree on tints, opacity,
 * nesting and clips. A further test draws a display object straight into a bitmap through a
 * matrix. Pixels are stored premultiplied while the expected colours are straight ARGB, so the
 * helpers convert on the way in and on the way out.
 */
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/render/Compositor.hpp"
#include "runtime/render/OffscreenRenderer.hpp"
#include "runtime/render/SdlBackend.hpp"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

namespace runtime::render {
namespace {

using display::Bitmap;
using display::BitmapData;

std::shared_ptr<Bitmap> solid(int width, int height, std::uint32_t straightArgb, double x, double y) {
    auto bitmap = std::make_shared<Bitmap>(
        std::make_shared<BitmapData>(width, height, BitmapData::premultiply(straightArgb)));
    bitmap->setPosition(x, y);
    return bitmap;
}

// Straight ARGB channels within a tolerance, so that filtering and rounding don't matter.
::testing::AssertionResult near(std::uint32_t actualPremultiplied, std::uint32_t expectedStraight,
                                int tolerance = 3) {
    const std::uint32_t actual = BitmapData::unpremultiply(actualPremultiplied);
    // The shifts 0, 8, 16 and 24 pick blue, green, red and alpha. The bytes become signed ints
    // because their difference may be negative, which unsigned arithmetic would wrap to a huge
    // number.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xff);
        const int e = static_cast<int>((expectedStraight >> shift) & 0xff);
        if (std::abs(a - e) > tolerance) {
            return ::testing::AssertionFailure()
                   << std::hex << "got 0x" << actual << ", expected 0x" << expectedStraight;
        }
    }
    return ::testing::AssertionSuccess();
}

// A small stage: a plain bitmap, a tinted one, a half-transparent one, a scaled group holding a
// bitmap, and a clipped one.
display::StagePtr sampleStage() {
    auto stage = std::make_shared<display::Stage>(160, 60);
    stage->addChild(solid(20, 20, 0xffff0000, 10, 10)); // red
    auto tinted = solid(20, 20, 0xffffffff, 40, 10);    // white, tinted to green
    // Multipliers that keep green and alpha and drop red and blue, so white 0xffffffff turns into
    // 0xff00ff00.
    tinted->setColorTransform({0, 1, 0, 1});
    stage->addChild(tinted);
    auto faded = solid(20, 20, 0xff0000ff, 70, 10); // blue at half opacity over black
    // Half of 255 is 127.5, so over black the probe expects a blue of 0x80, give or take the
    // tolerance.
    faded->setAlpha(0.5);
    stage->addChild(faded);
    auto group = std::make_shared<display::DisplayObjectContainer>();
    // A child point p lands at 100 + 2 * p across and 2 * p down, so the 5x5 bitmap at 5,5 reaches
    // from 110,10 to 120,20.
    group->setPosition(100, 0);
    group->setScaleX(2);
    group->setScaleY(2);
    group->addChild(solid(5, 5, 0xffffff00, 5, 5)); // yellow, drawn at 110..120 x 10..20
    group->setAlpha(0.5);                           // multiplies into the child
    stage->addChild(group);
    auto clipped = solid(30, 30, 0xff00ffff, 130, 10); // cyan, clipped to 130..140 x 10..40
    // The rectangle is in the parent's coordinates, not the bitmap's own: measured from the
    // bitmap's corner, x from 130 to 140 would miss its 30 columns altogether.
    clipped->setClipRect(display::Rectangle{130, 0, 10, 60});
    stage->addChild(clipped);
    // Added last and as large as the stage: if an invisible child were drawn, each probe would
    // read white.
    auto hidden = solid(160, 60, 0xffffffff, 0, 0);
    hidden->setVisible(false);
    stage->addChild(hidden);
    return stage;
}

struct Probe {
    int x;
    int y;
    std::uint32_t expected; // straight ARGB
};

// Points inside the five visible bitmaps, and points that must stay background. 121,12 is just
// past the scaled yellow square, and 145,30 lies within the cyan bitmap but outside its clip.
const Probe SAMPLE_PROBES[] = {
    {15, 15, 0xffff0000},  {5, 5, 0xff000000},    {45, 15, 0xff00ff00},  {75, 15, 0xff000080},
    {112, 12, 0xff808000}, {121, 12, 0xff000000}, {135, 30, 0xff00ffff}, {145, 30, 0xff000000},
};

TEST(RenderCompositor, OffscreenFrameShowsTintsOpacityNestingAndClips) {
    auto stage = sampleStage();
    OffscreenRenderer renderer;
    renderer.render(*stage);
    ASSERT_EQ(renderer.frame().width(), 160);
    for (const Probe& probe : SAMPLE_PROBES) {
        EXPECT_TRUE(near(renderer.frame().pixel(probe.x, probe.y), probe.expected))
            << probe.x << "," << probe.y;
    }
    // A second frame after a change to the bitmap's pixels shows the change (no stale cache).
    auto red = std::static_pointer_cast<Bitmap>(stage->getChildAt(0));
    // Child 0 is the red bitmap. Its pixels change in place while the BitmapData object stays the
    // same, so a cache that goes by the object alone would still show red.
    red->bitmapData()->fill(BitmapData::premultiply(0xff0000ff));
    renderer.render(*stage);
    EXPECT_TRUE(near(renderer.frame().pixel(15, 15), 0xff0000ff));

    const auto path = std::filesystem::temp_directory_path() / "snoutwick-render-test.png";
    EXPECT_EQ(renderer.writePng(path.string()), std::nullopt);
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);
    // A file that can't be written is reported through the returned value, where success gives
    // nullopt.
    EXPECT_NE(renderer.writePng("/nonexistent-dir/x.png"), std::nullopt);
}

TEST(RenderCompositor, SdlBackendDrawsTheSameFrame) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 60, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner scope ends the backend before the renderer is destroyed. SDL frees a
        // renderer's textures together with it, so a backend that lived longer would be left
        // holding dead ones.
        SdlBackend backend(renderer);
        auto stage = sampleStage();
        Compositor compositor;
        backend.clear(0x000000);
        compositor.composite(backend, *stage, {0, 0, 160, 60});
        backend.finish();
        // SDL may queue drawing until the frame is presented, so the surface's pixels are read
        // only after this call.
        SDL_RenderPresent(renderer);
        for (const Probe& probe : SAMPLE_PROBES) {
            // The pitch counts bytes and may be larger than width * 4, so the row is found through
            // a byte pointer and only then read as 32-bit pixels.
            const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + probe.y * surface->pitch;
            const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[probe.x];
            EXPECT_TRUE(near(pixel, probe.expected)) << probe.x << "," << probe.y;
        }
        // One texture for each visible bitmap; the hidden sixth one gets none.
        EXPECT_EQ(backend.cachedTextures(), 5u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST(RenderCompositor, DrawIntoUsesTheMatrixIgnoresTheSourcesOwnPlacementAndHonoursTheClip) {
    // Has no pixels until prepareToDraw is called, so it shows up only if the compositor prepares
    // children before it reads their data. The counter also reveals a second call within one draw.
    struct LazyBitmap : Bitmap {
        int prepared = 0;
        void prepareToDraw() override {
            if (prepared++ == 0) {
                setBitmapData(std::make_shared<BitmapData>(4, 4, 0xffffffffu));
            }
        }
    };
    auto source = std::make_shared<display::DisplayObjectContainer>();
    source->setPosition(500, 500); // not applied: the matrix places the source
    source->setAlpha(0.1);         // nor its own opacity
    auto lazy = std::make_shared<LazyBitmap>();
    source->addChild(lazy);

    BitmapData target(16, 16);
    // The matrix doubles the size and moves by 4, so the 4x4 bitmap covers 4 to 12 both ways, and
    // the clip then cuts it at x = 8. That is why 9,5 stays empty although the drawing would reach
    // it.
    Compositor::drawInto(target, *source, display::Matrix{2, 0, 0, 2, 4, 4}, true,
                         display::Rectangle{0, 0, 8, 16});
    EXPECT_EQ(lazy->prepared, 1);
    EXPECT_TRUE(near(target.pixel(5, 5), 0xffffffff));
    EXPECT_EQ(target.pixel(9, 5), 0u);  // outside the clip
    EXPECT_EQ(target.pixel(2, 2), 0u);  // outside the drawing
    EXPECT_EQ(target.pixel(5, 13), 0u); // the 4x4 bitmap scaled by 2 ends at 12
    // Mirroring through the matrix.
    BitmapData mirrored(8, 4);
    auto half = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4, 0xffff0000u));
    // Here x becomes 8 - x, so columns 0 to 4 land on 8 down to 4: the right half is filled and
    // the left half stays empty.
    Compositor::drawInto(mirrored, *half, display::Matrix{-1, 0, 0, 1, 8, 0});
    EXPECT_EQ(mirrored.pixel(1, 1), 0u);
    EXPECT_TRUE(near(mirrored.pixel(6, 1), 0xffff0000));
}

} // namespace
} // namespace runtime::render
