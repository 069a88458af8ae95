// Loading every built-in picture as the game registers it at start: into the movie kind and the bitmap
// kind (the root turns both on), with no override files, until nothing is left to load. Bitmaps come
// only from override files, so the built-in pictures cost one parse each, for their movies.
#include "core/display/ImageResource.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "runtime/content/EmbeddedContent.hpp"

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using core::display::ImageResource;
using core::resource::Resource;
using core::resource::ResourceClass;

// "images/gui/back.svg" is registered as "gui/back".
std::vector<std::pair<std::string, std::string>> builtInPictures() {
    constexpr std::string_view folder = "images/";
    constexpr std::string_view extension = ".svg";
    std::vector<std::pair<std::string, std::string>> pictures;
    for (const std::string_view path : runtime::content::EmbeddedContent::names()) {
        if (path.starts_with(folder) && path.ends_with(extension)) {
            const std::string_view name =
                path.substr(folder.size(), path.size() - folder.size() - extension.size());
            pictures.emplace_back(std::string(name), std::string(path));
        }
    }
    return pictures;
}

void LoadEveryBuiltInPicture(benchmark::State& state) {
    const auto pictures = builtInPictures();
    Resource::setAllowOverrides(false);
    ImageResource::registerToMovie = true;
    ImageResource::registerToBitmap = true;
    ImageResource::registerToSvg = false;
    for (auto _ : state) {
        for (const auto& [name, path] : pictures) {
            ImageResource::register_(name, ResourceClass::embedded(path));
        }
        Resource::stepLoading();
        while (Resource::loadingCount() > 0) {
            Resource::stepLoading();
        }
    }
    state.counters["pictures"] = static_cast<double>(pictures.size());
}

BENCHMARK(LoadEveryBuiltInPicture)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

BENCHMARK_MAIN();
