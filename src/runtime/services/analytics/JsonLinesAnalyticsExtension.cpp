/*
 * Writes each analytics call as one JSON line to a log file. The overrides only shape their
 * arguments into fields; append puts the time and the call name before them and hands the line to
 * _log. The path is worked out anew for each line, so without a fixed file the log follows the
 * data directory.
 */
#include "runtime/services/analytics/JsonLinesAnalyticsExtension.hpp"

#include "runtime/platform/Directories.hpp"
#include "runtime/services/analytics/PropertyText.hpp"
#include "runtime/time/Clock.hpp"

namespace runtime::services::analytics {

using Json = nlohmann::ordered_json;

JsonLinesAnalyticsExtension::JsonLinesAnalyticsExtension(std::filesystem::path file, std::uintmax_t maxBytes)
    : _file(std::move(file))
    , _log(maxBytes) {}

std::filesystem::path JsonLinesAnalyticsExtension::file() const {
    return _file.empty() ? platform::Directories::dataDirectory() / FILE_NAME : _file;
}

void JsonLinesAnalyticsExtension::setAndroidApiKey(const std::string& key) {
    // Both platforms' keys are logged under the same call name and told apart by "platform".
    append("setApiKey", {{"platform", "android"}, {"keySet", !key.empty()}});
}

void JsonLinesAnalyticsExtension::setIOSApiKey(const std::string& key) {
    append("setApiKey", {{"platform", "ios"}, {"keySet", !key.empty()}});
}

void JsonLinesAnalyticsExtension::startSession() {
    append("startSession");
}

void JsonLinesAnalyticsExtension::stopSession() {
    append("stopSession");
}

void JsonLinesAnalyticsExtension::logEvent(const std::string& name, const Json& properties) {
    Json fields = {{"name", name}};
    // Null properties leave the field out altogether, while an empty object is still written as
    // {}.
    if (properties.is_object()) {
        Json texts = Json::object();
        for (const auto& [key, value] : properties.items()) {
            // For example, {"level": 3, "won": true} is logged as {"level":"3","won":"true"}.
            texts[key] = PropertyText::fromValue(value);
        }
        fields["properties"] = std::move(texts);
    }
    append("logEvent", std::move(fields));
}

void JsonLinesAnalyticsExtension::logError(const std::string& errorId, const std::string& message) {
    append("logError", {{"errorId", errorId}, {"message", message}});
}

void JsonLinesAnalyticsExtension::setAppVersion(const std::string& version) {
    append("setAppVersion", {{"version", version}});
}

void JsonLinesAnalyticsExtension::setUserId(const std::string& userId) {
    append("setUserId", {{"userId", userId}});
}

void JsonLinesAnalyticsExtension::startTimedEvent(const std::string& name) {
    append("startTimedEvent", {{"name", name}});
}

void JsonLinesAnalyticsExtension::stopTimedEvent(const std::string& name) {
    append("stopTimedEvent", {{"name", name}});
}

void JsonLinesAnalyticsExtension::append(const std::string& call, Json fields) {
    Json line = {{"time", time::Clock::current().millisecondsSinceEpoch()}, {"call", call}};
    // A field named "time" or "call" would overwrite the line's own. Property names can't do so,
    // because logEvent nests them under "properties". The dump below has no indentation and
    // escapes line breaks inside texts, so a call stays on one line.
    for (auto& [key, value] : fields.items()) {
        line[key] = std::move(value);
    }
    // Texts come from anywhere in the game; bytes that are not UTF-8 are replaced, not refused.
    _log.append(file(), line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
}

} // namespace runtime::services::analytics
