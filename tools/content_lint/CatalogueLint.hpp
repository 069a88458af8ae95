// The checks of content_lint over the registered catalogue: every name that a scene, element, story,
// level or reward document refers to resolves to something registered.
#pragma once

#include "SceneLinter.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace contentlint {

class CatalogueLint {
public:
    using Names = scenetools::SceneLinter::Names;

    // The kinds --list knows, in the order usage names them.
    static const std::vector<std::string_view>& kinds();

    // Registers every registrar of the content catalogue and the reward item document the game loads
    // at start, then loads all of it.
    static void loadCatalogue();

    // The registered names of one kind, sorted; none for a kind that is not one of kinds(). "images"
    // leaves out the placeholder that the image registry has of its own.
    static std::optional<std::vector<std::string>> registeredNames(std::string_view kind);

    // One line per finding, "<kind> <name>: <message>", over everything registered now.
    static std::vector<std::string> check();

private:
    static void checkAliases(std::vector<std::string>& findings);
    static void checkScenes(const scenetools::SceneLinter& linter, std::vector<std::string>& findings);
    static void checkStories(std::vector<std::string>& findings);
    static void checkLevels(std::vector<std::string>& findings);
    static void checkRewards(std::vector<std::string>& findings);
};

} // namespace contentlint
