/*
 * Writes a notification as a JSON object and reads it back under the same keys. Reading refuses
 * the value when the title, body or fire date is unusable, but lets an optional field of the wrong
 * type fall back to its default, so one odd field does not cost the whole notification.
 */
#include "runtime/services/notifications/Notification.hpp"

#include <limits>

namespace runtime::services::notifications {

using Json = nlohmann::ordered_json;

Json Notification::toJson() const {
    return {{"title", title},
            {"body", body},
            {"tickerText", tickerText},
            {"fireDate", fireDate},
            {"actionLabel", actionLabel},
            {"actionData", actionData},
            {"numberAnnotation", numberAnnotation},
            {"iconType", iconType},
            {"cancelOnSelect", cancelOnSelect}};
}

namespace {

std::string textOr(const Json& object, const char* key, const std::string& fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

} // namespace

std::optional<Notification> Notification::fromJson(const Json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto title = value.find("title");
    const auto body = value.find("body");
    const auto fireDate = value.find("fireDate");
    // Whole numbers may be held as unsigned 64-bit values. One above the signed maximum, such as
    // 9223372036854775808, would turn negative when read as a signed date and look long overdue,
    // so it is refused. A date written as 1.5 is refused too.
    if (title == value.end() || !title->is_string() || body == value.end() || !body->is_string() ||
        fireDate == value.end() || !fireDate->is_number_integer() ||
        (fireDate->is_number_unsigned() &&
         fireDate->get<std::uint64_t>() >
             static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
        return std::nullopt;
    }
    Notification notification;
    notification.title = title->get<std::string>();
    notification.body = body->get<std::string>();
    // The body stands in for a missing ticker text, so it has to be read first.
    notification.tickerText = textOr(value, "tickerText", notification.body);
    notification.fireDate = fireDate->get<std::int64_t>();
    notification.actionLabel = textOr(value, "actionLabel", "");
    // Taken whatever its JSON type, as the listener gets it unread.
    if (const auto data = value.find("actionData"); data != value.end()) {
        notification.actionData = *data;
    }
    if (const auto number = value.find("numberAnnotation");
        number != value.end() && number->is_number_integer()) {
        // Read in 64 bits before narrowing: 3000000000 does not fit an int, so the field keeps its
        // default of 1 rather than a wrapped number.
        const auto annotation = number->get<std::int64_t>();
        if (annotation >= std::numeric_limits<int>::min() && annotation <= std::numeric_limits<int>::max()) {
            notification.numberAnnotation = static_cast<int>(annotation);
        }
    }
    notification.iconType = textOr(value, "iconType", std::string(ICON_FLAG));
    if (const auto cancel = value.find("cancelOnSelect"); cancel != value.end() && cancel->is_boolean()) {
        notification.cancelOnSelect = cancel->get<bool>();
    }
    return notification;
}

} // namespace runtime::services::notifications
