/*
 * Turns the command line into one run of the game and an exit code. Options are parsed and made
 * current first, then the save folder is prepared and the script loaded, and only then does
 * Launcher take over.
 */
#include "Launcher.hpp"
#include "core/storage/SaveGame.hpp"
#include "runtime/app/LaunchOptionParser.hpp"
#include "runtime/app/Script.hpp"
#include "runtime/errors/UncaughtErrors.hpp"
#include "runtime/storage/DataFolder.hpp"

#include <cstdio>

namespace {

// Returned when the options, the save folder or the script cannot be used; FAILED is for an
// exception that escapes Launcher.
constexpr int BAD_INVOCATION = 2;
constexpr int FAILED = 1;

} // namespace

int main(int argc, char** argv) {
    using namespace runtime::app;

    const LaunchOptionParser::Result parsed = LaunchOptionParser::parse(argc, argv);
    if (parsed.error) {
        std::fprintf(stderr, "snoutwick: %s\n", parsed.error->c_str());
        return BAD_INVOCATION;
    }
    // A parse error wins over a help request, and help ends here before any option takes effect.
    if (parsed.help) {
        std::fputs(LaunchOptionParser::usage().c_str(), stdout);
        return 0;
    }
    LaunchOptions::setCurrent(parsed.options);

    if (parsed.options.saveDir) {
        if (const auto problem = runtime::storage::DataFolder::prepare(*parsed.options.saveDir)) {
            std::fprintf(stderr, "snoutwick: --save-dir: %s\n", problem->c_str());
            return BAD_INVOCATION;
        }
    }

    // Without a script path, Launcher is handed this default-constructed script.
    Script script;
    if (parsed.options.scriptPath) {
        Script::Parsed loaded = Script::load(*parsed.options.scriptPath);
        if (loaded.error) {
            std::fprintf(stderr, "snoutwick: %s\n", loaded.error->c_str());
            return BAD_INVOCATION;
        }
        script = std::move(loaded.script);
    }

    try {
        return Launcher(parsed.options, std::move(script)).run();
    } catch (...) {
        // Thrown outside every dispatch (while the game starts or ends): reported like any other, and
        // what waits in the save store for its next write is written before the process ends.
        runtime::errors::UncaughtErrors::reportCurrent("the start or the end of the game", {});
        core::storage::SaveGame::shutdown();
        return FAILED;
    }
}
