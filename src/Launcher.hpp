#pragma once

#include "runtime/app/LaunchOptions.hpp"
#include "runtime/app/Script.hpp"

// One run of the program: the launch options take effect (seed, save folder, sound device), the host
// opens, the runtime's per-frame systems tick, and the application object runs on the stage until the
// run ends: by its own "Quit", the window's close, the frame limit or the script. A run that ends
// another way still ends the application's flow in "Quit", so the next run finds what this one saved.
class Launcher {
public:
    // The exit status when the display can't be opened.
    static constexpr int CANT_START = 1;

    explicit Launcher(runtime::app::LaunchOptions options, runtime::app::Script script = {});

    // Runs until the host ends the run; answers the exit status. Reasons for failing to start go to
    // the standard error stream on one line.
    int run();

private:
    runtime::app::LaunchOptions _options;
    runtime::app::Script _script;
};
