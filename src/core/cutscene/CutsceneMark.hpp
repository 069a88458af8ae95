#pragma once

#include <string>

namespace core::cutscene {

// Where an actor or an element was last placed: its own anchor mark on a stage mark. Layouts place the
// object there again.
struct CutsceneMark {
    std::string anchor{"default"};
    std::string stageMark{"default"};

    bool operator==(const CutsceneMark&) const = default;
};

} // namespace core::cutscene
