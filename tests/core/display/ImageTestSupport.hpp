#pragma once

#include "core/display/ImageResource.hpp"
#include "core/resource/ResourceTestSupport.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/render/OffscreenRenderer.hpp"
#include "runtime/svg/SvgDocument.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace core::display::testing {

using runtime::display::BitmapData;

// A 200 x 100 picture of four upright stripes 50 wide: red, green, blue, yellow from the left, so
// that scaling, cropping and mirroring each show in which colours land where.
inline const std::string STRIPES_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)"
    R"(<rect x="0" y="0" width="50" height="100" fill="#ff0000"/>)"
    R"(<rect x="50" y="0" width="50" height="100" fill="#00ff00"/>)"
    R"(<rect x="100" y="0" width="50" height="100" fill="#0000ff"/>)"
    R"(<rect x="150" y="0" width="50" height="100" fill="#ffff00"/>)"
    R"(</svg>)";

// A 40 x 40 picture filled with one colour (0xRRGGBB).
inline std::string squareSvg(std::uint32_t rgb) {
    char fill[8];
    std::snprintf(fill, sizeof fill, "%06x", static_cast<unsigned>(rgb & 0xffffff));
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)") +
           R"(<rect x="0" y="0" width="40" height="40" fill="#)" + fill + R"("/></svg>)";
}

constexpr std::uint32_t RED = 0xffff0000;
constexpr std::uint32_t GREEN = 0xff00ff00;
constexpr std::uint32_t BLUE = 0xff0000ff;
constexpr std::uint32_t YELLOW = 0xffffff00;
constexpr std::uint32_t BLACK = 0xff000000;
constexpr std::uint32_t TRANSPARENT = 0x00000000;
// The placeholder's colour (straight ARGB) at a pixel of its picture drawn at width x height.
inline std::uint32_t placeholderPixel(int width, int height, int x, int y) {
    const auto document =
        runtime::svg::SvgDocument::fromText(core::display::ImageResource::missingImageSvg());
    const auto frame = document->frame();
    const auto bitmap = document->render(
        runtime::svg::SvgDocument::RenderRequest{frame, width / frame.width, height / frame.height, false});
    return bitmap ? BitmapData::unpremultiply(bitmap->pixel(x, y)) : 0;
}

// Straight ARGB channels within a tolerance, so that filtering and rounding don't matter.
inline ::testing::AssertionResult nearColor(std::uint32_t actualPremultiplied, std::uint32_t expectedStraight,
                                            int tolerance = 3) {
    const std::uint32_t actual = BitmapData::unpremultiply(actualPremultiplied);
    const bool transparent = (actual >> 24) == 0 && (expectedStraight >> 24) == 0;
    for (int shift = 0; shift < 32 && !transparent; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xff);
        const int e = static_cast<int>((expectedStraight >> shift) & 0xff);
        if (std::abs(a - e) > tolerance) {
            char message[64];
            std::snprintf(message, sizeof message, "got 0x%08x, expected 0x%08x",
                          static_cast<unsigned>(actual), static_cast<unsigned>(expectedStraight));
            return ::testing::AssertionFailure() << message;
        }
    }
    return ::testing::AssertionSuccess();
}

struct PixelProbe {
    int x;
    int y;
    std::uint32_t expected; // straight ARGB
};

inline void expectPixels(const BitmapData& bitmap, std::initializer_list<PixelProbe> probes,
                         const std::string& what = {}) {
    for (const auto& probe : probes) {
        EXPECT_TRUE(nearColor(bitmap.pixel(probe.x, probe.y), probe.expected))
            << what << " at " << probe.x << "," << probe.y;
    }
}

// Resource tests with the image registry's switches as the application sets them, restored after.
class ImageTest : public resource_test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        ImageResource::registerToMovie = true;
        ImageResource::registerToBitmap = true;
        ImageResource::registerToSvg = false;
    }
    void TearDown() override {
        ImageResource::registerToMovie = true;
        ImageResource::registerToBitmap = false;
        ImageResource::registerToSvg = false;
        ResourceTest::TearDown();
    }

    // Registers a picture under a fresh name and loads it.
    std::string registerPicture(const std::string& stem, const std::string& svg) {
        const auto name = uniqueName(stem);
        ImageResource::register_(name, resource_test::contentClass(name + ".svg", svg));
        drain();
        return name;
    }

    // Renders the stage offscreen and returns the frame.
    const BitmapData& renderFrame(runtime::display::Stage& stage) {
        renderer.render(stage);
        return renderer.frame();
    }

    runtime::render::OffscreenRenderer renderer;
};

} // namespace core::display::testing
