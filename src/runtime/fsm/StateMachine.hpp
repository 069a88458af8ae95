#pragma once

#include "runtime/fsm/StateMachineEvent.hpp"
#include "runtime/signals/Signal.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace runtime::fsm {

// A hierarchical finite-state machine of named states.
//
// - A state may have a parent. Entering a state from outside its parent enters the parents first,
//   outermost first; leaving it for a state outside the parent exits the state, then the parents,
//   innermost first. A change between two children of one parent leaves the parent entered.
// - A state may restrict the states it can be reached from ("from"); by default any state may change
//   to it. A change to a state that does not exist, to the current state, or from a state not in the
//   target's list is denied: the state stays as it was and transitionDenied is dispatched.
// - A change runs the exit callbacks, records the new state, runs the enter callbacks (which so already
//   see the new state), then dispatches transitionComplete. Callbacks and notices get the previous
//   state and the final target.
// - A change requested inside a callback runs to its end at once, before the outer change goes on;
//   the outer change then runs no further callbacks (its states are no longer current) and sends its
//   notice afterwards.
// - shutdown drops the states and callbacks, also from inside a callback; a machine owned by a
//   shared_ptr stays alive until the change in progress has returned.
//
// Notices carry a `const StateMachineEvent*`, valid during the dispatch.
class StateMachine : public std::enable_shared_from_this<StateMachine> {
public:
    using Callback = std::function<void(const StateMachineEvent&)>;

    // In a from-list: any state.
    static constexpr std::string_view ANY = "*";

    struct StateOptions {
        // States a change may come from; empty (or holding ANY) for any state.
        std::vector<std::string> from;
        // The parent state's name; empty for none.
        std::string parent;
        Callback enter;
        Callback exit;
    };

    static std::shared_ptr<StateMachine> create();
    StateMachine();
    ~StateMachine();
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Adds a state, or replaces the definition of a state of that name (also while it is entered).
    void addState(std::string name, StateOptions options = {});
    bool hasState(std::string_view name) const;
    // The parent's name; empty for none and for an unknown state.
    std::string parentOf(std::string_view name) const;

    // The current state; empty before the initial state and after shutdown.
    const std::string& state() const { return _state; }

    // Enters the first state (from-lists do not apply). Only once: with a state already set, or for a
    // state that does not exist, it is denied.
    bool setInitialState(std::string_view name);
    // Answers whether the change was made (or, when a callback took over, started).
    bool changeState(std::string_view name);
    bool canChangeTo(std::string_view name) const;

    void shutdown();

    signals::Signal& transitionComplete() { return _transitionComplete; }
    signals::Signal& transitionDenied() { return _transitionDenied; }

private:
    struct State {
        std::string name;
        StateOptions options;
    };
    using StatePtr = std::shared_ptr<State>;

    bool allowed(std::string_view name, bool initial) const;
    bool run(std::string_view name, bool initial);
    void deny(std::string_view name);
    // The state and its parents, outermost first.
    std::vector<StatePtr> chainOf(const StatePtr& state) const;

    std::map<std::string, StatePtr, std::less<>> _states;
    std::string _state;
    // The states entered now, outermost first: the current state and its parents.
    std::vector<StatePtr> _active;
    // Counts changes and shutdowns, so a change can tell that a callback started another one.
    unsigned long _generation = 0;
    unsigned long _shutdowns = 0;
    signals::Signal _transitionComplete{"transitionComplete"};
    signals::Signal _transitionDenied{"transitionDenied"};
};

} // namespace runtime::fsm
