#pragma once

#include "core/cutscene/Cutscene.hpp"
#include "runtime/memory/Object.hpp"

#include <functional>
#include <string>

namespace core::cutscene {

// The class of player an owner is told to play scenes with: it makes a player of a scene name, ready
// to be staged.
using CutsceneClass = std::function<CutscenePtr(const std::string& name)>;

// Players of that class, made as every view is made.
template <class Player>
CutsceneClass cutsceneClassOf() {
    return [](const std::string& name) -> CutscenePtr { return runtime::memory::create<Player>(name); };
}

} // namespace core::cutscene
