/*
 * Works out where an object lies in its tree and sends its events up that tree. Bounds start as
 * contentBounds, go through the object's own matrix, are cut by its clip and then pass through the
 * ancestors' matrices. No result is cached: queries walk the parent pointers afresh, so moving an
 * ancestor takes effect at once. Listening for enter-frame events also enrols the object in a
 * shared broadcast until the last such listener goes or the object is destroyed.
 */
#include "runtime/display/DisplayObject.hpp"

#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/EnterFrameBroadcast.hpp"
#include "runtime/display/Stage.hpp"

#include <array>
#include <vector>

namespace runtime::display {

namespace {

// Typical depths fit without allocating; deeper paths spill over to the heap.
constexpr std::size_t INLINE_PATH = 24;

} // namespace

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // The broadcast was given a raw pointer, so the object has to leave it before it is gone.
    if (_inFrameBroadcast) {
        EnterFrameBroadcast::remove(this);
    }
}

Stage* DisplayObject::stage() const {
    const DisplayObject* top = this;
    while (top->_parent != nullptr) {
        top = top->_parent;
    }
    // The top of a detached tree is not a Stage, so the cast gives null.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

void DisplayObject::removeFromParent() {
    if (_parent != nullptr) {
        _parent->removeChild(this);
    }
}

double DisplayObject::width() const {
    return boundsInParent().width;
}

double DisplayObject::height() const {
    return boundsInParent().height;
}

void DisplayObject::setWidth(double width) {
    // Measured before scale and clip, so the old scale doesn't matter: content 50 wide set to 100
    // gets scale 2. With a clip, width() may then read back less.
    const double own = contentBounds().width;
    if (own > 0) {
        _scaleX = width / own;
    }
}

void DisplayObject::setHeight(double height) {
    const double own = contentBounds().height;
    if (own > 0) {
        _scaleY = height / own;
    }
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix matrix = transformMatrix();
    for (const DisplayObject* ancestor = _parent; ancestor != nullptr; ancestor = ancestor->_parent) {
        // Ancestors multiply on the left, so the innermost matrix applies first: x = 10 in a
        // parent at 5 with scale 2 becomes 10 * 2 + 5 = 25.
        matrix = ancestor->transformMatrix() * matrix;
    }
    return matrix;
}

Point DisplayObject::localToGlobal(const Point& local) const {
    return concatenatedMatrix().transformPoint(local);
}

Point DisplayObject::globalToLocal(const Point& global) const {
    const auto inverse = concatenatedMatrix().inverted();
    // A zero scale along the path leaves no inverse; the result is then the origin.
    return inverse ? inverse->transformPoint(global) : Point{};
}

Rectangle DisplayObject::boundsInParent() const {
    Rectangle bounds = transformMatrix().transformRect(contentBounds());
    if (_clipRect) {
        bounds = bounds.intersection(*_clipRect);
    }
    return bounds;
}

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    if (space == this) {
        const Rectangle content = contentBounds();
        if (!_clipRect) {
            return content;
        }
        // The clip is in the parent's coordinates, so it is brought into the object's own before
        // it can cut the content.
        const auto inverse = transformMatrix().inverted();
        return inverse ? content.intersection(inverse->transformRect(*_clipRect)) : Rectangle{};
    }
    Rectangle bounds = boundsInParent();
    if (bounds.isEmpty()) {
        return {};
    }
    // The bounds already include this object's matrix, so the climb starts at the parent; starting
    // here would apply it twice.
    if (_parent != nullptr) {
        bounds = _parent->concatenatedMatrix().transformRect(bounds);
    }
    if (space != nullptr) {
        const auto inverse = space->concatenatedMatrix().inverted();
        bounds = inverse ? inverse->transformRect(bounds) : Rectangle{};
    }
    return bounds;
}

void DisplayObject::listenersChanged(std::string_view type, bool hasListeners) {
    // Acts only when the state flips, so the object is added to the broadcast once however often
    // this is called.
    if (type != events::Event::ENTER_FRAME || hasListeners == _inFrameBroadcast) {
        return;
    }
    _inFrameBroadcast = hasListeners;
    if (hasListeners) {
        EnterFrameBroadcast::add(this);
    } else {
        EnterFrameBroadcast::remove(this);
    }
}

void DisplayObject::propagate(events::Event& event) {
    if (!event.bubbles() || _parent == nullptr) {
        deliver(event, events::EventPhase::AtTarget);
        return;
    }
    // The path is fixed before any listener runs and held, so listeners may re-parent or release
    // objects along it.
    std::array<std::shared_ptr<DisplayObject>, INLINE_PATH> held;
    std::array<DisplayObject*, INLINE_PATH> path{};
    std::vector<std::pair<std::shared_ptr<DisplayObject>, DisplayObject*>> deeper;
    std::size_t length = 0;
    for (DisplayObject* ancestor = _parent; ancestor != nullptr; ancestor = ancestor->_parent) {
        if (length < INLINE_PATH) {
            held[length] = ancestor->sharedAs<DisplayObject>();
            path[length] = ancestor;
        } else {
            deeper.emplace_back(ancestor->sharedAs<DisplayObject>(), ancestor);
        }
        ++length;
    }
    deliver(event, events::EventPhase::AtTarget);
    // The stop flag is read before each ancestor, so a listener on the target can keep the event
    // from all of them. Index 24 is the first entry of the heap part.
    for (std::size_t i = 0; i < length && !event.isPropagationStopped(); ++i) {
        DisplayObject* ancestor = i < INLINE_PATH ? path[i] : deeper[i - INLINE_PATH].second;
        ancestor->deliver(event, events::EventPhase::Bubbling);
    }
}

} // namespace runtime::display
