/*
 * Declares the match-3 content as constant tables and hands them to CatalogueRegistration in one
 * pass. registerAll is the entry point: a shared flag lets the first call through, which then runs
 * the scene, picture and sound groups, each passing its whole table on. The accessors return views
 * of the same tables, so what they list and what the groups register cannot drift apart. To add
 * content, add a row to the right table; the functions below take their lengths from the arrays
 * and need no change.
 */
#include "assets/HFMatch3Assets.hpp"

namespace assets {

namespace {

using Cutscene = CatalogueRegistration::Cutscene;
using Image = CatalogueRegistration::Image;
using Sound = CatalogueRegistration::Sound;

// The same name also opens the scene table below. The two rows go through different calls,
// registerCutsceneElements for this one and registerCutscenes for the other, so neither stands in
// for the other and a rename has to touch both. The views point at string literals, which live as
// long as the program, so a catalogue that keeps them needs no copy.
constexpr std::string_view CUTSCENE_ELEMENTS[] = {"match3/prompts/ready"};

// The prompts and the default backdrop, then the help, tutorial and progress scenes. The games look
// the optional ones up by name (a mode followed by "-help" or "-progress", a level id followed by
// "-start"), so a name missing here is a scene that simply does not play.
constexpr Cutscene CUTSCENES[] = {
    {"match3/prompts/ready"},
    {"match3/prompts/win"},
    {"match3/backdrops/sky-with-clouds"},
    {"adjacency-for-dummies"},
    {"adjacency-help", "adjacency-for-dummies"},
    {"matching-for-dummies"},
    {"matching-help"},
    {"extract-for-dummies"},
    {"catch-help"},
    {"collect-help"},
    {"dig-help"},
    {"escape-help"},
    {"extract-help"},
    {"fetch-help"},
    {"fight-help"},
    {"follow-help"},
    {"follow-treats-help"},
    {"help-help"},
    {"hunt-help"},
    {"insufficient-treats-help"},
    {"moves-help"},
    {"reveal-help"},
    {"timer-help"},
    {"dig-progress"},
    {"dig-progress-bottom"},
    {"hunt-progress"},
    {"matching-progress"},
    {"no-valid-moves"},
};

// An alias is resolved when a picture is looked up, so its target may be registered later or by
// another catalogue ("actors/junior/default" by the cutscene catalogue, "symbolic/null" by the shell's).
constexpr Image IMAGES[] = {
    {.name = "match3/backdrops/sky"},
    {.name = "match3/backgrounds/baranium"},
    {.name = "match3/backgrounds/vovizer"},
    {.name = "match3/backgrounds/jigsaw-diagram"},
    {.name = "match3/backgrounds/map"},
    {.name = "match3/backgrounds/note-in-bottle"},
    {.name = "match3/backgrounds/studded-collar"},
    {.name = "match3/backgrounds/unjeweled-bowl"},
    {.name = "match3/help/book"},
    {.name = "match3/icons/help"},
    {.name = "match3/icons/treat"},
    {.name = "match3/progressbar/grass-bg"},
    {.name = "match3/progressbar/grass-fg"},
    {.name = "match3/progressbar/grass-goal-fg"},
    {.name = "match3/progressbar/tunnel-bg"},
    {.name = "match3/progressbar/tunnel-fg"},
    {.name = "match3/progressbar/progress-bg"},
    {.name = "match3/progressbar/actors/zzz"},
    {.name = "match3/progressbar/actors/dig/zevuv"},
    {.name = "match3/progressbar/actors/dig/mac"},
    {.name = "match3/progressbar/actors/dig/psycho"},
    {.name = "match3/progressbar/actors/run/broom"},
    {.name = "match3/progressbar/actors/run/dized"},
    {.name = "match3/progressbar/actors/run/zevuv"},
    {.name = "match3/progressbar/actors/run/junior"},
    {.name = "match3/progressbar/actors/run/mac"},
    {.name = "match3/progressbar/actors/run/mansion"},
    {.name = "match3/progressbar/actors/run/misty"},
    {.name = "match3/progressbar/actors/run/police"},
    {.name = "match3/progressbar/actors/run/princess"},
    {.name = "match3/progressbar/actors/run/psycho"},
    {.name = "match3/progressbar/actors/run/slim"},
    {.name = "match3/progressbar/actors/run/tiny"},
    {.name = "match3/progressbar/actors/sniff/zevuv"},
    {.name = "match3/progressbar/actors/sniff/junior"},
    {.name = "match3/progressbar/actors/sniff/mac"},
    {.name = "match3/progressbar/actors/sniff/misty"},
    {.name = "match3/progressbar/actors/tug/dized"},
    {.name = "match3/progressbar/actors/tug/zevuv"},
    {.name = "match3/progressbar/actors/tug/mac"},
    {.name = "match3/progressbar/actors/tug/psycho"},
    {.name = "match3/progressbar/actors/tug/rope"},
    {.name = "match3/progressbar/actors/tug/slim"},
    {.name = "match3/progressbar/actors/tug/thug1"},
    {.name = "match3/progressbar/actors/tug/thug2"},
    {.name = "match3/progressbar/actors/tug/tiny"},
    {.name = "match3/statusbar/bg"},
    {.name = "match3/tiles/chase/base-a"},
    {.name = "match3/tiles/chase/base-b"},
    {.name = "match3/tiles/collect/base-a"},
    {.name = "match3/tiles/collect/base-b"},
    {.name = "match3/tiles/dig/base"},
    {.name = "match3/tiles/dig/base-a"},
    {.name = "match3/tiles/dig/base-b"},
    {.name = "match3/tiles/dig/goal"},
    {.name = "match3/tiles/endless/base-a"},
    {.name = "match3/tiles/endless/base-b"},
    {.name = "match3/tiles/extract/base-a"},
    {.name = "match3/tiles/extract/base-b"},
    {.name = "match3/tiles/fight/base-a"},
    {.name = "match3/tiles/fight/base-b"},
    {.name = "match3/tiles/follow/base-a"},
    {.name = "match3/tiles/follow/base-b"},
    {.name = "match3/tiles/hunt/base"},
    {.name = "match3/tiles/hunt/base-a"},
    {.name = "match3/tiles/hunt/base-b"},
    {.name = "match3/tiles/hunt/found"},
    {.name = "match3/tiles/hunt/grass"},
    {.name = "match3/tiles/hunt/searched"},
    {.name = "match3/tiles/match/base-a"},
    {.name = "match3/tiles/match/base-b"},
    {.name = "match3/tiles/reveal/lock-1"},
    {.name = "match3/tiles/reveal/revealed"},
    {.name = "match3/tokens/dog-brush"},
    {.name = "match3/tokens/dog-collar"},
    {.name = "match3/tokens/fire-hydrant"},
    {.name = "match3/tokens/leash"},
    {.name = "match3/tokens/meat"},
    {.name = "match3/tokens/paw-print"},
    {.name = "match3/tokens/tennis-ball"},
    {.name = "match3/tokens/actors/dized-head"},
    {.name = "match3/tokens/actors/vovizer-head"},
    {.name = "match3/tokens/actors/zevuv-head"},
    {.name = "match3/tokens/actors/junior-head"},
    {.name = "match3/tokens/actors/mac-head"},
    {.name = "match3/tokens/actors/misty-head"},
    {.name = "match3/tokens/actors/princess-head"},
    {.name = "match3/tokens/actors/psycho-head"},
    {.name = "match3/tokens/actors/slim-head"},
    {.name = "match3/tokens/actors/thug1-head"},
    {.name = "match3/tokens/actors/thug2-head"},
    {.name = "match3/tokens/actors/tiny-head"},
    {.name = "match3/tokens/backgrounds/digger"},
    {.name = "match3/tokens/backgrounds/search-object"},
    {.name = "match3/tokens/collect/coin01"},
    {.name = "match3/tokens/collect/coin02"},
    {.name = "match3/tokens/collect/coin03"},
    {.name = "match3/tokens/collect/flower-1"},
    {.name = "match3/tokens/collect/flower-2"},
    {.name = "match3/tokens/collect/flower-3"},
    {.name = "match3/tokens/collect/flower-4"},
    {.name = "match3/tokens/collect/flower-5"},
    {.name = "match3/tokens/collect/jerky01"},
    {.name = "match3/tokens/collect/junk01"},
    {.name = "match3/tokens/collect/junk02"},
    {.name = "match3/tokens/collect/junk03"},
    {.name = "match3/tokens/collect/junk04"},
    {.name = "match3/tokens/collect/magnet01"},
    {.name = "match3/tokens/collect/rock01"},
    {.name = "match3/tokens/collect/rock02"},
    {.name = "match3/tokens/collect/rock03"},
    {.name = "match3/tokens/collect/torn-up-note-1"},
    {.name = "match3/tokens/dig/mac"},
    {.name = "match3/tokens/dig/zevuv"},
    {.name = "match3/tokens/dig/psycho"},
    {.name = "match3/tokens/search/blueprint"},
    {.name = "match3/tokens/search/candle"},
    {.name = "match3/tokens/search/chew-toy"},
    {.name = "match3/tokens/search/coin"},
    {.name = "match3/tokens/search/collar-stud"},
    {.name = "match3/tokens/search/crowbar"},
    {.name = "match3/tokens/search/dirt"},
    {.name = "match3/tokens/search/doghouse"},
    {.name = "match3/tokens/search/door-blue"},
    {.name = "match3/tokens/search/door-red"},
    {.name = "match3/tokens/search/fingerprint"},
    {.name = "match3/tokens/search/junk"},
    {.name = "match3/tokens/search/keepsake-box"},
    {.name = "match3/tokens/search/matches"},
    {.name = "match3/tokens/search/nail-1"},
    {.name = "match3/tokens/search/nail-2"},
    {.name = "match3/tokens/search/nail-3"},
    {.name = "match3/tokens/search/oil"},
    {.name = "match3/tokens/search/question-mark"},
    {.name = "match3/tokens/search/rope"},
    {.name = "match3/tokens/search/slobber"},
    {.name = "match3/tokens/search/streetsign"},
    {.name = "match3/tokens/search/yellow-ribbon"},
    {.name = "match3/tokens/overlays/lock-1"},
    {.name = "match3/tokens/overlays/hint"},
    {.name = "match3/tokens/overlays/matched"},
    {.name = "match3/tokens/overlays/selected"},
    {.name = "match3/tokens/payloads/bomb-c"},
    {.name = "match3/tokens/payloads/bomb-h"},
    {.name = "match3/tokens/payloads/bomb-v"},
    {.name = "match3/trickbar/bg"},
    {.name = "match3/trickbar/bg-moves"},
    {.name = "match3/trickbar/down-up"},
    {.name = "match3/trickbar/down-down"},
    {.name = "match3/trickbar/fetch-up"},
    {.name = "match3/trickbar/fetch-down"},
    {.name = "match3/trickbar/playdead-up"},
    {.name = "match3/trickbar/playdead-down"},
    {.name = "match3/trickbar/sit-up"},
    {.name = "match3/trickbar/sit-down"},
    {.name = "match3/trickbar/sniff-up"},
    {.name = "match3/trickbar/sniff-down"},
    {.name = "match3/tokens/actors/dized", .aliasOf = "match3/tokens/actors/dized-head"},
    {.name = "match3/tokens/actors/vovizer", .aliasOf = "match3/tokens/actors/vovizer-head"},
    {.name = "match3/tokens/actors/zevuv", .aliasOf = "match3/tokens/actors/zevuv-head"},
    {.name = "match3/tokens/actors/junior", .aliasOf = "match3/tokens/actors/junior-head"},
    {.name = "match3/tokens/actors/mac", .aliasOf = "match3/tokens/actors/mac-head"},
    {.name = "match3/tokens/actors/misty", .aliasOf = "match3/tokens/actors/misty-head"},
    {.name = "match3/tokens/actors/princess", .aliasOf = "match3/tokens/actors/princess-head"},
    {.name = "match3/tokens/actors/psycho", .aliasOf = "match3/tokens/actors/psycho-head"},
    {.name = "match3/tokens/actors/slim", .aliasOf = "match3/tokens/actors/slim-head"},
    {.name = "match3/tokens/actors/thug1", .aliasOf = "match3/tokens/actors/thug1-head"},
    {.name = "match3/tokens/actors/thug2", .aliasOf = "match3/tokens/actors/thug2-head"},
    {.name = "match3/tokens/actors/tiny", .aliasOf = "match3/tokens/actors/tiny-head"},
    {.name = "match3/tokens/search/torn-up-note", .aliasOf = "match3/tokens/collect/torn-up-note-1"},
    {.name = "match3/tokens/search/junior", .aliasOf = "actors/junior/default"},
    {.name = "match3/tokens/payloads/treat", .aliasOf = "match3/icons/treat"},
    {.name = "match3/trickbar/cancel", .aliasOf = "symbolic/null"},
};

// Rows are filled by position, so the order of the two strings follows the field order of
// CatalogueRegistration::Sound. In this table both strings are the same in every row:
// "match3/token/swap" is given twice, for example. A new row needs both written out, since nothing
// here derives one from the other. The names are grouped by what they belong to (music, game,
// square, timer, token, trick, then single modes), but no code in this file depends on that order.
constexpr Sound SOUNDS[] = {
    {"match3/music/casual", "match3/music/casual"},
    {"match3/music/chase", "match3/music/chase"},
    {"match3/music/fight", "match3/music/fight"},
    {"match3/music/sleuth", "match3/music/sleuth"},
    {"match3/game/won", "match3/game/won"},
    {"match3/game/lost", "match3/game/lost"},
    {"match3/help/button/down", "match3/help/button/down"},
    {"match3/square/lock-reduced", "match3/square/lock-reduced"},
    {"match3/square/unlocked", "match3/square/unlocked"},
    {"match3/timer/warning-1", "match3/timer/warning-1"},
    {"match3/timer/warning-2", "match3/timer/warning-2"},
    {"match3/timer/warning-3", "match3/timer/warning-3"},
    {"match3/timer/warning-4", "match3/timer/warning-4"},
    {"match3/token/bomb-formed", "match3/token/bomb-formed"},
    {"match3/token/bomb-used", "match3/token/bomb-used"},
    {"match3/token/bomb-used-bonus", "match3/token/bomb-used-bonus"},
    {"match3/token/landed", "match3/token/landed"},
    {"match3/token/lock-reduced", "match3/token/lock-reduced"},
    {"match3/token/matched", "match3/token/matched"},
    {"match3/token/matched-cascade", "match3/token/matched-cascade"},
    {"match3/token/removed", "match3/token/removed"},
    {"match3/token/selection-invalid", "match3/token/selection-invalid"},
    {"match3/token/swap-invalid", "match3/token/swap-invalid"},
    {"match3/token/swap", "match3/token/swap"},
    {"match3/token/unlocked", "match3/token/unlocked"},
    {"match3/trick/cancel", "match3/trick/cancel"},
    {"match3/trick/invalid-selection", "match3/trick/invalid-selection"},
    {"match3/trick/select", "match3/trick/select"},
    {"match3/collect/collected", "match3/collect/collected"},
    {"match3/dig/dig", "match3/dig/dig"},
    {"match3/follow/treat-collected", "match3/follow/treat-collected"},
    {"match3/extract/found", "match3/extract/found"},
    {"match3/extract/appear", "match3/extract/appear"},
    {"match3/hunt/found", "match3/hunt/found"},
    {"match3/reveal/reveal-hit", "match3/reveal/reveal-hit"},
};

} // namespace

// Touches this catalogue's own tables and no other. The aliases that point outside it, such as
// "match3/trickbar/cancel" to "symbolic/null", and the help scenes that stage another catalogue's
// pictures rely on the caller having those catalogues registered by the time they are used. The
// flag is a plain bool without a lock, so the first call must not run at the same time as another
// one.
void HFMatch3Assets::registerAll() {
    // Makes repeated calls cheap, so each road to a level may call this without asking
    // isRegistered first. The flag covers the three groups as a whole: a group called directly
    // does not raise it, and a later registerAll would run that group again.
    if (_registered) {
        return;
    }
    // Raised before the groups run, not after, so a call that came back here during registration
    // would return at once instead of starting a second pass. It also means that isRegistered
    // answers true while the groups are still at work, and that an exception leaving a group would
    // not lower the flag again.
    _registered = true;
    // The order is the one the header promises. Scenes may come ahead of the pictures because this
    // step only passes on their names and the optional second field; no picture is looked up in
    // this file.
    registerCutscenes();
    registerImages();
    registerSounds();
}

// Covers two tables, which is why there are four accessors but three groups. A caller that wants
// to know everything this group registers has to read both cutsceneElements and cutscenes.
void HFMatch3Assets::registerCutscenes() {
    // The element goes in ahead of the scenes, so it is already registered when the scene of the
    // same name, "match3/prompts/ready", is handed over. Keep this line first.
    CatalogueRegistration::registerCutsceneElements(CUTSCENE_ELEMENTS);
    // Passes full Cutscene rows rather than bare names, because one row needs its second field:
    // "adjacency-help" is given together with "adjacency-for-dummies". The other rows set the name
    // alone and leave the second field at its default.
    CatalogueRegistration::registerCutscenes(CUTSCENES);
}

// Pictures and aliases travel in the same table and the same call. Take
// "match3/tokens/actors/mac": its row has aliasOf "match3/tokens/actors/mac-head", so a lookup of
// the short name ends at the head picture, which has a row of its own further up. Removing or
// renaming a "-head" row therefore also breaks the short name, and nothing in this file checks
// that an alias still has its target.
void HFMatch3Assets::registerImages() {
    CatalogueRegistration::registerImages(IMAGES);
}

// Music and effects are registered together; the table does not mark which is which beyond the
// "match3/music/" prefix of the four music rows. Sounds come last in registerAll and refer to no
// scene or picture.
void HFMatch3Assets::registerSounds() {
    CatalogueRegistration::registerSounds(SOUNDS);
}

// Like the other three accessors, this neither reads nor sets the flag, so it gives the full list
// before registerAll has run as well as after. The array converts to a span that carries its
// length, and because the array has static storage the span stays valid for the whole run of the
// program.
std::span<const std::string_view> HFMatch3Assets::cutsceneElements() {
    return CUTSCENE_ELEMENTS;
}

// Cutscene here is the alias from the unnamed namespace. It names the same type as
// CatalogueRegistration::Cutscene in the header, so this still defines the declared method.
std::span<const Cutscene> HFMatch3Assets::cutscenes() {
    return CUTSCENES;
}

// Alias rows are returned as they were written, unresolved. A caller that walks the list to check
// picture files has to look at aliasOf first: "match3/tokens/payloads/treat" is a second name for
// "match3/icons/treat", and "match3/tokens/search/junior" has its target in another catalogue.
std::span<const Image> HFMatch3Assets::images() {
    return IMAGES;
}

// Returns the rows in registration order, starting with the four music entries. The span is
// read-only, so a change to the sounds has to be made in the table itself.
std::span<const Sound> HFMatch3Assets::sounds() {
    return SOUNDS;
}

} // namespace assets
