#pragma once

#include "runtime/services/analytics/AnalyticsExtension.hpp"

#include <functional>
#include <string>
#include <vector>

namespace runtime::services::analytics {

// An analytics extension for tests: remembers every call in order, with its arguments, and can run a
// script on any call (to shut a service down from inside it, or to check the order of calls).
class FakeAnalyticsExtension : public AnalyticsExtension {
public:
    struct Call {
        std::string operation;              // "startSession", "logEvent", ...
        std::vector<std::string> arguments; // the text arguments, in order
        nlohmann::ordered_json properties;  // logEvent's properties as given (null for none)

        bool operator==(const Call&) const = default;
    };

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

    const std::vector<Call>& calls() const { return _calls; }
    // Each call as "operation" or "operation(argument, ...)", for comparing whole sequences.
    std::vector<std::string> callTexts() const;
    // The calls of one operation.
    std::vector<Call> callsOf(const std::string& operation) const;
    void clear() { _calls.clear(); }

    // Runs after each call is recorded.
    std::function<void(const Call&)> onCall;

private:
    void record(Call call);

    std::vector<Call> _calls;
};

} // namespace runtime::services::analytics
