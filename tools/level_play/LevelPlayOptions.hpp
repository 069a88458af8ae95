// The options of level_play, read from its command line.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace levelplay {

struct LevelPlayOptions {
    static constexpr double DEFAULT_THINK_MS = 1200;
    // Ten minutes of game time at 60 frames a second.
    static constexpr std::int64_t DEFAULT_MAX_FRAMES = 36000;

    // One of the two: a level document file, or a registered level id.
    std::string levelFile;
    std::string levelId;
    std::optional<std::uint64_t> seed;
    std::string bot = "greedy";
    // Milliseconds of game time between the bot's moves.
    double thinkMs = DEFAULT_THINK_MS;
    std::int64_t maxFrames = DEFAULT_MAX_FRAMES;
    // 0 for no screenshots.
    std::int64_t screenshotEvery = 0;
    std::string outputPrefix;
    int width = 480;
    int height = 800;
    // Empty: a fresh folder of its own for the run, removed afterwards.
    std::string saveDir;
    bool json = false;

    struct Result;
    // The arguments after the program's name.
    static Result parse(std::span<const std::string_view> arguments);
    static std::string usage();
};

struct LevelPlayOptions::Result {
    LevelPlayOptions options;
    // One line naming the problem.
    std::optional<std::string> error;
    bool help = false;
};

} // namespace levelplay
