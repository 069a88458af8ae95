#pragma once

namespace core::gui {
class Meter;
} // namespace core::gui

namespace modules::match3 {

// The engine's win and lose tests over the game's meters; the game's modes replace them with their
// own goals.
class Match3GoalTests {
public:
    Match3GoalTests() = delete;

    // Won when the progress meter's smoothed reading stands at 100 percent; never in an endless game,
    // without a progress meter, or when the meter spans no range (a goal of 0 is no goal reached at
    // the start).
    static bool checkWinConditions(bool endless, const core::gui::Meter* progress);
    // Lost when the timer or the swap meter, where there is one, reads 0 percent after smoothing;
    // never in an endless game.
    static bool checkLoseConditions(bool endless, const core::gui::Meter* timer,
                                    const core::gui::Meter* swaps);
};

} // namespace modules::match3
