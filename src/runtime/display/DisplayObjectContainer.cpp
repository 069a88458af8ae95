/*
 * Keeps an ordered list of children in step with each child's parent pointer, and announces
 * changes to it. Adding links the child first and then sends its events; removing sends the events
 * first and unlinks last, so in both cases listeners start out with the child in place. Those
 * listeners run in the middle of the operation and may move the child, which is why its parent
 * pointer is checked again after dispatches. The list shares ownership of the children, while the
 * pointer back up is raw.
 */
#include "runtime/display/DisplayObjectContainer.hpp"

#include "runtime/display/Stage.hpp"
#include "runtime/errors/Assert.hpp"

#include <algorithm>

namespace runtime::display {

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children that others still hold must not point at a parent that is gone. No events: listeners
    // can't be told about an object in the middle of its destruction.
    for (const auto& child : _children) {
        child->_parent = nullptr;
    }
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!SNOUTWICK_ASSERT(child != nullptr, "a container holds no empty child") ||
        !SNOUTWICK_ASSERT(dynamic_cast<Stage*>(child.get()) == nullptr,
                          "the stage is no container's child")) {
        return nullptr;
    }
    // contains() climbs from this container, so it meets the child if that is an ancestor or this
    // container itself. A loop of parents would make every upward walk endless.
    const bool cycle =
        child->isContainer() && static_cast<const DisplayObjectContainer&>(*child).contains(this);
    if (!SNOUTWICK_ASSERT(!cycle, "a container can't hold itself or one of its ancestors")) {
        return nullptr;
    }
    // A child already here only changes its place in the order; no added or removed events are
    // sent.
    if (child->_parent == this) {
        setChildIndex(child.get(), index);
        return child;
    }
    // A child has one parent at a time, so it leaves the old one, with the removal events, before
    // it is linked here.
    if (child->_parent != nullptr) {
        child->_parent->removeChild(child.get());
        if (child->_parent != nullptr) {
            return nullptr; // a "removed" listener put it somewhere else
        }
    }
    insert(child, index);
    events::Event added(events::Event::ADDED, true);
    child->dispatchEvent(added);
    // An "added" listener may have taken the child away again, and a container off the stage has
    // no stage event to send.
    if (child->_parent == this && stage() != nullptr) {
        sendStageEvent(child, events::Event::ADDED_TO_STAGE);
    }
    return child;
}

void DisplayObjectContainer::insert(const DisplayObjectPtr& child, int index) {
    // Clamped here, at the last moment, because listeners of the child's removal may have changed
    // the number of children since the caller chose the index.
    const int clamped = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + clamped, child);
    child->_parent = this;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObject* child) {
    const int index = getChildIndex(child);
    if (index < 0) {
        return nullptr;
    }
    // This reference keeps the child alive through its listeners and past the erase, even when the
    // list held the last one.
    DisplayObjectPtr removed = _children[static_cast<std::size_t>(index)];
    events::Event removedEvent(events::Event::REMOVED, true);
    removed->dispatchEvent(removedEvent);
    if (removed->_parent == this && stage() != nullptr) {
        sendStageEvent(removed, events::Event::REMOVED_FROM_STAGE);
    }
    // Listeners may have moved it meanwhile.
    if (removed->_parent == this) {
        // Looked up again, since listeners may have added, removed or reordered siblings and the
        // first index could now name another child.
        const int now = getChildIndex(removed.get());
        _children.erase(_children.begin() + now);
        removed->_parent = nullptr;
    }
    return removed;
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    const DisplayObjectPtr child = getChildAt(index);
    return child ? removeChild(child.get()) : nullptr;
}

void DisplayObjectContainer::removeChildren() {
    while (!_children.empty()) {
        // Each pass has to shrink the list, or the loop ends and children may remain.
        const std::size_t before = _children.size();
        removeChild(_children.back().get());
        if (_children.size() >= before) {
            break; // a listener keeps adding children back
        }
    }
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) {
        return nullptr;
    }
    return _children[static_cast<std::size_t>(index)];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->name() == name) {
            return child;
        }
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    // The parent pointer settles the common miss without a search.
    if (child == nullptr || child->_parent != this) {
        return -1;
    }
    const auto found = std::find_if(_children.begin(), _children.end(),
                                    [child](const DisplayObjectPtr& each) { return each.get() == child; });
    return found == _children.end() ? -1 : static_cast<int>(found - _children.begin());
}

bool DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0) {
        return false;
    }
    // A child was found, so the list isn't empty and the upper limit is at least 0.
    const int to = std::clamp(index, 0, numChildren() - 1);
    auto begin = _children.begin();
    if (from < to) {
        // Moves the child towards the end and shifts those between down by one: A B C D with 0 to
        // 2 gives B C A D.
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    } else if (to < from) {
        // The other way round: A B C D with 3 to 1 gives A D B C.
        std::rotate(begin + to, begin + from, begin + from + 1);
    }
    return true;
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* each = object; each != nullptr; each = each->parent()) {
        if (each == this) {
            return true;
        }
    }
    return false;
}

Rectangle DisplayObjectContainer::contentBounds() const {
    Rectangle bounds;
    for (const auto& child : _children) {
        // Child bounds are already clipped and in this container's coordinates. Hidden children
        // count too, as visibility isn't looked at.
        bounds = bounds.unionWith(child->boundsInParent());
    }
    return bounds;
}

void DisplayObjectContainer::sendStageEvent(const DisplayObjectPtr& object, std::string_view type) {
    // Both events reach objects while they are on the stage. Each object is checked when its turn
    // comes, since earlier listeners may have moved it.
    if (object->stage() == nullptr) {
        return;
    }
    events::Event event(type);
    // A parent hears the event before its children. If its listener takes it off the stage, the
    // check at the top of each nested call keeps the event from its children.
    object->dispatchEvent(event);
    if (!object->isContainer()) {
        return;
    }
    const auto& container = static_cast<const DisplayObjectContainer&>(*object);
    // The count is read on every pass because listeners may change the list, and getChildAt hands
    // over a shared reference that holds the child during its own dispatch.
    for (int i = 0; i < container.numChildren(); ++i) {
        sendStageEvent(container.getChildAt(i), type);
    }
}

} // namespace runtime::display
