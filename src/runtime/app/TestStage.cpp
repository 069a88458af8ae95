/*
 * Builds a fixed scene on the given stage: plain, tinted, half-transparent and grouped squares,
 * all sized from one unit so the layout follows the stage. Children added later draw over earlier
 * ones, which the overlapping squares make visible.
 */
#include "runtime/app/TestStage.hpp"

#include "runtime/display/Bitmap.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"

namespace runtime::app {

namespace {

std::shared_ptr<display::Bitmap> square(int side, std::uint32_t straightArgb, double x, double y) {
    auto bitmap = std::make_shared<display::Bitmap>(
        std::make_shared<display::BitmapData>(side, side, display::BitmapData::premultiply(straightArgb)));
    bitmap->setPosition(x, y);
    return bitmap;
}

} // namespace

void TestStage::populate(display::Stage& stage) {
    // Whole-number division, never below 8: an 800 by 600 stage gives 75, so the red square covers
    // 75 to 225 both ways and the faded one, from 150 to 300, shares 150 to 225 with it.
    const double unit = std::max(8, std::min(stage.stageWidth(), stage.stageHeight()) / 8);
    stage.addChild(square(static_cast<int>(unit * 2), 0xffe04030, unit, unit)); // brick red
    auto tinted = square(static_cast<int>(unit * 2), 0xffffffff, unit * 3.5, unit);
    tinted->setColorTransform({0.3, 0.8, 0.4, 1}); // white tinted to green
    stage.addChild(tinted);
    auto faded = square(static_cast<int>(unit * 2), 0xff3070e0, unit * 2, unit * 2); // blue over the red
    faded->setAlpha(0.5);
    stage.addChild(faded);
    auto group = std::make_shared<display::DisplayObjectContainer>();
    group->setPosition(unit * 6, unit);
    group->setScaleX(2);
    group->setScaleY(2);
    group->addChild(square(static_cast<int>(unit / 2), 0xfff0c020, 0, 0));
    group->addChild(square(static_cast<int>(unit / 2), 0xfff0f0f0, unit / 2, unit / 2));
    stage.addChild(group);
}

} // namespace runtime::app
