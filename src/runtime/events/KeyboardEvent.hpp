#pragma once

#include "runtime/events/Event.hpp"

#include <cstdint>

namespace runtime::events {

// A key press or release, sent to the object that has the focus (the stage when none has) and bubbling
// up to the stage. Cancelable, so that a handler can keep a device key from its default action.
class KeyboardEvent : public Event {
public:
    static constexpr std::string_view KEY_DOWN = "keyDown";
    static constexpr std::string_view KEY_UP = "keyUp";

    explicit KeyboardEvent(std::string_view type, std::uint32_t keyCode = 0, std::uint32_t charCode = 0,
                           bool bubbles = true, bool cancelable = true)
        : Event(type, bubbles, cancelable)
        , _keyCode(keyCode)
        , _charCode(charCode) {}

    // The key (codes of `Keyboard`), and the character it types (0 for none).
    std::uint32_t keyCode() const { return _keyCode; }
    std::uint32_t charCode() const { return _charCode; }

    void setKeyCode(std::uint32_t keyCode) { _keyCode = keyCode; }
    void setCharCode(std::uint32_t charCode) { _charCode = charCode; }

private:
    std::uint32_t _keyCode;
    std::uint32_t _charCode;
};

} // namespace runtime::events
