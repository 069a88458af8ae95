#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace story {

// One reward item, looked up by id in the reward item documents (BundlesResource): an amount of
// treats for one source of the balance, or an unlock id such as a trick. It tells whether it can
// still be awarded, awards itself to the player's state and keeps a record of every award in the
// save store under "BundleItemDef" (the award times, oldest first, under the item's id).
//
// A key counts as absent only when it is missing; a key present with another kind of value (null
// included) reads as 0 or as an empty text. An id that no document defines is never available (and
// is reported once), so a chapter that names one grants nothing and shows nothing.
class BundleItemDef {
public:
    using Json = nlohmann::ordered_json;

    static constexpr std::string_view TYPE_TREATS = "treats";
    static constexpr std::string_view TYPE_UNLOCK = "unlock";
    static constexpr std::string_view SAVE_PATH = "BundleItemDef";
    // What the texts of an undefined item, and the missing texts of an item of no known type, begin
    // with.
    static constexpr std::string_view ERROR_PREFIX = "_error_bundleItem_";
    static constexpr std::string_view DEFAULT_TREATS_ICON = "match3/icons/treat";
    static constexpr std::string_view DEFAULT_TREATS_NAME = "Treats";

    explicit BundleItemDef(std::string id);

    // Drops the item object and the id.
    void shutdown();

    const std::string& id() const { return _id; }
    // Whether a reward item document defines the id.
    bool isDefined() const { return _defined; }

    std::string type() const;
    int amount() const;
    std::string treatSource() const;
    std::string unlockId() const;
    std::string icon() const;
    std::string displayName() const;
    std::string displayText() const;
    // The first two characters backslash and "n" become a line break.
    std::string displayDetails() const;
    // 0 for no limit.
    int awardCountLimit() const;

    // Defined, not yet awarded as often as its limit allows, and for an unlock item, not unlocked yet
    // (by whatever means).
    bool available() const;
    // Whether the story view's catch-up grants it: available, except a treats item without a limit,
    // which would otherwise be granted again on every visit.
    bool owed() const;
    // Gives a treats item's amount to its source (saved at once) or unlocks an unlock item's id, then
    // records the award; an item of any other type does nothing. Callers test available first.
    void award();

    static std::string savePath() { return std::string(SAVE_PATH); }
    // Removes every award record and flushes.
    static void resetSaveData();
    // Appends the current wall-clock time to the id's records and flushes.
    static void addAwardRecord(const std::string& id);
    // The id's award times; none when it was never awarded.
    static std::vector<std::int64_t> getAwardRecords(const std::string& id);

private:
    bool has(std::string_view key) const;
    std::string text(std::string_view key) const;
    std::string errorText() const;

    std::string _id;
    Json _item;
    bool _defined;
};

} // namespace story
