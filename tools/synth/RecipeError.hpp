#pragma once

#include <stdexcept>
#include <string>

namespace synth {

// A recipe that can't be read: the message names the file and line, like a compiler's.
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace synth
