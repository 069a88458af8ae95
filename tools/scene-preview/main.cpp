// scene_preview: see CMakeLists.txt and PreviewOptions::usage().
#include "PreviewOptions.hpp"
#include "ScenePreview.hpp"

#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    // Leaves out the program's name, as parse() expects. The views point into argv, which outlives
    // them.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const scenetools::PreviewOptions::Result parsed = scenetools::PreviewOptions::parse(arguments);
    if (parsed.help) {
        std::fputs(scenetools::PreviewOptions::usage().c_str(), stdout);
        return 0;
    }
    if (parsed.error) {
        std::fprintf(stderr, "scene_preview: %s\n", parsed.error->c_str());
        // A bad command line shares exit status 2 with a scene that cannot be found or parsed.
        return scenetools::ScenePreview::BAD_INPUT;
    }
    return scenetools::ScenePreview(parsed.options).run();
}
