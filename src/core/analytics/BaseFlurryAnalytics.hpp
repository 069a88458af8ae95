#pragma once

#include "core/analytics/IFlurryAnalytics.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace core::analytics {

// What both event analytics share: named contexts whose properties (as texts) are merged into every
// event logged in them, timed events by their start time, and the version and user id handed over at
// init. The subclasses decide what reaches an analytics service; they declare logEvent and logError.
class BaseFlurryAnalytics : public IFlurryAnalytics {
public:
    using Json = nlohmann::ordered_json;

    static constexpr const char* SAVE_PATH = "FlurryAnalytics";
    static constexpr const char* SAVE_KEY_USER_ID = "userId";
    static constexpr const char* DEV_VERSION_SUFFIX = "dev";

    // New empty tables; then the version (with "dev" in a development build) and the user id.
    void init() override;
    // Stops the running timed events and drops the contexts.
    void shutdown() override;
    void pause() override {}
    void resume() override {}

    void resetContext(const std::string& context) override;
    void setContextProperty(const std::string& context, const std::string& key, const Json& value) override;
    // A copy of the context's properties, created empty when missing. A copy, because reset and
    // shutdown free the context while a sender may still hold what it read.
    virtual Json getContextProperties(const std::string& context);

    void startTimedEvent(const std::string& name) override;
    void stopTimedEvent(const std::string& name) override;

    bool isTimedEventRunning(const std::string& name) const { return _startTimes.contains(name); }

protected:
    virtual void setAppVersion(const std::string&) {}
    virtual void setUserId(const std::string&) {}
    // A copy of the context's properties with every parameter set on it, in the parameter's own type;
    // without a context, the parameters alone. The context itself never changes.
    virtual Json buildProperties(const std::optional<std::string>& context, const Json& params);
    virtual void stopAllTimedEvents();
    // Whether this is a development build: the flag of the root in the registry ("doc"); false without
    // a root.
    virtual bool isDevBuild() const;

    // The id saved under "FlurryAnalytics" / "userId"; on the first start the wall-clock time in ms,
    // stored there (written with the store's next flush).
    static std::string getUserId();

    // When each running timed event started, on the clock since application start.
    std::map<std::string, double> _startTimes;

private:
    // The stored property object itself, for changes that end before the context can go.
    Json& contextProperties(const std::string& context);

    std::map<std::string, Json> _contexts;
};

} // namespace core::analytics
