#pragma once

#include "runtime/display/DisplayObject.hpp"
#include "runtime/display/Stage.hpp"

#include <cstdint>
#include <memory>

namespace runtime::app {

// Turns pointer and key input, from the window or from a script, into the stage's events. Pointer
// events go to the hit-tested target and bubble; when the object under the pointer changes, the old
// one gets "mouseOut" and the new one "mouseOver"; a release over the object that was pressed also
// sends it "click". Key events go to the focused object (the stage when none on it has the focus).
class StageInput {
public:
    explicit StageInput(display::Stage& stage);

    void pointerMove(double x, double y);
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    bool buttonDown() const { return _buttonDown; }

    // False when a listener prevented the key's default action.
    bool keyDown(std::uint32_t keyCode, std::uint32_t charCode = 0);
    bool keyUp(std::uint32_t keyCode, std::uint32_t charCode = 0);

private:
    std::shared_ptr<display::DisplayObject> hoverTo(double x, double y);
    void send(display::DisplayObject& target, std::string_view type, double x, double y);
    bool sendKey(std::string_view type, std::uint32_t keyCode, std::uint32_t charCode);

    display::Stage& _stage;
    std::weak_ptr<display::DisplayObject> _over;
    std::weak_ptr<display::DisplayObject> _pressed;
    bool _buttonDown = false;
};

} // namespace runtime::app
