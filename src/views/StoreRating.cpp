/*
 * Opens the store page first and writes the version number to the save only after that succeeded,
 * so a failed opening leaves the record exactly as it was before.
 */
#include "views/StoreRating.hpp"

#include "core/storage/SaveGame.hpp"
#include "core/utils/VersionUtils.hpp"
#include "views/WebPages.hpp"

#include <string>

namespace views {

using core::storage::SaveGame;

bool StoreRating::rate() {
    if (!WebPages::open(WebPages::storeAddress())) {
        return false;
    }
    SaveGame::setData(SAVE_PATH, std::string(SAVE_KEY_LAST_RATING_VERSION),
                      core::utils::VersionUtils::versionNumber(), true);
    return true;
}

bool StoreRating::hasRatedThisVersion() {
    return !SaveGame::getData(SAVE_PATH, std::string(SAVE_KEY_LAST_RATING_VERSION)).is_null();
}

} // namespace views
