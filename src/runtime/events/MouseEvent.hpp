#pragma once

#include "runtime/events/Event.hpp"

namespace runtime::events {

// A pointer event. Pointer events bubble from the object under the pointer up to the stage.
class MouseEvent : public Event {
public:
    static constexpr std::string_view MOUSE_DOWN = "mouseDown";
    static constexpr std::string_view MOUSE_UP = "mouseUp";
    static constexpr std::string_view MOUSE_MOVE = "mouseMove";
    static constexpr std::string_view CLICK = "click";
    static constexpr std::string_view MOUSE_OVER = "mouseOver";
    static constexpr std::string_view MOUSE_OUT = "mouseOut";

    explicit MouseEvent(std::string_view type, bool bubbles = true, bool cancelable = false,
                        double stageX = 0, double stageY = 0, double localX = 0, double localY = 0,
                        bool buttonDown = false)
        : Event(type, bubbles, cancelable)
        , _stageX(stageX)
        , _stageY(stageY)
        , _localX(localX)
        , _localY(localY)
        , _buttonDown(buttonDown) {}

    // Position in stage coordinates, and in the coordinates of the object the event was sent to.
    double stageX() const { return _stageX; }
    double stageY() const { return _stageY; }
    double localX() const { return _localX; }
    double localY() const { return _localY; }
    // Whether the primary button is held.
    bool buttonDown() const { return _buttonDown; }

    void setStagePosition(double x, double y) {
        _stageX = x;
        _stageY = y;
    }
    void setLocalPosition(double x, double y) {
        _localX = x;
        _localY = y;
    }
    void setButtonDown(bool down) { _buttonDown = down; }

private:
    double _stageX;
    double _stageY;
    double _localX;
    double _localY;
    bool _buttonDown;
};

} // namespace runtime::events
