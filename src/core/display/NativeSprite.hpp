#pragma once

#include "runtime/display/DisplayObjectContainer.hpp"

namespace core::display {

// An invisible marker in the stage list that bounds a run of stage children (its start or its end).
// It is not a view: it has no size and no layout, and never takes pointer input.
class NativeSprite : public runtime::display::DisplayObjectContainer {
public:
    NativeSprite();

    // Takes the marker off the display list.
    void shutdown();
};

} // namespace core::display
