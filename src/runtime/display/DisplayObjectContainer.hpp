#pragma once

#include "runtime/display/DisplayObject.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace runtime::display {

// A display object with an ordered list of children, drawn first to last (the last on top).
// Adding a child that has another parent first removes it from there ("removed", "removedFromStage");
// adding a child to the parent it already has only moves it. "added" bubbles from the child; when the
// child reaches the stage, "addedToStage" goes to it and every descendant ("removedFromStage" likewise,
// sent while they are still on the stage).
// Indices out of range are clamped when inserting or moving, and answer null when reading or removing.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    // The child, or null when it can't be added (null, the stage, this container or one of its ancestors).
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    // The child removed, or null when it is not a child of this container.
    DisplayObjectPtr removeChild(const DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();

    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(std::string_view name) const;
    // -1 when it is not a child.
    int getChildIndex(const DisplayObject* child) const;
    // Moves a child to the index (clamped); false when it is not a child.
    bool setChildIndex(const DisplayObject* child, int index);
    int numChildren() const { return static_cast<int>(_children.size()); }
    // True for this container and everything below it.
    bool contains(const DisplayObject* object) const;

    // Whether the children can be targets of pointer events; when not, a hit on them counts as a hit
    // on the container.
    bool mouseChildren() const { return _mouseChildren; }
    void setMouseChildren(bool enabled) { _mouseChildren = enabled; }

    // The children, first to last, for code that walks the list every frame.
    const std::vector<DisplayObjectPtr>& children() const { return _children; }

    Rectangle contentBounds() const override;
    bool isContainer() const override { return true; }

private:
    void insert(const DisplayObjectPtr& child, int index);
    static void sendStageEvent(const DisplayObjectPtr& object, std::string_view type);

    std::vector<DisplayObjectPtr> _children;
    bool _mouseChildren = true;
};

using DisplayObjectContainerPtr = std::shared_ptr<DisplayObjectContainer>;

} // namespace runtime::display
