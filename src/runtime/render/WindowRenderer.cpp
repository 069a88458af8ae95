/*
 * Owns an SDL renderer for a window and shows the stage through it. Each render call clears the
 * output, lets the compositor draw the stage through the SdlBackend, ends the backend's frame and
 * presents the result. The backend borrows the renderer, so it is created after it and destroyed
 * before it.
 */
#include "runtime/render/WindowRenderer.hpp"

#include <SDL.h>

namespace runtime::render {

std::unique_ptr<WindowRenderer> WindowRenderer::create(SDL_Window* window, std::string& error) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<WindowRenderer>(new WindowRenderer(renderer));
}

WindowRenderer::WindowRenderer(SDL_Renderer* renderer)
    : _renderer(renderer)
    , _backend(std::make_unique<SdlBackend>(renderer)) {}

WindowRenderer::~WindowRenderer() {
    _backend.reset(); // its textures belong to the renderer
    SDL_DestroyRenderer(_renderer);
}

void WindowRenderer::render(display::Stage& stage) {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(_renderer, &outputWidth, &outputHeight);
    _backend->clear(background());
    // An empty stage would make the scale divide by zero; such a frame still shows the background.
    // A stage of 800 by 600 on an output of 1600 by 1200 is scaled by 2 both ways.
    if (stage.stageWidth() > 0 && stage.stageHeight() > 0) {
        // High-density displays have more pixels than the stage has points.
        const display::Matrix toOutput =
            display::Matrix::scaling(static_cast<double>(outputWidth) / stage.stageWidth(),
                                     static_cast<double>(outputHeight) / stage.stageHeight());
        _compositor.composite(*_backend, stage,
                              {0, 0, static_cast<double>(outputWidth), static_cast<double>(outputHeight)},
                              toOutput);
    }
    _backend->finish();
    SDL_RenderPresent(_renderer);
}

} // namespace runtime::render
