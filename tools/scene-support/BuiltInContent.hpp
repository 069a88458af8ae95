// The game's built-in content by name, for the scene tools: every picture and alias of
// content/images.manifest, every sound of content/sounds.manifest, and every scene and element document
// built in under "cutscenes/" and "cutscene-elements/" (named as override files are: the path below the
// folder without the extension). Until the game's content catalogue exists, this is what registers them.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace scenetools {

class BuiltInContent {
public:
    BuiltInContent() = delete;

    // Names only, for checking documents; nothing is registered.
    static const std::set<std::string, std::less<>>& imageNames();
    static const std::set<std::string, std::less<>>& soundNames();
    static const std::set<std::string, std::less<>>& sceneNames();
    static const std::set<std::string, std::less<>>& elementNames();

    // Registers all of it with the game's registries and loads it.
    static void registerAll();
    // Steps the loading queue until nothing is left to load.
    static void finishLoading();

    // The name a document file registers under: the path below the last "cutscenes/" or
    // "cutscene-elements/" folder without the extension, else the file's stem.
    static std::string documentName(std::string_view path);
};

} // namespace scenetools
