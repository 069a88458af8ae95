/*
 * Looks up one reward item at construction, keeps its own JSON object and works out texts, limits
 * and awards from it on each call. available() and owed() combine the item's limit with the award
 * records in the save store and, for unlock items, with HFUnlockables. award() changes the treats
 * or unlock state first and then adds a record, which the next available() counts. Award records
 * are kept by id, so objects made for the same id share them.
 */
#include "story/BundleItemDef.hpp"

#include "core/storage/SaveGame.hpp"
#include "core/utils/ContentWarnings.hpp"
#include "core/utils/JsonRead.hpp"
#include "runtime/time/Clock.hpp"
#include "state/HFTreatsState.hpp"
#include "state/HFUnlockables.hpp"
#include "story/BundlesResource.hpp"

#include <algorithm>
#include <optional>
#include <utility>

namespace story {

namespace {

using core::storage::SaveGame;
using core::utils::JsonRead;

} // namespace

BundleItemDef::BundleItemDef(std::string id)
    : _id(std::move(id)) {
    std::optional<Json> item = BundlesResource::getBundleItem(_id);
    _defined = item.has_value();
    // An undefined item becomes an empty object, so the readers below find no keys and fall back
    // to their defaults or error text.
    _item = _defined ? std::move(*item) : Json::object();
    if (!_defined) {
        core::utils::ContentWarnings::warnOnce(
            "reward item \"" + _id + "\" is defined by no reward item document; it is never offered");
    }
}

void BundleItemDef::shutdown() {
    _item = Json::object();
    // The id is also the key of the award records, so award() has no use after this; available()
    // answers false once _defined is cleared.
    _id.clear();
    _defined = false;
}

bool BundleItemDef::has(std::string_view key) const {
    return JsonRead::has(_item, key);
}

std::string BundleItemDef::text(std::string_view key) const {
    // Gives an empty text both for a missing key and for one of another kind; callers that need to
    // tell them apart ask has() first.
    return JsonRead::optionalString(JsonRead::member(_item, key)).value_or(std::string());
}

std::string BundleItemDef::errorText() const {
    return std::string(ERROR_PREFIX) + _id;
}

std::string BundleItemDef::type() const {
    // Without a type key the error text stands in as the type. It equals neither known type, so
    // award() does nothing for such an item.
    return has("type") ? text("type") : errorText();
}

int BundleItemDef::amount() const {
    return JsonRead::asInt(JsonRead::member(_item, "amount"), 0);
}

std::string BundleItemDef::treatSource() const {
    return has("treatSource") ? text("treatSource") : std::string(state::HFTreatsState::AWARDED);
}

std::string BundleItemDef::unlockId() const {
    return has("unlockId") ? text("unlockId") : errorText();
}

std::string BundleItemDef::icon() const {
    if (has("icon")) {
        return text("icon");
    }
    // Only treats have default pictures and names; an unlock item without its own shows the error
    // text, which names the id to look for.
    return type() == TYPE_TREATS ? std::string(DEFAULT_TREATS_ICON) : errorText();
}

std::string BundleItemDef::displayName() const {
    if (has("displayName")) {
        return text("displayName");
    }
    return type() == TYPE_TREATS ? std::string(DEFAULT_TREATS_NAME) : errorText();
}

std::string BundleItemDef::displayText() const {
    if (has("displayText")) {
        return text("displayText");
    }
    const std::string kind = type();
    if (kind == TYPE_TREATS) {
        // An amount of 50 gives "You got 50 treats!!".
        return "You got " + std::to_string(amount()) + " treats!!";
    }
    if (kind == TYPE_UNLOCK) {
        return "You unlocked " + displayName() + "!";
    }
    return errorText();
}

std::string BundleItemDef::displayDetails() const {
    std::string details = text("displayDetails");
    // Searches for the two characters backslash and n as they stand in the text, not for a real
    // line break. Only the first pair is replaced; later ones stay visible.
    if (const std::size_t at = details.find("\\n"); at != std::string::npos) {
        details.replace(at, 2, "\n");
    }
    return details;
}

int BundleItemDef::awardCountLimit() const {
    return JsonRead::asInt(JsonRead::member(_item, "awardCountLimit"), 0);
}

bool BundleItemDef::available() const {
    if (!_defined) {
        return false;
    }
    const int limit = awardCountLimit();
    // With a limit of 3, the item is still available after two records and not after the third. A
    // limit of 0 or less skips the count.
    if (limit > 0 && getAwardRecords(_id).size() >= static_cast<std::size_t>(limit)) {
        return false;
    }
    // Asks the unlock state itself, not the records, so a trick unlocked without this item also
    // makes it unavailable, and locking it again can make the item available once more.
    return !(type() == TYPE_UNLOCK && state::HFUnlockables::isUnlocked(unlockId()));
}

bool BundleItemDef::owed() const {
    // A treats item with a limit of 1 is owed until its first record; an unlock item needs no
    // limit, because being unlocked ends its availability.
    return available() && !(type() == TYPE_TREATS && awardCountLimit() <= 0);
}

void BundleItemDef::award() {
    const std::string kind = type();
    if (kind == TYPE_TREATS) {
        const std::string source = treatSource();
        // The reader refuses treats items of any other source; this guards against code that builds
        // an item some other way.
        if (!state::HFTreatsState::isSource(source)) {
            return;
        }
        // A negative amount is raised to 0, since addTreats() asserts against negative ones; the
        // award is still recorded.
        state::HFTreatsState::instance()->addTreats(std::max(0, amount()), source, true);
    } else if (kind == TYPE_UNLOCK) {
        state::HFUnlockables::unlock(unlockId());
    } else {
        return;
    }
    // Reached only when something was given: the early returns above leave no record and so use up
    // none of the limit.
    addAwardRecord(_id);
}

void BundleItemDef::resetSaveData() {
    SaveGame::unsetData("", savePath(), true);
}

void BundleItemDef::addAwardRecord(const std::string& id) {
    Json records = Json::array();
    // The list is rebuilt from the readable times, so entries that are not numbers disappear from
    // the store at the next award.
    for (const std::int64_t time : getAwardRecords(id)) {
        records.push_back(time);
    }
    records.push_back(runtime::time::Clock::current().millisecondsSinceEpoch());
    SaveGame::setData(SAVE_PATH, id, std::move(records), true);
}

std::vector<std::int64_t> BundleItemDef::getAwardRecords(const std::string& id) {
    std::vector<std::int64_t> times;
    const Json saved = SaveGame::getData(SAVE_PATH, id, Json::array());
    if (saved.is_array()) {
        for (const Json& time : saved) {
            // Entries of another kind are skipped and don't count toward the limit; a saved value
            // that is no list reads as no awards.
            if (time.is_number()) {
                times.push_back(JsonRead::asInt64(time));
            }
        }
    }
    return times;
}

} // namespace story
