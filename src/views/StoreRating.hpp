#pragma once

#include <string_view>

namespace views {

// The player's rating of the game in the store: the store's page opens, and the rating is recorded
// (the application's version under "LevelResults", key "lastRatingVersion", flushed) only when the page
// really opened, so a player whose browser could not start is not taken for one who has rated.
class StoreRating {
public:
    static constexpr std::string_view SAVE_PATH = "LevelResults";
    static constexpr std::string_view SAVE_KEY_LAST_RATING_VERSION = "lastRatingVersion";

    StoreRating() = delete;

    // Opens the store page; answers whether it opened.
    static bool rate();
    // Whether a rating is recorded.
    static bool hasRatedThisVersion();
};

} // namespace views
