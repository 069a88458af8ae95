/*
 * Wraps std::from_chars, whose result doesn't depend on the locale, with checks on the whole text.
 */
#include "Numbers.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace synth {

bool Numbers::tryParse(std::string_view text, double& value) {
    // from_chars refuses a leading plus sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    double parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // "12x" stops before the end and "inf" parses but isn't finite; both fail and leave value
    // untouched.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

double Numbers::parse(std::string_view text, std::string_view what) {
    double value = 0;
    if (!tryParse(text, value)) {
        throw std::invalid_argument(std::string(what) + " '" + std::string(text) + "' is not a number");
    }
    return value;
}

} // namespace synth
