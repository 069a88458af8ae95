#include "runtime/display/EnterFrameBroadcast.hpp"

#include "runtime/display/DisplayObject.hpp"

#include <algorithm>
#include <deque>

namespace runtime::display {

std::vector<DisplayObject*>& EnterFrameBroadcast::registered() {
    static std::vector<DisplayObject*> objects;
    return objects;
}

void EnterFrameBroadcast::add(DisplayObject* object) {
    auto& objects = registered();
    if (std::find(objects.begin(), objects.end(), object) == objects.end()) {
        objects.push_back(object);
    }
}

void EnterFrameBroadcast::remove(DisplayObject* object) {
    auto& objects = registered();
    const auto found = std::find(objects.begin(), objects.end(), object);
    if (found != objects.end()) {
        objects.erase(found);
    }
}

std::size_t EnterFrameBroadcast::size() {
    return registered().size();
}

void EnterFrameBroadcast::dispatch() {
    // One snapshot per nesting level, kept between frames so that steady frames don't allocate.
    // (Deques: growing them for a nested dispatch leaves the outer levels' vectors where they are.)
    static std::deque<std::vector<std::shared_ptr<DisplayObject>>> snapshots;
    static std::deque<std::vector<DisplayObject*>> unowned;
    static std::size_t depth = 0;
    if (snapshots.size() <= depth) {
        snapshots.resize(depth + 1);
        unowned.resize(depth + 1);
    }
    auto& held = snapshots[depth];
    auto& plain = unowned[depth];
    ++depth;
    for (DisplayObject* object : registered()) {
        if (auto shared = object->sharedAs<DisplayObject>()) {
            held.push_back(std::move(shared));
        } else {
            plain.push_back(object);
        }
    }
    events::Event event(events::Event::ENTER_FRAME);
    for (const auto& object : held) {
        if (object->hasEventListener(events::Event::ENTER_FRAME)) {
            object->dispatchEvent(event);
        }
    }
    // Objects nothing shares (made on the stack) can't be held; they are reached only while registered.
    for (DisplayObject* object : plain) {
        const auto& now = registered();
        if (std::find(now.begin(), now.end(), object) != now.end()) {
            object->dispatchEvent(event);
        }
    }
    --depth;
    held.clear();
    plain.clear();
}

} // namespace runtime::display
