/*
 * Draws bitmaps with an SDL renderer through a cache of textures keyed by bitmap address.
 * drawBitmap gets its texture from textureFor, which creates, refreshes or reuses it, then sets
 * colour, opacity and scaling before the copy. The constructor finds out whether the renderer can
 * blend premultiplied colour, and the answer decides both how pixels are uploaded and how colour
 * is modulated. finish counts frames and at intervals prunes textures that have lain idle or whose
 * bitmap is gone.
 */
#include "runtime/render/SdlBackend.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace runtime::render {

namespace {

// Both are counted in calls to finish. A texture last used at frame 10 has been idle for 110
// frames at the check of frame 120 and stays; at frame 180 it has been idle for 170 and goes.
constexpr std::uint64_t FRAMES_KEPT_UNUSED = 120;
constexpr std::uint64_t PRUNE_EVERY = 60;

// Clamping comes first because a value above 255 would wrap in the cast: 1.5 gives 255 here, not
// 127. A fraction of 0.5 rounds to 128.
Uint8 byteOf(double fraction) {
    return static_cast<Uint8>(std::lround(std::clamp(fraction, 0.0, 1.0) * 255));
}

} // namespace

// A cache entry owns its SDL texture but holds the bitmap weakly, so the cache never keeps a
// bitmap alive.
struct SdlBackend::Texture {
    std::weak_ptr<display::BitmapData> bitmap;
    SDL_Texture* texture = nullptr;
    // The bitmap's generation at the last upload; a different one there means the pixels must be
    // sent again.
    std::uint64_t generation = 0;
    std::uint64_t lastUsed = 0;
    int width = 0;
    int height = 0;
    ~Texture() {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
};

SdlBackend::SdlBackend(SDL_Renderer* renderer)
    : _renderer(renderer) {
    _clips.reserve(16);
    // The source factor is one because premultiplied colour already contains its alpha: the result
    // is source + destination * (1 - source alpha).
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Probe with a throwaway texture: only the renderer knows whether it blends this way.
    if (SDL_Texture* probe =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        _premultiplied = SDL_SetTextureBlendMode(probe, premultiplied) == 0;
        SDL_DestroyTexture(probe);
    }
    _blendMode = _premultiplied ? static_cast<int>(premultiplied) : static_cast<int>(SDL_BLENDMODE_BLEND);
}

// Defined here, where Texture is complete. Destroying the entries destroys their SDL textures, so
// the renderer must still exist at this point.
SdlBackend::~SdlBackend() = default;

void SdlBackend::clear(std::uint32_t rgb) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                           static_cast<Uint8>(rgb), 255);
    SDL_RenderClear(_renderer);
}

void SdlBackend::finish() {
    if (++_frame % PRUNE_EVERY == 0) {
        prune();
    }
}

void SdlBackend::prune() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        const Texture& texture = *it->second;
        const bool gone = texture.bitmap.expired() || _frame - texture.lastUsed > FRAMES_KEPT_UNUSED;
        // erase returns the following entry, so the loop goes on without touching the invalidated
        // iterator.
        it = gone ? _textures.erase(it) : std::next(it);
    }
}

