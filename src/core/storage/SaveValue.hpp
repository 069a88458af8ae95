#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

namespace core::storage {

// How a stored value reads as the type an owner wants. Save files come from earlier versions, other
// programs and damaged disks, so a value of another kind is no error: it reads as the owner's default.
class SaveValue {
public:
    using Json = nlohmann::ordered_json;

    SaveValue() = delete;

    // The value as a T, or the default when there is no value (nullptr) or it does not fit a T: a
    // Boolean for bool; a number in range for a whole number type (a real is cut to its whole part); any
    // number for a real type; a text for std::string; for other types what the JSON library converts
    // without an error. A Json takes any value, null included. Never throws.
    template <class T>
    static T as(const Json* value, const T& defaultValue) {
        if (value == nullptr) {
            return defaultValue;
        }
        if constexpr (std::is_same_v<T, Json>) {
            return *value;
        } else if constexpr (std::is_same_v<T, bool>) {
            return value->is_boolean() ? value->get<bool>() : defaultValue;
        } else if constexpr (std::is_integral_v<T>) {
            return wholeNumber(*value, defaultValue);
        } else if constexpr (std::is_floating_point_v<T>) {
            return value->is_number() ? value->get<T>() : defaultValue;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value->is_string() ? value->get_ref<const std::string&>() : defaultValue;
        } else {
            try {
                return value->get<T>();
            } catch (const Json::exception&) {
                return defaultValue;
            }
        }
    }

private:
    template <class T>
    static T wholeNumber(const Json& value, const T& defaultValue) {
        using Limits = std::numeric_limits<T>;
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            return number <= static_cast<std::uint64_t>(Limits::max()) ? static_cast<T>(number)
                                                                       : defaultValue;
        }
        if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                return number >= static_cast<std::int64_t>(Limits::min()) &&
                               number <= static_cast<std::int64_t>(Limits::max())
                           ? static_cast<T>(number)
                           : defaultValue;
            } else {
                return number >= 0 && static_cast<std::uint64_t>(number) <= Limits::max()
                           ? static_cast<T>(number)
                           : defaultValue;
            }
        }
        if (value.is_number_float()) {
            const double number = std::trunc(value.get<double>());
            // T holds [-2^digits, 2^digits) when signed, [0, 2^digits) when not; both bounds are exact
            // doubles, which max() is not.
            const double above = std::ldexp(1.0, Limits::digits);
            const double below = std::is_signed_v<T> ? -above : 0.0;
            return std::isfinite(number) && number >= below && number < above ? static_cast<T>(number)
                                                                              : defaultValue;
        }
        return defaultValue;
    }
};

} // namespace core::storage
