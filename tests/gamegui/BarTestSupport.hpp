#pragma once

#include "core/display/ImageResource.hpp"
#include "core/display/ImageTestSupport.hpp"
#include "core/display/Sprite.hpp"
#include "core/gui/MeterTestSupport.hpp"
#include "core/resource/ResourceClass.hpp"
#include "runtime/display/Stage.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace gamegui::testing {

// A picture of width x height filled with one colour (0xRRGGBB) to its edges, so that its view
// bounds are exactly its size.
inline std::string rectSvg(int width, int height, std::uint32_t rgb) {
    char svg[256];
    std::snprintf(svg, sizeof svg,
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">)"
                  R"(<rect x="0" y="0" width="%d" height="%d" fill="#%06x"/></svg>)",
                  width, height, width, height, static_cast<unsigned>(rgb & 0xffffff));
    return svg;
}

// A view's layout box in stage coordinates.
struct Box {
    double x, y, width, height;
    // With a pixel of margin for the smoothing of pictures placed between pixels.
    bool holds(int px, int py) const {
        return px >= std::floor(x) - 1 && px <= std::ceil(x + width) && py >= std::floor(y) - 1 &&
               py <= std::ceil(y + height);
    }
};

inline Box boxOf(const core::display::Sprite& view) {
    return {view.x(), view.y(), view.staticWidth(), view.staticHeight()};
}

// Bar tests: the registry's switches as the game sets them, pictures registered by name and loaded,
// and an offscreen stage over a grey backdrop whose list order can be read.
class BarTest : public core::display::testing::ImageTest {
protected:
    // Registers the picture under exactly that name (tests use names no other test uses) and loads it.
    void registerAs(const std::string& name, const std::string& svg) {
        core::display::ImageResource::register_(name, resource_test::contentClass(name + ".svg", svg));
        drain();
    }
    // Registers a picture of the content under its own name, as the game's catalogue does.
    void registerContent(const std::string& name) {
        core::display::ImageResource::register_(
            name, core::resource::ResourceClass::embedded("images/" + name + ".svg"));
        drain();
    }
    // Places in the stage list after its grey backdrop.
    int indexOf(const runtime::display::DisplayObject* object) const {
        return object == nullptr ? -1 : stage->getChildIndex(object) - 1;
    }
    int partCount() const { return stage->numChildren() - 1; }

    core::gui::testing::OffscreenStage screen{640, 480};
    std::shared_ptr<runtime::display::Stage> stage = screen.stage;
};
} // namespace gamegui::testing
