/*
 * Clamps the stage's size and frame rate as they are set, and holds the focus weakly, so focusing
 * an object doesn't keep it alive.
 */
#include "runtime/display/Stage.hpp"

#include <algorithm>
#include <cmath>

namespace runtime::display {

Stage::Stage(int width, int height)
    : _stageWidth(std::max(0, width))
    , _stageHeight(std::max(0, height)) {
    // Pointer events that hit nothing land on the stage.
    setMouseEnabled(true);
}

void Stage::setStageSize(int width, int height) {
    _stageWidth = std::max(0, width);
    _stageHeight = std::max(0, height);
}

void Stage::setFrameRate(double framesPerSecond) {
    // Written as a negation so that NaN, which is not greater than 0, is ignored too.
    if (!(framesPerSecond > 0) || !std::isfinite(framesPerSecond)) {
        return;
    }
    _frameRate = std::clamp(framesPerSecond, 0.01, 1000.0);
}

void Stage::setFocus(DisplayObject* object) {
    _focus = object != nullptr ? object->sharedAs<DisplayObject>() : nullptr;
}

} // namespace runtime::display
