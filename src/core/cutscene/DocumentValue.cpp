/*
 * Looks up members of JSON values and answers with null or an empty optional when the type does
 * not fit. Each typed reader goes through member(), which checks for an object first, and then
 * tests the value's own type without converting between kinds.
 */
#include "core/cutscene/DocumentValue.hpp"

namespace core::cutscene {

const DocumentValue::Json* DocumentValue::member(const Json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    // The pointer leads into the caller's document and is valid only while that value lives
    // unchanged. A member holding JSON null is found, so it gives a pointer and not nullptr.
    return found == object.end() ? nullptr : &*found;
}

const DocumentValue::Json* DocumentValue::object(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    return value != nullptr && value->is_object() ? value : nullptr;
}

std::optional<double> DocumentValue::number(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    return value != nullptr ? asNumber(*value) : std::nullopt;
}

// Only true and false count; a 1 or a "true" reads as absent.
std::optional<bool> DocumentValue::boolean(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (value == nullptr || !value->is_boolean()) {
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<std::string> DocumentValue::string(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return value->get_ref<const std::string&>();
}

std::optional<double> DocumentValue::asNumber(const Json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    return value.get<double>();
}

} // namespace core::cutscene
