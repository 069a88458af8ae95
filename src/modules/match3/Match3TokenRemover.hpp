#pragma once

#include "modules/match3/IMatch3Play.hpp"
#include "modules/match3/Match3MatchSet.hpp"

#include <vector>

namespace modules::match3 {

// Takes matched tokens off the board: a whole match set at once (the fill that must start without
// matches), or each matched token once it is ready, leaving its replacement in its square.
class Match3TokenRemover {
public:
    explicit Match3TokenRemover(IMatch3Play& play);

    // Whether any token on the board is matched.
    bool tokensMatched() const;
    // Every token of the set, once each, is removed from the board and released.
    void removeMatches(const Match3MatchSet& matches);
    // Every token (rows from the top, columns from the left) that is ready to be destroyed is
    // destroyed, and its replacement, when it has one, takes its square.
    void checkForDestroyTokens();

private:
    IMatch3Play& _play;
    // Scratch: the tokens of the set being removed, each once; empty between calls.
    std::vector<Match3TokenPtr> _matchTokens;
};

} // namespace modules::match3
