// Any bytes as a level document, read through the level, board and option definitions: every getter
// answers without crashing, throwing or reading past what the document gives, and the answers keep
// the bounds the engine relies on.
#include "core/resource/ByteArray.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/resource/ResourceObject.hpp"
#include "modules/match3/Match3LevelDef.hpp"
#include "modules/match3/Match3LevelResource.hpp"
#include "runtime/memory/Object.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using modules::match3::Match3Definition;
using modules::match3::Match3LevelDef;
using modules::match3::Match3LevelResource;

// A mode's own options, read through the level like the game's option classes.
class FuzzedOptions : public Match3Definition {
public:
    static constexpr std::string_view OPTION_KEY = "huntOptions";
    // Adding the three values makes one call go through the number, integer and boolean readers:
    // patch 1.5, rows 2 and wide true give 4.5, and the three fallbacks add up to 0.
    double patch() const {
        return readNumber("patch", 0) + readInt("rows", 0) + (readBool("wide", false) ? 1 : 0);
    }

protected:
    friend class runtime::memory::Construction;
    using Match3Definition::Match3Definition;
};

// Traps instead of using assert, so a broken bound still stops the run when NDEBUG is defined and
// the fuzzer records the input as a crash.
void check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Shared ownership lets the factory lambda below hold its own reference, so the bytes live as
    // long as that lambda does.
    auto bytes = std::make_shared<const core::resource::ByteArray>(
        reinterpret_cast<const std::byte*>(data), reinterpret_cast<const std::byte*>(data) + size);
    // Has to come before the create call, which asks for the level under this same name.
    Match3LevelResource::register_(
        "fuzz/level",
        core::resource::ResourceClass("fuzzed level",
                                      [bytes] { return core::resource::ResourceObject(bytes); }),
        std::string(core::resource::Resource::NO_OVERRIDE_URL));
    const auto level = runtime::memory::create<Match3LevelDef>("fuzz/level");

    (void)level->mode();
    (void)level->help();
    (void)level->startCutscene();
    (void)level->backdrop();
    (void)level->objective();
    (void)level->objectiveGoal();
    (void)level->time();
    (void)level->swapLimit();
    (void)level->progressMax();
    (void)level->autotuneQualifiers().dump();

    const auto board = level->boardDef();
    check(board->numRows() > 0 && board->numCols() > 0);
    const auto kinds = board->fillTokens();
    check(!kinds.empty());
    // With three kinds, 1 to 3 pass while 0 and 4 trap. The lower bound is tested first, so a
    // negative count never reaches the cast, where it would wrap to a huge size.
    check(board->numFillTokens() >= 1 && static_cast<std::size_t>(board->numFillTokens()) <= kinds.size());
    // Not-a-number, negative, zero, fractional and huge counts must all still give a kind from the
    // list.
    for (const double count : {Match3LevelDef::NaN, -3.0, 0.0, 1.0, 2.5, 1e9, std::nan("")}) {
        const std::string kind = board->getFillToken(count);
        check(std::find(kinds.begin(), kinds.end(), kind) != kinds.end());
    }
    // The document sets the board size, so the cap bounds the sweep to 66 x 66 calls. A 3 x 3
    // board is asked for -1 to 3 both ways, one square past each edge.
    const int rows = std::min(board->numRows(), 64);
    const int cols = std::min(board->numCols(), 64);
    for (int row = -1; row <= rows; ++row) {
        for (int col = -1; col <= cols; ++col) {
            (void)board->getTileLockLevel(row, col);
        }
    }
    check(board->getTileLockCountUnique() >= 0 && board->getTileLockCountTotal() >= 0);
    (void)board->backgroundImage();
    (void)board->tileLockImages();

    const auto options = level->optionsDef();
    (void)(options->allowInitialMatches() && options->initialDropTokens() && options->finalDropTokens() &&
           options->finalDropSquares() && options->matchHorizontally() && options->matchVertically() &&
           options->matchDiagonally());
    (void)options->gravity();

    if (const auto custom = level->getCustomOption<FuzzedOptions>()) {
        (void)custom->patch();
        // A second request must return the same object, not a fresh one.
        check(level->getCustomOption<FuzzedOptions>() == custom);
    }
    // Reads the same class under another key, so its fields meet data laid out for the board.
    if (const auto board2 = level->getCustomOption<FuzzedOptions>("board")) {
        (void)board2->patch();
    }
    level->shutdown();
    return 0;
}
