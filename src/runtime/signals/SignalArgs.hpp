#pragma once

#include <any>
#include <cstddef>
#include <span>
#include <type_traits>

namespace runtime::signals {

// The arguments of one dispatch, valid only while the dispatch runs. Each value keeps the exact
// (decayed) type it was dispatched with: a listener asks for that type, or for a pointer to const of a
// dispatched pointer type.
class SignalArgs {
public:
    SignalArgs() = default;
    explicit SignalArgs(std::span<const std::any> values)
        : _values(values) {}

    std::size_t size() const { return _values.size(); }
    bool empty() const { return _values.empty(); }

    // The value at index as T, or nullptr when there is none or it has another type.
    template <class T>
    const T* tryGet(std::size_t index) const {
        if (index >= _values.size()) {
            return nullptr;
        }
        return std::any_cast<T>(&_values[index]);
    }

    // The value at index as T; throws std::bad_any_cast when it is absent or of another type, which is
    // a programming error of the sender or the listener.
    template <class T>
    const T& get(std::size_t index) const {
        const T* value = tryGet<T>(index);
        if (value == nullptr) {
            throw std::bad_any_cast();
        }
        return *value;
    }

    // Whether a listener parameter of type P can take the value at index: the exact type, or for a
    // parameter `const U*` also a dispatched `U*`.
    template <class P>
    bool accepts(std::size_t index) const {
        using D = std::decay_t<P>;
        if (tryGet<D>(index) != nullptr) {
            return true;
        }
        if constexpr (std::is_pointer_v<D> && std::is_const_v<std::remove_pointer_t<D>>) {
            return tryGet<std::remove_const_t<std::remove_pointer_t<D>>*>(index) != nullptr;
        } else {
            return false;
        }
    }

    // The value at index for a listener parameter of type P (check with accepts first). Pointers come by
    // value, everything else by reference to the dispatched value.
    template <class P>
    decltype(auto) argument(std::size_t index) const {
        using D = std::decay_t<P>;
        if constexpr (std::is_pointer_v<D>) {
            if (const D* exact = tryGet<D>(index)) {
                return D(*exact);
            }
            if constexpr (std::is_const_v<std::remove_pointer_t<D>>) {
                return D{get<std::remove_const_t<std::remove_pointer_t<D>>*>(index)};
            } else {
                return D(get<D>(index));
            }
        } else {
            return get<D>(index);
        }
    }

private:
    std::span<const std::any> _values;
};

} // namespace runtime::signals
