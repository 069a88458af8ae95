#pragma once

#include "runtime/events/Event.hpp"

#include <string>
#include <string_view>
#include <utility>

namespace core::gui {

// What a button sends: a click of a plain button or a change of a toggle button's state, with the
// sender's name and its selected state when the event was made. Copies carry both fields.
class ButtonEvent : public runtime::events::Event {
public:
    // A plain button was released over its hit area.
    static constexpr std::string_view BUTTON_CLICK = "buttonClick";
    // A toggle button's selected state changed.
    static constexpr std::string_view BUTTON_TOGGLE = "buttonToggle";

    explicit ButtonEvent(std::string_view type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable) {}

    // The sending button's name; empty for none.
    const std::string& buttonName() const { return _buttonName; }
    void setButtonName(std::string buttonName) { _buttonName = std::move(buttonName); }
    bool selected() const { return _selected; }
    void setSelected(bool selected) { _selected = selected; }

private:
    std::string _buttonName;
    bool _selected = false;
};

} // namespace core::gui
