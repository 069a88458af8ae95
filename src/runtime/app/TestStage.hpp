#pragma once

#include "runtime/display/Stage.hpp"

namespace runtime::app {

// A few coloured bitmaps (one tinted, one half transparent, one in a scaled group) that show the
// display list and the renderer working before the game's own application object takes the stage.
class TestStage {
public:
    static void populate(display::Stage& stage);
};

} // namespace runtime::app
