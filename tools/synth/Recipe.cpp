/*
 * Finds an instrument's index by comparing names exactly, from the first to the last.
 */
#include "Recipe.hpp"

namespace synth {

std::optional<std::size_t> Recipe::findInstrument(const std::string& instrumentName) const {
    for (std::size_t i = 0; i < instruments.size(); ++i) {
        if (instruments[i].name == instrumentName) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace synth
