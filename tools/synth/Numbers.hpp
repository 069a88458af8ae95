#pragma once

#include <string_view>

namespace synth {

// Strict number reading for recipes: the whole text must be a finite number.
class Numbers {
public:
    // Throws std::invalid_argument naming `what` when the text is not a finite number.
    static double parse(std::string_view text, std::string_view what);
    static bool tryParse(std::string_view text, double& value);
};

} // namespace synth
