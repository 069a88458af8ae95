#pragma once

#include "runtime/memory/Object.hpp"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace runtime::registry {

// The process-wide table of named values ("doc", "stage", "analytics", "nonProtagonistTint", ...).
//
// Values keep their exact type and are read back with that type. Two conveniences make the common
// reads forgiving: shared objects (memory::Object subclasses) are stored as objects, so object<T>
// answers any class or interface the stored object has; and number() answers any arithmetic value as
// a double. Reads of an absent key or of another type answer nothing.
class Registry {
public:
    Registry() = delete;

    template <class T>
    static void set(const std::string& key, T value);
    static void remove(std::string_view key);
    static bool has(std::string_view key);
    // Empties the table (tests, shutdown).
    static void clear();

    // The value stored under key when it has exactly the type T.
    template <class T>
    static const T* find(std::string_view key);
    template <class T>
    static std::optional<T> get(std::string_view key);

    // The object stored under key as T (a shared_ptr<T> stored as it is, or a shared object of a class
    // that is or has T); empty otherwise.
    template <class T>
    static std::shared_ptr<T> object(std::string_view key);

    // An arithmetic value (bool excluded) as a double.
    static std::optional<double> number(std::string_view key);

private:
    static std::map<std::string, std::any, std::less<>>& table();
    static const std::any* lookup(std::string_view key);
};

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using element = T;
};
} // namespace detail

template <class T>
void Registry::set(const std::string& key, T value) {
    if constexpr (detail::IsSharedPtr<T>::value) {
        using Element = typename detail::IsSharedPtr<T>::element;
        if constexpr (std::is_base_of_v<memory::Object, Element>) {
            table()[key] = std::static_pointer_cast<memory::Object>(
                std::const_pointer_cast<std::remove_const_t<Element>>(std::move(value)));
            return;
        }
    }
    table()[key] = std::move(value);
}

template <class T>
const T* Registry::find(std::string_view key) {
    const std::any* value = lookup(key);
    return value != nullptr ? std::any_cast<T>(value) : nullptr;
}

template <class T>
std::optional<T> Registry::get(std::string_view key) {
    if (const T* value = find<T>(key)) {
        return *value;
    }
    return std::nullopt;
}

template <class T>
std::shared_ptr<T> Registry::object(std::string_view key) {
    if (const auto* exact = find<std::shared_ptr<T>>(key)) {
        return *exact;
    }
    if constexpr (std::is_class_v<T>) {
        if (const auto* shared = find<std::shared_ptr<memory::Object>>(key)) {
            return std::dynamic_pointer_cast<T>(*shared);
        }
    }
    return nullptr;
}

} // namespace runtime::registry
