#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace runtime::services::analytics {

// The analytics service's device extension: what the event analytics hands its sessions, events,
// errors, timed events, version and user id to. The extension sends every property value as text.
class AnalyticsExtension {
public:
    virtual ~AnalyticsExtension() = default;

    // The service's API key for each platform it knows. An empty key means none was configured.
    virtual void setAndroidApiKey(const std::string& key) = 0;
    virtual void setIOSApiKey(const std::string& key) = 0;
    virtual void startSession() = 0;
    virtual void stopSession() = 0;
    // Properties are an object of values, or null for an event sent without any.
    virtual void logEvent(const std::string& name, const nlohmann::ordered_json& properties = nullptr) = 0;
    virtual void logError(const std::string& errorId, const std::string& message) = 0;
    virtual void setAppVersion(const std::string& version) = 0;
    virtual void setUserId(const std::string& userId) = 0;
    virtual void startTimedEvent(const std::string& name) = 0;
    virtual void stopTimedEvent(const std::string& name) = 0;

    // The process-wide extension; the local JSON-lines log unless another was set.
    static std::shared_ptr<AnalyticsExtension> instance();
    // Tests put a fake here; nullptr goes back to the local log.
    static void setInstance(std::shared_ptr<AnalyticsExtension> extension);
};

} // namespace runtime::services::analytics
