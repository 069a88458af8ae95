/*
 * Translates an SDL key and its modifiers into a key code and a character code. Runs of
 * neighbouring keys (letters, digits, keypad 1 to 9, F5 to F12) are computed by offset, which
 * relies on SDL and Keyboard both numbering them consecutively; the switch handles the rest one by
 * one. It keeps no state, so the answer depends only on the key and modifiers passed in.
 */
#include "runtime/app/SdlKeyMap.hpp"

#include "runtime/events/Keyboard.hpp"

#include <SDL.h>

namespace runtime::app {

using events::Keyboard;

std::optional<SdlKeyMap::Key> SdlKeyMap::map(const SDL_Keysym& key) {
    return map(key.sym, key.mod);
}

std::optional<SdlKeyMap::Key> SdlKeyMap::map(std::int32_t sym, std::uint16_t modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool caps = (modifiers & KMOD_CAPS) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;

    if (sym >= SDLK_a && sym <= SDLK_z) {
        const auto offset = static_cast<std::uint32_t>(sym - SDLK_a);
        // Shift and Caps Lock cancel each other out. For the C key offset is 2: either one alone
        // gives 'A' + 2, which is 'C', and both or neither give 'c'.
        const std::uint32_t character = (shift != caps ? 'A' : 'a') + offset;
        return Key{Keyboard::A + offset, character};
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        const auto offset = static_cast<std::uint32_t>(sym - SDLK_0);
        // With Shift the character depends on the keyboard layout, which the key code doesn't
        // tell, so 0 is given.
        return Key{Keyboard::NUMBER_0 + offset, shift ? 0u : '0' + offset};
    }
    // SDL numbers keypad 0 after keypad 9, so it can't join this range and has its own case below.
    // Keypad 7 gives offset 7.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        const auto offset = static_cast<std::uint32_t>(sym - SDLK_KP_1) + 1;
        return Key{Keyboard::NUMPAD_0 + offset, '0' + offset};
    }
    if (sym >= SDLK_F5 && sym <= SDLK_F12) {
        // F8 is 3 past F5, so it becomes F1 + 7. F1 to F4 stay out because the switch turns them
        // into device keys.
        return Key{Keyboard::F1 + 4 + static_cast<std::uint32_t>(sym - SDLK_F5), 0};
    }
    switch (sym) {
    case SDLK_F1:
    case SDLK_AC_BACK:
        return Key{Keyboard::BACK, 0};
    case SDLK_LEFT:
        return alt ? Key{Keyboard::BACK, 0} : Key{Keyboard::LEFT, 0};
    case SDLK_F2:
    case SDLK_MENU:
    case SDLK_APPLICATION:
        return Key{Keyboard::MENU, 0};
    case SDLK_F3:
    case SDLK_AC_SEARCH:
        return Key{Keyboard::SEARCH, 0};
    case SDLK_F4:
    case SDLK_AUDIOPREV:
        return Key{Keyboard::SKIP_BACKWARD, 0};
    case SDLK_KP_0:
        return Key{Keyboard::NUMPAD_0, '0'};
    case SDLK_BACKSPACE:
        return Key{Keyboard::BACKSPACE, 8};
    case SDLK_TAB:
        return Key{Keyboard::TAB, 9};
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key{Keyboard::ENTER, 13};
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return Key{Keyboard::SHIFT, 0};
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return Key{Keyboard::CONTROL, 0};
    case SDLK_LALT:
    case SDLK_RALT:
        return Key{Keyboard::ALTERNATE, 0};
    case SDLK_CAPSLOCK:
        return Key{Keyboard::CAPS_LOCK, 0};
    case SDLK_ESCAPE:
        return Key{Keyboard::ESCAPE, 27};
    case SDLK_SPACE:
        return Key{Keyboard::SPACE, 32};
    case SDLK_PAGEUP:
        return Key{Keyboard::PAGE_UP, 0};
    case SDLK_PAGEDOWN:
        return Key{Keyboard::PAGE_DOWN, 0};
    case SDLK_END:
        return Key{Keyboard::END, 0};
    case SDLK_HOME:
        return Key{Keyboard::HOME, 0};
    case SDLK_UP:
        return Key{Keyboard::UP, 0};
    case SDLK_RIGHT:
        return Key{Keyboard::RIGHT, 0};
    case SDLK_DOWN:
        return Key{Keyboard::DOWN, 0};
    case SDLK_INSERT:
        return Key{Keyboard::INSERT, 0};
    case SDLK_DELETE:
        return Key{Keyboard::DELETE_KEY, 127};
    default:
        return std::nullopt;
    }
}

} // namespace runtime::app
