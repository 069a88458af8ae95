/*
 * Holds what the story shell adds around the levels: the chapter selection scene, its pictures,
 * the results screen's pictures and sounds, and the lists of levels and stories. registerAll
 * passes these tables to CatalogueRegistration once, guarded by a shared flag. Four of the five go
 * over whole; the level table is filtered first, so that levels not yet written stay out of the
 * catalogue. The accessors return the unfiltered tables, which for levels can be more than what
 * was registered.
 */
#include "assets/HFStoryAssets.hpp"

#include <string_view>
#include <vector>

namespace assets {

namespace {

using Image = CatalogueRegistration::Image;
using Sound = CatalogueRegistration::Sound;
using Match3Level = HFStoryAssets::Match3Level;

// The name comes from the class constant, so code that opens the scene and this registration
// cannot disagree on its spelling. The entries are bare names, not Cutscene rows as in the match-3
// catalogue, so a scene that needs a second field would call for a change of the array's type and
// of the accessor's.
constexpr std::string_view CUTSCENES[] = {HFStoryAssets::CHAPTER_SELECT};

// The protagonist "police" wears zevuv's pictures; the three chase modes share the race icon.
constexpr Image IMAGES[] = {
    {.name = "actors/zevuv/lose"},
    {.name = "actors/zevuv/win"},
    {.name = "actors/junior/lose"},
    {.name = "actors/junior/win"},
    {.name = "actors/mac/lose"},
    {.name = "actors/mac/win"},
    {.name = "actors/misty/lose"},
    {.name = "actors/misty/win"},
    {.name = "actors/princess/lose"},
    {.name = "actors/princess/win"},
    {.name = "actors/psycho/lose"},
    {.name = "actors/psycho/win"},
    {.name = "gui/chaptermenu/chapter-select-title"},
    {.name = "gui/chaptermenu/chapter-box01"},
    {.name = "gui/chaptermenu/chapter-box02"},
    {.name = "gui/chaptermenu/chapter-box-locked"},
    {.name = "gui/chaptermenu/chapter-box-clicked"},
    {.name = "match3/icons/modes/collect"},
    {.name = "match3/icons/modes/dig"},
    {.name = "match3/icons/modes/fight"},
    {.name = "match3/icons/modes/investigate"},
    {.name = "match3/icons/modes/locked"},
    {.name = "match3/icons/modes/matching"},
    {.name = "match3/icons/modes/newspaper"},
    {.name = "match3/icons/modes/race"},
    {.name = "match3/icons/modes/reveal"},
    {.name = "match3/icons/modes/search"},
    {.name = "gui/results/bg"},
    {.name = "gui/results/rain"},
    {.name = "gui/results/sun"},
    {.name = "gui/results/home-up"},
    {.name = "gui/results/home-down"},
    {.name = "gui/results/rate-up"},
    {.name = "gui/results/rate-down"},
    {.name = "gui/results/replay-up"},
    {.name = "gui/results/replay-down"},
    {.name = "gui/results/continue-up"},
    {.name = "gui/results/continue-down"},
    {.name = "actors/police/lose", .aliasOf = "actors/zevuv/lose"},
    {.name = "actors/police/win", .aliasOf = "actors/zevuv/win"},
    {.name = "gui/backgrounds/chapter-select", .aliasOf = "gui/mainmenu/bg"},
    {.name = "gui/chaptermenu/back", .aliasOf = "gui/buttons/back"},
    {.name = "match3/icons/modes/extract", .aliasOf = "match3/icons/modes/investigate"},
    {.name = "match3/icons/modes/hunt", .aliasOf = "match3/icons/modes/search"},
    {.name = "match3/icons/modes/catch", .aliasOf = "match3/icons/modes/race"},
    {.name = "match3/icons/modes/escape", .aliasOf = "match3/icons/modes/race"},
    {.name = "match3/icons/modes/follow", .aliasOf = "match3/icons/modes/race"},
};

// The results screen's.
constexpr Sound SOUNDS[] = {
    {"gui/level-results-score-tally", "gui/level-results-score-tally"},
    {"gui/level-results-score-tally-end", "gui/level-results-score-tally-end"},
    {"gui/level-results-unveil", "gui/level-results-unveil"},
    {"gui/music/level-failure-hit", "gui/music/level-failure-hit"},
    {"gui/music/level-failure-loop", "gui/music/level-failure-loop"},
    {"gui/music/level-success-hit", "gui/music/level-success-hit"},
    {"gui/music/level-success-loop", "gui/music/level-success-loop"},
    {"gui/music/reward-hit", "gui/music/reward-hit"},
};

// Named values for the second field of Match3Level, so that a row reads as a state rather than as
// a bare true. registerMatch3Levels tests that field and nothing else; it does not look for the
// document itself.
constexpr bool WRITTEN = true;
[[maybe_unused]] constexpr bool TO_WRITE = false; // the mark of a level still to write; none is, today

// The arcade's level per mode, the endless level and the story's chapter levels, named by the story
// and the chapter's level id. Writing a level's document (levels/match3/<id>.match3level) turns its
// line to WRITTEN.
constexpr Match3Level MATCH3_LEVELS[] = {
    {"arcade/catch", WRITTEN},
    {"arcade/collect", WRITTEN},
    {"arcade/dig", WRITTEN},
    {"arcade/escape", WRITTEN},
    {"arcade/extract", WRITTEN},
    {"arcade/fight", WRITTEN},
    {"arcade/follow", WRITTEN},
    {"arcade/hunt", WRITTEN},
    {"arcade/matching", WRITTEN},
    {"arcade/reveal", WRITTEN},
    {"endless/matching", WRITTEN},
    {"quarry-stone-paw/a-hero-is-born", WRITTEN},
    {"quarry-stone-paw/whats-in-the-box", WRITTEN},
    {"quarry-stone-paw/broom-with-a-view", WRITTEN},
    {"quarry-stone-paw/more-than-meets-the-eye", WRITTEN},
    {"quarry-stone-paw/no-case-too-small", WRITTEN},
    {"quarry-stone-paw/dumpster-diving", WRITTEN},
    {"quarry-stone-paw/lost-puppy", WRITTEN},
    {"quarry-stone-paw/mapped-out", WRITTEN},
    {"quarry-stone-paw/first-big-case", WRITTEN},
    {"quarry-stone-paw/open-for-business", WRITTEN},
    {"quarry-stone-paw/we-have-a-tail", WRITTEN},
    {"quarry-stone-paw/scene-of-the-crime", WRITTEN},
    {"quarry-stone-paw/one-mans-trash", WRITTEN},
    {"quarry-stone-paw/under-attack", WRITTEN},
    {"quarry-stone-paw/duly-noted", WRITTEN},
    {"quarry-stone-paw/gem-of-an-idea", WRITTEN},
    {"quarry-stone-paw/a-real-princess", WRITTEN},
    {"quarry-stone-paw/where-theres-a-will", WRITTEN},
    {"quarry-stone-paw/falsely-accused", WRITTEN},
    {"quarry-stone-paw/a-tiny-metal-clue", WRITTEN},
    {"quarry-stone-paw/nugget-of-information", WRITTEN},
    {"quarry-stone-paw/wheres-junior", WRITTEN},
    {"quarry-stone-paw/flower-power", WRITTEN},
    {"quarry-stone-paw/romantic-interlude", WRITTEN},
    {"quarry-stone-paw/back-to-bulldogs", WRITTEN},
    {"quarry-stone-paw/a-real-psycho", WRITTEN},
    {"quarry-stone-paw/misunderstood", WRITTEN},
    {"quarry-stone-paw/junkyard-jaunt", WRITTEN},
    {"quarry-stone-paw/a-dirty-job", WRITTEN},
    {"quarry-stone-paw/rubble-trouble", WRITTEN},
    {"quarry-stone-paw/bowled-over", WRITTEN},
    {"quarry-stone-paw/a-fine-mess", WRITTEN},
    {"quarry-stone-paw/the-yellow-ribbon", WRITTEN},
    {"quarry-stone-paw/unlikely-match", WRITTEN},
    {"quarry-stone-paw/carded", WRITTEN},
    {"quarry-stone-paw/no-holds-barred", WRITTEN},
    {"quarry-stone-paw/got-a-light", WRITTEN},
    {"quarry-stone-paw/no-accounting-for-taste", WRITTEN},
    {"quarry-stone-paw/a-glimmer-of-hope", WRITTEN},
    {"quarry-stone-paw/penny-for-your-thoughts", WRITTEN},
    {"quarry-stone-paw/in-for-a-penny", WRITTEN},
    {"quarry-stone-paw/breaking-and-entering", WRITTEN},
    {"quarry-stone-paw/nose-to-the-ground", WRITTEN},
    {"quarry-stone-paw/on-the-scent", WRITTEN},
    {"quarry-stone-paw/ransom", WRITTEN},
    {"quarry-stone-paw/youve-got-mail", WRITTEN},
    {"quarry-stone-paw/its-a-trap", WRITTEN},
    {"quarry-stone-paw/wild-goose-chase", WRITTEN},
    {"quarry-stone-paw/a-little-help", WRITTEN},
    {"quarry-stone-paw/the-old-bakery", WRITTEN},
    {"quarry-stone-paw/loafing-around", WRITTEN},
    {"quarry-stone-paw/a-good-scare", WRITTEN},
    {"quarry-stone-paw/the-secret-passage", WRITTEN},
    {"quarry-stone-paw/the-missing-link", WRITTEN},
    {"quarry-stone-paw/the-big-picture", WRITTEN},
    {"quarry-stone-paw/criminal-machinery", WRITTEN},
    {"quarry-stone-paw/criminal-intentions", WRITTEN},
    {"quarry-stone-paw/tactical-retreat", WRITTEN},
    {"quarry-stone-paw/absent-again", WRITTEN},
    {"quarry-stone-paw/all-the-help", WRITTEN},
    {"quarry-stone-paw/saving-supper", WRITTEN},
    {"quarry-stone-paw/supplies", WRITTEN},
    {"quarry-stone-paw/completing-the-team", WRITTEN},
    {"quarry-stone-paw/royal-assistance", WRITTEN},
    {"quarry-stone-paw/royal-assistance-iI", WRITTEN},
    {"quarry-stone-paw/rock-solid", WRITTEN},
    {"quarry-stone-paw/prepared-for-battle", WRITTEN},
    {"quarry-stone-paw/decoy", WRITTEN},
    {"quarry-stone-paw/back-at-the-bakery", WRITTEN},
    {"quarry-stone-paw/you-know-the-drill", WRITTEN},
    {"quarry-stone-paw/on-the-right-path", WRITTEN},
    {"quarry-stone-paw/where-theres-a-drill", WRITTEN},
    {"quarry-stone-paw/showdown", WRITTEN},
    {"quarry-stone-paw/one-little-problem", WRITTEN},
    {"quarry-stone-paw/claw-unleashed", WRITTEN},
    {"quarry-stone-paw/no-plan-b", WRITTEN},
    {"quarry-stone-paw/a-real-junior-detective", WRITTEN},
    {"quarry-stone-paw/loose-ends", WRITTEN},
    {"quarry-stone-paw/case-closed", WRITTEN},
};

// These are the parts before the slash in the level ids above: "arcade/catch" belongs to "arcade",
// "endless/matching" to "endless". The list is kept by hand and not derived from the level table,
// so a level with a new prefix needs a line here too.
constexpr std::string_view STORIES[] = {"arcade", "endless", "quarry-stone-paw"};

} // namespace

// Runs the five groups on the first call and does nothing on later ones. It registers no other
// catalogue, although aliases such as "gui/chaptermenu/back" to "gui/buttons/back" have targets
// that are not in this file's table.
void HFStoryAssets::registerAll() {
    if (_registered) {
        return;
    }
    // Set before the groups run, so a call made during registration returns at once. An exception
    // from a group would leave it set, and the remaining groups would not be run by a later call.
    _registered = true;
    registerCutscenes();
    registerImages();
    registerSounds();
    // Levels go in before the stories that their ids name.
    registerMatch3Levels();
    registerStories();
}

void HFStoryAssets::registerCutscenes() {
    CatalogueRegistration::registerCutscenes(CUTSCENES);
}

// Many rows here are second names. "match3/icons/modes/hunt" leads to "match3/icons/modes/search",
// and "actors/police/win" to "actors/zevuv/win", so replacing one target picture changes each name
// that points to it.
void HFStoryAssets::registerImages() {
    CatalogueRegistration::registerImages(IMAGES);
}

void HFStoryAssets::registerSounds() {
    CatalogueRegistration::registerSounds(SOUNDS);
}

// Builds the list of ids to register from the rows marked WRITTEN, keeping the table's order. If
// "arcade/dig" were marked TO_WRITE, the list would begin "arcade/catch", "arcade/collect",
// "arcade/escape". With every row written, as now, it holds all the ids.
void HFStoryAssets::registerMatch3Levels() {
    std::vector<std::string_view> written;
    for (const Match3Level& level : MATCH3_LEVELS) {
        if (level.written) {
            // Stores only a view of the id. The characters belong to the string literals in the
            // table, so the views stay valid after this vector is destroyed.
            written.push_back(level.id);
        }
    }
    // The vector lives only until this method returns, so the list itself must be used or copied
    // during the call.
    CatalogueRegistration::registerMatch3Levels(written);
}

void HFStoryAssets::registerStories() {
    CatalogueRegistration::registerStories(STORIES);
}

std::span<const std::string_view> HFStoryAssets::cutscenes() {
    return CUTSCENES;
}

std::span<const Image> HFStoryAssets::images() {
    return IMAGES;
}

std::span<const Sound> HFStoryAssets::sounds() {
    return SOUNDS;
}

// Returns every row, written or not, together with its flag. A caller that wants just the
// registered levels has to test written, as registerMatch3Levels does.
std::span<const Match3Level> HFStoryAssets::match3Levels() {
    return MATCH3_LEVELS;
}

// Gives the story names in table order, whether or not registerAll has run; the view stays valid
// for the life of the program.
std::span<const std::string_view> HFStoryAssets::stories() {
    return STORIES;
}

} // namespace assets
