#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace runtime::app {

// What the program was started with. The host and later code (storage, randomness, the development
// switches) read the values of the running program through `current()`.
struct LaunchOptions {
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 720;

    bool headless = false;     // --headless: offscreen, no window, no sound
    int width = DEFAULT_WIDTH; // --size WxH
    int height = DEFAULT_HEIGHT;
    std::optional<std::int64_t> frames;        // --frames N: quit after N frames
    std::optional<double> fixedStepMs;         // --fixed-step MS: the clock moves MS per frame
    std::optional<std::string> screenshotPath; // --screenshot FILE: PNG of the last frame
    std::optional<std::string> scriptPath;     // --script FILE
    std::optional<std::string> saveDir;        // --save-dir DIR
    std::optional<std::uint64_t> seed;         // --seed N
    bool dev = false;                          // --dev: development build

    static const LaunchOptions& current();
    static void setCurrent(LaunchOptions options);
};

} // namespace runtime::app
