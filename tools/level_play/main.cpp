// level_play: see CMakeLists.txt and LevelPlayOptions::usage().
#include "LevelPlay.hpp"
#include "LevelPlayOptions.hpp"

#include <cstdio>
#include <string_view>
#include <vector>

// The views point into argv, which outlasts the run; the program's name is left out because parse
// expects only what follows it. Help ends with status 0, a bad option with BAD_INPUT.
int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const levelplay::LevelPlayOptions::Result parsed = levelplay::LevelPlayOptions::parse(arguments);
    if (parsed.help) {
        std::fputs(levelplay::LevelPlayOptions::usage().c_str(), stdout);
        return 0;
    }
    if (parsed.error) {
        std::fprintf(stderr, "level_play: %s\n", parsed.error->c_str());
        return levelplay::LevelPlay::BAD_INPUT;
    }
    return levelplay::LevelPlay(parsed.options).run();
}
