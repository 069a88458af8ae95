/*
 * Checks the kind of a JSON value before converting it, so that the library's type errors are not
 * reached and a mismatch ends in the fallback. The reads by key first pass through member, which
 * turns a missing key or a parent that is no object into null, and then through the matching read
 * by value. Results returned by reference point either into the value passed in or to a constant
 * that lives for the process, so the caller must keep the document alive and unchanged while using
 * them.
 */
#include "core/utils/JsonRead.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core::utils {

namespace {

// A static local, because callers keep the reference after the call; it is built on first use and
// shared by all later ones.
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

// Numbers cut toward zero and held within the type's range (callers guard their sums at its limits).
template <class Integer>
Integer wholeNumber(const JsonRead::Json& value, Integer fallback) {
    using Limits = std::numeric_limits<Integer>;
    // Tested first because is_number_integer also holds for unsigned values, and one of 2^63 or
    // more read as int64 would turn negative and clamp to the wrong end.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(Limits::max()) ? Limits::max()
                                                                  : static_cast<Integer>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // Clamped in 64 bits before narrowing: for int, -3000000000 becomes -2147483648 instead of
        // wrapping.
        return static_cast<Integer>(std::clamp<std::int64_t>(number, Limits::min(), Limits::max()));
    }
    if (value.is_number_float()) {
        const double number = std::trunc(value.get<double>());
        // NaN fails both comparisons below and would reach the cast, which is undefined for it;
        // infinities do compare and end at a limit.
        if (std::isnan(number)) {
            return fallback;
        }
        // The limits of a 64-bit type are no exact doubles: the comparisons are made at or beyond them.
        if (number >= static_cast<double>(Limits::max())) {
            return Limits::max();
        }
        if (number <= static_cast<double>(Limits::min())) {
            return Limits::min();
        }
        // Strictly between the limits the cast is defined: for int64 the upper bound rounds to
        // 2^63, and the next double below it, 2^63 - 1024, fits.
        return static_cast<Integer>(number);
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
    // NaN and infinities answer the fallback here, whereas the whole number reads turn an infinity
    // into the nearest limit.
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

std::optional<std::string> JsonRead::optionalString(const Json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    return value.get_ref<const std::string&>();
}

std::optional<std::string> JsonRead::nonEmptyString(const Json& value) {
    // The kind is tested first because get_ref throws on a value that is not a text.
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    return value.get_ref<const std::string&>();
}

bool JsonRead::isTruthy(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_number()) {
        const double number = value.get<double>();
        // NaN needs its own test, since NaN != 0 is true.
        return number != 0 && !std::isnan(number);
    }
    if (value.is_string()) {
        return !value.get_ref<const std::string&>().empty();
    }
    // An empty list or object still counts as true; null does not.
    return value.is_structured();
}

const JsonRead::Json& JsonRead::member(const Json& object, std::string_view key) {
    if (!object.is_object()) {
        return null();
    }
    // find is used because operator[] on a const object requires the key to exist. A stored null
    // and a missing key give the same answer here; has tells them apart.
    const auto found = object.find(key);
    return found != object.end() ? *found : null();
}

bool JsonRead::has(const Json& object, std::string_view key) {
    return object.is_object() && object.contains(key);
}

// The result is an object in every case, so calls can be nested: a missing outer key gives an
// empty object, in which the inner key is missing too.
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
