#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace runtime::events {

// Key codes. Keyboard keys keep the familiar desktop numbering; the device keys (back, menu, search,
// skip-backward) have codes of their own above every keyboard key.
struct Keyboard {
    static constexpr std::uint32_t BACKSPACE = 8;
    static constexpr std::uint32_t TAB = 9;
    static constexpr std::uint32_t ENTER = 13;
    static constexpr std::uint32_t SHIFT = 16;
    static constexpr std::uint32_t CONTROL = 17;
    static constexpr std::uint32_t ALTERNATE = 18;
    static constexpr std::uint32_t CAPS_LOCK = 20;
    static constexpr std::uint32_t ESCAPE = 27;
    static constexpr std::uint32_t SPACE = 32;
    static constexpr std::uint32_t PAGE_UP = 33;
    static constexpr std::uint32_t PAGE_DOWN = 34;
    static constexpr std::uint32_t END = 35;
    static constexpr std::uint32_t HOME = 36;
    static constexpr std::uint32_t LEFT = 37;
    static constexpr std::uint32_t UP = 38;
    static constexpr std::uint32_t RIGHT = 39;
    static constexpr std::uint32_t DOWN = 40;
    static constexpr std::uint32_t INSERT = 45;
    static constexpr std::uint32_t DELETE_KEY = 46;
    static constexpr std::uint32_t NUMBER_0 = 48; // NUMBER_0 + n for the digit n
    static constexpr std::uint32_t A = 65;        // A + n for the n-th letter, up to Z = 90
    static constexpr std::uint32_t Z = 90;
    static constexpr std::uint32_t NUMPAD_0 = 96; // NUMPAD_0 + n for the keypad digit n
    static constexpr std::uint32_t F1 = 112;      // F1 + n - 1 for Fn, up to F12 = 123
    static constexpr std::uint32_t F12 = 123;

    static constexpr std::uint32_t BACK = 0x01000016;
    static constexpr std::uint32_t MENU = 0x01000012;
    static constexpr std::uint32_t SEARCH = 0x0100001F;
    static constexpr std::uint32_t SKIP_BACKWARD = 0x0100001D;

    static constexpr std::uint32_t letter(char upperCase) {
        return A + static_cast<std::uint32_t>(upperCase - 'A');
    }
    static constexpr std::uint32_t digit(int value) { return NUMBER_0 + static_cast<std::uint32_t>(value); }

    // A key by its name ("ESCAPE", "BACK", "A", "7", "F3") or by its decimal code; case-insensitive.
    static std::optional<std::uint32_t> fromName(std::string_view name);
};

} // namespace runtime::events
