#pragma once

#include <string>

namespace views {

// What the results and pause panels show of a game, copied out of it by the level view when it opens
// a panel. The panel keeps no link to the game, so a game that is ended or freed under a panel takes
// nothing from it.
struct LevelFigures {
    // The level's protagonist, whose "actors/<name>/win" or "/lose" picture the panel shows.
    std::string protagonist;
    // Drawn smaller on the panel.
    bool protagonistIsSmall = false;
    std::string successMessage;
    std::string failureMessage;
    // The one tip shown after a loss (the game picks it).
    std::string gameTip;
    int score = 0;
};

} // namespace views
