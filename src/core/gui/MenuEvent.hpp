#pragma once

#include "runtime/events/Event.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace core::gui {

// What a menu sends: a chosen option, a change of the highlight, or a close without a choice. The
// option is the option's value (none for "close"). Copies carry it.
class MenuEvent : public runtime::events::Event {
public:
    // An option was chosen, or the menu was closed while it has a close option.
    static constexpr std::string_view OPTION_SELECT = "optionSelect";
    static constexpr std::string_view OPTION_HIGHLIGHT = "optionHighlight";
    static constexpr std::string_view OPTION_UNHIGHLIGHT = "optionUnhighlight";
    // The menu was closed without a close option.
    static constexpr std::string_view CLOSE = "close";

    explicit MenuEvent(std::string_view type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable) {}

    const std::optional<std::string>& option() const { return _option; }
    void setOption(std::optional<std::string> option) { _option = std::move(option); }

private:
    std::optional<std::string> _option;
};

} // namespace core::gui
