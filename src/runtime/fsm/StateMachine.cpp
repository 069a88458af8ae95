/*
 * Runs state changes as a walk over the list of entered states: those the target does not lie
 * inside are popped and exited, then the missing part of the target's parent chain is pushed and
 * entered. Callbacks may change or shut down the machine in the middle of this, so run compares
 * counters after each callback and stops when they have moved on. Refused requests alter nothing
 * and only dispatch the denied signal.
 */
#include "runtime/fsm/StateMachine.hpp"

#include "runtime/errors/Assert.hpp"
#include "runtime/errors/UncaughtErrors.hpp"

#include <algorithm>

namespace runtime::fsm {

std::shared_ptr<StateMachine> StateMachine::create() {
    return std::make_shared<StateMachine>();
}

StateMachine::StateMachine() = default;
StateMachine::~StateMachine() = default;

void StateMachine::addState(std::string name, StateOptions options) {
    auto state = std::make_shared<State>();
    state->name = name;
    state->options = std::move(options);
    // Entered states are compared by pointer, so the new object must replace the old one here too.
    // Otherwise a redefined parent would not be recognised in a target's chain and would be exited
    // on a change between its children.
    for (StatePtr& active : _active) {
        if (active->name == state->name) {
            active = state;
        }
    }
    _states[std::move(name)] = std::move(state);
}

bool StateMachine::hasState(std::string_view name) const {
    return _states.find(name) != _states.end();
}

std::string StateMachine::parentOf(std::string_view name) const {
    const auto found = _states.find(name);
    return found != _states.end() ? found->second->options.parent : std::string();
}

std::vector<StateMachine::StatePtr> StateMachine::chainOf(const StatePtr& state) const {
    std::vector<StatePtr> chain{state};
    // A parent cycle is a programming error; the bound keeps it from hanging the game.
    while (chain.size() <= _states.size()) {
        const std::string& parentName = chain.back()->options.parent;
        const auto parent = parentName.empty() ? _states.end() : _states.find(parentName);
        // A parent name that is empty or not registered ends the chain, making the last state
        // found the outermost one.
        if (parent == _states.end() ||
            !SNOUTWICK_ASSERT(std::find(chain.begin(), chain.end(), parent->second) == chain.end(),
                              "a state is its own ancestor")) {
            break;
        }
        chain.push_back(parent->second);
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

bool StateMachine::allowed(std::string_view name, bool initial) const {
    const auto found = _states.find(name);
    if (found == _states.end()) {
        return false;
    }
    if (initial) {
        return _state.empty();
    }
    if (name == _state) {
        return false;
    }
    const std::vector<std::string>& from = found->second->options.from;
    // Before any state is set, _state is empty: changeState can then still reach a target with no
    // from-list or with ANY, but not one that lists only named states.
    return from.empty() || std::find(from.begin(), from.end(), ANY) != from.end() ||
           std::find(from.begin(), from.end(), _state) != from.end();
}

bool StateMachine::canChangeTo(std::string_view name) const {
    return allowed(name, false);
}

bool StateMachine::setInitialState(std::string_view name) {
    return run(name, true);
}

bool StateMachine::changeState(std::string_view name) {
    return run(name, false);
}

void StateMachine::deny(std::string_view name) {
    const StateMachineEvent event{_state, std::string(name)};
    _transitionDenied.dispatch(&event);
}

bool StateMachine::run(std::string_view name, bool initial) {
    // Callbacks may let go of the machine; it stays until this change returns.
    const std::shared_ptr<StateMachine> keepAlive = weak_from_this().lock();
    if (!allowed(name, initial)) {
        deny(name);
        return false;
    }
    const unsigned long generation = ++_generation;
    const unsigned long shutdowns = _shutdowns;
    // Holding the state itself keeps its callbacks and name alive even if a callback replaces its
    // definition or shuts the machine down.
    const StatePtr target = _states.find(name)->second;
    const StateMachineEvent event{_state, target->name};
    const std::vector<StatePtr> targetChain = chainOf(target);
    const auto isParentOfTarget = [&](const StatePtr& state) {
        // The last element, the target itself, is left out. With A and its child A1 entered, a
        // change to A therefore exits A1 and A and enters A again, while a change from A to A1
        // keeps A and enters only A1.
        return std::find(targetChain.begin(), targetChain.end() - 1, state) != targetChain.end() - 1;
    };

    // Leave what the target is not inside of, innermost first. Each state is taken off the active
    // list before its callback, so a change started there does not exit it a second time.
    while (!_active.empty() && !isParentOfTarget(_active.back())) {
        const StatePtr leaving = _active.back();
        _active.pop_back();
        if (leaving->options.exit) {
            errors::UncaughtErrors::guard("the exit callback of the state", leaving->name,
                                          [&] { leaving->options.exit(event); });
            // The callback started another change or a shutdown; going on would overwrite the
            // state that it left behind.
            if (generation != _generation) {
                return true;
            }
        }
    }

    _state = target->name;
    for (const StatePtr& entering : targetChain) {
        // Parents shared with the previous state were never exited, so their enter callbacks must
        // not run again.
        if (std::find(_active.begin(), _active.end(), entering) != _active.end()) {
            continue;
        }
        // Listed before its callback runs, so that a change started there finds this state entered
        // and exits it when needed.
        _active.push_back(entering);
        if (entering->options.enter) {
            errors::UncaughtErrors::guard("the enter callback of the state", entering->name,
                                          [&] { entering->options.enter(event); });
            if (generation != _generation) {
                break;
            }
        }
    }
    // A nested change does not suppress this notice, but a shutdown does. If entering A changes to
    // B, listeners hear of B first and of A afterwards.
    if (shutdowns == _shutdowns) {
        _transitionComplete.dispatch(&event);
    }
    return true;
}

void StateMachine::shutdown() {
    // The first counter stops a running change from making further callbacks; the second also
    // withholds its completion notice.
    ++_generation;
    ++_shutdowns;
    // Moved out first: dropping a callback may release objects that reach back into the machine.
    auto states = std::move(_states);
    auto active = std::move(_active);
    // Moving does not guarantee empty containers, hence the explicit clearing. The moved-out
    // states are released on return, when the machine is already blank.
    _states.clear();
    _active.clear();
    _state.clear();
    _transitionComplete.removeAll();
    _transitionDenied.removeAll();
}

} // namespace runtime::fsm
