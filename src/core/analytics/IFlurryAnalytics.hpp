#pragma once

#include "runtime/platform/JsonNull.hpp"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace core::analytics {

// The event analytics: named events with context properties, errors and timed events, reported to
// the analytics service. Reached through the global registry key "flurryAnalytics".
class IFlurryAnalytics {
public:
    virtual ~IFlurryAnalytics() = default;

    // Prepares the service and opens its session.
    virtual void init() = 0;
    // Stops running timed events, drops the contexts and closes the session.
    virtual void shutdown() = 0;
    // The application went to the background, and came back.
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Drops a context and its properties.
    virtual void resetContext(const std::string& context) = 0;
    // Attaches a property to a context; any value is stored as text.
    virtual void setContextProperty(const std::string& context, const std::string& key,
                                    const nlohmann::ordered_json& value) = 0;
    // Sends an event with the context's properties and the parameters merged.
    virtual void logEvent(const std::string& name, const std::optional<std::string>& context = std::nullopt,
                          const nlohmann::ordered_json& params = runtime::platform::jsonNull()) = 0;
    virtual void logError(const std::string& errorId, const std::string& message) = 0;
    virtual void startTimedEvent(const std::string& name) = 0;
    virtual void stopTimedEvent(const std::string& name) = 0;
};

} // namespace core::analytics
