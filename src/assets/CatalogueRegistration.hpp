#pragma once

#include <span>
#include <string>
#include <string_view>

namespace assets {

// How the content catalogue's registrars put their items into the registries. Every item is built
// into the executable at a path that follows from its name: "images/<name>.svg",
// "sounds/<recording>.wav", "cutscenes/<name>.cutscene", "cutscene-elements/<name>.cutsceneelement",
// "levels/match3/<id>.match3level", "stories/<name>.story".
// Registering only queues loads (but for pictures registered without override files, which load at
// once).
class CatalogueRegistration {
public:
    // A picture, or an alias when aliasOf names another picture.
    struct Image {
        std::string_view name;
        std::string_view aliasOf = {};
        // False: the view bounds are the picture's authored frame rather than what it draws.
        bool expandBounds = true;
        // Loaded at registration and never replaced by an override file.
        bool noOverride = false;
    };
    // A scene, or one more name for the document of the scene documentOf names. Each name is a
    // resource of its own, with its own view count.
    struct Cutscene {
        std::string_view name;
        std::string_view documentOf = {};
    };
    // A sound and the recording it plays.
    struct Sound {
        std::string_view name;
        std::string_view recording;
    };

    CatalogueRegistration() = delete;

    // In the order given, so that every alias takes its place among the pictures.
    static void registerImages(std::span<const Image> images);
    static void registerSounds(std::span<const Sound> sounds);
    static void registerCutscenes(std::span<const std::string_view> names);
    static void registerCutscenes(std::span<const Cutscene> cutscenes);
    static void registerCutsceneElements(std::span<const std::string_view> names);
    static void registerMatch3Levels(std::span<const std::string_view> levelIds);
    static void registerStories(std::span<const std::string_view> names);

    // Where each kind's built-in content lies.
    static std::string imageContent(std::string_view name);
    static std::string soundContent(std::string_view recording);
    static std::string cutsceneContent(std::string_view name);
    static std::string cutsceneElementContent(std::string_view name);
    static std::string match3LevelContent(std::string_view levelId);
    static std::string storyContent(std::string_view name);
};

} // namespace assets
