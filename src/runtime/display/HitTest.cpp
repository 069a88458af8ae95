/*
 * Searches the display tree from the top-most child down, carrying the matrix that takes the
 * current parent's space to the stage, and tests the point against the content bounds of leaves;
 * containers have no area of their own. find settles which object takes the hit, while
 * anyContentAt only answers yes or no for a container whose children can't be targets. Both check
 * visibility and clip before going down, so a hidden or clipped-out object takes its whole subtree
 * with it.
 */
#include "runtime/display/HitTest.hpp"

#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/Stage.hpp"

namespace runtime::display {

namespace {

bool insideClip(const DisplayObject& object, const Point& stagePoint, const Matrix& parentToStage) {
    const auto& clip = object.clipRect();
    if (!clip) {
        return true;
    }
    // The clip lies in the parent's space, so the object's own matrix plays no part; a parent
    // matrix with no inverse leaves nothing to hit.
    const auto toParent = parentToStage.inverted();
    return toParent && clip->contains(toParent->transformPoint(stagePoint));
}

bool ownContentAt(const DisplayObject& object, const Point& stagePoint, const Matrix& toStage) {
    if (object.isContainer()) {
        return false;
    }
    const auto toLocal = toStage.inverted();
    return toLocal && object.contentBounds().contains(toLocal->transformPoint(stagePoint));
}

} // namespace

DisplayObject* HitTest::targetAt(Stage& stage, const Point& stagePoint) {
    // The stage is never the owner of a pass-through hit: it only takes what nothing else takes.
    const auto& children = stage.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (DisplayObject* target = find(**it, stagePoint, Matrix{}, nullptr)) {
            return target;
        }
    }
    return &stage;
}

DisplayObject* HitTest::find(DisplayObject& object, const Point& stagePoint, const Matrix& parentToStage,
                             DisplayObject* enabledAncestor) {
    if (!object.visible() || !insideClip(object, stagePoint, parentToStage)) {
        return nullptr;
    }
    const Matrix toStage = parentToStage * object.transformMatrix();
    if (!object.isContainer()) {
        if (!ownContentAt(object, stagePoint, toStage)) {
            return nullptr;
        }
        // With neither the leaf nor an ancestor enabled this is null, and the search goes on to
        // siblings beneath.
        return object.mouseEnabled() ? &object : enabledAncestor;
    }
    auto& container = static_cast<DisplayObjectContainer&>(object);
    DisplayObject* owner = container.mouseEnabled() ? &container : enabledAncestor;
    if (!container.mouseChildren()) {
        // anyContentAt applies the container's own matrix itself, so it gets parentToStage;
        // toStage would apply that matrix twice.
        return owner != nullptr && anyContentAt(container, stagePoint, parentToStage) ? owner : nullptr;
    }
    const auto& children = container.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (DisplayObject* target = find(**it, stagePoint, toStage, owner)) {
            return target;
        }
    }
    return nullptr;
}

bool HitTest::anyContentAt(DisplayObject& object, const Point& stagePoint, const Matrix& parentToStage) {
    if (!object.visible() || !insideClip(object, stagePoint, parentToStage)) {
        return false;
    }
    const Matrix toStage = parentToStage * object.transformMatrix();
    if (!object.isContainer()) {
        return ownContentAt(object, stagePoint, toStage);
    }
    for (const auto& child : static_cast<DisplayObjectContainer&>(object).children()) {
        if (anyContentAt(*child, stagePoint, toStage)) {
            return true;
        }
    }
    return false;
}

} // namespace runtime::display
