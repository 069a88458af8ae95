/*
 * Answers questions about a level's board by looking keys up in the wrapped JSON object on demand,
 * with defaults for missing or unusable values. The list of token kinds is cached on first use,
 * while sizes, lock levels and counts are read again on each call. Lock levels pass through two
 * free helpers that check row and column, so single lookups and whole-board counts treat gaps
 * alike.
 */
#include "modules/match3/Match3BoardDef.hpp"

#include "core/display/ImageResource.hpp"
#include "core/utils/JsonRead.hpp"
#include "runtime/random/Random.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace modules::match3 {

namespace {

using core::utils::JsonRead;

// A row of lock levels as the document gives it; null when it gives none.
const nlohmann::ordered_json* lockLevelRow(const nlohmann::ordered_json* levels, int row) {
    // The sign is tested before the cast, since a negative row turned into size_t would become a
    // huge index.
    if (levels == nullptr || !levels->is_array() || row < 0 ||
        static_cast<std::size_t>(row) >= levels->size()) {
        return nullptr;
    }
    const auto& entry = (*levels)[static_cast<std::size_t>(row)];
    return entry.is_array() ? &entry : nullptr;
}

// Rows may differ in length: with the row [2, 1], column 1 gives 1 and column 2 gives 0.
int lockLevelAt(const nlohmann::ordered_json* row, int col) {
    if (row == nullptr || col < 0 || static_cast<std::size_t>(col) >= row->size()) {
        return 0;
    }
    return JsonRead::asInt((*row)[static_cast<std::size_t>(col)], 0);
}

} // namespace

Match3BoardDef::Match3BoardDef(JsonPtr boardObject)
    : Match3Definition(std::move(boardObject)) {}

// The aliases are registered here and not in the constructor, where a virtual call would not reach
// an override in a derived class.
void Match3BoardDef::initialize() {
    Match3Definition::initialize();
    registerTileLockImages();
}

std::optional<std::string> Match3BoardDef::backgroundImage() const {
    const auto name = readString("backgroundImage");
    return name ? std::optional(std::string(BACKGROUNDS_FOLDER) + *name) : std::nullopt;
}

int Match3BoardDef::readBoardSize(std::string_view key, int fallback) const {
    const int size = readInt(key, fallback);
    return size > 0 ? size : fallback;
}

int Match3BoardDef::numRows() const {
    return readBoardSize("numRows", DEFAULT_NUM_ROWS);
}

int Match3BoardDef::numCols() const {
    return readBoardSize("numCols", DEFAULT_NUM_COLS);
}

std::vector<std::string> Match3BoardDef::readTexts(std::string_view key) const {
    std::vector<std::string> texts;
    const Json* list = member(key);
    if (list != nullptr && list->is_array()) {
        for (const Json& entry : *list) {
            if (auto text = JsonRead::optionalString(entry)) {
                texts.push_back(std::move(*text));
            }
        }
    }
    return texts;
}

std::vector<std::string> Match3BoardDef::fillTokens() const {
    std::vector<std::string> kinds = readTexts("fillTokens");
    if (kinds.empty()) {
        kinds.emplace_back(core::display::ImageResource::MISSING_IMAGE_NAME);
    }
    return kinds;
}

// The list is never empty, which getFillToken relies on for its upper bound. The cache also keeps
// the returned reference valid between calls.
const std::vector<std::string>& Match3BoardDef::fillList() const {
    if (!_fillList) {
        _fillList = fillTokens();
        // An override that names no kind fills with the placeholder too.
        if (_fillList->empty()) {
            _fillList->emplace_back(core::display::ImageResource::MISSING_IMAGE_NAME);
        }
    }
    return *_fillList;
}

int Match3BoardDef::numFillTokens() const {
    const int available =
        static_cast<int>(std::min<std::size_t>(fillList().size(), std::numeric_limits<int>::max()));
    // With five kinds listed, a member of 3 gives 3, while 0, 8 or a missing member gives 5.
    const int count = readInt("numFillTokens", available);
    return count > 0 && count <= available ? count : available;
}

std::string Match3BoardDef::getFillToken(double count) const {
    const std::vector<std::string>& kinds = fillList();
    const double available = static_cast<double>(kinds.size());
    // With 6 kinds and a count of 4, a random value of 0.6 gives floor(2.4), so index 2; a count
    // of 9 draws from 6. NaN has to be tested first, because std::min(NaN, 6.0) would stay NaN.
    const double drawFrom = std::isnan(count) ? numFillTokens() : std::min(count, available);
    const double index = std::floor(runtime::random::Random::next() * drawFrom);
    // A count below 1 draws the first kind, as a count of 0 always did.
    const auto clamped = static_cast<std::size_t>(std::clamp(index, 0.0, available - 1));
    return kinds[clamped];
}

std::vector<std::string> Match3BoardDef::tileLockImages() const {
    std::vector<std::string> names;
    const Json* list = member("tileLockImages");
    if (list != nullptr && list->is_array()) {
        // One entry per lock level: an entry that is no text keeps its level's place.
        for (const Json& entry : *list) {
            names.push_back(JsonRead::asString(entry));
        }
    }
    return names;
}

// The position in the list is the lock level: a third entry "a.png" makes
// "match3/tiles/locklevel-2" stand for "match3/tiles/a.png".
void Match3BoardDef::registerTileLockImages() {
    const std::vector<std::string> names = tileLockImages();
    for (std::size_t level = 0; level < names.size(); ++level) {
        core::display::ImageResource::registerAlias(std::string(TILE_LOCK_ALIAS_PREFIX) +
                                                        std::to_string(level),
                                                    std::string(TILES_FOLDER) + names[level]);
    }
}

int Match3BoardDef::getTileLockLevel(int row, int col) const {
    return lockLevelAt(lockLevelRow(member("tileLockLevels"), row), col);
}

// Walks the overlap of document and board: a list of 3 rows on a board of 2 visits two, and
// entries past the last column are skipped. It reads the document itself, so an override of
// getTileLockLevel does not change the counts.
template <class Visit>
void Match3BoardDef::forEachGivenLockLevel(Visit&& visit) const {
    const Json* levels = member("tileLockLevels");
    if (levels == nullptr || !levels->is_array()) {
        return;
    }
    // Only positions the document gives can be locked, so a large board costs no more than its rows.
    const auto rows = std::min<std::size_t>(levels->size(), static_cast<std::size_t>(numRows()));
    for (std::size_t row = 0; row < rows; ++row) {
        const Json* entries = lockLevelRow(levels, static_cast<int>(row));
        const auto cols = entries != nullptr
                              ? std::min<std::size_t>(entries->size(), static_cast<std::size_t>(numCols()))
                              : 0;
        for (std::size_t col = 0; col < cols; ++col) {
            visit(lockLevelAt(entries, static_cast<int>(col)));
        }
    }
}

int Match3BoardDef::getTileLockCountUnique() const {
    int count = 0;
    forEachGivenLockLevel([&](int level) { count += level > 0 ? 1 : 0; });
    return count;
}

int Match3BoardDef::getTileLockCountTotal() const {
    // Levels 2, 0, -1 and 3 add up to 5, where getTileLockCountUnique gives 2. The sum is kept in
    // 64 bits so that large levels don't overflow before the cap to the int range.
    std::int64_t total = 0;
    forEachGivenLockLevel([&](int level) { total += std::max(level, 0); });
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

Match3Definition::Json Match3BoardDef::autotuneQualifiers() const {
    return Json{{"tokens", numFillTokens()}};
}

} // namespace modules::match3
