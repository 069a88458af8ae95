#pragma once

#include "core/gui/MenuOption.hpp"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace core::gui {

// An entry of the list given to a menu: a text (shown and reported as itself), an option record, or
// anything else (a number, a Boolean, nothing), which the menu shows as an error text.
class MenuOptionEntry {
public:
    MenuOptionEntry() = default;
    MenuOptionEntry(std::string text)
        : _entry(std::move(text)) {}
    MenuOptionEntry(std::string_view text)
        : _entry(std::string(text)) {}
    MenuOptionEntry(const char* text)
        : _entry(text != nullptr ? Entry(std::string(text)) : Entry()) {}
    MenuOptionEntry(MenuOptionPtr record)
        : _entry(std::move(record)) {}
    template <class Number>
    requires std::is_arithmetic_v<Number> MenuOptionEntry(Number)
        : _entry() {}

    // The text of a text entry, or null.
    const std::string* text() const { return std::get_if<std::string>(&_entry); }
    // The record of a record entry (null for a null record), or null.
    const MenuOptionPtr* record() const { return std::get_if<MenuOptionPtr>(&_entry); }

private:
    using Entry = std::variant<std::monostate, std::string, MenuOptionPtr>;
    Entry _entry;
};

} // namespace core::gui
