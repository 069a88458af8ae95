// Compositing a stage of 400 cached 64x64 bitmaps at 1280x720, against a bare SDL2 loop that draws the
// same textures with SDL_RenderCopy on the same kind of target (SDL's software renderer over a
// surface, so that it runs without a display). Prints the ratios after the runs; the budget is 1.5.
#include "FrameTimeReporter.hpp"
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/render/Compositor.hpp"
#include "runtime/render/OffscreenRenderer.hpp"
#include "runtime/render/SdlBackend.hpp"

#include <SDL.h>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// Counts C++ allocations, to show that steady frames make none. GCC pairs the inlined replacement
// delete with the library's new and reports a mismatch that isn't there.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// Constant-initialised, so allocations made while other globals are being constructed are counted
// correctly too.
std::atomic<long> allocations{0};

void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would be taken for exhausted memory, so an empty request
    // asks for one byte. Memory that C code takes with malloc directly does not pass through here
    // and is not counted.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
// The compiler may call either form of delete for the same block, so both must hand it back to
// free.
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr int COUNT = 400;
constexpr int SIDE = 64;

using runtime::display::BitmapData;

// Round tokens with soft edges: most pixels opaque, the rim blended, the corners transparent.
std::vector<std::shared_ptr<BitmapData>> makeBitmaps() {
    std::vector<std::shared_ptr<BitmapData>> bitmaps;
    for (int i = 0; i < COUNT; ++i) {
        auto bitmap = std::make_shared<BitmapData>(SIDE, SIDE);
        // Each bitmap gets its own colour by adding 3, 5 and 7 to red, green and blue: bitmap 1
        // has 0x432517. Later sums carry beyond 24 bits, which the mask below cuts off before
        // alpha is put in.
        const std::uint32_t colour = 0x00402010u + static_cast<std::uint32_t>(i) * 0x00030507u;
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                // Measured from the pixel's centre to the bitmap's centre, hence the half. At 31
                // or less coverage is 1 and alpha 255, at 31.5 it is 0.5 and alpha 127, and from
                // 32 outwards it is 0.
                const double distance = std::hypot(x - SIDE / 2.0 + 0.5, y - SIDE / 2.0 + 0.5);
                const double coverage = std::clamp(SIDE / 2.0 - distance, 0.0, 1.0);
                const auto alpha = static_cast<std::uint32_t>(coverage * 255);
                bitmap->setPixel(x, y, BitmapData::premultiply((alpha << 24) | (colour & 0xffffff)));
            }
        }
        bitmaps.push_back(std::move(bitmap));
    }
    return bitmaps;
}

struct Scene {
    std::vector<std::shared_ptr<BitmapData>> bitmaps = makeBitmaps();
    std::vector<SDL_Rect> places;
    runtime::display::StagePtr stage = std::make_shared<runtime::display::Stage>(WIDTH, HEIGHT);

    Scene() {
        // A fixed seed gives the same layout on each run of the program, so the figures of two
        // runs compare the same overlaps.
        std::mt19937 random(7);
        // Both bounds are inclusive: with x up to 1216 and y up to 656, every bitmap lies wholly
        // on the stage.
        std::uniform_int_distribution<int> x(0, WIDTH - SIDE);
        std::uniform_int_distribution<int> y(0, HEIGHT - SIDE);
        for (const auto& bitmap : bitmaps) {
            const SDL_Rect place{x(random), y(random), SIDE, SIDE};
            // The bare loop draws from this list and the compositors from the stage; filling both
            // in one pass keeps position and stacking order equal.
            places.push_back(place);
            auto shown = std::make_shared<runtime::display::Bitmap>(bitmap);
            shown->setPosition(place.x, place.y);
            stage->addChild(shown);
        }
    }
};

Scene& scene() {
    // Built on first use and shared, so all three benchmarks draw the same content and its
    // construction stays out of the timed loops.
    static Scene instance;
    return instance;
}

struct SoftwareTarget {
    // Must be declared before the renderer, since members are initialised in order and the
    // renderer draws into this surface. The destructor goes the other way round.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void BareSdlLoop(benchmark::State& state) {
    Scene& s = scene();
    SoftwareTarget target;
    std::vector<SDL_Texture*> textures;
    std::vector<std::uint32_t> straight(SIDE * SIDE);
    for (const auto& bitmap : s.bitmaps) {
        SDL_Texture* texture = SDL_CreateTexture(target.renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, SIDE, SIDE);
        // SDL_BLENDMODE_BLEND multiplies colour by alpha itself. The bitmaps hold premultiplied
        // pixels, which would be multiplied twice and darken the soft rim.
        std::transform(bitmap->pixels(), bitmap->pixels() + SIDE * SIDE, straight.begin(),
                       BitmapData::unpremultiply);
        SDL_UpdateTexture(texture, nullptr, straight.data(), SIDE * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        textures.push_back(texture);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
        SDL_RenderClear(target.renderer);
        for (std::size_t i = 0; i < textures.size(); ++i) {
            SDL_RenderCopy(target.renderer, textures[i], nullptr, &s.places[i]);
        }
        // SDL may queue render commands; presenting carries them out, so the drawing falls inside
        // the iteration that asked for it.
        SDL_RenderPresent(target.renderer);
        benchmark::DoNotOptimize(target.surface->pixels);
    }
    // Textures belong to the renderer, so they go before target's destructor destroys it at the
    // end of the function.
    for (SDL_Texture* texture : textures) {
        SDL_DestroyTexture(texture);
    }
}

void OffscreenCompositor(benchmark::State& state) {
    Scene& s = scene();
    runtime::render::OffscreenRenderer renderer;
    renderer.render(*s.stage); // fills the caches
    // Taken after the first render, so allocations that fill the caches are left out and only
    // those of steady frames count.
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        renderer.render(*s.stage);
        benchmark::DoNotOptimize(renderer.frame().pixels());
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}

void SdlBackendCompositor(benchmark::State& state) {
    Scene& s = scene();
    SoftwareTarget target;
    runtime::render::SdlBackend backend(target.renderer);
    runtime::render::Compositor compositor;
    compositor.composite(backend, *s.stage, {0, 0, WIDTH, HEIGHT}); // uploads the textures
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        // Follows the bare loop's steps of clear, draw and present on the same kind of target, so
        // the ratio compares the drawing.
        backend.clear(0x000000);
        compositor.composite(backend, *s.stage, {0, 0, WIDTH, HEIGHT});
        backend.finish();
        SDL_RenderPresent(target.renderer);
        benchmark::DoNotOptimize(target.surface->pixels);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}

BENCHMARK(BareSdlLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(OffscreenCompositor)->Unit(benchmark::kMillisecond);
BENCHMARK(SdlBackendCompositor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FrameTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& times = reporter.secondsPerFrame;
    const auto bare = times.find("BareSdlLoop");
    // Without a positive baseline, for example when a filter left BareSdlLoop out, there is
    // nothing to divide by and no ratio is printed.
    if (bare == times.end() || bare->second <= 0) {
        return 0;
    }
    for (const char* name : {"OffscreenCompositor", "SdlBackendCompositor"}) {
        const auto found = times.find(name);
        if (found != times.end()) {
            // Both values are seconds per iteration, so 6 ms against 5 ms gives 1.20. Exactly 1.50
            // is still within budget, and going over changes only the text, not the exit status.
            const double ratio = found->second / bare->second;
            std::printf("%s / BareSdlLoop = %.2f (budget 1.50)%s\n", name, ratio,
                        ratio <= 1.5 ? "" : "  OVER BUDGET");
        }
    }
    benchmark::Shutdown();
    return 0;
}