// The pointer returned belongs to the cache and is good only until its entry is erased, so it is
// meant for immediate use.
SdlBackend::Texture* SdlBackend::textureFor(const display::BitmapDataPtr& bitmap) {
    auto& slot = _textures[bitmap.get()];
    if (!slot) {
        slot = std::make_unique<Texture>();
    }
    Texture& entry = *slot;
    // The address may belong to a new bitmap that took a freed one's place.
    const bool sameBitmap =
        !entry.bitmap.expired() && !entry.bitmap.owner_before(bitmap) && !bitmap.owner_before(entry.bitmap);
    // An SDL texture cannot change its size, so a resized bitmap needs a new one just as a
    // different bitmap does.
    if (!sameBitmap || entry.width != bitmap->width() || entry.height != bitmap->height()) {
        if (entry.texture != nullptr) {
            SDL_DestroyTexture(entry.texture);
        }
        entry.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          bitmap->width(), bitmap->height());
        if (entry.texture == nullptr) {
            // Without a texture the entry is useless; erasing it lets the next draw try again from
            // the start.
            _textures.erase(bitmap.get());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, static_cast<SDL_BlendMode>(_blendMode));
        entry.bitmap = bitmap;
        entry.width = bitmap->width();
        entry.height = bitmap->height();
        entry.generation = 0;
    }
    if (entry.generation != bitmap->generation()) {
        const void* pixels = bitmap->pixels();
        // Ordinary blending multiplies colour by alpha itself, so premultiplied pixels would come
        // out too dark. They are converted into a buffer reused between uploads, and the bitmap
        // stays as it is.
        if (!_premultiplied) {
            const std::size_t count = static_cast<std::size_t>(bitmap->width()) * bitmap->height();
            _conversion.resize(count);
            std::transform(bitmap->pixels(), bitmap->pixels() + count, _conversion.begin(),
                           display::BitmapData::unpremultiply);
            pixels = _conversion.data();
        }
        SDL_UpdateTexture(entry.texture, nullptr, pixels, bitmap->stride());
        entry.generation = bitmap->generation();
    }
    entry.lastUsed = _frame;
    return &entry;
}

void SdlBackend::drawBitmap(const display::BitmapDataPtr& bitmap, const display::Matrix& transform,
                            const display::ColorTransform& colour, bool smoothing) {
    if (!bitmap || bitmap->empty()) {
        return;
    }
    Texture* entry = textureFor(bitmap);
    if (entry == nullptr) {
        return;
    }
    const double alpha = std::clamp(colour.alphaMultiplier, 0.0, 1.0);
    // Premultiplied colour carries the opacity in its channels, so they take the alpha too.
    const double channelAlpha = _premultiplied ? alpha : 1.0;
    // With a red multiplier of 1 and alpha 0.5, red is modulated by 128 in the premultiplied case
    // and by 255 otherwise; the alpha modulation is 128 in both.
    SDL_SetTextureColorMod(entry->texture, byteOf(colour.redMultiplier * channelAlpha),
                           byteOf(colour.greenMultiplier * channelAlpha),
                           byteOf(colour.blueMultiplier * channelAlpha));
    SDL_SetTextureAlphaMod(entry->texture, byteOf(alpha));
    SDL_SetTextureScaleMode(entry->texture, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);

    // The display list only scales and translates; anything else is drawn as its bounding box.
    const display::Rectangle box = transform.transformRect(
        {0, 0, static_cast<double>(bitmap->width()), static_cast<double>(bitmap->height())});
    const SDL_FRect destination{static_cast<float>(box.x), static_cast<float>(box.y),
                                static_cast<float>(box.width), static_cast<float>(box.height)};
    int flip = SDL_FLIP_NONE;
    // The bounding box has lost any mirroring, so it is recovered from the signs of the two scale
    // factors.
    if (transform.a < 0) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (transform.d < 0) {
        flip |= SDL_FLIP_VERTICAL;
    }
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(_renderer, entry->texture, nullptr, &destination);
    } else {
        SDL_RenderCopyExF(_renderer, entry->texture, nullptr, &destination, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlBackend::pushClip(const display::Rectangle& pixels) {
    _clips.push_back(pixels);
    applyClip();
}

// Dropping the top entry and applying the stack again brings back the clip that was in force
// before the matching push.
void SdlBackend::popClip() {
    if (!_clips.empty()) {
        _clips.pop_back();
    }
    applyClip();
}

void SdlBackend::applyClip() {
    if (_clips.empty()) {
        // A null rectangle turns clipping off, so after the outermost pop the whole target can be
        // drawn on again.
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const display::Rectangle& clip = _clips.back();
    // The casts lose nothing as long as callers keep to whole-pixel clips.
    const SDL_Rect rect{static_cast<int>(clip.x), static_cast<int>(clip.y), static_cast<int>(clip.width),
                        static_cast<int>(clip.height)};
    SDL_RenderSetClipRect(_renderer, &rect);
}

} // namespace runtime::render
