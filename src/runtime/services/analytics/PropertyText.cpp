/*
 * Turns a JSON value into plain property text, choosing by its stored type and leaving doubles to
 * numberText.
 */
#include "runtime/services/analytics/PropertyText.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace runtime::services::analytics {

namespace {

std::string numberText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Whole numbers that a double holds exactly read as integers, as a sender that passed 3.0 meant 3.
    constexpr double exactLimit = 9007199254740992.0; // 2^53
    // The limit also keeps the cast within long long: 3.0 gives "3", while 2.5 and 1e300 go on to
    // to_chars.
    if (value == std::trunc(value) && std::fabs(value) <= exactLimit) {
        return std::to_string(static_cast<long long>(value));
    }
    // Without a format, to_chars writes the shortest text that reads back as the same double,
    // which fits easily in 64 characters.
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("NaN");
}

} // namespace

std::string PropertyText::fromValue(const nlohmann::ordered_json& value) {
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::string:
        // Returned without the quotes and escapes that dump would add.
        return value.get_ref<const std::string&>();
    case nlohmann::ordered_json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case nlohmann::ordered_json::value_t::null:
    case nlohmann::ordered_json::value_t::discarded:
        return "null";
    case nlohmann::ordered_json::value_t::number_integer:
        // Integers bypass double, so 9007199254740993 keeps its last digit.
        return std::to_string(value.get<std::int64_t>());
    case nlohmann::ordered_json::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case nlohmann::ordered_json::value_t::number_float:
        return numberText(value.get<double>());
    default:
        // Lists and objects end here; bytes that are not UTF-8 are replaced, where the default
        // handler would throw.
        return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
}

} // namespace runtime::services::analytics
