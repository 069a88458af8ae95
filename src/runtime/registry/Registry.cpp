#include "runtime/registry/Registry.hpp"

#include <memory>

namespace runtime::registry {

std::map<std::string, std::any, std::less<>>& Registry::table() {
    static std::map<std::string, std::any, std::less<>> values;
    return values;
}

const std::any* Registry::lookup(std::string_view key) {
    const auto& values = table();
    const auto found = values.find(key);
    return found != values.end() ? &found->second : nullptr;
}

void Registry::remove(std::string_view key) {
    auto& values = table();
    if (const auto found = values.find(key); found != values.end()) {
        // Destroyed after the erase: its destructor may reach back into the registry.
        std::any old = std::move(found->second);
        values.erase(found);
    }
}

bool Registry::has(std::string_view key) {
    return lookup(key) != nullptr;
}

void Registry::clear() {
    // Swapped out first, for the same reason. The old table lives on the heap only because GCC 12
    // wrongly reports a swap with a local map as a dangling pointer.
    auto old = std::make_unique<std::map<std::string, std::any, std::less<>>>();
    old->swap(table());
}

std::optional<double> Registry::number(std::string_view key) {
    const std::any* value = lookup(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (const auto* v = std::any_cast<double>(value)) {
        return *v;
    }
    if (const auto* v = std::any_cast<float>(value)) {
        return *v;
    }
    if (const auto* v = std::any_cast<int>(value)) {
        return *v;
    }
    if (const auto* v = std::any_cast<unsigned>(value)) {
        return *v;
    }
    if (const auto* v = std::any_cast<long>(value)) {
        return static_cast<double>(*v);
    }
    if (const auto* v = std::any_cast<unsigned long>(value)) {
        return static_cast<double>(*v);
    }
    if (const auto* v = std::any_cast<long long>(value)) {
        return static_cast<double>(*v);
    }
    if (const auto* v = std::any_cast<unsigned long long>(value)) {
        return static_cast<double>(*v);
    }
    return std::nullopt;
}

} // namespace runtime::registry
