#pragma once

#include "runtime/display/ColorTransform.hpp"
#include "runtime/display/Matrix.hpp"
#include "runtime/display/Point.hpp"
#include "runtime/display/Rectangle.hpp"
#include "runtime/events/EventDispatcher.hpp"

#include <memory>
#include <optional>
#include <string>

namespace runtime::display {

class DisplayObjectContainer;
class Stage;

// Something on the display list: a position, a scale, visibility, colour multipliers (whose alpha is
// the opacity), pointer flags, a name and a parent. Objects never rotate. Display objects are shared:
// make them with std::make_shared or memory::create, since dispatches and the frame broadcast hold
// references to them.
class DisplayObject : public events::EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    double x() const { return _x; }
    double y() const { return _y; }
    void setX(double x) { _x = x; }
    void setY(double y) { _y = y; }
    void setPosition(double x, double y) {
        _x = x;
        _y = y;
    }
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    void setScaleX(double scale) { _scaleX = scale; }
    void setScaleY(double scale) { _scaleY = scale; }

    // The size of the bounds in the parent's coordinates; setting one scales the object to it (nothing
    // happens for an object whose own bounds are empty on that axis).
    double width() const;
    double height() const;
    void setWidth(double width);
    void setHeight(double height);

    // Overridable so that a view can pass visibility and opacity on to parts it keeps elsewhere.
    bool visible() const { return _visible; }
    virtual void setVisible(bool visible) { _visible = visible; }

    // Opacity, the same value as the colour transform's alpha multiplier.
    double alpha() const { return _colorTransform.alphaMultiplier; }
    virtual void setAlpha(double alpha) { _colorTransform.alphaMultiplier = alpha; }
    const ColorTransform& colorTransform() const { return _colorTransform; }
    void setColorTransform(const ColorTransform& transform) { _colorTransform = transform; }

    // Whether the object itself can be the target of pointer events (a container's children are
    // governed by its mouseChildren). Pointer input passes through objects that can't be.
    bool mouseEnabled() const { return _mouseEnabled; }
    void setMouseEnabled(bool enabled) { _mouseEnabled = enabled; }

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    // A rectangle in the parent's coordinates outside of which nothing of the object (children
    // included) is drawn or hit; it stays put while the object moves.
    const std::optional<Rectangle>& clipRect() const { return _clipRect; }
    void setClipRect(std::optional<Rectangle> clip) { _clipRect = clip; }

    DisplayObjectContainer* parent() const { return _parent; }
    // The stage this object is on (through its ancestors), or null.
    Stage* stage() const;
    // Takes the object out of its parent, if it has one.
    void removeFromParent();

    // Local coordinates to the parent's.
    Matrix transformMatrix() const { return {_scaleX, 0, 0, _scaleY, _x, _y}; }
    // Local coordinates to those of the top-most ancestor (the stage, when on it).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(const Point& local) const;
    Point globalToLocal(const Point& global) const;

    // What the object draws, in its own coordinates, without the clip.
    virtual Rectangle contentBounds() const { return {}; }
    // The bounds (clip included) in the coordinates of `space`: null means those of the top-most ancestor.
    Rectangle getBounds(const DisplayObject* space) const;
    // The bounds in the parent's coordinates (the object's own when it has no parent).
    Rectangle boundsInParent() const;

    virtual bool isContainer() const { return false; }

protected:
    void listenersChanged(std::string_view type, bool hasListeners) override;
    // Bubbling: the target, then each ancestor as the path stood when the dispatch began.
    void propagate(events::Event& event) override;

private:
    friend class DisplayObjectContainer;

    double _x = 0;
    double _y = 0;
    double _scaleX = 1;
    double _scaleY = 1;
    bool _visible = true;
    bool _mouseEnabled = true;
    bool _inFrameBroadcast = false;
    ColorTransform _colorTransform;
    std::string _name;
    std::optional<Rectangle> _clipRect;
    DisplayObjectContainer* _parent = nullptr;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

} // namespace runtime::display
