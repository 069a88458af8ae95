// One play of one level by the bot, headless on a fixed clock, from loading to the result event.
#pragma once

#include "LevelPlayOptions.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace levelplay {

class LevelPlay {
public:
    static constexpr double FRAME_MS = 1000.0 / 60;
    // Without --seed the run is still reproducible.
    static constexpr std::uint64_t DEFAULT_SEED = 1;
    // Frames an aborted game may take to play its game over out.
    static constexpr std::int64_t ABORT_FRAMES = 3600;

    static constexpr int OK = 0;
    static constexpr int CANT_WRITE = 1;
    static constexpr int BAD_INPUT = 2;

    explicit LevelPlay(LevelPlayOptions options);
    ~LevelPlay();

    // Answers the exit status; the result line goes to the standard output stream, a reason for
    // failing to the standard error stream, each on one line.
    int run();

    // The id a level document file registers under: the path below the last "levels/match3/" folder
    // without the extension, else the file's stem.
    static std::string levelIdOfFile(const std::string& path);

private:
    struct Session;

    // Registers the built-in levels, and the file when one is given; the id to play, or none with the
    // reason in `error`.
    std::optional<std::string> levelToPlay(std::string& error) const;
    int play(const std::string& levelId);
    void frame();
    void tapWaitingScenes();
    void moveWhenDue();
    bool writeScreenshot();

    LevelPlayOptions _options;
    std::unique_ptr<Session> _session;
};

} // namespace levelplay
