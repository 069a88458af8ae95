#pragma once

#include "runtime/render/Compositor.hpp"
#include "runtime/render/Renderer.hpp"
#include "runtime/render/SdlBackend.hpp"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace runtime::render {

// Composites the stage into an SDL window, accelerated where the machine allows, and presents it.
class WindowRenderer final : public Renderer {
public:
    // Null with a reason when the window gets no renderer at all.
    static std::unique_ptr<WindowRenderer> create(SDL_Window* window, std::string& error);
    ~WindowRenderer() override;

    void render(display::Stage& stage) override;
    SDL_Renderer* sdlRenderer() const { return _renderer; }

private:
    explicit WindowRenderer(SDL_Renderer* renderer);

    SDL_Renderer* _renderer;
    std::unique_ptr<SdlBackend> _backend;
    Compositor _compositor;
};

} // namespace runtime::render
