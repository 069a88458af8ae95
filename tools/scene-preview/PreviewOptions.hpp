// The command line of scene_preview.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace scenetools {

struct PreviewOptions {
    // A registered scene name, or a document file.
    std::string scene;
    // Ten minutes of scene: anything later is a typing error, not a preview.
    static constexpr std::int64_t MAX_TIME_MS = 600000;

    // Milliseconds after the scene's start, in increasing order, each once.
    std::vector<std::int64_t> times;
    // "end" among the times: after them, play on until the scene ends and take one more picture.
    bool untilEnd = false;
    std::string outputPrefix;
    int width = 1280;
    int height = 720;
    std::optional<std::uint64_t> seed;

    struct Result;
    // The arguments after the program's name.
    static Result parse(std::span<const std::string_view> arguments);
    static std::string usage();
};

struct PreviewOptions::Result {
    PreviewOptions options;
    // One line naming the problem.
    std::optional<std::string> error;
    bool help = false;
};

} // namespace scenetools
