/*
 * Compares two label trees path by path and stops at the first mismatch. Each path is looked up in
 * both trees, and the two values pass through nulls, structured values and same-type pairs before
 * a numeric reading is tried. The order matters, because each step relies on the earlier cases
 * being gone.
 */
#include "modules/autotune/AutotuneQualifiers.hpp"

#include "core/utils/ObjectUtils.hpp"

#include <charconv>
#include <optional>

namespace modules::autotune {

namespace {

using Json = AutotuneQualifiers::Json;

// A text that reads whole as a decimal number, surrounding spaces allowed.
std::optional<double> numberInText(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n\r");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const auto last = text.find_last_not_of(" \t\n\r");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // std::from_chars accepts no leading plus sign, so it is stepped over: "+1" reads as 1.
    if (*begin == '+') {
        ++begin;
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

// The number a plain value stands for when compared with a number.
std::optional<double> asNumber(const Json& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? 1.0 : 0.0;
    }
    if (value.is_string()) {
        return numberInText(value.get_ref<const std::string&>());
    }
    return std::nullopt;
}

bool isNull(const Json* value) {
    return value == nullptr || value->is_null();
}

} // namespace

bool AutotuneQualifiers::looselyEqual(const Json* a, const Json* b) {
    if (isNull(a) || isNull(b)) {
        return isNull(a) && isNull(b);
    }
    if (a->is_structured() || b->is_structured()) {
        return a == b;
    }
    // Two texts compare as written, so "1" and "1.0" differ, though the number 1 equals either.
    if (a->is_string() && b->is_string()) {
        return a->get_ref<const std::string&>() == b->get_ref<const std::string&>();
    }
    if (a->is_boolean() && b->is_boolean()) {
        return a->get<bool>() == b->get<bool>();
    }
    // Here true against "1" gives 1 and 1, a match; a text like "easy" gives no number and so
    // equals none.
    const auto left = asNumber(*a);
    const auto right = asNumber(*b);
    return left && right && *left == *right;
}

bool AutotuneQualifiers::objectsMatchQualifiers(const Paths& paths, const Json& a, const Json& b) {
    // With no paths the loop never runs and any two trees match.
    for (const std::string& path : paths) {
        if (!looselyEqual(core::utils::ObjectUtils::findFromPath(a, path),
                          core::utils::ObjectUtils::findFromPath(b, path))) {
            return false;
        }
    }
    return true;
}

} // namespace modules::autotune
