/*
 * Implements the event analytics interface with empty bodies and no state: contexts are not
 * stored, timed events are not tracked, and no call depends on an earlier one.
 */
#pragma once

#include "core/analytics/IFlurryAnalytics.hpp"

namespace core::analytics {

// Event analytics that reports nowhere: what the root uses when no analytics service is configured.
class NullFlurryAnalytics : public IFlurryAnalytics {
public:
    void init() override {}
    void shutdown() override {}
    void pause() override {}
    void resume() override {}
    void resetContext(const std::string&) override {}
    void setContextProperty(const std::string&, const std::string&, const nlohmann::ordered_json&) override {}
    void logEvent(const std::string&, const std::optional<std::string>& = std::nullopt,
                  const nlohmann::ordered_json& = runtime::platform::jsonNull()) override {}
    void logError(const std::string&, const std::string&) override {}
    void startTimedEvent(const std::string&) override {}
    void stopTimedEvent(const std::string&) override {}
    // Not part of the interface, so it can be called only through this concrete type.
    void setUserId(const std::string&) {}
};

} // namespace core::analytics
