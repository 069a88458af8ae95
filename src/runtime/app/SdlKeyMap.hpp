#pragma once

#include <cstdint>
#include <optional>

struct SDL_Keysym;

namespace runtime::app {

// Desktop keys to the platform's key codes. The device keys come from keys a desktop has:
//   BACK          F1, Alt+Left, or the keyboard's "back" key
//   MENU          F2, or the menu (application) key
//   SEARCH        F3, or the keyboard's "search" key
//   SKIP_BACKWARD F4, or the "previous track" media key
// Escape and Backspace stay themselves.
class SdlKeyMap {
public:
    struct Key {
        std::uint32_t keyCode;
        std::uint32_t charCode;
    };

    // None for keys the game has no code for.
    static std::optional<Key> map(const SDL_Keysym& key);
    // The same from SDL's key code and modifier state (the parts of a keysym the map reads).
    static std::optional<Key> map(std::int32_t sdlKeycode, std::uint16_t modifiers);
};

} // namespace runtime::app
