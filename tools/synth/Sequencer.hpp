#pragma once

#include "NoteEvent.hpp"
#include "Recipe.hpp"

#include <vector>

namespace synth {

// Lays a recipe's song out in time: sections one after the other, each layering its patterns (a
// shorter pattern repeats to fill its section), with swing and a little human unsteadiness.
class Sequencer {
public:
    struct Result {
        std::vector<NoteEvent> notes;
        double seconds = 0;
    };

    static Result expand(const Recipe& recipe);
    static double stepSeconds(const Recipe& recipe, const Pattern& pattern);
};

} // namespace synth
