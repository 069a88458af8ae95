#pragma once

#include "core/analytics/BaseFlurryAnalytics.hpp"

#include <memory>

namespace runtime::services::analytics {
class AnalyticsExtension;
}

namespace core::analytics {

// The event analytics that reports to the analytics service through its device extension: sessions
// (stopped while the application is in the background), events with their contexts' properties,
// errors, timed events, the application version and the user id.
//
// The service's API key is the setting "analytics.apiKey" (environment SNOUTWICK_ANALYTICS_APIKEY or
// the settings file); it is handed to the service for both platforms on construction, before anything
// else is sent.
class FlurryAnalytics : public BaseFlurryAnalytics {
public:
    static constexpr const char* API_KEY_SETTING = "analytics.apiKey";

    static constexpr const char* EVENT_INIT = "::init()";
    static constexpr const char* EVENT_PAUSE = "::pause()";
    static constexpr const char* EVENT_RESUME = "::resume()";
    static constexpr const char* EVENT_SHUTDOWN = "::shutdown()";

    // Takes the process-wide extension.
    FlurryAnalytics();

    void init() override;
    void shutdown() override;
    void pause() override;
    void resume() override;
    void logEvent(const std::string& name, const std::optional<std::string>& context = std::nullopt,
                  const Json& params = nullptr) override;
    void logError(const std::string& errorId, const std::string& message) override;
    void startTimedEvent(const std::string& name) override;
    void stopTimedEvent(const std::string& name) override;

protected:
    void setAppVersion(const std::string& version) override;
    void setUserId(const std::string& userId) override;

private:
    std::shared_ptr<runtime::services::analytics::AnalyticsExtension> _flurry;
};

} // namespace core::analytics
