/*
 * Records calls to the analytics interface in order, for tests to inspect. Each override packs its
 * arguments into a Call and passes it to record, which stores it and then runs onCall, so a script
 * finds its own call already in _calls.
 */
#include "runtime/services/analytics/FakeAnalyticsExtension.hpp"

namespace runtime::services::analytics {

void FakeAnalyticsExtension::setAndroidApiKey(const std::string& key) {
    record({"setAndroidApiKey", {key}, nullptr});
}

void FakeAnalyticsExtension::setIOSApiKey(const std::string& key) {
    record({"setIOSApiKey", {key}, nullptr});
}

void FakeAnalyticsExtension::startSession() {
    record({"startSession", {}, nullptr});
}

void FakeAnalyticsExtension::stopSession() {
    record({"stopSession", {}, nullptr});
}

void FakeAnalyticsExtension::logEvent(const std::string& name, const nlohmann::ordered_json& properties) {
    // The properties are kept as JSON, not turned into text; callTexts leaves them out, so compare
    // them through calls or callsOf.
    record({"logEvent", {name}, properties});
}

void FakeAnalyticsExtension::logError(const std::string& errorId, const std::string& message) {
    record({"logError", {errorId, message}, nullptr});
}

void FakeAnalyticsExtension::setAppVersion(const std::string& version) {
    record({"setAppVersion", {version}, nullptr});
}

void FakeAnalyticsExtension::setUserId(const std::string& userId) {
    record({"setUserId", {userId}, nullptr});
}

void FakeAnalyticsExtension::startTimedEvent(const std::string& name) {
    record({"startTimedEvent", {name}, nullptr});
}

void FakeAnalyticsExtension::stopTimedEvent(const std::string& name) {
    record({"stopTimedEvent", {name}, nullptr});
}

std::vector<std::string> FakeAnalyticsExtension::callTexts() const {
    std::vector<std::string> texts;
    texts.reserve(_calls.size());
    for (const Call& call : _calls) {
        std::string text = call.operation;
        // logError with "e1" and "boom" reads "logError(e1, boom)"; a call without arguments, such
        // as startSession, gets no brackets.
        if (!call.arguments.empty()) {
            text += "(";
            for (std::size_t i = 0; i < call.arguments.size(); ++i) {
                text += (i == 0 ? "" : ", ") + call.arguments[i];
            }
            text += ")";
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

std::vector<FakeAnalyticsExtension::Call>
FakeAnalyticsExtension::callsOf(const std::string& operation) const {
    // Holds copies, so the result stays valid after clear or further calls.
    std::vector<Call> matching;
    for (const Call& call : _calls) {
        if (call.operation == operation) {
            matching.push_back(call);
        }
    }
    return matching;
}

void FakeAnalyticsExtension::record(Call call) {
    _calls.push_back(std::move(call));
    if (onCall) {
        // Copies, so the script may clear the record or replace itself.
        const auto script = onCall;
        // A script may also call the extension again. The nested record can move the vector's
        // storage, which would leave a reference into it dangling.
        const Call recorded = _calls.back();
        script(recorded);
    }
}

} // namespace runtime::services::analytics
