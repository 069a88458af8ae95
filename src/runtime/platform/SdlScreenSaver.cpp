#include "runtime/platform/SdlScreenSaver.hpp"

#include <SDL.h>

namespace runtime::platform {

bool SdlScreenSaver::isEnabled() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        return SDL_IsScreenSaverEnabled() == SDL_TRUE;
    }
    // SDL turns the screen saver off at video start-up unless the hint allows it.
    return SDL_GetHintBoolean(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, SDL_FALSE) == SDL_TRUE;
}

void SdlScreenSaver::setEnabled(bool enabled) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, enabled ? "1" : "0");
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        if (enabled) {
            SDL_EnableScreenSaver();
        } else {
            SDL_DisableScreenSaver();
        }
    }
}

} // namespace runtime::platform
