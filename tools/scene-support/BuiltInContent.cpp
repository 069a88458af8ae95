/*
 * Reads the embedded manifests and content paths into lists once, and serves both name lookups and
 * registration from them. The name sets, which the linter uses, need no registration;
 * registerAll() hands the same lists to the resource classes and then waits for loading to settle.
 * Scenes and elements have no manifest: they are found by folder and extension, and documentName()
 * derives their names. Command-line files get their names by that same rule.
 */
#include "BuiltInContent.hpp"

#include "core/cutscene/CutsceneElementResource.hpp"
#include "core/cutscene/CutsceneResource.hpp"
#include "core/display/ImageResource.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/resource/ResourcePlatform.hpp"
#include "core/resource/SoundResource.hpp"
#include "runtime/content/EmbeddedContent.hpp"
#include "runtime/platform/Whitespace.hpp"

#include <filesystem>
#include <sstream>
#include <vector>

namespace scenetools {

namespace {

using runtime::content::EmbeddedContent;
using runtime::platform::Whitespace;

constexpr std::string_view SCENE_FOLDER = "cutscenes/";
constexpr std::string_view SCENE_EXTENSION = ".cutscene";
constexpr std::string_view ELEMENT_FOLDER = "cutscene-elements/";
constexpr std::string_view ELEMENT_EXTENSION = ".cutsceneelement";

struct Picture {
    std::string name;
    bool fixedFrame = false;
    bool noOverride = false;
};

struct Manifests {
    std::vector<Picture> pictures;
    // Alias first, target second; namesOf() depends on the name being first in each of these
    // pairs.
    std::vector<std::pair<std::string, std::string>> aliases;
    std::vector<std::pair<std::string, std::string>> sounds; // name, recording
    std::vector<std::pair<std::string, std::string>> scenes; // name, content path
    std::vector<std::pair<std::string, std::string>> elements;
};

// Each manifest line without its comment and blanks; "#" starts a comment only at the line's start.
template <class Visit>
void forEachLine(std::string_view text, Visit visit) {
    std::istringstream lines{std::string(text)};
    std::string raw;
    while (std::getline(lines, raw)) {
        const std::string_view line = Whitespace::trimView(raw);
        if (!line.empty() && line.front() != '#') {
            // The view points into raw, which the next line overwrites, so a visitor must copy
            // whatever it keeps.
            visit(line);
        }
    }
}

Manifests readManifests() {
    Manifests manifests;
    // A manifest that is not found counts as an empty one. The visitor may call front() because
    // forEachLine passes no empty lines.
    forEachLine(EmbeddedContent::findText("images.manifest").value_or(""), [&](std::string_view line) {
        if (line.front() == '[') {
            return;
        }
        // Tested before the line is split into words, or "a -> b" would become a picture named "a"
        // with two unknown flags. It gives the alias "a" for the target "b".
        if (const std::size_t arrow = line.find("->"); arrow != std::string_view::npos) {
            manifests.aliases.emplace_back(Whitespace::trim(line.substr(0, arrow)),
                                           Whitespace::trim(line.substr(arrow + 2)));
            return;
        }
        std::istringstream words{std::string(line)};
        Picture picture;
        words >> picture.name;
        // Flags may come in any order, and a word that is neither of the two is ignored.
        for (std::string flag; words >> flag;) {
            picture.fixedFrame = picture.fixedFrame || flag == "fixed-frame";
            picture.noOverride = picture.noOverride || flag == "no-override";
        }
        manifests.pictures.push_back(std::move(picture));
    });
    forEachLine(EmbeddedContent::findText("sounds.manifest").value_or(""), [&](std::string_view line) {
        std::istringstream words{std::string(line)};
        std::string name;
        std::string recording;
        // A line with fewer than two words is skipped; words after the second are ignored.
        if (words >> name >> recording) {
            manifests.sounds.emplace_back(std::move(name), std::move(recording));
        }
    });
    for (const std::string_view path : EmbeddedContent::names()) {
        // The folder and extension must both match, so other embedded content is passed over.
        if (path.starts_with(SCENE_FOLDER) && path.ends_with(SCENE_EXTENSION)) {
            manifests.scenes.emplace_back(BuiltInContent::documentName(path), std::string(path));
        } else if (path.starts_with(ELEMENT_FOLDER) && path.ends_with(ELEMENT_EXTENSION)) {
            manifests.elements.emplace_back(BuiltInContent::documentName(path), std::string(path));
        }
    }
    return manifests;
}

const Manifests& manifests() {
    // Read on the first call and kept for the rest of the process, so the references handed out
    // stay valid.
    static const Manifests read = readManifests();
    return read;
}

template <class Entries>
std::set<std::string, std::less<>> namesOf(const Entries& entries) {
    std::set<std::string, std::less<>> names;
    for (const auto& entry : entries) {
        names.insert(entry.first);
    }
    return names;
}

} // namespace

const std::set<std::string, std::less<>>& BuiltInContent::imageNames() {
    static const auto names = [] {
        // Aliases and pictures share one set, so a name that appears as both is listed once.
        auto all = namesOf(manifests().aliases);
        for (const Picture& picture : manifests().pictures) {
            all.insert(picture.name);
        }
        return all;
    }();
    return names;
}

const std::set<std::string, std::less<>>& BuiltInContent::soundNames() {
    static const auto names = namesOf(manifests().sounds);
    return names;
}

const std::set<std::string, std::less<>>& BuiltInContent::sceneNames() {
    static const auto names = namesOf(manifests().scenes);
    return names;
}

const std::set<std::string, std::less<>>& BuiltInContent::elementNames() {
    static const auto names = namesOf(manifests().elements);
    return names;
}

void BuiltInContent::registerAll() {
    using core::resource::ResourceClass;
    const std::string noOverride(core::resource::Resource::NO_OVERRIDE_URL);
    // The manifest flag says the frame is fixed while register_ receives the opposite, hence the
    // negation. Without "no-override" the last argument is nullopt.
    for (const Picture& picture : manifests().pictures) {
        core::display::ImageResource::register_(
            picture.name, ResourceClass::embedded("images/" + picture.name + ".svg"), !picture.fixedFrame,
            picture.noOverride ? std::optional<std::string>(noOverride) : std::nullopt);
    }
    // Aliases follow the loop over the pictures, so a target from the manifest is already
    // registered when its alias is.
    for (const auto& [alias, target] : manifests().aliases) {
        core::display::ImageResource::registerAlias(alias, target);
    }
    for (const auto& [name, recording] : manifests().sounds) {
        // The file comes from the recording, not the name, so several sounds can share one
        // recording.
        core::resource::SoundResource::register_(name,
                                                 ResourceClass::embedded("sounds/" + recording + ".wav"));
    }
    for (const auto& [name, path] : manifests().scenes) {
        core::cutscene::CutsceneResource::register_(name, ResourceClass::embedded(path));
    }
    for (const auto& [name, path] : manifests().elements) {
        core::cutscene::CutsceneElementResource::register_(name, ResourceClass::embedded(path));
    }
    finishLoading();
}

void BuiltInContent::finishLoading() {
    // Decodes are delivered between steps; a bound keeps a load that never answers from hanging a tool
    // (the queue itself ends such loads after their timeout, which a fixed clock never reaches).
    for (int step = 0; step < 100000 && core::resource::Resource::loadingCount() > 0; ++step) {
        core::resource::ResourcePlatform::current()->deliverEvents();
        core::resource::Resource::stepLoading();
    }
    // Each turn of the loop ends with a loading step, so this delivers whatever the last one left
    // waiting. It also runs when nothing was loading.
    core::resource::ResourcePlatform::current()->deliverEvents();
}

// The name is the path below the content folder without its last extension:
// "cutscenes/act1/intro.cutscene" gives "act1/intro". Because the folder is searched from the
// right, a file in a source tree gets the same name as its embedded copy.
std::string BuiltInContent::documentName(std::string_view path) {
    for (const std::string_view folder : {SCENE_FOLDER, ELEMENT_FOLDER}) {
        if (const std::size_t at = path.rfind(folder); at != std::string_view::npos) {
            const std::string_view below = path.substr(at + folder.size());
            // The dot counts only after the last slash. In "v1.2/intro" the dot is at 2 and the
            // slash at 4, so nothing is cut off.
            const std::size_t dot = below.rfind('.');
            const std::size_t slash = below.rfind('/');
            return std::string(dot != std::string_view::npos &&
                                       (slash == std::string_view::npos || dot > slash)
                                   ? below.substr(0, dot)
                                   : below);
        }
    }
    // Outside both folders only the file name counts: "drafts/intro.cutscene" gives "intro", so
    // files of the same name in different directories share one name.
    return std::filesystem::path(path).stem().string();
}

} // namespace scenetools
