/*
 * Translates text into a key code without keeping any state. The forms are tried in a fixed order,
 * and the first that fits wins: table name, single letter, function key, single digit, decimal
 * code. Text that fits none of them, surrounding spaces included, gives no value.
 */
#include "runtime/events/Keyboard.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <utility>

namespace runtime::events {

namespace {

constexpr std::array<std::pair<std::string_view, std::uint32_t>, 25> NAMED_KEYS{{
    {"BACKSPACE", Keyboard::BACKSPACE},
    {"TAB", Keyboard::TAB},
    {"ENTER", Keyboard::ENTER},
    {"SHIFT", Keyboard::SHIFT},
    {"CONTROL", Keyboard::CONTROL},
    {"ALTERNATE", Keyboard::ALTERNATE},
    {"CAPS_LOCK", Keyboard::CAPS_LOCK},
    {"ESCAPE", Keyboard::ESCAPE},
    {"SPACE", Keyboard::SPACE},
    {"PAGE_UP", Keyboard::PAGE_UP},
    {"PAGE_DOWN", Keyboard::PAGE_DOWN},
    {"END", Keyboard::END},
    {"HOME", Keyboard::HOME},
    {"LEFT", Keyboard::LEFT},
    {"UP", Keyboard::UP},
    {"RIGHT", Keyboard::RIGHT},
    {"DOWN", Keyboard::DOWN},
    {"INSERT", Keyboard::INSERT},
    {"DELETE", Keyboard::DELETE_KEY},
    {"BACK", Keyboard::BACK},
    {"MENU", Keyboard::MENU},
    {"SEARCH", Keyboard::SEARCH},
    {"SKIP_BACKWARD", Keyboard::SKIP_BACKWARD},
    {"ESC", Keyboard::ESCAPE},
    {"RETURN", Keyboard::ENTER},
}};

} // namespace

std::optional<std::uint32_t> Keyboard::fromName(std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    std::string upper(name);
    for (char& c : upper) {
        // toupper is undefined for negative values, which a plain char may hold for non-ASCII
        // bytes.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    for (const auto& [keyName, code] : NAMED_KEYS) {
        if (upper == keyName) {
            return code;
        }
    }
    if (upper.size() == 1 && upper[0] >= 'A' && upper[0] <= 'Z') {
        return letter(upper[0]);
    }
    // A lone "F" has already been taken as a letter. "F3" gives 112 + 3 - 1 = 114, while "F0" and
    // "F13" fail the range check and end up with no value.
    if (upper.size() >= 2 && upper[0] == 'F' && upper.size() <= 3) {
        unsigned number = 0;
        const auto [end, error] = std::from_chars(upper.data() + 1, upper.data() + upper.size(), number);
        if (error == std::errc{} && end == upper.data() + upper.size() && number >= 1 && number <= 12) {
            return F1 + number - 1;
        }
    }
    // One digit means the key, not the code: "7" gives 48 + 7 = 55. Code 9 has to be written "09",
    // which the next branch parses.
    if (upper.size() == 1 && upper[0] >= '0' && upper[0] <= '9') {
        return digit(upper[0] - '0');
    }
    // Ten digits are enough for the largest 32-bit value, 4294967295; "4294967296" overflows and
    // is rejected by from_chars. The number is not checked against the known keys.
    if (upper.size() >= 2 && upper.size() <= 10 && std::isdigit(static_cast<unsigned char>(upper[0]))) {
        std::uint32_t code = 0;
        const auto [end, error] = std::from_chars(upper.data(), upper.data() + upper.size(), code);
        if (error == std::errc{} && end == upper.data() + upper.size()) {
            return code;
        }
    }
    return std::nullopt;
}

} // namespace runtime::events
