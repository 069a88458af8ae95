// Any bytes as one of the game's level documents, read through the game's level and board
// definitions, every mode's option reader and the mode's goal rules: every getter answers without
// crashing, throwing or reading past what the document gives, within the bounds the game relies on.
#include "core/resource/ByteArray.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/resource/ResourceObject.hpp"
#include "gameoptions/HFMatch3ChaseOptionsDef.hpp"
#include "gameoptions/HFMatch3DigOptionsDef.hpp"
#include "gameoptions/HFMatch3ExtractOptionsDef.hpp"
#include "gameoptions/HFMatch3FightOptionsDef.hpp"
#include "gameoptions/HFMatch3HuntOptionsDef.hpp"
#include "gameoptions/HFMatch3LevelDef.hpp"
#include "gameoptions/HFMatch3SearchOptionsDef.hpp"
#include "games/HFMatch3GoalRules.hpp"
#include "modules/match3/Match3LevelResource.hpp"
#include "runtime/memory/Object.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using gameoptions::HFMatch3LevelDef;

// Traps instead of using assert, so a broken bound stops the process at once even in a build with
// NDEBUG defined.
void check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

} // namespace

// Runs once per input, many times in one process, so each call registers its own bytes and shuts
// its level down before returning.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes are copied because the fuzzer's buffer is only good for this call. The resource
    // lambda holds the shared pointer, so the copy lives as long as the registered resource does.
    auto bytes = std::make_shared<const core::resource::ByteArray>(
        reinterpret_cast<const std::byte*>(data), reinterpret_cast<const std::byte*>(data) + size);
    modules::match3::Match3LevelResource::register_(
        "fuzz/game-level",
        core::resource::ResourceClass("fuzzed game level",
                                      [bytes] { return core::resource::ResourceObject(bytes); }),
        std::string(core::resource::Resource::NO_OVERRIDE_URL));
    // The level is given only the id, so the bytes must be registered under it first. Results cast
    // to void below are not judged: those calls only have to return.
    const auto level = runtime::memory::create<HFMatch3LevelDef>("fuzz/game-level");

    (void)level->protagonist();
    (void)level->antagonist();
    (void)level->objects();
    (void)level->readyPrompt();
    (void)level->autohintDelay();
    (void)level->progressHintPercent();
    (void)level->backdrop();
    (void)level->analyticsId();
    (void)level->autotuneQualifiers().dump();
    (void)HFMatch3LevelDef::iconForMode(level->mode());

    const auto board = level->hfBoardDef();
    // A document may ask for 0 or negative rows and columns, and the getters must still give a
    // board with at least one cell.
    check(board != nullptr && board->numRows() > 0 && board->numCols() > 0);
    // Holds even for a list without a single usable name, which yields the placeholder kind.
    check(!board->fillTokens().empty());
    (void)board->tileLockImages();
    (void)board->tileBaseImage();

    // The option readers are asked for whatever mode the document names, so one input exercises
    // each of them.
    const auto fight = level->modeOptions<gameoptions::HFMatch3FightOptionsDef>();
    (void)fight->objectImage();
    (void)(fight->startPercent() + fight->winPercent() + fight->losePercent());
    (void)(fight->antagonistActionPeriodMs() + fight->antagonistFatiguePeriodMs());
    check(std::isfinite(fight->antagonistActionEffectPercent()) &&
          std::isfinite(fight->antagonistFatigueEffectPercent()));
    const auto chase = level->modeOptions<gameoptions::HFMatch3ChaseOptionsDef>();
    // One test covers three values: an infinity or NaN in any term leaves the sum non-finite, even
    // when opposite infinities meet.
    check(std::isfinite(chase->chaserStartPercent() + chase->chaseeStartPercent() + chase->maxLagPercent()));
    const auto dig = level->modeOptions<gameoptions::HFMatch3DigOptionsDef>();
    (void)(dig->goalTileImage() + dig->buriedTokenImage());
    (void)dig->diggerHoldRow();
    (void)level->modeOptions<gameoptions::HFMatch3ExtractOptionsDef>()->maxActiveObjectTokens();
    (void)level->modeOptions<gameoptions::HFMatch3HuntOptionsDef>();
    (void)level->modeOptions<gameoptions::HFMatch3SearchOptionsDef>();

    const auto rules = games::HFMatch3GoalRules::forLevel(*level);
    check(std::isfinite(rules->goalMeterConfigured()) && std::isfinite(rules->goalMeterMaximum()));
    // The amount may be zero but the meter may not. NaN fails both comparisons, so it traps as
    // well.
    check(rules->goalBaseCaseAmount() >= 0 && rules->goalBaseCaseMeter() > 0);
    // The starting difficulty must be one of those the same rules create.
    check(rules->createGoalDifficulties().contains(rules->goalStartDifficulty()));

    level->shutdown();
    return 0;
}
