/*
 * Loads the whole content catalogue into the global resource registries, then lists what is
 * registered or checks that names used by one document exist in the registries. loadCatalogue has
 * to run first, since the listing and the checks only read what it registered. Each check appends
 * readable lines to one shared list instead of stopping at the first fault, so a single run
 * reports everything it finds. Definitions built for stories and levels live only for one loop
 * step and are shut down at its end.
 */
#include "CatalogueLint.hpp"

#include "assets/ContentCatalogue.hpp"
#include "core/cutscene/CutsceneElementResource.hpp"
#include "core/cutscene/CutsceneResource.hpp"
#include "core/display/ImageResource.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourcePlatform.hpp"
#include "core/resource/SoundResource.hpp"
#include "modules/match3/Match3LevelDef.hpp"
#include "modules/match3/Match3LevelResource.hpp"
#include "runtime/errors/Excerpt.hpp"
#include "runtime/memory/Object.hpp"
#include "story/BundlesResource.hpp"
#include "story/StoryDef.hpp"
#include "story/StoryResource.hpp"

#include <algorithm>

namespace contentlint {

namespace {

using core::cutscene::CutsceneElementResource;
using core::cutscene::CutsceneResource;
using core::display::ImageResource;

// A name as it is printed: quoted, escaped and cut short, whatever a document holds.
std::string shown(std::string_view name) {
    return runtime::errors::Excerpt::quoted(name, 80);
}

// Takes its argument by value, so callers can hand over a registry's list and the registry's own
// order is left alone.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

CatalogueLint::Names asSet(const std::vector<std::string>& names) {
    return CatalogueLint::Names(names.begin(), names.end());
}

// Pictures and aliases alike: a name any view may show.
CatalogueLint::Names imageNames() {
    CatalogueLint::Names names = asSet(ImageResource::getRegisteredImages());
    for (const std::string& alias : ImageResource::getRegisteredAliases()) {
        names.insert(alias);
    }
    return names;
}

// Gives each finding the same shape: kind, quoted name, colon, message. Only the name is quoted
// here, so callers pass any name they place inside the message through shown themselves.
void add(std::vector<std::string>& findings, std::string_view kind, std::string_view name,
         const std::string& message) {
    findings.push_back(std::string(kind) + " " + shown(name) + ": " + message);
}

// A scene that is not set is accepted, as these references are optional. Only registration is
// tested here; what the scene contains is covered by checkScenes.
void needScene(std::vector<std::string>& findings, std::string_view kind, std::string_view owner,
               std::string_view what, const std::optional<std::string>& scene) {
    if (scene && !CutsceneResource::isRegisteredCutscene(*scene)) {
        add(findings, kind, owner, std::string(what) + " " + shown(*scene) + " is not registered");
    }
}

} // namespace

// Each string here has a matching branch in registeredNames, so a new kind must be added in both
// places. The list is static, which keeps the returned reference valid after the call.
const std::vector<std::string_view>& CatalogueLint::kinds() {
    static const std::vector<std::string_view> all = {"images",   "aliases", "sounds", "scenes",
                                                      "elements", "levels",  "stories"};
    return all;
}

// Fills the registries shared by the whole process. Both image flags are set before registerAll so
// that they are already in force while pictures are registered.
void CatalogueLint::loadCatalogue() {
    ImageResource::registerToMovie = true;
    ImageResource::registerToBitmap = true;
    assets::ContentCatalogue::registerAll();
    story::BundlesResource::loadBundles();
    // Loading advances only when it is stepped and its events are delivered, so both calls are
    // repeated until nothing is pending. The limit of 1000 rounds stops a resource that never
    // completes from hanging the tool; check then reports whatever is still loading.
    for (int round = 0; round < 1000 && core::resource::Resource::loadingCount() > 0; ++round) {
        core::resource::Resource::stepLoading();
        core::resource::ResourcePlatform::current()->deliverEvents();
    }
}

// An unknown kind gives nullopt, which a caller can tell apart from a known kind with no names, an
// empty list. Sorting makes the output independent of registration order.
std::optional<std::vector<std::string>> CatalogueLint::registeredNames(std::string_view kind) {
    if (kind == "images") {
        std::vector<std::string> names = ImageResource::getRegisteredImages();
        // The placeholder for missing pictures is a registry name but not a piece of content, so
        // it is left out of the listing.
        std::erase(names, std::string(ImageResource::MISSING_IMAGE_NAME));
        return sorted(std::move(names));
    }
    if (kind == "aliases") {
        return sorted(ImageResource::getRegisteredAliases());
    }
    if (kind == "sounds") {
        return sorted(core::resource::SoundResource::getRegisteredSounds());
    }
    if (kind == "scenes") {
        return sorted(CutsceneResource::getRegisteredCutscenes());
    }
    if (kind == "elements") {
        return sorted(CutsceneElementResource::getRegisteredCutsceneElements());
    }
    if (kind == "levels") {
        return sorted(modules::match3::Match3LevelResource::getRegisteredMatch3Levels());
    }
    if (kind == "stories") {
        return sorted(story::StoryResource::getRegisteredStories());
    }
    return std::nullopt;
}

// An empty result means that no check had anything to report. Findings come grouped in the order
// of the calls below.
std::vector<std::string> CatalogueLint::check() {
    std::vector<std::string> findings;
    // Reported first because unfinished resources can explain later findings.
    if (core::resource::Resource::loadingCount() > 0) {
        findings.push_back("catalogue: " + std::to_string(core::resource::Resource::loadingCount()) +
                           " resources never finished loading");
    }
    // The linter gets its sets of known names once and is reused for every scene and element.
    // Aliases count as pictures here, since a scene may show either.
    const scenetools::SceneLinter linter(imageNames(),
                                         asSet(core::resource::SoundResource::getRegisteredSounds()),
                                         asSet(CutsceneElementResource::getRegisteredCutsceneElements()));
    checkAliases(findings);
    checkScenes(linter, findings);
    checkStories(findings);
    checkLevels(findings);
    checkRewards(findings);
    return findings;
}

// Compares against pictures alone, without aliases, because a resolved alias has to end at a real
// picture.
void CatalogueLint::checkAliases(std::vector<std::string>& findings) {
    const Names pictures = asSet(ImageResource::getRegisteredImages());
    for (const std::string& alias : ImageResource::getRegisteredAliases()) {
        const std::string source = ImageResource::getAliasSource(alias);
        // The placeholder name as a source is taken as the sign of a loop, such as a leading to b
        // and b back to a. It is tested before the registry lookup so that a loop gets its own
        // message.
        if (source == ImageResource::MISSING_IMAGE_NAME) {
            add(findings, "alias", alias, "its aliases lead back to themselves");
        } else if (!pictures.contains(source)) {
            add(findings, "alias", alias, "leads to " + shown(source) + ", which is not registered");
        }
    }
}

// Scenes and elements go through the same two steps: report a load failure, then lint the document
// if there is one. A name whose document is absent adds no lint messages.
void CatalogueLint::checkScenes(const scenetools::SceneLinter& linter, std::vector<std::string>& findings) {
    for (const std::string& name : CutsceneResource::getRegisteredCutscenes()) {
        const auto resource = CutsceneResource::resourceNamed(name);
        if (resource && !resource->loadFailure().empty()) {
            add(findings, "scene", name, "its document can't be read: " + resource->loadFailure());
        }
        if (const auto document = CutsceneResource::getCutsceneObject(name)) {
            for (const std::string& message : linter.lintScene(*document)) {
                add(findings, "scene", name, message);
            }
        }
    }
    for (const std::string& name : CutsceneElementResource::getRegisteredCutsceneElements()) {
        const auto resource = CutsceneElementResource::resourceNamed(name);
        if (resource && !resource->loadFailure().empty()) {
            add(findings, "element", name, "its document can't be read: " + resource->loadFailure());
        }
        if (const auto document = CutsceneElementResource::getCutsceneElementObject(name)) {
            for (const std::string& message : linter.lintElement(*document)) {
                add(findings, "element", name, message);
            }
        }
    }
}

// Works on two levels: first the raw document is searched for problems in its own structure, then
// a story built from the same id is walked chapter by chapter to test the names it refers to.
void CatalogueLint::checkStories(std::vector<std::string>& findings) {
    const Names images = imageNames();
    for (const std::string& id : story::StoryResource::getRegisteredStories()) {
        if (const auto document = story::StoryResource::getStoryObject(id)) {
            for (const std::string& problem : story::StoryDef::findProblems(*document)) {
                add(findings, "story", id, problem);
            }
        }
        story::StoryDef story(id);
        for (const std::string& chapterId : story.chapterIds()) {
            const auto chapter = story.getChapterById(chapterId);
            // A listed chapter id may have no chapter behind it; there is then nothing to look up,
            // so the walk moves on.
            if (!chapter) {
                continue;
            }
            // Chapters are named with their story, so chapter "c1" of story "s" is reported as
            // "s/c1" and equal chapter ids in two stories stay distinct.
            const std::string owner = id + "/" + chapterId;
            // An absent level is fine; only a level that is named but not registered is a finding.
            // The icon below follows the same rule.
            if (const auto level = chapter->levelId();
                level && !modules::match3::Match3LevelResource::isRegistered(*level)) {
                add(findings, "chapter", owner, "level " + shown(*level) + " is not registered");
            }
            needScene(findings, "chapter", owner, "intro", chapter->intro());
            needScene(findings, "chapter", owner, "outro", chapter->outro());
            if (const auto icon = chapter->icon(); icon && !images.contains(*icon)) {
                add(findings, "chapter", owner, "icon " + shown(*icon) + " is not registered");
            }
            // Each missing item gives its own line, so a chapter with three rewards, two of them
            // undefined, adds two findings.
            for (const std::string& reward : chapter->rewards()) {
                if (!story::BundlesResource::getBundleItem(reward)) {
                    add(findings, "chapter", owner, "reward item " + shown(reward) + " is defined nowhere");
                }
            }
        }
        // Comes after the chapter loop because the chapters are obtained through this story.
        story.shutdown();
    }
}

// Builds each registered level's definition to read the scenes and board background it names. All
// four references are optional, and one left unset adds no finding.
void CatalogueLint::checkLevels(std::vector<std::string>& findings) {
    const Names images = imageNames();
    for (const std::string& id : modules::match3::Match3LevelResource::getRegisteredMatch3Levels()) {
        const auto level = runtime::memory::create<modules::match3::Match3LevelDef>(id);
        needScene(findings, "level", id, "help scene", level->help());
        needScene(findings, "level", id, "start scene", level->startCutscene());
        needScene(findings, "level", id, "backdrop scene", level->backdrop());
        // Accepts an alias as well as a picture, because the set comes from imageNames.
        if (const auto background = level->boardDef()->backgroundImage();
            background && !images.contains(*background)) {
            add(findings, "level", id, "board background " + shown(*background) + " is not registered");
        }
        level->shutdown();
    }
}

// Checks the reward documents themselves, whereas checkStories asks only whether a chapter's
// reward can be found in them. Findings carry the document's name, not that of a single item, and
// a name without a document is passed over.
void CatalogueLint::checkRewards(std::vector<std::string>& findings) {
    for (const std::string& name : story::BundlesResource::registeredNames()) {
        if (const auto document = story::BundlesResource::documentNamed(name)) {
            for (const std::string& problem : story::BundlesResource::findProblems(*document)) {
                add(findings, "reward items", name, problem);
            }
        }
    }
}

} // namespace contentlint
