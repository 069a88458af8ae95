/*
 * Converts JSON values by checking their kind before reading them, so that the library's type
 * errors are not raised. Both whole-number reads go through one template that clamps to the target
 * type. Member lookups return a reference, either into the object given or to one shared null
 * value, which the other reads accept and turn into their default or none.
 */
#include "state/TypedJson.hpp"

#include <cmath>
#include <limits>

namespace state {

namespace {

template <class Int>
Int clampedWhole(const TypedJson::Json& value, Int defaultValue) {
    using Limits = std::numeric_limits<Int>;
    // Tested first because the library also counts unsigned numbers as integers; read as signed,
    // one above the 64-bit signed maximum would turn negative. Read as an int, 3000000000 gives
    // 2147483647.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(Limits::max()) ? Limits::max() : static_cast<Int>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number > static_cast<std::int64_t>(Limits::max())) {
            return Limits::max();
        }
        if (number < static_cast<std::int64_t>(Limits::min())) {
            return Limits::min();
        }
        return static_cast<Int>(number);
    }
    if (value.is_number_float()) {
        const double number = std::trunc(value.get<double>());
        // NaN fails both comparisons below and would reach the cast, which is undefined for it.
        if (std::isnan(number)) {
            return defaultValue;
        }
        // The bounds of a 64-bit type are not exact doubles; compare against the next power of two.
        if (number >= static_cast<double>(Limits::max())) {
            return Limits::max();
        }
        if (number <= static_cast<double>(Limits::min())) {
            return Limits::min();
        }
        // Only numbers strictly between the bounds get here, so the cast is defined; -3.7 was cut
        // to -3 above.
        return static_cast<Int>(number);
    }
    return defaultValue;
}

const TypedJson::Json& nullValue() {
    // Static, so the reference that member() returns for a missing key stays valid after the call.
    static const TypedJson::Json none;
    return none;
}

} // namespace

int TypedJson::toInt(const Json& value, int defaultValue) {
    return clampedWhole<int>(value, defaultValue);
}

std::int64_t TypedJson::toInt64(const Json& value, std::int64_t defaultValue) {
    return clampedWhole<std::int64_t>(value, defaultValue);
}

bool TypedJson::toBool(const Json& value, bool defaultValue) {
    return value.is_boolean() ? value.get<bool>() : defaultValue;
}

bool TypedJson::isTruthy(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_number()) {
        const double number = value.get<double>();
        // NaN differs from 0, so it needs its own test to count as false.
        return number != 0 && !std::isnan(number);
    }
    if (value.is_string()) {
        return !value.get_ref<const std::string&>().empty();
    }
    // Null and binary values end here as false, while an empty list or object is true.
    return value.is_structured();
}

std::optional<std::string> TypedJson::toText(const Json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    return value.get<std::string>();
}

std::optional<std::string> TypedJson::toNonEmptyText(const Json& value) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    return value.get<std::string>();
}

// The result may point into the object, so the caller must keep that object alive and unchanged
// while using it; passing a temporary would leave the reference dangling.
const TypedJson::Json& TypedJson::member(const Json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullValue();
    }
    const auto found = object.find(key);
    return found != object.end() ? *found : nullValue();
}

bool TypedJson::hasMember(const Json& object, std::string_view key) {
    return object.is_object() && object.find(key) != object.end();
}

} // namespace state
