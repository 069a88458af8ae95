#pragma once

#include "runtime/render/RenderBackend.hpp"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace runtime::render {

// Draws through an SDL_Renderer. Each bitmap becomes a texture that is uploaded again only when the
// bitmap's generation changes; colour multipliers are texture colour and alpha modulation, clips the
// renderer's clip rectangle. Textures blend as premultiplied alpha where the renderer supports custom
// blending; elsewhere (the software renderer) they are uploaded un-premultiplied.
class SdlBackend final : public RenderBackend {
public:
    explicit SdlBackend(SDL_Renderer* renderer);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Clears to an opaque colour (0xRRGGBB).
    void clear(std::uint32_t rgb);
    // Ends a frame (without presenting); textures of bitmaps unused for a while are freed.
    void finish();

    void drawBitmap(const display::BitmapDataPtr& bitmap, const display::Matrix& transform,
                    const display::ColorTransform& colour, bool smoothing) override;
    void pushClip(const display::Rectangle& pixels) override;
    void popClip() override;

    bool premultipliedBlending() const { return _premultiplied; }
    std::size_t cachedTextures() const { return _textures.size(); }

private:
    struct Texture;
    Texture* textureFor(const display::BitmapDataPtr& bitmap);
    void applyClip();
    void prune();

    SDL_Renderer* _renderer;
    bool _premultiplied = false;
    int _blendMode = 0;
    std::unordered_map<const display::BitmapData*, std::unique_ptr<Texture>> _textures;
    std::vector<display::Rectangle> _clips;
    std::vector<std::uint32_t> _conversion;
    std::uint64_t _frame = 0;
};

} // namespace runtime::render
