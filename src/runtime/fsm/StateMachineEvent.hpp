#pragma once

#include <string>

namespace runtime::fsm {

// What a state callback and a notice of the machine are told about one change.
struct StateMachineEvent {
    // The state before the change; empty for the initial state.
    std::string fromState;
    // The state the change goes to: the final target, also in the callbacks of its parents.
    std::string toState;
};

} // namespace runtime::fsm
