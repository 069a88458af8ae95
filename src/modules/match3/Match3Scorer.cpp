/*
 * Scores matched tokens in one walk over the board and reports every result through the play
 * interface. A token's points are cleared last, so a second walk finds a zero total and passes it
 * by.
 */
#include "modules/match3/Match3Scorer.hpp"

#include "modules/match3/Match3Cells.hpp"
#include "modules/match3/Match3Direction.hpp"

namespace modules::match3 {

namespace {

constexpr std::string_view DRIVER_TOKEN = "token";
constexpr std::string_view DRIVER_TOKEN_DIRECT = "tokenDirect";

} // namespace

Match3Scorer::Match3Scorer(IMatch3Play& play)
    : _play(play) {}

void Match3Scorer::registerMatchedScores() {
    const auto& board = _play.gameBoard();
    if (!board) {
        return;
    }
    // Read once before the walk, so one driver holds for every token of this pass.
    const std::string driver = _play.progressDriver();
    Match3Cells::forEachToken(*board, [&](Match3Token& token) {
        const double total = totalScoreOf(token);
        // An unmatched token keeps its points for a later pass.
        if (!token.matched() || total == 0) {
            return;
        }
        const bool direct = !token.cascade;
        _play.addScoreDue(total);
        _play.trackProgressInAutotune("score", total);
        _play.trackProgressInAutotune(DRIVER_TOKEN, 1);
        if (direct) {
            _play.trackProgressInAutotune(DRIVER_TOKEN_DIRECT, 1);
        }
        if (driver == DRIVER_TOKEN || (driver == DRIVER_TOKEN_DIRECT && direct)) {
            _play.increaseProgress(1);
        }
        // Needs both streak scores, so it must stay ahead of clearScores.
        if (token.scoreH > 0 && token.scoreV > 0) {
            _play.onMatchCross(token);
        }
        _play.addScoreFloater(token, total);
        clearScores(token);
    });
}

} // namespace modules::match3
