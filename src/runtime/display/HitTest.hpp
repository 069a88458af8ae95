#pragma once

#include "runtime/display/DisplayObject.hpp"
#include "runtime/display/Point.hpp"

namespace runtime::display {

class Stage;

// Finds the object that receives a pointer event at a point, by bounds: the top-most visible object
// drawn there whose pointer flags let it take the event. A hit on an object that can't take it (such
// as a bitmap) counts for its nearest ancestor that can; with none, the pointer passes through to what
// lies beneath. Clips cut hits as they cut drawing.
class HitTest {
public:
    // The target at a stage point: the stage itself when nothing else takes it.
    static DisplayObject* targetAt(Stage& stage, const Point& stagePoint);

private:
    static DisplayObject* find(DisplayObject& object, const Point& stagePoint, const Matrix& parentToStage,
                               DisplayObject* enabledAncestor);
    static bool anyContentAt(DisplayObject& object, const Point& stagePoint, const Matrix& parentToStage);
};

} // namespace runtime::display
