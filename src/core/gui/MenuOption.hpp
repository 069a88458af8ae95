#pragma once

#include <memory>
#include <optional>
#include <string>

namespace core::gui {

// One option of a menu: the text shown, what events carry and whether it can be chosen. A record that
// a caller hands a menu is kept by reference and completed in place, so the caller sees the values
// the menu filled in and any later change of `enabled`.
struct MenuOption {
    std::optional<std::string> name;
    std::optional<std::string> value;
    std::optional<bool> enabled;
};

using MenuOptionPtr = std::shared_ptr<MenuOption>;

} // namespace core::gui
