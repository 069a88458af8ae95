#include "Boot.hpp"
#include "runtime/app/LaunchOptionParser.hpp"
#include "runtime/app/Script.hpp"

#include <cstdio>

namespace {

constexpr int BAD_INVOCATION = 2;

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

    return Boot(parsed.options, std::move(script)).run();
}
