#pragma once

#include "runtime/services/analytics/AnalyticsExtension.hpp"
#include "runtime/services/analytics/RotatingLogFile.hpp"

#include <filesystem>
#include <string_view>

namespace runtime::services::analytics {

// The analytics extension of the desktop: no outside service, so every call is appended as one JSON
// line to "analytics.jsonl" in the data directory, where it can be read and tested. A line holds the
// wall-clock time ("time", ms since the epoch), the operation ("call") and its arguments; event
// properties are written as texts, as the service would receive them.
//
// API keys are never written: the line of a key records only whether one was set ("keySet").
// Writing is best effort, like sending to a service: a line that cannot be written is dropped and the
// game goes on. The file stays open between lines and is rotated at a size (RotatingLogFile): the
// older lines are in "analytics.jsonl.1".
class JsonLinesAnalyticsExtension : public AnalyticsExtension {
public:
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";

    // Appends to FILE_NAME in the data directory of the moment of each call.
    JsonLinesAnalyticsExtension() = default;
    // Appends to the given file, rotated at maxBytes.
    explicit JsonLinesAnalyticsExtension(std::filesystem::path file,
                                         std::uintmax_t maxBytes = RotatingLogFile::DEFAULT_MAX_BYTES);

    void setAndroidApiKey(const std::string& key) override;
    void setIOSApiKey(const std::string& key) override;
    void startSession() override;
    void stopSession() override;
    void logEvent(const std::string& name, const nlohmann::ordered_json& properties = nullptr) override;
    void logError(const std::string& errorId, const std::string& message) override;
    void setAppVersion(const std::string& version) override;
    void setUserId(const std::string& userId) override;
    void startTimedEvent(const std::string& name) override;
    void stopTimedEvent(const std::string& name) override;

    std::filesystem::path file() const;

private:
    void append(const std::string& call, nlohmann::ordered_json fields = nlohmann::ordered_json::object());

    std::filesystem::path _file;
    RotatingLogFile _log;
};

} // namespace runtime::services::analytics
