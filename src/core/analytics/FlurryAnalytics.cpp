/*
 * Forwards sessions, events and errors to the shared extension, and leaves contexts and start
 * times to the base class. The order of calls matters: the key is set on construction, the version
 * and user id go out through the base init, and only then does the session start. Closing runs the
 * other way round, with the last events logged before the session stops.
 */
#include "core/analytics/FlurryAnalytics.hpp"

#include "runtime/services/analytics/AnalyticsExtension.hpp"
#include "runtime/settings/Settings.hpp"

namespace core::analytics {

FlurryAnalytics::FlurryAnalytics()
    : _flurry(runtime::services::analytics::AnalyticsExtension::instance()) {
    const std::string apiKey = runtime::settings::Settings::instance().get(API_KEY_SETTING, "");
    _flurry->setAndroidApiKey(apiKey);
    _flurry->setIOSApiKey(apiKey);
}

void FlurryAnalytics::init() {
    BaseFlurryAnalytics::init();
    _flurry->startSession();
    _flurry->logEvent(EVENT_INIT);
}

void FlurryAnalytics::shutdown() {
    // The base goes first because it stops the running timed events through stopTimedEvent below,
    // which still needs the open session.
    BaseFlurryAnalytics::shutdown();
    _flurry->logEvent(EVENT_SHUTDOWN);
    _flurry->stopSession();
}

void FlurryAnalytics::pause() {
    // Logged before the session stops, while resume logs after it starts, so both events fall
    // inside a session. Contexts and running timed events survive the pause.
    _flurry->logEvent(EVENT_PAUSE);
    _flurry->stopSession();
}

void FlurryAnalytics::resume() {
    _flurry->startSession();
    _flurry->logEvent(EVENT_RESUME);
}

void FlurryAnalytics::logEvent(const std::string& name, const std::optional<std::string>& context,
                               const Json& params) {
    _flurry->logEvent(name, buildProperties(context, params));
}

void FlurryAnalytics::logError(const std::string& errorId, const std::string& message) {
    _flurry->logError(errorId, message);
}

void FlurryAnalytics::startTimedEvent(const std::string& name) {
    _flurry->startTimedEvent(name);
    // The base record is what lets shutdown find this event and stop it.
    BaseFlurryAnalytics::startTimedEvent(name);
}

void FlurryAnalytics::stopTimedEvent(const std::string& name) {
    // The service hears of every stop, also of an event it never saw start.
    _flurry->stopTimedEvent(name);
    BaseFlurryAnalytics::stopTimedEvent(name);
}

void FlurryAnalytics::setAppVersion(const std::string& version) {
    _flurry->setAppVersion(version);
}

void FlurryAnalytics::setUserId(const std::string& userId) {
    _flurry->setUserId(userId);
}

} // namespace core::analytics
