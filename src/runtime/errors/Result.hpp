#pragma once

#include "runtime/errors/Assert.hpp"

#include <string>
#include <utility>
#include <variant>

namespace runtime::errors {

// Why something failed, in words for a developer: the one shape of failures that callers see. Any
// Result takes it, so a function answers `return Failure{"no built-in content " + path};`.
struct Failure {
    std::string reason;
};

// A value, or the reason there is none. Failures that callers are meant to handle come back this way
// rather than as exceptions, so that the reason reaches whoever can report it.
template <class T>
class Result {
public:
    Result(T value)
        : _state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure)
        : _state(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return _state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only for a result that is ok.
    T& value() & {
        SNOUTWICK_ASSERT(ok(), "the value of a failed result was asked for");
        return std::get<0>(_state);
    }
    const T& value() const& {
        SNOUTWICK_ASSERT(ok(), "the value of a failed result was asked for");
        return std::get<0>(_state);
    }
    T&& value() && {
        SNOUTWICK_ASSERT(ok(), "the value of a failed result was asked for");
        return std::get<0>(std::move(_state));
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    // Empty for a result that is ok.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(_state).reason;
    }

private:
    std::variant<T, Failure> _state;
};

} // namespace runtime::errors
