/*
 * Holds the tables of the story scenes' content: the elements the scenes stage, the scenes
 * themselves, their pictures and their sounds. Control enters through registerAll, which runs once
 * and passes each table to CatalogueRegistration, where names become paths of built-in files. The
 * same tables can be read through the four span functions at the end, which neither register
 * anything nor depend on registerAll having run. Both routes use the same arrays, so a row added
 * to a table is registered and listed alike.
 */
#include "assets/HFCutsceneAssets.hpp"

namespace assets {

namespace {

using Cutscene = CatalogueRegistration::Cutscene;
using Image = CatalogueRegistration::Image;
using Sound = CatalogueRegistration::Sound;

// The twelve characters, then the dialogue furniture.
constexpr std::string_view CUTSCENE_ELEMENTS[] = {
    "quarry-stone/dized",
    "quarry-stone/vovizer",
    "quarry-stone/zevuv",
    "quarry-stone/junior",
    "quarry-stone/mac",
    "quarry-stone/misty",
    "quarry-stone/princess",
    "quarry-stone/psycho",
    "quarry-stone/slim",
    "quarry-stone/thug1",
    "quarry-stone/thug2",
    "quarry-stone/tiny",
    "quarry-stone/speech-bubble",
    "quarry-stone/speech-bubble-newspaper",
    "quarry-stone/speech-name-tag",
    "quarry-stone/info-dialog",
    "tap-anywhere-tip",
};

// Story scenes are named after the story and the scene's id, the chapter scenes' ids after the
// chapters' levels (the one capital in "royal-assistance-iI" included).
constexpr Cutscene CUTSCENES[] = {
    {"title"},
    {"quarry-stone-paw/teaser"},
    {"quarry-stone-paw/a-hero-is-born"},
    {"quarry-stone-paw/open-for-business"},
    {"quarry-stone-paw/first-big-case"},
    {"quarry-stone-paw/no-case-too-small"},
    {"quarry-stone-paw/more-than-meets-the-eye"},
    {"quarry-stone-paw/broom-with-a-view"},
    {"quarry-stone-paw/whats-in-the-box"},
    {"quarry-stone-paw/mapped-out"},
    {"quarry-stone-paw/we-have-a-tail"},
    {"quarry-stone-paw/lost-puppy"},
    {"quarry-stone-paw/dumpster-diving"},
    {"quarry-stone-paw/scene-of-the-crime"},
    {"quarry-stone-paw/one-mans-trash"},
    {"quarry-stone-paw/under-attack"},
    {"quarry-stone-paw/duly-noted"},
    {"quarry-stone-paw/gem-of-an-idea"},
    {"quarry-stone-paw/a-real-princess"},
    {"quarry-stone-paw/where-theres-a-will"},
    {"quarry-stone-paw/falsely-accused"},
    {"quarry-stone-paw/a-tiny-metal-clue"},
    {"quarry-stone-paw/nugget-of-information"},
    {"quarry-stone-paw/wheres-junior"},
    {"quarry-stone-paw/flower-power"},
    {"quarry-stone-paw/romantic-interlude"},
    {"quarry-stone-paw/back-to-bulldogs"},
    {"quarry-stone-paw/a-real-psycho"},
    {"quarry-stone-paw/misunderstood"},
    {"quarry-stone-paw/junkyard-jaunt"},
    {"quarry-stone-paw/a-dirty-job"},
    {"quarry-stone-paw/rubble-trouble"},
    {"quarry-stone-paw/bowled-over"},
    {"quarry-stone-paw/a-fine-mess"},
    {"quarry-stone-paw/the-yellow-ribbon"},
    {"quarry-stone-paw/unlikely-match"},
    {"quarry-stone-paw/carded"},
    {"quarry-stone-paw/no-holds-barred"},
    {"quarry-stone-paw/got-a-light"},
    {"quarry-stone-paw/no-accounting-for-taste"},
    {"quarry-stone-paw/a-glimmer-of-hope"},
    {"quarry-stone-paw/penny-for-your-thoughts"},
    {"quarry-stone-paw/in-for-a-penny"},
    {"quarry-stone-paw/breaking-and-entering"},
    {"quarry-stone-paw/nose-to-the-ground"},
    {"quarry-stone-paw/on-the-scent"},
    {"quarry-stone-paw/ransom"},
    {"quarry-stone-paw/youve-got-mail"},
    {"quarry-stone-paw/its-a-trap"},
    {"quarry-stone-paw/wild-goose-chase"},
    {"quarry-stone-paw/a-little-help"},
    {"quarry-stone-paw/the-old-bakery"},
    {"quarry-stone-paw/loafing-around"},
    {"quarry-stone-paw/a-good-scare"},
    {"quarry-stone-paw/the-secret-passage"},
    {"quarry-stone-paw/the-missing-link"},
    {"quarry-stone-paw/the-big-picture"},
    {"quarry-stone-paw/criminal-machinery"},
    {"quarry-stone-paw/criminal-intentions"},
    {"quarry-stone-paw/tactical-retreat"},
    {"quarry-stone-paw/absent-again"},
    {"quarry-stone-paw/all-the-help"},
    {"quarry-stone-paw/saving-supper"},
    {"quarry-stone-paw/supplies"},
    {"quarry-stone-paw/completing-the-team"},
    {"quarry-stone-paw/royal-assistance"},
    {"quarry-stone-paw/royal-assistance-iI"},
    {"quarry-stone-paw/rock-solid"},
    {"quarry-stone-paw/prepared-for-battle"},
    {"quarry-stone-paw/decoy"},
    {"quarry-stone-paw/back-at-the-bakery"},
    {"quarry-stone-paw/you-know-the-drill"},
    {"quarry-stone-paw/on-the-right-path"},
    {"quarry-stone-paw/where-theres-a-drill"},
    {"quarry-stone-paw/showdown"},
    {"quarry-stone-paw/one-little-problem"},
    {"quarry-stone-paw/claw-unleashed"},
    {"quarry-stone-paw/no-plan-b"},
    {"quarry-stone-paw/a-real-junior-detective"},
    {"quarry-stone-paw/loose-ends"},
    {"quarry-stone-paw/case-closed"},
    {"quarry-stone-paw/the-hero-strikes-again"},
    {"quarry-stone-paw/outtake"},
    {"quarry-stone-paw/dumpster-diving-start"},
    {"quarry-stone-paw/misunderstood-start"},
};

// The places keep their authored frame, so that a scene fills the stage with the whole picture and
// not only with what happens to be drawn in it. Each character's short name stands for its default
// mood.
constexpr Image IMAGES[] = {
    {.name = "gui/cutscene/info-dialog"},
    {.name = "gui/cutscene/speech-bubble"},
    {.name = "gui/cutscene/speech-name-tag"},
    {.name = "backdrops/arcade", .expandBounds = false},
    {.name = "backdrops/backyard", .expandBounds = false},
    {.name = "backdrops/bakery", .expandBounds = false},
    {.name = "backdrops/bar", .expandBounds = false},
    {.name = "backdrops/epilogue", .expandBounds = false},
    {.name = "backdrops/jail", .expandBounds = false},
    {.name = "backdrops/junkyard", .expandBounds = false},
    {.name = "backdrops/lair", .expandBounds = false},
    {.name = "backdrops/mansion", .expandBounds = false},
    {.name = "backdrops/neighborhood", .expandBounds = false},
    {.name = "backdrops/office", .expandBounds = false},
    {.name = "backdrops/office-destroy", .expandBounds = false},
    {.name = "backdrops/prologue", .expandBounds = false},
    {.name = "actors/dized/default"},
    {.name = "actors/dized/grim"},
    {.name = "actors/dized/stern"},
    {.name = "actors/vovizer/default"},
    {.name = "actors/vovizer/menace"},
    {.name = "actors/vovizer/stern"},
    {.name = "actors/zevuv/concerned"},
    {.name = "actors/zevuv/default"},
    {.name = "actors/zevuv/determined"},
    {.name = "actors/zevuv/dreamy"},
    {.name = "actors/zevuv/excited"},
    {.name = "actors/zevuv/fourthwall"},
    {.name = "actors/zevuv/ready"},
    {.name = "actors/zevuv/scared"},
    {.name = "actors/zevuv/sly"},
    {.name = "actors/zevuv/smug"},
    {.name = "actors/zevuv/thinking"},
    {.name = "actors/zevuv/whatever"},
    {.name = "actors/zevuv/wonder"},
    {.name = "actors/junior/default"},
    {.name = "actors/junior/scared"},
    {.name = "actors/junior/thinking"},
    {.name = "actors/mac/annoyed"},
    {.name = "actors/mac/default"},
    {.name = "actors/mac/excited"},
    {.name = "actors/mac/joyful"},
    {.name = "actors/mac/impressed"},
    {.name = "actors/mac/patient"},
    {.name = "actors/mac/pleased"},
    {.name = "actors/mac/scared"},
    {.name = "actors/mac/thinking"},
    {.name = "actors/mac/upset"},
    {.name = "actors/misty/default"},
    {.name = "actors/misty/sad"},
    {.name = "actors/misty/thinking"},
    {.name = "actors/princess/default"},
    {.name = "actors/princess/amused"},
    {.name = "actors/princess/happy"},
    {.name = "actors/psycho/default"},
    {.name = "actors/psycho/happy"},
    {.name = "actors/psycho/submissive"},
    {.name = "actors/slim/default"},
    {.name = "actors/slim/dumbfounded"},
    {.name = "actors/slim/mean"},
    {.name = "actors/thug1/default"},
    {.name = "actors/thug1/mad"},
    {.name = "actors/thug1/surprised"},
    {.name = "actors/thug2/default"},
    {.name = "actors/thug2/mean"},
    {.name = "actors/thug2/sad"},
    {.name = "actors/tiny/default"},
    {.name = "actors/tiny/dumbfounded"},
    {.name = "actors/tiny/mean"},
    {.name = "actors/dized", .aliasOf = "actors/dized/default"},
    {.name = "actors/vovizer", .aliasOf = "actors/vovizer/default"},
    {.name = "actors/zevuv", .aliasOf = "actors/zevuv/default"},
    {.name = "actors/junior", .aliasOf = "actors/junior/default"},
    {.name = "actors/mac", .aliasOf = "actors/mac/default"},
    {.name = "actors/misty", .aliasOf = "actors/misty/default"},
    {.name = "actors/princess", .aliasOf = "actors/princess/default"},
    {.name = "actors/psycho", .aliasOf = "actors/psycho/default"},
    {.name = "actors/slim", .aliasOf = "actors/slim/default"},
    {.name = "actors/thug1", .aliasOf = "actors/thug1/default"},
    {.name = "actors/thug2", .aliasOf = "actors/thug2/default"},
    {.name = "actors/tiny", .aliasOf = "actors/tiny/default"},
    // The title scene's picture.
    {.name = "logos/title"},
};

// Each row gives the registered name, then the recording. They differ in one row:
// "cutscene/music/jail" plays the recording of "cutscene/music/lair", so both names lead to
// "sounds/cutscene/music/lair.wav". A scene set in the jail can thus ask for music by its own
// place, and giving the jail its own tune later means changing only the second value of that row
// and adding the file.
constexpr Sound SOUNDS[] = {
    {"cutscene/music/arcade", "cutscene/music/arcade"},
    {"cutscene/music/bakery", "cutscene/music/bakery"},
    {"cutscene/music/backyard", "cutscene/music/backyard"},
    {"cutscene/music/bar", "cutscene/music/bar"},
    {"cutscene/music/junkyard", "cutscene/music/junkyard"},
    {"cutscene/music/mansion", "cutscene/music/mansion"},
    {"cutscene/music/neighborhood", "cutscene/music/neighborhood"},
    {"cutscene/music/newspaper", "cutscene/music/newspaper"},
    {"cutscene/music/office", "cutscene/music/office"},
    {"cutscene/music/lair", "cutscene/music/lair"},
    {"cutscene/music/jail", "cutscene/music/lair"},
    {"cutscene/door-knock-heavy", "cutscene/door-knock-heavy"},
    {"cutscene/door-knock-light", "cutscene/door-knock-light"},
    {"cutscene/door-slam-heavy", "cutscene/door-slam-heavy"},
    {"cutscene/drill", "cutscene/drill"},
    {"cutscene/sirens", "cutscene/sirens"},
};

} // namespace

// ContentCatalogue keeps the address of this function in a plain function pointer, so it has to
// stay static, without parameters and without a result. The groups below have no guard of their
// own: calling one of them directly would hand its table over again, whatever the flag says.
void HFCutsceneAssets::registerAll() {
    if (_registered) {
        return;
    }
    // The flag goes up before the first group, not after the last. A nested call during
    // registration therefore finds it set and returns, instead of starting the groups a second
    // time. The price is that an exception from a group leaves the flag set, and later calls skip
    // the groups that had not run yet.
    _registered = true;
    // The order goes from the elements to the scenes and then to the pictures and sounds. Keep it
    // when adding a group, since registering queues loads and the order of the calls is the order
    // in which they are handed over.
    registerCutsceneElements();
    registerCutscenes();
    registerImages();
    registerSounds();
}

void HFCutsceneAssets::registerCutsceneElements() {
    // Every name but "tap-anywhere-tip" carries the folder "quarry-stone/", which becomes part of
    // the path: "quarry-stone/zevuv" gives "cutscene-elements/quarry-stone/zevuv.cutsceneelement".
    CatalogueRegistration::registerCutsceneElements(CUTSCENE_ELEMENTS);
}

void HFCutsceneAssets::registerCutscenes() {
    // The rows are Cutscene structs, so this picks the overload that honours documentOf. No row in
    // this table sets it, so each scene has a document of its own: "quarry-stone-paw/teaser" is
    // read from "cutscenes/quarry-stone-paw/teaser.cutscene".
    CatalogueRegistration::registerCutscenes(CUTSCENES);
}

void HFCutsceneAssets::registerImages() {
    // The rows take three different roads. "actors/zevuv/sly" is registered with the default
    // expandBounds, "backdrops/bar" with expandBounds false, and "actors/zevuv" only as another
    // name for "actors/zevuv/default". No row sets noOverride, so override files stay possible for
    // all the pictures here.
    CatalogueRegistration::registerImages(IMAGES);
}

void HFCutsceneAssets::registerSounds() {
    // Passes on both names of each row; the path is built from the second one.
    CatalogueRegistration::registerSounds(SOUNDS);
}

// The span points at a constant array that lives as long as the program, so a caller may keep it
// and has nothing to free. The same holds for the three functions below.
std::span<const std::string_view> HFCutsceneAssets::cutsceneElements() {
    return CUTSCENE_ELEMENTS;
}

// Lists the scenes in table order, "title" first. To find a scene's document, a caller has to use
// documentOf when it is set and the name otherwise, as registerCutscenes does.
std::span<const Cutscene> HFCutsceneAssets::cutscenes() {
    return CUTSCENES;
}

// The list mixes pictures and aliases. A caller that wants files must skip the rows with aliasOf
// set: the row "actors/tiny" stands for "actors/tiny/default", and registration never builds a
// path from the short name.
std::span<const Image> HFCutsceneAssets::images() {
    return IMAGES;
}

// A caller that looks for the file must go by the recording rather than the name, or it would look
// for a jail tune under a path that registration does not use. Going by recordings also gives the
// lair's file twice, once for each name.
std::span<const Sound> HFCutsceneAssets::sounds() {
    return SOUNDS;
}

} // namespace assets
