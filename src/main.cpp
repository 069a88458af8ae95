#include "runtime/app/ApplicationHost.hpp"
#include "runtime/app/LaunchOptionParser.hpp"
#include "runtime/app/Script.hpp"
#include "runtime/app/TestStage.hpp"

#include <cstdio>

namespace {

constexpr int BAD_INVOCATION = 2;
constexpr int CANT_START = 1;

} // namespace

int main(int argc, char** argv) {
    using namespace runtime::app;

    const LaunchOptionParser::Result parsed = LaunchOptionParser::parse(argc, argv);
    if (parsed.error) {
        std::fprintf(stderr, "snoutwick: %s\n", parsed.error->c_str());
        return BAD_INVOCATION;
    }
    if (parsed.help) {
        std::fputs(LaunchOptionParser::usage().c_str(), stdout);
        return 0;
    }
    LaunchOptions::setCurrent(parsed.options);

    Script script;
    if (parsed.options.scriptPath) {
        Script::Parsed loaded = Script::load(*parsed.options.scriptPath);
        if (loaded.error) {
            std::fprintf(stderr, "snoutwick: %s\n", loaded.error->c_str());
            return BAD_INVOCATION;
        }
        script = std::move(loaded.script);
    }

    ApplicationHost host(parsed.options);
    std::string error;
    if (!host.start(error)) {
        std::fprintf(stderr, "snoutwick: %s\n", error.c_str());
        return CANT_START;
    }
    host.setScript(std::move(script));

    // Until the game's application object exists, the stage shows the runtime's test picture.
    TestStage::populate(host.stage());
    return host.run();
}
