/*
 * Each pointer call first updates what is under the pointer through hoverTo, then sends its own
 * event to that object, or to the stage. Listeners run inside each send and may change the display
 * tree, so the code checks that an object is still on the stage before sending to it. The objects
 * last hovered and pressed are held weakly, so they are not kept alive between calls. Keys skip
 * the hit test and go by focus.
 */
#include "runtime/app/StageInput.hpp"

#include "runtime/display/HitTest.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/events/MouseEvent.hpp"

namespace runtime::app {

using events::MouseEvent;

StageInput::StageInput(display::Stage& stage)
    : _stage(stage) {}

std::shared_ptr<display::DisplayObject> StageInput::hoverTo(double x, double y) {
    display::DisplayObject* hit = display::HitTest::targetAt(_stage, {x, y});
    // When the hit is shared, target keeps it alive while the mouseOut listeners run.
    std::shared_ptr<display::DisplayObject> target = hit->sharedAs<display::DisplayObject>();
    std::shared_ptr<display::DisplayObject> previous = _over.lock();
    if (previous.get() != hit) {
        // Stored before the sends, so a listener that feeds in more input compares against the new
        // object.
        _over = target;
        // An object that left the stage since is not told that the pointer left it.
        if (previous && previous->stage() == &_stage) {
            send(*previous, MouseEvent::MOUSE_OUT, x, y);
        }
        // A mouseOut listener may have taken the new object off the stage.
        if (hit->stage() == &_stage) {
            send(*hit, MouseEvent::MOUSE_OVER, x, y);
        }
    }
    // The stage itself may not be shared (tests build it on the stack); the hit is still valid now.
    if (!target && hit == &_stage) {
        return nullptr;
    }
    return target;
}

void StageInput::send(display::DisplayObject& target, std::string_view type, double x, double y) {
    const display::Point local = target.globalToLocal({x, y});
    MouseEvent event(type, true, false, x, y, local.x, local.y, _buttonDown);
    target.dispatchEvent(event);
}

void StageInput::pointerMove(double x, double y) {
    const auto target = hoverTo(x, y);
    display::DisplayObject& receiver = target ? *target : static_cast<display::DisplayObject&>(_stage);
    if (receiver.stage() == &_stage) {
        send(receiver, MouseEvent::MOUSE_MOVE, x, y);
    }
}

void StageInput::pointerDown(double x, double y) {
    const auto target = hoverTo(x, y);
    display::DisplayObject& receiver = target ? *target : static_cast<display::DisplayObject&>(_stage);
    // Set after hoverTo, so its mouseOut and mouseOver still carry the old button state, while
    // mouseDown reports the button as held.
    _buttonDown = true;
    _pressed = target;
    if (receiver.stage() == &_stage) {
        send(receiver, MouseEvent::MOUSE_DOWN, x, y);
    }
}

void StageInput::pointerUp(double x, double y) {
    const auto target = hoverTo(x, y);
    display::DisplayObject& receiver = target ? *target : static_cast<display::DisplayObject&>(_stage);
    _buttonDown = false;
    const auto pressed = _pressed.lock();
    // Cleared ahead of the early return below, so a release uses up the press even when it sends
    // no mouseUp.
    _pressed.reset();
    if (receiver.stage() != &_stage) {
        return;
    }
    send(receiver, MouseEvent::MOUSE_UP, x, y);
    // With no pressed object to compare, the click goes out only when the receiver is the stage
    // and has no shared pointer.
    const bool sameAsPressed = pressed ? pressed.get() == &receiver : (!target && &receiver == &_stage);
    // The stage is checked again because a mouseUp listener may have removed the receiver.
    if (sameAsPressed && receiver.stage() == &_stage) {
        send(receiver, MouseEvent::CLICK, x, y);
    }
}

bool StageInput::keyDown(std::uint32_t keyCode, std::uint32_t charCode) {
    return sendKey(events::KeyboardEvent::KEY_DOWN, keyCode, charCode);
}

bool StageInput::keyUp(std::uint32_t keyCode, std::uint32_t charCode) {
    return sendKey(events::KeyboardEvent::KEY_UP, keyCode, charCode);
}

bool StageInput::sendKey(std::string_view type, std::uint32_t keyCode, std::uint32_t charCode) {
    std::shared_ptr<display::DisplayObject> focus = _stage.focus();
    display::DisplayObject& target =
        focus && focus->stage() == &_stage ? *focus : static_cast<display::DisplayObject&>(_stage);
    events::KeyboardEvent event(type, keyCode, charCode);
    return target.dispatchEvent(event);
}

} // namespace runtime::app
