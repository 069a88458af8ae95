#pragma once

#include "runtime/app/LaunchOptions.hpp"
#include "runtime/app/Script.hpp"

#include <string_view>

// The program's start and end until the application object takes them over: the launch options take
// effect (seed, save folder, sound device), the host opens, the runtime's per-frame systems are
// ticked, the save store opens for the application, the screen is kept awake, the advertising network
// connects, the treats balance loads and takes in the network's points, the reward items load, the
// root runs with the loading screen until the run ends (after its construction the tint
// for characters who are not speaking goes into the registry and the "winback" reminder moves to 14
// days ahead), and then the root and the save store shut down, so the next run finds what this one
// saved.
class Boot {
public:
    // The application id the save store is opened for.
    static constexpr std::string_view APPLICATION_ID = "KTFreeAND";
    // The registry entry by which characters who are not speaking are darkened, and its value.
    static constexpr std::string_view NON_PROTAGONIST_TINT_KEY = "nonProtagonistTint";
    static constexpr double NON_PROTAGONIST_TINT = 0.6;
    // The exit status when the display can't be opened.
    static constexpr int CANT_START = 1;

    Boot(runtime::app::LaunchOptions options, runtime::app::Script script = {});

    // Runs until the host ends the run; answers the exit status. Reasons for failing to start go to
    // the standard error stream on one line.
    int run();

private:
    runtime::app::LaunchOptions _options;
    runtime::app::Script _script;
};
