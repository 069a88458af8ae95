#include "runtime/services/analytics/JsonLinesAnalyticsExtension.hpp"

#include "runtime/platform/Directories.hpp"
#include "runtime/services/analytics/PropertyText.hpp"
#include "runtime/time/Clock.hpp"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace runtime::services::analytics {

using Json = nlohmann::ordered_json;

JsonLinesAnalyticsExtension::JsonLinesAnalyticsExtension(std::filesystem::path file)
    : _file(std::move(file)) {}

std::filesystem::path JsonLinesAnalyticsExtension::file() const {
    return _file.empty() ? platform::Directories::dataDirectory() / FILE_NAME : _file;
}

void JsonLinesAnalyticsExtension::setAndroidApiKey(const std::string& key) {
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
    if (properties.is_object()) {
        Json texts = Json::object();
        for (const auto& [key, value] : properties.items()) {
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

void JsonLinesAnalyticsExtension::append(const std::string& call, Json fields) const {
    Json line = {{"time", time::Clock::current().millisecondsSinceEpoch()}, {"call", call}};
    for (auto& [key, value] : fields.items()) {
        line[key] = std::move(value);
    }
    // Texts come from anywhere in the game; bytes that are not UTF-8 are replaced, not refused.
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";

    const std::filesystem::path target = file();
    std::error_code ignored;
    std::filesystem::create_directories(target.parent_path(), ignored);
    // One write per line on an append-only descriptor, so lines of two processes never interleave.
    const int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        written += static_cast<std::size_t>(count);
    }
    ::close(fd);
}

} // namespace runtime::services::analytics
