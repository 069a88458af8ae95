#include "core/utils/JsonRead.hpp"

#include <cmath>
#include <limits>

namespace core::utils {

namespace {

const JsonRead::Json& emptyObject() {
    static const JsonRead::Json value = JsonRead::Json::object();
    return value;
}

const JsonRead::Json& emptyList() {
    static const JsonRead::Json value = JsonRead::Json::array();
    return value;
}

const JsonRead::Json& null() {
    static const JsonRead::Json value;
    return value;
}

template <class Integer>
Integer wholeNumber(const JsonRead::Json& value, Integer fallback) {
    if (value.is_number_integer()) {
        // Unsigned values beyond the signed range come back as their own type; test both ways.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            return number <= static_cast<std::uint64_t>(std::numeric_limits<Integer>::max())
                       ? static_cast<Integer>(number)
                       : fallback;
        }
        const auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<Integer>::min() && number <= std::numeric_limits<Integer>::max()
                   ? static_cast<Integer>(number)
                   : fallback;
    }
    if (value.is_number_float()) {
        const double number = std::trunc(value.get<double>());
        // 2^63 itself does not fit an int64, so the upper test is strict.
        const double upper = std::ldexp(1.0, std::numeric_limits<Integer>::digits);
        const bool fits = std::isfinite(number) &&
                          number >= static_cast<double>(std::numeric_limits<Integer>::min()) &&
                          number < upper;
        return fits ? static_cast<Integer>(number) : fallback;
    }
    return fallback;
}

} // namespace

const JsonRead::Json& JsonRead::asObject(const Json& value) {
    return value.is_object() ? value : emptyObject();
}

const JsonRead::Json& JsonRead::asList(const Json& value) {
    return value.is_array() ? value : emptyList();
}

bool JsonRead::asBool(const Json& value, bool fallback) {
    return value.is_boolean() ? value.get<bool>() : fallback;
}

double JsonRead::asNumber(const Json& value, double fallback) {
    if (!value.is_number()) {
        return fallback;
    }
    const double number = value.get<double>();
    return std::isfinite(number) ? number : fallback;
}

int JsonRead::asInt(const Json& value, int fallback) {
    return wholeNumber<int>(value, fallback);
}

std::int64_t JsonRead::asInt64(const Json& value, std::int64_t fallback) {
    return wholeNumber<std::int64_t>(value, fallback);
}

std::string JsonRead::asString(const Json& value, std::string_view fallback) {
    return value.is_string() ? value.get_ref<const std::string&>() : std::string(fallback);
}

const JsonRead::Json& JsonRead::member(const Json& object, std::string_view key) {
    if (!object.is_object()) {
        return null();
    }
    const auto found = object.find(key);
    return found != object.end() ? *found : null();
}

bool JsonRead::has(const Json& object, std::string_view key) {
    return object.is_object() && object.contains(key);
}

const JsonRead::Json& JsonRead::objectAt(const Json& object, std::string_view key) {
    return asObject(member(object, key));
}

const JsonRead::Json& JsonRead::listAt(const Json& object, std::string_view key) {
    return asList(member(object, key));
}

bool JsonRead::boolAt(const Json& object, std::string_view key, bool fallback) {
    return asBool(member(object, key), fallback);
}

double JsonRead::numberAt(const Json& object, std::string_view key, double fallback) {
    return asNumber(member(object, key), fallback);
}

int JsonRead::intAt(const Json& object, std::string_view key, int fallback) {
    return asInt(member(object, key), fallback);
}

std::int64_t JsonRead::int64At(const Json& object, std::string_view key, std::int64_t fallback) {
    return asInt64(member(object, key), fallback);
}

std::string JsonRead::stringAt(const Json& object, std::string_view key, std::string_view fallback) {
    return asString(member(object, key), fallback);
}

} // namespace core::utils
